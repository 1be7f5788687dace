// The apps gallery's cardholder batch edit: the attribute page with two attributes ticked, in
// edit and in preview mode, and the cardholder page with its tree, under a department condition
// (its chip and count) in edit mode and with two cardholders ticked in preview mode.

#include <QLabel>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/door/CardholderTab/Batch/CardholderAttributeSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/DoorCardholder.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvMultiSelectField.h"

namespace DoorBatchEditSectionFile {

// Puts the two batch-edit pages into four captioned samples, each built anew so that ticks and
// filters do not carry over. Source is the cardholder whose values are to be copied, and both
// pages are constructed from it; Records are the cardholders they may be copied to, handed to the
// selection page as a finished load. Ticks are written into the tables' source models as check
// states, and the preview slot is called last, once there is something ticked to preview.
QMap<int, QVariant> Source()
{
    return {{DoorCardholder::ID, 1},
            {DoorCardholder::NAME, QStringLiteral("Ann Lee")},
            {DoorCardholder::DESCRIPTION, QStringLiteral("Night shift")},
            {DoorCardholder::DEPARTMENT, QStringLiteral("Sales")},
            {DoorCardholder::TITLE, QStringLiteral("Lead")},
            {DoorCardholder::PIN, QStringLiteral("1234")},
            {DoorCardholder::ENABLE_VALID_FROM, true},
            {DoorCardholder::VALID_FROM, 1767225600LL},
            {DoorCardholder::ACSRULE_NAME_LIST, QStringLiteral("Office hours")}};
}

// Builds the records in the shape a store delivers them. The rows cover two rules in one string,
// no rule at all and no department; the ids start at 2 because 1 is the source cardholder.
RecordPtrList Records()
{
    const char *rows[][4] = {{"2", "Bruno Costa", "Sales", "Office hours"},
                             {"3", "Chen Li", "Plant", "Night, Weekend"},
                             {"4", "Dara Fox", "Sales", ""},
                             {"5", "Emil Gray", "", "Office hours"}};
    RecordPtrList records;
    for (const auto &row : rows) {
        auto record = QSharedPointer<Record>::create();
        // The table holds strings only, so the id is converted to be stored as a number; the other
        // columns stay text.
        record->data["id"] = atoi(row[0]);
        record->data["name"] = row[1];
        record->data["department"] = row[2];
        record->data["acsrule_name_list"] = row[3];
        records << record;
    }
    return records;
}

// The page becomes a child of the cell and is deleted with it. It needs no show() of its own: it
// was never shown or hidden before, so it appears together with its parent.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *page)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("color: #8A939A;"));
    column->addWidget(caption);
    page->setParent(cell);
    page->setFixedSize(640, 300);
    column->addWidget(page);
    return cell;
}

// Returns a new page with the same two attributes ticked on each call; BatchPage uses one as it is
// and switches the other to preview.
CardholderAttributeSelectPage *Attributes()
{
    auto *page = new CardholderAttributeSelectPage(Source());
    CardholderAttributeTable *table = page->GetTable();
    for (const char *key : {"department", "accessRule"}) {
        // Rows are looked up by key, not by position, so the ticks survive a change in the order
        // of attributes. The check box sits in column 1 of the row found, and the state is stored
        // as an int, as item models expect for this role.
        table->GetSourceModel()->setData(table->FindKey(QString::fromLatin1(key)).siblingAtColumn(1), int(Qt::Checked),
                                         Qt::CheckStateRole);
    }
    return page;
}

CardholderSelectPage *Cardholders()
{
    auto *page = new CardholderSelectPage(Source());
    // Calls the load slot by hand with the canned records, so the tree is filled without a
    // request. It has to run before a caller filters or ticks anything.
    page->SlotLoadBack(nullptr, Records());
    return page;
}

QWidget *BatchPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(Cell(page, QStringLiteral("Batch edit: the source's attributes, two ticked"), Attributes()));
    CardholderAttributeSelectPage *preview = Attributes();
    preview->SlotPreviewMode();
    column->addWidget(Cell(page, QStringLiteral("The attributes in preview mode"), preview));

    CardholderSelectPage *filtered = Cardholders();
    CardholderBatchEditFilter *filter = filtered->GetFilter();
    // The condition needs both its box ticked and a choice in the field; SlotProcFilter then
    // applies them, so it comes last. The records are already loaded at this point, with two of
    // the four in "Sales".
    filter->GetFilterCheckbox(filter->GetDepartmentField())->setChecked(true);
    filter->GetDepartmentField()->SetMode(QList<int>{1});
    filter->SlotProcFilter();
    column->addWidget(Cell(page, QStringLiteral("The cardholders under a department condition"), filtered));

    CardholderSelectPage *ticked = Cardholders();
    QStandardItemModel *tree = ticked->GetTable()->GetSourceModel();
    // The cardholders are two levels down: the first top-level row, then its first child, whose
    // children are the rows ticked below. With the wrong parent the ticks would land on a group or
    // nowhere.
    const QModelIndex all = tree->index(0, 0, tree->index(0, 0));
    // Rows 0 and 2, so that an unticked row lies between the two ticked ones.
    for (int row : {0, 2}) {
        tree->setData(tree->index(row, CardholderSelectTable::kApplyColumn, all), int(Qt::Checked),
                      Qt::CheckStateRole);
    }
    // After the ticks, since the preview is about the cardholders chosen so far.
    ticked->SlotPreviewMode();
    column->addWidget(Cell(page, QStringLiteral("Two cardholders ticked, in preview mode"), ticked));
    column->addStretch(1);
    return page;
}

}  // namespace DoorBatchEditSectionFile

// Holds only the title and the page function, as it is constructed before widgets can be.
static const GallerySection kDoorBatchEdit(QStringLiteral("Cardholder batch edit"),
                                           &DoorBatchEditSectionFile::BatchPage);
