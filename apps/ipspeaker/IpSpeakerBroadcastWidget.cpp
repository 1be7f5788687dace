/*
 * Shows the broadcast tasks as a list under a button bar and sends the user's commands to the
 * server. SlotLoadList asks for the patterns and the tasks together; ApplyTasks rebuilds the rows
 * from the task reply, and the pattern reply corrects the pattern names in rows that already
 * exist. Commands do not edit the rows: a reply to a status change or delete, or a save in an
 * opened window, loads the list again. The selection, the buttons and the editors read the rows'
 * roles, while m_tasks and m_taskCount serve the names, the page count and the empty state.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/ipspeaker/IpSpeakerDevicesWin.h"
#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"
#include "apps/ipspeaker/IpSpeakerAddBroadcastWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace IpSpeakerBroadcastWidgetFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Broadcast";
const char *const kPatternApi = "BORV.Vantory.AudioPattern";
// The link target that HintText puts into the hint and that the handler in InitSignal compares
// with; both must use this constant.
const char *const kAddLink = "#Add";

// InitUi calls this once, so the hint keeps the privilege and the skin colour of that moment.
QString HintText(bool manager)
{
    // Without the manager privilege the text has no link, as SlotAdd would return at once.
    if (!manager) {
        return StrTable::LoadStr(StrTable::ip_speaker_no_available_broadcasts);
    }
    return FillHyperText(StrTable::LoadStr(StrTable::ip_speaker_no_broadcast_tip), QString::fromLatin1(kAddLink),
                         GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

}  // namespace IpSpeakerBroadcastWidgetFile

IpSpeakerBroadcastWidget::IpSpeakerBroadcastWidget(QWidget *parent) : QWidget(parent)
{
    // InitSignal connects the objects that InitUi creates, so this order is fixed.
    InitUi();
    InitSignal();
    // Painting of the list stays off until a task reply comes in, when LoadListBack turns it on.
    // Only the patterns are requested here; the tasks wait for the first call of SlotLoadList, for
    // instance through Refresh.
    m_listView->setUpdatesEnabled(false);
    UpdateAdoPatternList();
}

IpSpeakerBroadcastWidget::~IpSpeakerBroadcastWidget() = default;

// ---- Building ------------------------------------------------------------------------------------

void IpSpeakerBroadcastWidget::InitUi()
{
    const bool manager = PrivUtils::HasMgrPriv();
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    m_editBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn}) {
        m_buttonBar->AddButton(button);
    }
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
    // Nothing is selected yet, so Add is the only command that can be on. SlotUpdateBtnStatus
    // decides from the first selection or load onwards.
    m_addBtn->setEnabled(manager);
    m_deleteBtn->setEnabled(false);
    m_editBtn->setEnabled(false);
    m_enableMenu->setEnabled(false);

    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(QStringLiteral("IpSpeakerBroadcastList"));
    m_model = new QStandardItemModel(this);
    m_delegate = new IpSpeakerBroadcastListDelegate(this);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    // SLOT() turns the method name into text that is matched at run time. Renaming
    // SlotExpandBtnClicked or SlotEdit, or changing the parameter type, would still compile but
    // break the connection, so change the text as well.
    m_listView->SetExpListBehavior(SLOT(SlotExpandBtnClicked(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    // The context menu is given the same button objects as the bar, so SlotUpdateBtnStatus has no
    // second set of entries to keep in step.
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);

    // The list and its empty state's hint on a category page: an empty list keeps the button
    // bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_page->SetGridWidget(m_listView);
    // Off until a reply has been read, because a list that is empty before that does not mean that
    // there are no tasks.
    m_page->ShowEmptyStyle(false);
    m_hint = m_page->GetEmptyHint();
    m_page->SetEmptyText(IpSpeakerBroadcastWidgetFile::HintText(manager));

    m_pageBar = m_page->GetPageBar();
    m_page->SetPageSize(kPageSize);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_page, 1);
}

void IpSpeakerBroadcastWidget::InitSignal()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &IpSpeakerBroadcastWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &IpSpeakerBroadcastWidget::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &IpSpeakerBroadcastWidget::SlotEdit);
    connect(m_enableEntry, &QAbstractButton::clicked, this, &IpSpeakerBroadcastWidget::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &IpSpeakerBroadcastWidget::SlotDisable);
    // setModel gives a view a new selection model, so this connection must come after the setModel
    // call in InitUi. Another setModel later would need it made again.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IpSpeakerBroadcastWidget::SlotUpdateBtnStatus);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &IpSpeakerBroadcastListDelegate::SigTargetLinkClicked, this,
            &IpSpeakerBroadcastWidget::SlotOpenDevicesWin);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(IpSpeakerBroadcastWidgetFile::kAddLink)) {
            SlotAdd();
        }
    });
    // It makes no difference which page bar button was clicked: the "Enum" request carries no page
    // number, and the whole list is loaded again.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotLoadList(); });
    // Without a notifier the tab still works, but reloads only on the user's actions and on
    // Refresh.
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &IpSpeakerBroadcastWidget::SlotWebsocketUpdate);
    }
}

QString IpSpeakerBroadcastWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IP_SPEAKER, QStringLiteral("ipspeaker_broadcast"));
}

// ---- Loading -------------------------------------------------------------------------------------

void IpSpeakerBroadcastWidget::Refresh()
{
    SlotLoadList();
}

void IpSpeakerBroadcastWidget::SlotLoadList()
{
    emit SigMaskAll();
    ++m_loadCount;
    // Neither request waits for the other. If the patterns come first, ApplyTasks finds the names
    // in m_patterns; if the tasks come first, UpdateAdoPatternListBack fills the names in
    // afterwards.
    UpdateAdoPatternList();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerBroadcastWidget>(this, &IpSpeakerBroadcastWidget::LoadListBack));
    SendWebApi(QString::fromLatin1(IpSpeakerBroadcastWidgetFile::kApi), QStringLiteral("Enum"), 1, 0, Json::Value(),
               callback);
}

void IpSpeakerBroadcastWidget::LoadListBack(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // The level is tested first so that the whole reply is not written out as text when nobody
    // logs it.
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "LoadListBack jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    // A failed load leaves the rows, m_tasks and m_taskCount of the last good one in place.
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "LoadList Failed");
    } else {
        ApplyTasks(data);
    }
    // Reached on success and on failure, so a failed load leaves neither the mask up nor the list
    // unpainted since the constructor.
    emit SigUnmaskAll();
    m_listView->setUpdatesEnabled(true);
}

void IpSpeakerBroadcastWidget::ApplyTasks(const Json::Value &data)
{
    // Must come before the rows are removed. The selection is kept by task id, because a task can
    // be in another row after the reload.
    m_listView->BackupSelection(IPSPK_BC_ROLE_ID);
    // Keeps the list from being drawn while it is half rebuilt.
    m_listView->setUpdatesEnabled(false);
    // Deletes the old items, so no QStandardItem pointer may be kept across a load. The new items
    // have no expanded role, which reads as false.
    m_model->removeRows(0, m_model->rowCount());
    m_tasks.clear();
    m_taskCount = 0;
    QList<IpSpeakerBroadcastTask> tasks;
    if (IpSpeakerBroadcastRules::ReadTasks(data, &tasks)) {
        m_tasks = tasks;
        m_taskCount = tasks.size();
        for (const IpSpeakerBroadcastTask &task : qAsConst(m_tasks)) {
            auto *item = new QStandardItem;
            // Both texts are worked out now and stored in the row. If a speaker or group changes
            // later, the row shows it only after another load.
            IpSpeakerBroadcastRules::FillItem(item, task, IpSpeakerBroadcastRules::TargetText(task),
                                              IpSpeakerBroadcastRules::PatternName(m_patterns, task.audioPatternId));
            // The model takes ownership of the item.
            m_model->appendRow(item);
        }
        // Only possible now that all the new rows are in, since the saved ids are looked for among
        // them.
        m_listView->RestoreSelection();
        UpdateEmptyStyle();
        m_pageBar->UpdatePageCount(m_taskCount);
        // Called directly too, because the buttons depend on each row's status, and that can
        // change while the same tasks stay selected.
        SlotUpdateBtnStatus();
    }
    m_listView->setUpdatesEnabled(true);
}

void IpSpeakerBroadcastWidget::UpdateAdoPatternList()
{
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<IpSpeakerBroadcastWidget>(
        this, &IpSpeakerBroadcastWidget::UpdateAdoPatternListBack));
    SendWebApi(QString::fromLatin1(IpSpeakerBroadcastWidgetFile::kPatternApi), QStringLiteral("List"), 1, 0,
               Json::Value(), callback);
}

void IpSpeakerBroadcastWidget::UpdateAdoPatternListBack(bool success, const Json::Value &data, const Json::Value &,
                                                        QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "GetAdoPatternList:%s", VTRYJson::Write(data).c_str());
    }
    // Emptied before the result is looked at, so after a failure no old patterns remain. The rows
    // built earlier keep their names in that case.
    m_patternJson = Json::Value();
    m_patterns.clear();
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "GetAdoPatternList failed");
        emit SigAdoPatternUpdateFailed();
        return;
    }
    m_patternJson = VTRYJson::MemberOrNull(data, "audioPattern");
    m_patterns = IpSpeakerBroadcastRules::ReadPatterns(data);
    // Rows built before the list came name their patterns now.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        const QString name =
            IpSpeakerBroadcastRules::PatternName(m_patterns, item->data(IPSPK_BC_ROLE_AUDIO_PATTERN_ID).toInt());
        // A pattern that is no longer in the list has an empty name, which then replaces the one
        // the row showed.
        if (item->data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString() != name) {
            item->setData(name, IPSPK_BC_ROLE_AUDIO_PATTERN_NAME);
        }
    }
    emit SigAdoPatternUpdateDone();
}

void IpSpeakerBroadcastWidget::UpdateEmptyStyle()
{
    m_page->ShowEmptyStyle(m_taskCount == 0);
}

bool IpSpeakerBroadcastWidget::IsHintShown() const
{
    return m_page->GetStackIndex() == 0;
}

QString IpSpeakerBroadcastWidget::GetHintText() const
{
    return m_hint->GetText();
}

// Taken from m_tasks, so these are the names of the last task reply in its order, with duplicates.
QStringList IpSpeakerBroadcastWidget::GetBroadcastNameList() const
{
    QStringList names;
    for (const IpSpeakerBroadcastTask &task : m_tasks) {
        names << task.name;
    }
    return names;
}

void IpSpeakerBroadcastWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value)
{
    // Rows hold the group's name as stored text, so a group update needs a full reload. The data
    // sent with the message is not used.
    if (cmd == WS_CMD_IP_SPEAKER_GRP_UPDATE) {
        SlotLoadList();
    }
}

// ---- Selection and buttons -----------------------------------------------------------------------

QModelIndex IpSpeakerBroadcastWidget::IndexOfId(int id) const
{
    // A plain scan over the rows; if two rows had the same id, the first would be given.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(IPSPK_BC_ROLE_ID).toInt() == id) {
            return index;
        }
    }
    return QModelIndex();
}

// The model has one column, so each selected row gives exactly one id. The order is that of the
// selection model, which need not be the row order.
QList<int> IpSpeakerBroadcastWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        ids.append(index.data(IPSPK_BC_ROLE_ID).toInt());
    }
    return ids;
}

bool IpSpeakerBroadcastWidget::SelectTask(int id)
{
    const QModelIndex index = IndexOfId(id);
    if (!index.isValid()) {
        return false;
    }
    m_listView->setCurrentIndex(index);
    return true;
}

void IpSpeakerBroadcastWidget::SlotUpdateBtnStatus()
{
    const bool manager = PrivUtils::HasMgrPriv();
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    // A mixed selection turns both entries on: with one task at status 0 and one at 1, Enable and
    // Disable are both offered. A status other than 0 or 1 turns on neither.
    bool anyDisabled = false;
    bool anyEnabled = false;
    for (const QModelIndex &index : selected) {
        const int status = index.data(IPSPK_BC_ROLE_STATUS).toInt();
        anyDisabled = anyDisabled || status == 0;
        anyEnabled = anyEnabled || status == 1;
    }
    m_addBtn->setEnabled(manager);
    // Editing takes exactly one task. SlotEdit relies on this state, so the condition is written
    // only here.
    m_editBtn->setEnabled(manager && selected.size() == 1);
    m_deleteBtn->setEnabled(manager && !selected.isEmpty());
    m_enableMenu->setEnabled(manager && !selected.isEmpty());
    m_enableEntry->setEnabled(manager && anyDisabled);
    m_disableEntry->setEnabled(manager && anyEnabled);
}

// Builds the record from the first selected row's roles through TaskOf and ToJson, so the editor
// gets the same keys the server sends. With nothing selected the result is a null value.
Json::Value IpSpeakerBroadcastWidget::GetCurRowPageJsonData() const
{
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return Json::Value();
    }
    return IpSpeakerBroadcastRules::ToJson(IpSpeakerBroadcastRules::TaskOf(selected.first()));
}

void IpSpeakerBroadcastWidget::SlotExpandBtnClicked(QModelIndex Index)
{
    QStandardItem *item = m_model->item(Index.row(), 0);
    if (!item) {
        return;
    }
    // An unset role reads as false, so the first click on a new row expands it.
    item->setData(!item->data(IPSPK_BC_ROLE_EXPANDED).toBool(), IPSPK_BC_ROLE_EXPANDED);
    m_listView->UpdateExpList();
}

// ---- Commands ------------------------------------------------------------------------------------

void IpSpeakerBroadcastWidget::OpenModal(BorvBaseWindow *window)
{
    // The tab may go first (the app closed): the window closes with it.
    connect(this, &QObject::destroyed, window, &QWidget::close);
    m_lastWindow = window;
    OpenModalWin(this, window);
}

void IpSpeakerBroadcastWidget::SlotAdd()
{
    // Checked here as well as on the button, because the hint's link calls this slot without it.
    if (!PrivUtils::HasMgrPriv()) {
        return;
    }
    // The null record means that there is no existing task to start from.
    auto *window = new IpSpeakerAddBroadcastWizard(Json::Value());
    connect(window, &IpSpeakerAddBroadcastWizard::SigSaveSuccess, this, &IpSpeakerBroadcastWidget::SlotLoadList);
    OpenModal(window);
}

void IpSpeakerBroadcastWidget::SlotEdit()
{
    // A double click on a row arrives here without the button, so the button's state is asked: it
    // is on only for a manager with exactly one row selected.
    if (!PrivUtils::HasMgrPriv() || !m_editBtn->isEnabled()) {
        return;
    }
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return;
    }
    auto *window =
        new IpSpeakerBroadcastEditorWin(GetCurRowPageJsonData(), selected.first().data(IPSPK_BC_ROLE_NAME).toString());
    connect(window, &IpSpeakerBroadcastEditorWin::SigSaveSuccess, this, &IpSpeakerBroadcastWidget::SlotLoadList);
    OpenModal(window);
}

void IpSpeakerBroadcastWidget::SlotOpenDevicesWin(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    // Whole servers are turned into the ids of their speakers, so the window gets one flat list.
    // Ids "4" and a server with speakers 8 and 9 give "4,8,9".
    const QString ids = IpSpeakerBroadcastRules::SpeakerIdList(Index.data(IPSPK_BC_ROLE_DEVICE_IDS).toString(),
                                                               Index.data(IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS).toString())
                            .join(QLatin1Char(','));
    // The target goes along because the ids alone do not tell speakers from a group.
    OpenModal(new IpSpeakerDevicesWin(Index.data(IPSPK_BC_ROLE_APPLIED_TARGET).toInt(), ids));
}

void IpSpeakerBroadcastWidget::SlotEnable()
{
    if (PrivUtils::HasMgrPriv()) {
        UpdateStatus(true);
    }
}

void IpSpeakerBroadcastWidget::SlotDisable()
{
    if (PrivUtils::HasMgrPriv()) {
        UpdateStatus(false);
    }
}

// Sends one request for all selected tasks, whatever status each has now: enabling tasks 3 and 7
// sends ids "3,7" and status 1. The rows change only when UpdateStatusBack loads the list.
void IpSpeakerBroadcastWidget::UpdateStatus(bool enable)
{
    emit SigMaskAll();
    Json::Value params(Json::objectValue);
    params["ids"] = IpSpeakerBroadcastRules::JoinIds(GetSelectedIds()).toStdString();
    params["status"] = enable ? 1 : 0;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerBroadcastWidget>(this, &IpSpeakerBroadcastWidget::UpdateStatusBack));
    SendWebApi(QString::fromLatin1(IpSpeakerBroadcastWidgetFile::kApi), QStringLiteral("UpdateStatus"), 1, 0, params,
               callback);
}

void IpSpeakerBroadcastWidget::UpdateStatusBack(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Update Status Back : jsonResp:%s",
                 VTRYJson::Write(data).c_str());
    }
    // On success the mask is left up for the reload, and LoadListBack takes it down. SigMaskAll is
    // then emitted twice for one SigUnmaskAll, so a receiver must treat the mask as on or off and
    // not count the calls.
    if (!success) {
        emit SigUnmaskAll();
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Update Status Failed");
        m_lastMsg = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // Runs after a failure too, so that the rows show what the server now holds.
    SlotLoadList();
}

void IpSpeakerBroadcastWidget::SlotDelete()
{
    if (!PrivUtils::HasMgrPriv() || GetSelectedIds().isEmpty()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The delete is sent only from this signal, so answering No leaves the tasks alone.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IpSpeakerBroadcastWidget::DoSendDeleteWebApi);
        m_lastMsg = box;
    }
}

void IpSpeakerBroadcastWidget::DoSendDeleteWebApi()
{
    emit SigMaskAll();
    Json::Value params(Json::objectValue);
    // The selection is read when Yes is clicked, not when the question was opened.
    params["ids"] = IpSpeakerBroadcastRules::JoinIds(GetSelectedIds()).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerBroadcastWidget>(this, &IpSpeakerBroadcastWidget::DeleteBack));
    SendWebApi(QString::fromLatin1(IpSpeakerBroadcastWidgetFile::kApi), QStringLiteral("Delete"), 1, 0, params,
               callback);
}

void IpSpeakerBroadcastWidget::DeleteBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Delete Back: jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    // Works as in UpdateStatusBack: only a failure takes the mask down here, and the list is
    // loaded again either way.
    if (!success) {
        emit SigUnmaskAll();
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Delete Failed");
        m_lastMsg = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    SlotLoadList();
}
