/*
 * Shows the stored groups in a table and lets the user add, edit, delete, enable or disable them
 * and reset their counts. The window owns the controls and asks the questions; its helper object
 * fills the table from the caches and talks to the server. An action reads the ids from the
 * selected rows, the helper sends the call, and the result comes back as a signal that the window
 * answers with a message on failure. After a successful enable, disable or delete the group cache
 * is reloaded and the table rebuilt before that signal goes out.
 */
#include "apps/videoanalytics/Group/VAGroupList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/videoanalytics/Group/VAGroupApi.h"
#include "apps/videoanalytics/Group/VAGroupEditor.h"
#include "apps/videoanalytics/Group/VAGroupRules.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAGroupListFile {

const char kDisabledColor[] = "#8C94A4";
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

}  // namespace VAGroupListFile

VAGroupListImpl::VAGroupListImpl(VAGroupList *window) : QObject(window), m_window(window)
{
}

// Rebuilds all rows from the group cache, and is also the slot for the wizard's and the editor's
// done signals. The selection is saved before the rows go and restored once the new ones are in
// place. Without a group cache the table is left as it is.
void VAGroupListImpl::UpdateTable()
{
    if (!VAUtils::GetAppGrpStore(m_window)) {
        return;
    }
    const VAGrpData *groups = VAUtils::GetAppGrpStore(m_window);
    BorvMultiSelectTable *table = m_window->m_table;
    QStandardItemModel *model = m_window->m_model;
    // The selection is remembered by group id, because row numbers mean nothing after the rebuild:
    // groups may have been added, removed or reordered.
    table->BackupSelection(VAGroupList::kRoleGroupId, 0);
    model->removeRows(0, model->rowCount());
    for (const Json::Value &group : groups->GetMap()) {
        ApppendRow(model, group);
    }
    table->RestoreSelection(false);
    const QModelIndexList selected = table->selectionModel()->selectedRows(0);
    if (!selected.isEmpty()) {
        // Removing and refilling the rows can move the selection out of view, so the first
        // selected row is brought back.
        table->scrollTo(selected.first());
    }
    // The buttons depend on the rows' enabled flags as well as on the selection, so they are
    // worked out again now that the rows carry fresh flags.
    m_window->SlotUpdateButtonStatus();
    // The hint page appears whenever no row was made, which also happens when the task cache is
    // absent and ApppendRow skips the groups.
    m_window->m_stack->setCurrentIndex(model->rowCount() > 0 ? VAGroupList::kTablePage : VAGroupList::kEmptyPage);
}

void VAGroupListImpl::ApppendRow(QStandardItemModel *model, const Json::Value &group)
{
    using namespace VAGroupListFile;
    // The members are shown by name, and the names come from the task cache; without it the row is
    // left out.
    const VATaskData *tasks = VAUtils::GetAppStore(m_window);
    if (!tasks) {
        return;
    }
    const VAGroupRules::Row read = VAGroupRules::ReadRow(group);
    const bool enabled = read.enabled;
    auto *name = new QStandardItem(read.name);
    // The id and the enabled flag are stored in the first column only, which is why the readers of
    // these roles ask for selectedRows(0).
    name->setData(read.id, VAGroupList::kRoleGroupId);
    name->setData(enabled, VAGroupList::kRoleEnabled);
    auto *members = new QStandardItem(tasks->GetNameListStr(read.taskIds));
    auto *state = new QStandardItem(
        StrTable::LoadStr(enabled ? StrTable::vtry_common_common_enabled : StrTable::vtry_common_common_disabled));
    if (!enabled) {
        state->setData(QBrush(QColor(QLatin1String(kDisabledColor))), Qt::ForegroundRole);
    }
    // The order must match the header labels set in InitUi: name, tasks, status.
    const QList<QStandardItem *> row = {name, members, state};
    for (QStandardItem *item : row) {
        item->setEditable(false);
        item->setData(kCentred, Qt::TextAlignmentRole);
        item->setData(item->text(), Qt::ToolTipRole);
    }
    // The model takes ownership of the items here and deletes them when removeRows clears the
    // table.
    model->appendRow(row);
}

// The common way out for the four calls: it logs the parameters and binds the answer to the given
// member of this object, so each call ends in its own Back method.
void VAGroupListImpl::Send(const char *method, const Json::Value &params,
                           void (VAGroupListImpl::*back)(bool, const Json::Value &, const Json::Value &,
                                                         QSharedPointer<Destructible>))
{
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(params, false).c_str());
    VAGroupApi::Send(m_window, method, params,
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VAGroupListImpl>(this, back)));
}

// An empty selection sends nothing, and then no SigEnableDone follows. Disable and Delete work the
// same way.
void VAGroupListImpl::Enable(const QStringList &ids)
{
    if (!ids.isEmpty()) {
        Send("Enable", VAGroupApi::IdsParams(ids), &VAGroupListImpl::EnableBack);
    }
}

void VAGroupListImpl::Disable(const QStringList &ids)
{
    if (!ids.isEmpty()) {
        Send("Disable", VAGroupApi::IdsParams(ids), &VAGroupListImpl::DisableBack);
    }
}

void VAGroupListImpl::Delete(const QStringList &ids)
{
    if (!ids.isEmpty()) {
        Send("Delete", VAGroupApi::IdsParams(ids), &VAGroupListImpl::DeleteBack);
    }
}

// Takes a single group as a number under "id", unlike the other calls, which send a joined string
// under "ids".
void VAGroupListImpl::ResetCnt(int id)
{
    Json::Value params(Json::objectValue);
    params["id"] = id;
    Send("ResetPeopleCount", params, &VAGroupListImpl::ResetCntBack);
}

// The table is rebuilt before the signal goes out, so its receivers find the new rows. done points
// to one of this class's signals, which is an ordinary member function and can be called through a
// pointer; emit itself expands to nothing.
void VAGroupListImpl::ReloadThenReport(void (VAGroupListImpl::*done)(bool))
{
    VAGroupApi::ReloadThen(m_window, this, [this, done] {
        UpdateTable();
        emit(this->*done)(true);
    });
}

// A refusal is reported at once and leaves the cache and the table untouched. A success is
// reported only after the reload. DisableBack and DeleteBack follow the same pattern.
void VAGroupListImpl::EnableBack(bool success, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to enable qva task group");
        emit SigEnableDone(false);
        return;
    }
    ReloadThenReport(&VAGroupListImpl::SigEnableDone);
}

void VAGroupListImpl::DisableBack(bool success, const Json::Value &, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to disable qva task group");
        emit SigDisableDone(false);
        return;
    }
    ReloadThenReport(&VAGroupListImpl::SigDisableDone);
}

void VAGroupListImpl::DeleteBack(bool success, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to delete qva task group");
        emit SigDelDone(false);
        return;
    }
    ReloadThenReport(&VAGroupListImpl::SigDelDone);
}

// Needs no reload, because the table shows name, tasks and status but no count. Both outcomes
// therefore leave through the same signal straight away.
void VAGroupListImpl::ResetCntBack(bool success, const Json::Value &, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to reset count");
    }
    emit SigResetDone(success);
}

VAGroupList::VAGroupList()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    // Made before InitUi, which connects to its signals.
    m_impl = new VAGroupListImpl(this);
    InitUi();
}

void VAGroupList::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::video_analytics_merged_counting_management));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::GRP_LIST_WIN_SIZE));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new BorvButtonBar(content);
    m_addBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), bar);
    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), bar);
    m_editBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), bar);
    m_enableMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_enable), bar);
    m_enableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_resetBtn = new BorvButton(StrTable::LoadStr(StrTable::video_analytics_reset_people_count), bar);
    for (QWidget *button : std::initializer_list<QWidget *>{m_addBtn, m_deleteBtn, m_editBtn, m_enableMenu, m_resetBtn}) {
        bar->AddButton(button);
    }
    layout->addWidget(bar);
    m_stack = new QStackedWidget(content);
    layout->addWidget(m_stack, 1);

    auto *tablePage = new QWidget(m_stack);
    auto *tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(8);
    m_table = new BorvMultiSelectTable(tablePage);
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::video_analytics_tasks),
                                        StrTable::LoadStr(StrTable::vtry_common_status)});
    for (int column = 0; column < 3; ++column) {
        m_model->horizontalHeaderItem(column)->setData(VAGroupListFile::kCentred, Qt::TextAlignmentRole);
    }
    auto *header = new BorvHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(header);
    m_table->setItemDelegate(new BorvTableDelegate(m_table));
    // setModel gives the view a new selection model, so the connection to selectionModel() further
    // down must come after this line, or it would not hear the selection changes of this model.
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    header->setSectionResizeMode(QHeaderView::Stretch);
    tableLayout->addWidget(m_table, 1);
    m_stack->addWidget(tablePage);
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentIndex(kTablePage);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);

    // The button only raises the window's close signal, so both ways of closing meet in the next
    // connection.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VAGroupList::SlotUpdateButtonStatus);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &VAGroupList::SlotEdit);
    connect(m_impl, &VAGroupListImpl::SigDelDone, this, &VAGroupList::DelDone);
    connect(m_impl, &VAGroupListImpl::SigEnableDone, this, &VAGroupList::EnableDone);
    connect(m_impl, &VAGroupListImpl::SigDisableDone, this, &VAGroupList::DisableDone);
    connect(m_impl, &VAGroupListImpl::SigResetDone, this, &VAGroupList::ResetDone);
    connect(m_addBtn, &QAbstractButton::clicked, this, &VAGroupList::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &VAGroupList::SlotConfirmDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &VAGroupList::SlotEdit);
    connect(m_enableEntry, &QAbstractButton::clicked, this, &VAGroupList::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &VAGroupList::SlotDisable);
    connect(m_resetBtn, &QAbstractButton::clicked, this, &VAGroupList::SlotResetCnt);
    // No selection change has happened yet, so the starting state is set by hand: with no rows
    // selected, Delete, Edit, the enable menu and the reset button are off.
    SlotUpdateButtonStatus();
}

// The table is filled on the first show only, after which m_firstShow stays true. Later changes
// reach it through UpdateTable, so showing the window again does not rebuild it.
void VAGroupList::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (!m_firstShow) {
        m_firstShow = true;
        m_impl->UpdateTable();
    }
}

int VAGroupList::GetCurrentPage() const
{
    return m_stack->currentIndex();
}

// Gives one id per selected row, as text, ready for IdsParams to join.
QStringList VAGroupList::GetSelectedIdList() const
{
    QStringList ids;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0)) {
        ids.append(QString::number(index.data(kRoleGroupId).toInt()));
    }
    return ids;
}

// Enable is offered if at least one selected group is disabled, and Disable if at least one is
// enabled. With one of each selected both entries are on, Delete is on, and Edit and the reset are
// off because they take exactly one row.
void VAGroupList::SlotUpdateButtonStatus()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const QModelIndex &index : rows) {
        const bool enabled = index.data(kRoleEnabled).toBool();
        anyEnabled = anyEnabled || enabled;
        anyDisabled = anyDisabled || !enabled;
    }
    const int n = rows.size();
    m_deleteBtn->setEnabled(n >= 1);
    m_editBtn->setEnabled(n == 1);
    m_enableMenu->setEnabled(n >= 1);
    m_enableEntry->setEnabled(anyDisabled);
    m_disableEntry->setEnabled(anyEnabled);
    // With a single row anyEnabled is that row's own flag, so the reset is offered only for an
    // enabled group.
    m_resetBtn->setEnabled(n == 1 && anyEnabled);
}

void VAGroupList::ShowFailed()
{
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system),
                                          ICON_TYPE_NONE, MSG_BTNS_OK);
}

// The return value is the box, not the answer: Yes arrives later through SigYesClicked, which the
// callers connect after testing the pointer.
BorvMsgWidget *VAGroupList::AskQuestion(const QString &text)
{
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    return m_lastMsg.data();
}

void VAGroupList::SlotAdd()
{
    // Tested before a wizard is made, so the user gets the hint instead of a form that could not
    // be completed.
    if (!VAUtils::IsGroupAddable(this)) {
        m_lastMsg = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::video_analytics_add_merged_counting_insufficient_hint),
            ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    auto *wizard = new VAGroupWizard();
    // The wizard reports after its own refresh, so the table can be rebuilt directly. The receiver
    // is the helper object, and the connection ends when that object is destroyed.
    connect(wizard, &VAGroupWizard::SigAddAndRefreshDone, m_impl, &VAGroupListImpl::UpdateTable);
    m_lastWindow = wizard;
    OpenModalWin(this, wizard);
}

void VAGroupList::SlotEdit()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    // A double click on the table also leads here without passing the Edit button, so the rule of
    // exactly one row is checked again.
    if (rows.size() != 1) {
        return;
    }
    // data() without a role gives the display text of the first column, the group's name, which
    // the editor puts in its title.
    auto *editor = new VAGroupEditor(rows.first().data(kRoleGroupId).toInt(), rows.first().data().toString());
    connect(editor, &VAGroupEditor::SigEditAndRefreshDone, m_impl, &VAGroupListImpl::UpdateTable);
    m_lastWindow = editor;
    OpenModalWin(this, editor);
}

void VAGroupList::SlotConfirmDelete()
{
    if (BorvMsgWidget *box =
            AskQuestion(StrTable::LoadStr(StrTable::video_analytics_confirm_del_merged_counting_alert))) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &VAGroupList::SlotDelete);
    }
}

void VAGroupList::SlotDelete()
{
    m_impl->Delete(GetSelectedIdList());
}

void VAGroupList::SlotEnable()
{
    // The whole selection is sent, including groups that are enabled already: with 3 enabled and 7
    // disabled the call still carries "3,7".
    m_impl->Enable(GetSelectedIdList());
}

void VAGroupList::SlotDisable()
{
    m_impl->Disable(GetSelectedIdList());
}

void VAGroupList::SlotResetCnt()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    if (rows.size() != 1) {
        return;
    }
    // The id is read before the question appears and is captured by the lambda, so Yes resets the
    // group the question was asked for, even if the selection changes or the table is rebuilt in
    // the meantime.
    const int id = rows.first().data(kRoleGroupId).toInt();
    if (BorvMsgWidget *box =
            AskQuestion(StrTable::LoadStr(StrTable::video_analytics_management_reset_merged_count_alert))) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this, id] { m_impl->ResetCnt(id); });
    }
}

// Success needs no message, because the table was already rebuilt before the signal came. The same
// holds for EnableDone and DisableDone.
void VAGroupList::DelDone(bool blSuccess)
{
    if (!blSuccess) {
        ShowFailed();
    }
}

void VAGroupList::EnableDone(bool blSuccess)
{
    if (!blSuccess) {
        ShowFailed();
    }
}

void VAGroupList::DisableDone(bool blSuccess)
{
    if (!blSuccess) {
        ShowFailed();
    }
}

void VAGroupList::ResetDone(bool blSuccess)
{
    if (!blSuccess) {
        ShowFailed();
    }
}

BorvMsgWidget *VAGroupList::GetLastMessage() const
{
    return m_lastMsg.data();
}

QWidget *VAGroupList::GetLastWindow() const
{
    return m_lastWindow.data();
}
