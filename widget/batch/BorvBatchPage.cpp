/*
 * Builds the frame of a batch-edit page, passes the mode menu's choices on to the table and tells
 * whether the user has changed anything. Changes are found by comparing sets of ticked cells:
 * CommitEntry stores one, HoldsChange collects another and compares. Both read the table's source
 * model, so rows that a filter or preview hides count as well. SetTable connects the page to its
 * table, and until then mode choices have no effect on a table and no cell counts as ticked. The
 * methods for conditions need MakeFilterButton to have run, as they use m_conditionBar unchecked.
 */
#include "widget/batch/BorvBatchPage.h"

#include <QButtonGroup>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvGroupTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"

BorvBatchPage::BorvBatchPage(const QString &title, bool treeEntries)
{
    SetPageTitle(title);
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_bar = new BorvButtonBar(m_content);
    m_modeBtn = new BorvMenuButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    if (treeEntries) {
        m_collapseBtn = new BorvTickButton(menu);
        m_expandBtn = new BorvTickButton(menu);
        m_collapseBtn->setText(StrTable::LoadStr(StrTable::vtry_common_collapse_all));
        m_expandBtn->setText(StrTable::LoadStr(StrTable::vtry_common_expand_all));
        // Collapsing and expanding are one-time actions, not states: these two buttons hold no
        // tick and stay out of both the cycle list and the exclusive group.
        m_collapseBtn->setCheckable(false);
        m_expandBtn->setCheckable(false);
        m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn, nullptr, m_collapseBtn, m_expandBtn});
    } else {
        m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn});
    }
    // The order matters: edit is 0 and preview is 1, the same numbers the two mode slots give to
    // SetCurrentIconIndex.
    m_modeBtn->UpdateCycleList({m_editBtn, m_previewBtn});
    m_modeBtn->SetDropDownType(2);
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_editBtn);
    modes->addButton(m_previewBtn);
    // Ticked before the slots are connected, and setChecked does not emit clicked in any case, so
    // no mode switch runs during construction.
    m_editBtn->setChecked(true);
    connect(m_editBtn, &QAbstractButton::clicked, this, &BorvBatchPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &BorvBatchPage::SlotPreviewMode);
}

BorvFilterButton *BorvBatchPage::MakeFilterButton()
{
    m_filterBtn = new BorvFilterButton(m_bar);
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filterBtn->setCheckable(true);
    m_filterBtn->setMinimumWidth(200);
    m_conditionBar = new BorvConditionBar(m_content);
    m_conditionBar->hide();
    return m_filterBtn;
}

void BorvBatchPage::PlaceFilter(QWidget *filter)
{
    m_bar->AddRightButton(filter);
    m_bar->AddRightButton(m_modeBtn);
}

void BorvBatchPage::ApplyMode(bool preview)
{
    // Without a table the choice is dropped here; SetTable does not catch up on it later.
    if (m_table) {
        m_table->SwitchMode(preview ? BorvGroupTable::MODE_PREVIEW : BorvGroupTable::MODE_EDIT);
    }
}

void BorvBatchPage::CommitEntry()
{
    BorvWizardPage::CommitEntry();
    m_entryTicks = TickedCells();
}

bool BorvBatchPage::HoldsChange()
{
    // Called ahead of the comparison so that the base class's check runs even when the ticks alone
    // give the answer; written behind the || it would be skipped then.
    const bool fields = BorvWizardPage::HoldsChange();
    return TickedCells() != m_entryTicks || fields;
}

QSet<QString> BorvBatchPage::TickedCells() const
{
    QSet<QString> ticked;
    QStandardItemModel *model = m_table ? m_table->GetSourceModel() : nullptr;
    // Without a table or model the set is empty, so a page that never gets one reports no change
    // of ticks.
    if (!model) {
        return ticked;
    }
    // Depth first over the rows; a path reads "row/row/.../row:column".
    const std::function<void(const QModelIndex &, const QString &)> visit = [&](const QModelIndex &parent,
                                                                                const QString &path) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            // For a cell in column 1 of the third row below the first top row, the path grows from
            // "0/" to "0/2/" and the entry reads "0/2/:1". Paths name positions, not records, so
            // two sets compare well only while the source rows keep their places.
            const QString rowPath = path + QString::number(row) + QLatin1Char('/');
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex cell = model->index(row, column, parent);
                // A cell without a check state reads as 0, which is Qt::Unchecked, and a partial
                // tick does not count either.
                if (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                    ticked.insert(rowPath + QLatin1Char(':') + QString::number(column));
                }
            }
            // Child rows hang under the cell in column 0, so only that cell is followed down.
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first)) {
                visit(first, rowPath);
            }
        }
    };
    visit(QModelIndex(), QString());
    return ticked;
}

void BorvBatchPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void BorvBatchPage::SlotUnmask()
{
    UnmaskWithClear();
}

void BorvBatchPage::SlotEditMode()
{
    // The slot sets the icon and the table's mode but no button's tick; that comes from the click
    // itself.
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    ApplyMode(false);
}

void BorvBatchPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    ApplyMode(true);
}

void BorvBatchPage::ShowConditionBar()
{
    // isHidden asks for the bar's own state; isVisible would also be false while the page as a
    // whole is not on screen.
    if (!m_conditionBar->isHidden()) {
        return;
    }
    m_conditionBar->show();
    // Lays the page out at once instead of at the next event, so that the bar's width can be read
    // below. If it is still narrower than the content, it gets the content's width by hand.
    m_layout->activate();
    if (m_conditionBar->width() < m_content->width()) {
        m_conditionBar->resize(m_content->width(), m_conditionBar->sizeHint().height());
    }
}

void BorvBatchPage::ShowConditions(bool noCondition, int shownRows,
                                   const std::function<void(BorvConditionBar *)> &addChips)
{
    if (noCondition) {
        m_conditionBar->hide();
        return;
    }
    ShowConditionBar();
    m_conditionBar->SetResultNumber(shownRows);
    const bool blocked = m_conditionBar->blockSignals(true);
    addChips(m_conditionBar);
    // Puts back the state found before instead of plain false, so a block set by a caller stays in
    // force.
    m_conditionBar->blockSignals(blocked);
}

void BorvBatchPage::ShowConditionsLeft(bool noCondition, int shownRows)
{
    m_conditionBar->SetResultNumber(shownRows);
    if (noCondition) {
        m_conditionBar->hide();
    }
}

WIZARD_VALIDATE_RESULT BorvBatchPage::RefuseUnticked(QAbstractItemView *table, bool nothingTicked,
                                                     int messageId)
{
    if (nothingTicked) {
        BorvInvalidField::RefuseChoice(table, StrTable::LoadStr(StrTable::StringID(messageId)));
        return VALIDATE_STAY;
    }
    return VALIDATE_PASS;
}
