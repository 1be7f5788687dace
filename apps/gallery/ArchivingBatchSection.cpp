// The apps gallery's archiving batch edit ("Archiving batch edit"): the attribute page for a
// scheduled and a one-time base task (the scheduled-only settings grey), a few settings ticked, in
// edit and in preview mode; the task selection with partial ticks, with every task ticked (the
// all-tasks row alone), and in preview.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/archiving/ArchBatchEditAttributeTable.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"

namespace ArchivingBatchSectionFile {

// The ids are what the rest of the section goes by: 5 and 6 are the base tasks of the attribute
// tables, 5 is the base of each selection table, and 6 to 9 are the ones ticked. Changing an id
// here means changing it in Batch() and Selection() too.
const char *const kTasks[] = {
    R"({"id":5,"name":"Headquarters nightly","type":3,"enabled":true,"status":0,"storagePath":"/volume1/archive",
        "blLimitByDate":true,"dayLimit":30,"blLimitBySize":true,"sizeLimitGB":800,"blRotateFile":true,
        "blSrcRecNoOverlap":true})",
    R"({"id":6,"name":"Incident 2026-11-02","type":1,"enabled":true,"status":2,"storagePath":"/volume2/cases",
        "blLimitByDate":false})",
    R"({"id":7,"name":"Warehouse weekly","type":4,"enabled":true,"status":0})",
    R"({"id":8,"name":"Gate one-time","type":2,"enabled":false,"status":0})",
    R"({"id":9,"name":"Lobby continuous","type":3,"enabled":true,"status":6})",
};

// Resets the archiving store before adding the five tasks, because the store is shared and tasks
// left by another section would otherwise turn up in the selection tables.
void Fill()
{
    GlobalStore::InitGlobalStore();
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    store->ResetToDefault();
    for (const char *text : kTasks) {
        Json::Value task;
        VTRYJson::Parse(text, task);
        store->UpdateTask(task);
    }
}

// The base is the id of a task that Fill() has put in the store. The table starts in edit mode
// even for a preview, so the ticks are set the same way for both and the mode is switched last.
ArchBatchEditAttributeTable *Attributes(QWidget *parent, int base, bool preview)
{
    auto *table = new ArchBatchEditAttributeTable(parent, ArchBatchEditAttributeTable::MODE_EDIT, base);
    table->InitContent();
    // Settings are found by key, not by row number, so a new order of rows does no harm. The index
    // found is that of the name; the tick goes on its neighbour in column 1 of the same row.
    for (const char *key : {"storagePath", "dayLimit", "recMode"}) {
        const QModelIndex name = table->FindAttribute(QString::fromLatin1(key));
        table->GetSourceModel()->setData(name.sibling(name.row(), 1), int(Qt::Checked), Qt::CheckStateRole);
    }
    if (preview) {
        table->SwitchMode(ArchBatchEditAttributeTable::MODE_PREVIEW);
    }
    table->setFixedSize(460, 330);
    return table;
}

// Ticks the rows of the given task ids; -1 stands for the all-tasks row. The ticks go in before
// the preview mode is set.
ArchBatchEditSelectTable *Selection(QWidget *parent, const QList<int> &ticked, bool preview)
{
    auto *table = new ArchBatchEditSelectTable(parent, 5);
    table->InitContent();
    table->UpdateCheckedIcon(false);
    for (int id : ticked) {
        QStandardItemModel *model = table->GetSourceModel();
        // Here a tick is a bool under the display role, unlike the attribute table above, where it
        // is a Qt::Checked under the check state role.
        model->setData(model->index(table->FindRow(id), ArchBatchEditSelectTable::kApplyColumn), true,
                       Qt::DisplayRole);
    }
    table->SetPreviewMode(preview);
    table->setFixedSize(460, 200);
    return table;
}

// Fill() has to run first, since the tables are built from ids looked up in the store.
QWidget *Batch(QWidget *parent)
{
    Fill();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Each call uses two grid rows, one for the caption across both columns and one for the pair
    // of tables. The first call fills rows 0 and 1, the second 2 and 3, and after four calls row
    // is 8.
    auto add = [&](const QString &caption, QWidget *left, QWidget *right) {
        grid->addWidget(new QLabel(caption, page), row++, 0, 1, 2);
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row++, 1);
    };
    add(QStringLiteral("Attributes of a scheduled base task: edit and preview mode"), Attributes(page, 5, false),
        Attributes(page, 5, true));
    add(QStringLiteral("Attributes of a one-time base task: the scheduled-only settings grey"),
        Attributes(page, 6, false), Attributes(page, 6, true));
    add(QStringLiteral("Task selection: partial ticks on the one-time tasks; every task ticked"),
        Selection(page, {6, 9}, false), Selection(page, {6, 7, 8, 9}, false));
    add(QStringLiteral("Task selection in preview: two tasks; the all-tasks row"), Selection(page, {6, 9}, true),
        Selection(page, {-1}, true));
    // Row 8 is empty and takes the spare height, so the tables stay together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

}  // namespace ArchivingBatchSectionFile

// Passes the function, not a finished page: this object is made during static initialization,
// before main() can create the QApplication that widgets need.
static const GallerySection kArchivingBatch(QStringLiteral("Archiving batch edit"), &ArchivingBatchSectionFile::Batch);
