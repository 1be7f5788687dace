/*
 * Keeps a label list and a table model in step, row for row, and emits the list after a change.
 * Add, Edit and Delete alter both and send the result straight away, while ticks in column 0 live
 * only in the model until OK copies them into the list. Selection changes decide which buttons are
 * enabled and whether the table or the hint is shown. Set-up has a fixed order: widgets and model,
 * then connections, then rows, then the first selection.
 */
#include "apps/recording/BorvLabelManagementWindow.h"

#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/recording/BorvLabelEditWindow.h"
#include "apps/recording/BorvLabelManagementDelegate.h"
#include "apps/recording/RecUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

BorvLabelManagementWindow::BorvLabelManagementWindow(QWidget *, const QList<RecLabel> &labels, bool editable)
    : m_labels(labels), m_editable(editable)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::event_label_management));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_TAG_BUTTON, SKIN_BORV_TAG_BUTTON::WINDOW_SIZE));
    InitUi();
    InitSignal();
    InitData();
    const int first = FirstShownRow();
    if (first >= 0) {
        // With these flags setCurrentIndex only adds to the selection, so what was selected before
        // has to be cleared first.
        m_table->clearSelection();
        m_table->selectionModel()->setCurrentIndex(m_model->index(first, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Called directly too: when no row is shown nothing gets selected, and no selection signal
    // would set the buttons and the page.
    SlotUpdateStatus();
}

int BorvLabelManagementWindow::FirstShownRow() const
{
    for (int row = 0; row < m_labels.size(); ++row) {
        if (!m_table->isRowHidden(row)) {
            return row;
        }
    }
    return -1;
}

void BorvLabelManagementWindow::InitUi()
{
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttonBar = new BorvButtonBar(content);
    m_add = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_edit = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    m_delete = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    m_buttonBar->AddButton(m_add);
    m_buttonBar->AddButton(m_edit);
    m_buttonBar->AddButton(m_delete);
    layout->addWidget(m_buttonBar);
    m_stack = new QStackedWidget(content);
    // The hint becomes page 0 and the table page 1. SlotUpdateStatus switches by these numbers, so
    // the order of the two addWidget calls matters.
    auto *hint = new BorvHintPanel(m_stack);
    hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    hint->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(hint);
    auto *page = new QWidget(m_stack);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    m_table = new BorvMultiSelectTable(page);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    pageLayout->addWidget(m_table);
    m_stack->addWidget(page);
    layout->addWidget(m_stack, 1);
    AddContent(content);
    InitTable();
    if (m_editable) {
        AddRightBtn(BOTTOM_BTN_CANCEL);
        AddRightBtn(BOTTOM_BTN_OK);
    } else {
        AddRightBtn(BOTTOM_BTN_CLOSE);
    }
}

void BorvLabelManagementWindow::InitTable()
{
    m_model = new QStandardItemModel(0, 3, this);
    const QList<StrTable::StringID> headers = {StrTable::vtry_common_common_activate, StrTable::event_label_color,
                                               StrTable::vtry_common_common_name};
    for (int column = 0; column < headers.size(); ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]));
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    SetColumnHeaderCheckable(0, m_model);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_model);
    m_delegate = new BorvLabelManagementDelegate(m_table);
    // Column 0 keeps its tick as a bool under the display role. The delegate must use the role
    // that InsertItemToModel writes and IsDirty, SlotEdit and UpdateLabelEnabled read.
    m_delegate->SetCheckBoxRole(Qt::DisplayRole);
    m_table->SetItemDelegate(m_delegate);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    const Skin *skin = GetSkinInstance();
    const int width = skin->GetInt(SKIN_MODULE::BORV_TAG_BUTTON, m_editable ? SKIN_BORV_TAG_BUTTON::COLOR_COL_WIDTH
                                                                          : SKIN_BORV_TAG_BUTTON::COLOR_COL_WIDTH_SINGLE);
    m_table->SetColumnWidth(0, width);
    m_table->SetColumnWidth(1, width);
    m_table->SetColumnStretch(2, 1);
    // Hiding the column leaves its data in the model, so SlotEdit can still read the flag when
    // there is no Enable column.
    m_table->SetColumnVisible(0, m_editable);
}

void BorvLabelManagementWindow::InitSignal()
{
    // Cancel is sent through SigCloseClicked so that SlotClose can ask about unsaved ticks. When
    // not editable there is no tick column to change, and the window closes without asking.
    if (m_editable) {
        connect(this, &BorvBaseWindow::SigCloseClicked, this, &BorvLabelManagementWindow::SlotClose);
        connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
        connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &BorvLabelManagementWindow::SlotSave);
    } else {
        connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
        connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    }
    connect(m_add, &QAbstractButton::clicked, this, &BorvLabelManagementWindow::SlotAdd);
    connect(m_edit, &QAbstractButton::clicked, this, &BorvLabelManagementWindow::SlotEdit);
    connect(m_delete, &QAbstractButton::clicked, this, &BorvLabelManagementWindow::SlotDelete);
    // The selection model exists only once InitTable has set the model; setting another model
    // later would replace it and lose this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BorvLabelManagementWindow::SlotUpdateStatus);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &BorvLabelManagementWindow::SlotEdit);
}

void BorvLabelManagementWindow::InitData()
{
    // Rows follow the list as given, without sorting. The caller must pass it sorted, or the
    // binary search in InsertLabel finds wrong places.
    for (int row = 0; row < m_labels.size(); ++row) {
        InsertItemToModel(row, m_labels[row], m_labels[row].enabled);
    }
}

void BorvLabelManagementWindow::InsertItemToModel(int row, const RecLabel &label, bool checked)
{
    auto *check = new QStandardItem;
    check->setData(checked, Qt::DisplayRole);
    check->setData(QSize(22, 22), Qt::SizeHintRole);
    check->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    auto *colour = new QStandardItem;
    colour->setData(label.background, Qt::BackgroundRole);
    // Category 2 is a custom label and shows its bare text. A label of another category with the
    // text "Car" reads "Car - Default", the last word coming from the string table.
    const QString name = label.categ == 2 ? label.text
                                          : QStringLiteral("%1 - %2").arg(label.text,
                                                                          StrTable::LoadStr(StrTable::vtry_common_default));
    auto *text = new QStandardItem(name);
    text->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    m_model->insertRow(row, {check, colour, text});
    // A label with no text (a system label this event type gives no name) would read
    // " - Default": it keeps its place in the list that is saved, but shows no row.
    m_table->setRowHidden(row, label.text.isEmpty());
}

// Leaves out hidden rows, so that neither the button states nor a deletion depend on a label the
// user can't see. The order is that of the selection model, not necessarily top to bottom.
QList<int> BorvLabelManagementWindow::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows()) {
        if (!m_table->isRowHidden(index.row())) {
            rows.append(index.row());
        }
    }
    return rows;
}

// Edit needs exactly one row; Delete needs at least one and no system label among them. With one
// custom and one system label selected, both are disabled. The hint page also appears when labels
// exist but none of them has a text.
void BorvLabelManagementWindow::SlotUpdateStatus()
{
    m_stack->setCurrentIndex(FirstShownRow() < 0 ? 0 : 1);
    const QList<int> rows = SelectedRows();
    m_edit->setEnabled(rows.size() == 1);
    bool systemSelected = false;
    for (int row : rows) {
        // RemoveItem shortens m_labels before the model, so a selection signal sent in between can
        // find one table row more than there are labels; hence the bound.
        systemSelected = systemSelected || (row < m_labels.size() && m_labels[row].categ != 2);
    }
    m_delete->setEnabled(!rows.isEmpty() && !systemSelected);
    m_add->setEnabled(true);
}

void BorvLabelManagementWindow::SlotAdd()
{
    const int type = RecUtils::GetAvailCustLabelType(m_labels);
    if (type == 0) {
        SlotShowWarning(StrTable::LoadStr(StrTable::event_label_reach_limit), 5000);
        return;
    }
    auto *editor = new BorvLabelEditWindow(this, RecLabel(2, type), m_labels);
    // The list sent here carries the enabled flags as last stored in m_labels. Ticks changed in
    // the table since then are not in it and still wait for OK.
    connect(editor, &BorvLabelEditWindow::SigSave, this, [this](const RecLabel &label) {
        InsertLabel(label, true);
        emit SigSaveLabelSetting(m_labels, 0);
        SlotUpdateStatus();
    });
    editor->ShowAsModalWindow(this);
}

void BorvLabelManagementWindow::SlotEdit()
{
    const QList<int> rows = SelectedRows();
    // A double click comes here without going through the Edit button, so its enabled state
    // doesn't guarantee a selection.
    if (rows.isEmpty()) {
        return;
    }
    const int row = rows.first();
    auto *editor = new BorvLabelEditWindow(this, m_labels[row], m_labels);
    // The row is captured by number, which holds only while the list stays unchanged under the
    // modal editor. The tick is read before RemoveItem takes its cell away and is put on the new
    // row: a box unticked but not yet saved stays unticked, and IsDirty still reports it.
    connect(editor, &BorvLabelEditWindow::SigSave, this, [this, row](const RecLabel &label) {
        const bool checked = m_model->index(row, 0).data(Qt::DisplayRole).toBool();
        RemoveItem(row);
        InsertLabel(label, checked);
        emit SigSaveLabelSetting(m_labels, 0);
        SlotUpdateStatus();
    });
    editor->ShowAsModalWindow(this);
}

// Finds the first label not less than the new one, so the list stays sorted without another sort;
// a label greater than the rest gets row size(). List and model must take the same row number,
// since the other methods use one index for both.
void BorvLabelManagementWindow::InsertLabel(const RecLabel &label, bool checked)
{
    const int row = int(std::lower_bound(m_labels.begin(), m_labels.end(), label) - m_labels.begin());
    m_labels.insert(row, label);
    InsertItemToModel(row, label, checked);
    m_table->clearSelection();
    m_table->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    SlotUpdateStatus();
}

void BorvLabelManagementWindow::RemoveItem(int row)
{
    if (row >= 0 && row < m_labels.size()) {
        m_labels.removeAt(row);
    }
    m_model->removeRow(row);
}

void BorvLabelManagementWindow::SlotDelete()
{
    // The answer arrives later by signal, so the deletion is a slot of its own and reads the
    // selection again when it runs.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_delete_label_warning),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvLabelManagementWindow::SlotDeleteConfirmed);
    }
}

void BorvLabelManagementWindow::SlotDeleteConfirmed()
{
    QList<int> rows;
    for (int row : SelectedRows()) {
        if (row < m_labels.size() && m_labels[row].categ == 2) {
            rows.append(row);
        }
    }
    // Removing from the bottom up keeps the remaining row numbers valid. With rows 2 and 5 of
    // types 4 and 16, row 5 goes first and the mask ends as 20; removing row 2 first would have
    // moved the other label to row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    int mask = 0;
    for (int row : rows) {
        mask |= m_labels[row].type;
        RemoveItem(row);
    }
    emit SigSaveLabelSetting(m_labels, mask);
    SlotUpdateStatus();
}

// Compares ticks only. Added, edited and deleted labels were emitted when the change was made and
// don't count as unsaved.
bool BorvLabelManagementWindow::IsDirty()
{
    for (int row = 0; row < m_labels.size(); ++row) {
        if (m_model->index(row, 0).data(Qt::DisplayRole).toBool() != m_labels[row].enabled) {
            return true;
        }
    }
    return false;
}

void BorvLabelManagementWindow::UpdateLabelEnabled()
{
    for (int row = 0; row < m_labels.size(); ++row) {
        m_labels[row].enabled = m_model->index(row, 0).data(Qt::DisplayRole).toBool();
    }
}

void BorvLabelManagementWindow::SlotSave()
{
    // The ticks must be in m_labels before it is emitted, or the receiver would get the old flags.
    // The list is sent even if no tick changed.
    UpdateLabelEnabled();
    emit SigSaveLabelSetting(m_labels, 0);
    close();
}

void BorvLabelManagementWindow::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // Only Yes closes the window; with another answer it stays open and the ticks are kept.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
