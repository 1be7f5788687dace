/*
 * Shows the mounted archives in a sortable table with buttons, a context menu and an empty-state
 * hint, and turns clicks into controller requests for the selected ids. The interface is built on
 * the first show, which also asks for the first load; before that, the methods that query the
 * table return empty or neutral results. Each finished load refills the model, restores the
 * selection or moves it to a new mount, and re-evaluates the buttons. Id, enable flag and status
 * are read from a row's first cell, so whatever fills the model must set those roles there.
 */
#include "apps/recording/mount/RecMountWidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/recording/mount/RecMountAddWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/mount/RecMountInfoBrowser.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecMountWidgetFile {
constexpr int kColumns = 6;
// Holds only a busy row's animation (its tooltip says "Configuring" or "Deleting"), no title.
constexpr int kBusyColumn = 0;
// An index into the header labels set by RetranslateUi, so reordering the columns there means
// changing this too.
constexpr int kServerColumn = 4;
}  // namespace RecMountWidgetFile

// Derives the button states from the selected rows alone, without touching a widget. One busy row
// turns everything decided here off. An enabled normal row together with a disabled one gives
// delete, enable and disable, but no browse, because the second row's status is not normal. The
// add rule is not set here and keeps its initial value.
RecMountWidget::ButtonRules RecMountWidget::DecideButtons(const QList<RowState> &selected)
{
    ButtonRules rules;
    const bool usable =
        !selected.isEmpty() && std::none_of(selected.begin(), selected.end(), [](const RowState &row) {
            return RecMountController::IsBusy(row.status);
        });
    rules.del = usable;
    rules.enableMenu = usable;
    rules.enable = usable && std::any_of(selected.begin(), selected.end(),
                                         [](const RowState &row) { return !row.enable; });
    rules.disable = usable && std::any_of(selected.begin(), selected.end(),
                                          [](const RowState &row) { return row.enable; });
    // all_of is true for an empty list, so it is the usable test that keeps browsing off when
    // nothing is selected.
    rules.browse = usable && std::all_of(selected.begin(), selected.end(), [](const RowState &row) {
                       return row.status == REC_MNTSTATUS_NORMAL;
                   });
    return rules;
}

RecMountWidget::RecMountWidget(QWidget *parent, RecMountController *controller)
    : QWidget(parent), m_controller(controller)
{
}

QString RecMountWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EVENT, QStringLiteral("recording_mount"));
}

// A widget can be shown many times, so m_built limits the building, the connections and the first
// load to the first show. Connecting again would run each slot twice per click.
void RecMountWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    m_built = true;
    InitUi();
    RetranslateUi();
    connect(m_add, &QAbstractButton::clicked, this, &RecMountWidget::SlotAdd);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &RecMountWidget::SlotAdd);
    connect(m_delete, &QAbstractButton::clicked, this, &RecMountWidget::SlotDelete);
    connect(m_enable, &QAbstractButton::clicked, this, &RecMountWidget::SlotEnable);
    connect(m_disable, &QAbstractButton::clicked, this, &RecMountWidget::SlotDisable);
    connect(m_browse, &QAbstractButton::clicked, this, &RecMountWidget::SlotBrowseMount);
    if (m_controller) {
        connect(m_controller, &RecMountController::SigOpenBrowseWin, this, &RecMountWidget::SlotBrowseMount);
        connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, m_controller,
                &RecMountController::SlotRefresh);
        // Connected before the SlotRefresh call below, so the result of the first load reaches the
        // table however soon it arrives.
        connect(m_controller, &RecMountController::SigLoadDone, this, &RecMountWidget::SlotReloadDone);
        connect(m_controller, &RecMountController::SigMaskAll, this, &RecMountWidget::SigMaskAll);
        m_controller->SlotRefresh();
    }
}

void RecMountWidget::InitUi()
{
    using namespace RecMountWidgetFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *bar = new BorvButtonBar(this);
    m_add = new BorvButton(bar);
    m_delete = new BorvButton(bar);
    m_enableMenu = new BorvMenuButton(bar);
    m_disable = new QPushButton;
    m_enable = new QPushButton;
    m_enableMenu->UpdateBtnList({m_disable, m_enable});
    m_browse = new BorvButton(bar);
    for (QWidget *button : std::initializer_list<QWidget *>{m_add, m_delete, m_enableMenu, m_browse})
        bar->AddButton(button);
    layout->addWidget(bar);
    // The table and its empty state's hint on a category page: no mounted recording keeps the
    // button bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_model = new QStandardItemModel(0, kColumns, this);
    m_table = new BorvMultiSelectTable(m_page);
    m_table->setModel(m_model);
    m_delegate = new BorvTableDelegate(m_table);
    m_table->SetItemDelegate(m_delegate);
    m_table->SetSortingEnabled(true, Qt::UserRole, {0});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->SetUnsetCursorOnEmpty(true);
    SetTableRatio();
    m_table->SetMouseResizable(true, {0});
    // setModel gives a view a new selection model, so this connection must follow it. Setting
    // another model later would leave the button states without updates.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecMountWidget::SlotUpdateBtnStatus);
    // SLOT() names are looked up at run time: renaming one of these slots still compiles, but the
    // double click or menu item stops working.
    m_table->SetDblClickBehavior(SLOT(SlotBrowseMount()), this);
    // The menu items ask the buttons for their state when needed, so DecideButtons stays the one
    // place where the rules are kept.
    m_table->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()),
                                std::function<bool()>([this] { return m_enable->isEnabled(); }), this);
    m_table->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()),
                                std::function<bool()>([this] { return m_disable->isEnabled(); }), this);
    m_table->AddContextMenuSeparator();
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()),
                                std::function<bool()>([this] { return m_delete->isEnabled(); }), this);
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    m_page->SetPageSize(100);
    m_page->ShowEmptyStyle(false);
    m_pageBar = m_page->GetPageBar();
    m_hint = m_page->GetEmptyHint();
    layout->addWidget(m_page, 1);
    layout->addSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::MOUNT_WIDGET_PADDING_BUTTOM));
    // Nothing is selected yet, so this starts the selection-dependent buttons as disabled.
    SlotUpdateBtnStatus();
}

void RecMountWidget::SetTableRatio()
{
    using namespace RecMountWidgetFile;
    m_table->SetColumnWidth(0, GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING,
                                                         SKIN_RECORDING::MOUNT_WIDGET_STATUS_COLUMN_WIDTH));
    for (int column = 1; column < kColumns; ++column)
        m_table->SetColumnStretch(column, 1);
    // The server column only has a meaning where several servers are managed, so it depends on the
    // host's CMS role.
    m_table->SetColumnVisible(kServerColumn, CmsUtil::IsCmsHost());
    // Shown while a row is busy (SlotReloadDone): otherwise it would stand empty and untitled.
    m_table->SetColumnVisible(kBusyColumn, false);
}

void RecMountWidget::RetranslateUi()
{
    m_add->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_delete->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enable->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disable->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_browse->setText(StrTable::LoadStr(StrTable::rec_mount_browse));
    m_page->SetEmptyText(FillHyperText(
        StrTable::LoadStr(StrTable::rec_mount_empty_hint), QStringLiteral("#REC_MOUNT"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    // The six labels follow the column order and match kColumns; the empty first one belongs to
    // the busy column.
    m_model->setHorizontalHeaderLabels({QString(), StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::event_achieving_start_time),
                                        StrTable::LoadStr(StrTable::event_achieving_stop_time),
                                        StrTable::LoadStr(StrTable::vtry_centralized_label_server),
                                        StrTable::LoadStr(StrTable::camera_conn_status)});
}

// Stack index 0 is taken as the hint's page. Before the first show there is no page and the answer
// is false.
bool RecMountWidget::IsHintShown() const
{
    return m_page && m_page->GetStackIndex() == 0;
}

QList<RecMountWidget::RowState> RecMountWidget::SelectedStates() const
{
    QList<RowState> states;
    if (!m_table)
        return states;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0)) {
        RowState state;
        state.enable = index.data(RECMOUNT_ROLE_ENABLE).toBool();
        state.status = index.data(RECMOUNT_ROLE_STATUS).toInt();
        states.append(state);
    }
    return states;
}

// Returns ids from top to bottom as shown. Busy rows are left out in every mode, and
// MOUNT_SELECT_DISABLED also drops the enabled ones: with 3 enabled, 7 disabled and 12 deleting,
// it returns only 7, while the other modes return 3 and 7.
QList<int> RecMountWidget::GetSelectedIds(MOUNT_SELECT_MODE mode) const
{
    QList<int> ids;
    if (!m_table)
        return ids;
    QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    // selectedRows promises no order, and SlotBrowseMount relies on the first id being the topmost
    // row.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : qAsConst(rows)) {
        if (RecMountController::IsBusy(index.data(RECMOUNT_ROLE_STATUS).toInt()))
            continue;
        if (mode == MOUNT_SELECT_DISABLED && index.data(RECMOUNT_ROLE_ENABLE).toBool())
            continue;
        ids.append(index.data(RECMOUNT_ROLE_ID).toInt());
    }
    return ids;
}

// Returns the first status found that is not normal, so a single such row decides the answer for
// the whole selection. The result 0 means that all selected rows are normal or that nothing is
// selected.
int RecMountWidget::GetSelectedStatus() const
{
    for (const RowState &state : SelectedStates()) {
        if (state.status != 0)
            return state.status;
    }
    return 0;
}

// Lists all rows, busy and disabled ones included; the browse window drops the ids it finds no
// source for.
QList<int> RecMountWidget::GetIdsWithOrder() const
{
    QList<int> ids;
    if (!m_table)
        return ids;
    // Taken from the view and not from m_model, because the ids must follow the order the user
    // sees after sorting.
    QAbstractItemModel *shown = m_table->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        ids.append(shown->index(row, 0).data(RECMOUNT_ROLE_ID).toInt());
    return ids;
}

// Takes the highest id as the newest mount, whatever the sort order: 7, 12, 3 gives 12. The empty
// case needs its own result, since max_element would return the end iterator, which must not be
// dereferenced.
int RecMountWidget::GetNewestId() const
{
    const QList<int> ids = GetIdsWithOrder();
    return ids.isEmpty() ? -1 : *std::max_element(ids.begin(), ids.end());
}

// Each match is added to the selection, hence the clearing first. Ids without a row are ignored.
// The table must already be built.
void RecMountWidget::SelectIds(const QList<int> &ids)
{
    m_table->clearSelection();
    QAbstractItemModel *shown = m_table->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex index = shown->index(row, 0);
        if (ids.contains(index.data(RECMOUNT_ROLE_ID).toInt()))
            m_table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void RecMountWidget::SelectNewItem()
{
    const int newest = GetNewestId();
    QAbstractItemModel *shown = m_table->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex index = shown->index(row, 0);
        if (index.data(RECMOUNT_ROLE_ID).toInt() == newest) {
            m_table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Moves the keyboard position to the new row as well; NoUpdate leaves the selection
            // just made as it is.
            m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    }
}

// Runs after each load, including those started by polling, so it has to preserve what the user
// has selected. Only the reload after an add moves the selection, to the new mount, so that a
// browse request that follows starts from it.
void RecMountWidget::SlotReloadDone(bool blReloadAfterAdd)
{
    if (!m_built || !m_controller)
        return;
    if (blReloadAfterAdd) {
        m_controller->FillModel(m_model, m_delegate);
        SelectNewItem();
    } else {
        // Refilling replaces the rows, so the selection is remembered by mount id and not by row
        // number.
        m_table->BackupSelection(RECMOUNT_ROLE_ID, 0);
        m_controller->FillModel(m_model, m_delegate);
        m_table->RestoreSelection(true);
    }
    m_table->Sort();
    const bool busy = m_controller->IsBusyFound();
    // Visible is the opposite of hidden, so equal values mean that the column is in the wrong
    // state: busy with a hidden column shows it, idle with a visible one hides it. In the other
    // cases the column widths are left alone.
    if (busy == m_table->isColumnHidden(RecMountWidgetFile::kBusyColumn)) {
        m_table->SetColumnVisible(RecMountWidgetFile::kBusyColumn, busy);
        m_table->ResizeColumns();
    }
    m_pageBar->UpdatePageCount(m_model->rowCount());
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    // Status and enable flags may have changed under an unchanged selection, so selection signals
    // alone would not keep the buttons current.
    SlotUpdateBtnStatus();
    emit SigUnmaskAll();
}

void RecMountWidget::SlotUpdateBtnStatus()
{
    if (!m_table)
        return;
    const ButtonRules rules = DecideButtons(SelectedStates());
    m_add->setEnabled(rules.add);
    m_delete->setEnabled(rules.del);
    m_enableMenu->setEnabled(rules.enableMenu);
    m_enable->setEnabled(rules.enable);
    m_disable->setEnabled(rules.disable);
    m_browse->setEnabled(rules.browse);
}

void RecMountWidget::SlotAdd()
{
    if (!m_controller)
        return;
    // With 99 mounts the add window still opens; from 100 on the user gets the limit message
    // instead.
    if (m_controller->GetMountedRecCount() < RecMountController::kMaxMounts) {
        OpenModalWin(this, new RecMountAddWidget(m_controller));
        return;
    }
    BorvMsgWidget::ShowMsgBox(
        this,
        StrTable::LoadStr(StrTable::rec_mount_limit)
            .replace(QLatin1String("{0}"), QString::number(RecMountController::kMaxMounts)),
        ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Only asks the question; the request goes out from SlotDeleteConfirmed when the user answers yes.
void RecMountWidget::SlotDelete()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_confirm_del),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box)
        connect(box, &BorvMsgWidget::SigYesClicked, this, &RecMountWidget::SlotDeleteConfirmed);
}

// The ids are read at this point and not when the question appeared, so a row that became busy in
// between is left out.
void RecMountWidget::SlotDeleteConfirmed()
{
    if (m_controller)
        m_controller->SendOperation(RECMOUNT_OP_DELETE, GetSelectedIds(MOUNT_SELECT_ALL));
}

// Enabled rows in a mixed selection are filtered out, so the request names only those that need
// the change.
void RecMountWidget::SlotEnable()
{
    if (m_controller)
        m_controller->SendOperation(RECMOUNT_OP_ENABLE, GetSelectedIds(MOUNT_SELECT_DISABLED));
}

// Sends each selected row that is not busy, including those already disabled.
void RecMountWidget::SlotDisable()
{
    if (m_controller)
        m_controller->SendOperation(RECMOUNT_OP_DISABLE, GetSelectedIds(MOUNT_SELECT_NOT_BUSY));
}

// Tells the user why browsing is refused, putting the status text into the message. Returns true
// only for the normal status.
bool RecMountWidget::CheckStatusBeforeBrowse(int status)
{
    if (status == REC_MNTSTATUS_NORMAL)
        return true;
    BorvMsgWidget::ShowMsgBox(this,
                              StrTable::LoadStr(StrTable::rec_mount_cannot_browse)
                                  .replace(QLatin1String("{0}"), RecMountController::StatusText(status)),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
    return false;
}

// Also reached by double click and by the controller's signal, which do not look at the browse
// button's state, so the status is checked again here. With several rows selected the topmost is
// preselected; with none the id is -1 and the browse window falls back to its last entry.
void RecMountWidget::SlotBrowseMount()
{
    const QList<int> ids = GetSelectedIds(MOUNT_SELECT_NOT_BUSY);
    const int id = ids.isEmpty() ? -1 : ids.first();
    if (!CheckStatusBeforeBrowse(GetSelectedStatus()))
        return;
    OpenModalWin(this, new RecMountInfoBrowser(m_controller, GetIdsWithOrder(), id));
}
