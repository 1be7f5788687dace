/*
 * Puts the recording-server list on screen on top of CMSServerListBase: it builds the action
 * buttons and context menu, turns records into row roles, and sends the lock and failover calls.
 * Each action has one name, which ties together its button, its text, its context menu item and
 * the state CMSServerListRules::ServerButtonsFor gives it. Around a load, BeforeFrameLoad decides
 * which category entry comes next, AfterFrameLoad selects a requested one, and AfterFill lifts the
 * mask SlotBeforeLoad asked for. A failover call marks its row as configuring at once, and a
 * refusal loads the list again.
 */
#include "apps/cms/CMSServerWidget.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>

#include "apps/cms/CMSAppPanel.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSServerDelegate.h"
#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/WindowLookups.h"

namespace CMSServerWidgetFile {

// The order of the status entries and the counting are handed over as plain functions of
// CMSServerListRules. "recServ" is also the member CountCategories puts its status counts under
// and the category SelectFailoverCateg switches to, so the three must stay the same.
const CMSServerListBase::Setup kSetup{0, "recServ", "cms_server", true, true, &CMSServerListRules::CompareStatusKey,
                                      &CMSServerListRules::CountCategories, "Server list refused as too large"};

}  // namespace CMSServerWidgetFile

CMSServerWidget::CMSServerWidget(QWidget *parent)
    : CMSServerListBase(parent, CMSServerWidgetFile::kSetup)
{
    // The order matters: InitContextMenu looks up the buttons InitActionButtons registers, and the
    // load is sent last, when the widgets its reply will fill exist.
    InitActionButtons();
    InitContextMenu();
    connect(m_delegate, &CMSServerDelegate::SigServClicked, this, &CMSServerWidget::SigJumpToFailover);
    m_appPanel = new CMSAppPanel(this);
    m_appPanel->InitTabPanel(m_page);
    RetranslateUi();
    SendLoadWebapi();
}

CMSServerWidget::~CMSServerWidget() = default;

// ---- Building ------------------------------------------------------------------------------------

QPushButton *CMSServerWidget::AddEntry(const QString &name, void (CMSServerWidget::*slot)())
{
    // Made without a parent; each caller passes the entry straight on to a menu's UpdateBtnList.
    auto *entry = new QPushButton;
    entry->setObjectName(QStringLiteral("cms_") + name);
    // A null slot gives an entry that is registered and named but does nothing when clicked.
    if (slot) {
        connect(entry, &QAbstractButton::clicked, this, slot);
    }
    // From here on the entry is found by this name, so it must be spelled as in ServerButtonsFor
    // and RetranslateUi: "lockAll" gets the object name "cms_lockAll" but is registered as
    // "lockAll".
    AddAction(name, entry);
    return entry;
}

void CMSServerWidget::InitActionButtons()
{
    auto *add = new BorvMenuButton(m_buttonBar);
    add->setObjectName(QStringLiteral("cms_add"));
    AddAction(QStringLiteral("add"), add);
    add->UpdateBtnList({AddEntry(QStringLiteral("addServer"), &CMSServerWidget::SlotAddServer),
                        AddEntry(QStringLiteral("addBatch"), &CMSServerWidget::SlotAddBatch)});
    // Works only after the AddEntry calls above, which register these two names.
    m_addBtn = GetActionButton(QStringLiteral("addServer"));
    m_addBatchBtn = GetActionButton(QStringLiteral("addBatch"));
    auto *del = new BorvButton(QString(), m_buttonBar);
    del->setObjectName(QStringLiteral("cms_delete"));
    connect(del, &QAbstractButton::clicked, this, &CMSServerWidget::SlotDelete);
    AddAction(QStringLiteral("delete"), del);
    auto *edit = new BorvButton(QString(), m_buttonBar);
    edit->setObjectName(QStringLiteral("cms_edit"));
    connect(edit, &QAbstractButton::clicked, this, &CMSServerWidget::SlotEdit);
    AddAction(QStringLiteral("edit"), edit);
    auto *enable = new BorvMenuButton(m_buttonBar);
    enable->setObjectName(QStringLiteral("cms_enableBtn"));
    AddAction(QStringLiteral("enableBtn"), enable);
    enable->UpdateBtnList({AddEntry(QStringLiteral("enable"), &CMSServerWidget::SlotEnable),
                           AddEntry(QStringLiteral("disable"), &CMSServerWidget::SlotDisable)});
    auto *lock = new BorvMenuButton(m_buttonBar);
    lock->setObjectName(QStringLiteral("cms_lockBtn"));
    AddAction(QStringLiteral("lockBtn"), lock);
    // Lock is a menu of menus: "lockBtn" on the bar opens "lock" and "unlock", and each of these
    // opens its "selected" and "all" entries. All of them are registered, so each level can be
    // enabled on its own.
    auto *lockMenu = new BorvRightMenuButton;
    lockMenu->setObjectName(QStringLiteral("cms_lock"));
    AddAction(QStringLiteral("lock"), lockMenu);
    lockMenu->UpdateBtnList({AddEntry(QStringLiteral("lockSelected"), &CMSServerWidget::SlotLockSelected),
                             AddEntry(QStringLiteral("lockAll"), &CMSServerWidget::SlotLockAll)});
    auto *unlockMenu = new BorvRightMenuButton;
    unlockMenu->setObjectName(QStringLiteral("cms_unlock"));
    AddAction(QStringLiteral("unlock"), unlockMenu);
    unlockMenu->UpdateBtnList(
        {AddEntry(QStringLiteral("unlockSelected"), &CMSServerWidget::SlotUnlockSelected),
         AddEntry(QStringLiteral("unlockAll"), &CMSServerWidget::SlotUnlockAll)});
    // The submenus go in once they have their own entries.
    lock->UpdateBtnList({lockMenu, unlockMenu});
    auto *advanced = new BorvMenuButton(m_buttonBar);
    advanced->setObjectName(QStringLiteral("cms_advanced"));
    AddAction(QStringLiteral("advanced"), advanced);
    advanced->UpdateBtnList({AddEntry(QStringLiteral("startFailover"), &CMSServerWidget::SlotStartFailover),
                             AddEntry(QStringLiteral("stopFailover"), &CMSServerWidget::SlotStopFailover)});
    for (BorvMenuButton *button : {add, enable, lock, advanced}) {
        button->SetDropDownType(0);
    }
    // The casts give the braced list a single element type; with BorvMenuButton and BorvButton
    // pointers mixed, the loop would not compile. The order here is the order in which the buttons
    // are added to the bar.
    for (QWidget *button :
         {static_cast<QWidget *>(add), static_cast<QWidget *>(del), static_cast<QWidget *>(edit),
          static_cast<QWidget *>(enable), static_cast<QWidget *>(lock), static_cast<QWidget *>(advanced)}) {
        // The actions are an administrator's; others see the list only.
        button->setVisible(m_isAdmin);
        m_buttonBar->AddButton(button);
    }
}

void CMSServerWidget::InitContextMenu()
{
    // Without this return, others would still reach the actions by right click, as hiding the
    // bar's buttons does not touch this menu.
    if (!m_isAdmin) {
        return;
    }
    // The slots are named by SLOT() text, which Qt resolves at run time: renaming a slot without
    // changing its text here still compiles, but the item no longer works. "follows" must be a
    // name registered in InitActionButtons.
    const struct
    {
        StrTable::StringID text;
        const char *slot;
        const char *follows;
    } items[] = {{StrTable::vtry_common_common_edit, SLOT(SlotEdit()), "edit"},
                 {StrTable::vtry_common_common_enable, SLOT(SlotEnable()), "enable"},
                 {StrTable::vtry_common_common_disable, SLOT(SlotDisable()), "disable"},
                 {StrTable::vtry_common_common_delete, SLOT(SlotDelete()), "delete"},
                 {StrTable::vtry_common_common_lock, SLOT(SlotLockSelected()), "lockSelected"},
                 {StrTable::vtry_common_common_unlock, SLOT(SlotUnlockSelected()), "unlockSelected"}};
    for (const auto &item : items) {
        // Each item is tied to the entry that does the same work, so Lock goes with "lockSelected"
        // and not with the "lock" submenu, which can be enabled just to reach "lockAll".
        m_listView->AddContextMenuItem(item.text, item.slot,
                                       GetActionButton(QString::fromLatin1(item.follows)), this);
    }
    m_listView->AddContextMenuSeparator();
}

void CMSServerWidget::RetranslateUi()
{
    // The keys are the names given to AddAction. "lockBtn" and "lock" show the same text but are
    // two buttons, so both are listed.
    RetranslateActions({{"addBatch", StrTable::cms_add_batch},
                        {"lockBtn", StrTable::vtry_common_common_lock},
                        {"lock", StrTable::vtry_common_common_lock},
                        {"unlock", StrTable::vtry_common_common_unlock},
                        {"lockSelected", StrTable::event_archive_lock_selected},
                        {"lockAll", StrTable::snapshot_lock_all},
                        {"unlockSelected", StrTable::event_archive_unlock_selected},
                        {"unlockAll", StrTable::snapshot_unlock_all},
                        {"startFailover", StrTable::cms_reason_manual},
                        {"stopFailover", StrTable::cms_stop_failover}});
    CMSServerListBase::RetranslateUi();
}

// ---- Loads shown ---------------------------------------------------------------------------------

void CMSServerWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    // Paired with the SigUnmaskAll of AfterFill.
    emit SigMaskAll();
}

void CMSServerWidget::BeforeFrameLoad(bool changed)
{
    // Listeners get the kept data only when it differs, so a reload that brings nothing new costs
    // them no work.
    if (changed) {
        emit SigRecServDataChanged(m_kept);
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    // The request moves from m_firstEntry to m_selectAfterLoad and is cleared, so it serves one
    // load only. With "18" waiting, this load ends on "18"; the next one finds no request and
    // keeps the entry current by then.
    m_selectAfterLoad = m_firstEntry;
    m_firstEntry.clear();
    // Without a request the current entry is selected again after the load, or "-1" if it has no
    // "entry" member. With one, this is skipped, since AfterFrameLoad selects another entry
    // anyway.
    if (!entry.isNull() && m_selectAfterLoad.isEmpty()) {
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "entry", "-1")));
    }
}

void CMSServerWidget::AfterFrameLoad()
{
    if (!m_selectAfterLoad.isEmpty()) {
        // An entry asked for before the first load ("Failed Over" when the window opens).
        m_category->ManualSelectEntry(m_selectAfterLoad);
        m_selectAfterLoad.clear();
    }
}

void CMSServerWidget::AfterFill()
{
    emit SigUnmaskAll();
}

// Saves counting the records again on the GUI thread. If the read was made with an empty filter
// and the user has since typed "lab", countsFilter no longer equals m_filter and the base class
// supplies the counts.
Json::Value CMSServerWidget::CountsNow() const
{
    // The counts the read made, when they are of this view (m_read is of the kept records).
    if (m_read && m_read->countsByStatus == IsByStatus() && m_read->countsFilter == m_filter) {
        return m_read->counts;
    }
    return CMSServerListBase::CountsNow();
}

// Returns whether any role of the row changed; SetRole and the partner handling below add to the
// same flag.
bool CMSServerWidget::FillItem(QStandardItem *item, const Json::Value &record, bool isNew)
{
    bool changed = false;
    FillRowRoles(item, record, isNew, changed);
    const QVariant partners =
        CMSServerListRules::PartnerList(QString::fromStdString(JsonIn(record, "failoverServer", "")));
    // For an empty "failoverServer" the partners are invalid, their list is empty and the count is
    // 0.
    SetRole(item, isNew, changed, CMS_ROLE_FAILOVER_SERV_CNT, partners.toList().size());
    if (partners.isValid()) {
        // A row that had partners and now has none must lose the old list, or it would go on
        // showing servers that no longer protect it. A new item has nothing to clear.
        SetRole(item, isNew, changed, CMS_ROLE_FAILOVER_SERV_LIST, partners);
    } else if (!isNew && item->data(CMS_ROLE_FAILOVER_SERV_LIST).isValid()) {
        item->setData(QVariant(), CMS_ROLE_FAILOVER_SERV_LIST);
        changed = true;
    }
    return changed;
}

// Shows the status entry "18". The category is switched first because "18" is a key of the status
// counts, not of the model counts. Before the data is there, nothing can be selected, so the entry
// is left for BeforeFrameLoad to pick up.
void CMSServerWidget::SelectFailoverCateg()
{
    SetCurrentCateg(QStringLiteral("recServ"));
    if (IsCategDataReady()) {
        m_category->ManualSelectEntry(QStringLiteral("18"));
    } else {
        m_firstEntry = QStringLiteral("18");
    }
}

// ---- Actions -------------------------------------------------------------------------------------

void CMSServerWidget::SlotUpdateBtnStatus()
{
    // The same three conditions as ServerRow's enabled, not busy and online, but asked of the
    // shown rows instead of the selected ones.
    const auto usable = [](const QModelIndex &index) {
        return index.data(CMS_ROLE_ENABLE).toBool() && !CMSAppUtil::IsTransientSts(index) &&
               IsCrvOnlineSts(index.data(CMS_ROLE_STATUS).toInt());
    };
    bool someUsable = false;
    // Stops at the first usable row. This lets the Lock menu open with nothing selected, which
    // "lockAll" needs.
    for (int row = 0; row < m_proxy->rowCount() && !someUsable; ++row) {
        someUsable = usable(m_proxy->index(row, 0));
    }
    // The selection is copied into plain values because ServerButtonsFor knows no models or
    // windows.
    QList<CMSServerListRules::ServerRow> rows;
    for (const QModelIndex &index : SelectedIndexes()) {
        CMSServerListRules::ServerRow row;
        row.busy = CMSAppUtil::IsTransientSts(index);
        row.enabled = index.data(CMS_ROLE_ENABLE).toBool();
        row.online = IsCrvOnlineSts(index.data(CMS_ROLE_STATUS).toInt());
        row.locked = index.data(CMS_ROLE_LOCKED).toBool();
        row.failoverStatus = index.data(CMS_ROLE_FAILOVER_STATUS).toInt();
        row.failoverReason = index.data(CMS_ROLE_FAILOVER_REASON).toInt();
        rows.append(row);
    }
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // Without an apps status the add-on counts as off.
    const bool failover = apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
    ApplyActionStates(CMSServerListRules::ServerButtonsFor(rows, someUsable, failover));
    m_viewMenu->setEnabled(m_proxy->rowCount() > 0);
    // "total" comes from the reply, not from the shown rows. With a total of 12 and a filter that
    // matches none, the view menu is disabled but the filter bar stays enabled, so the text can
    // still be changed.
    m_filterBar->setEnabled(JsonIn(GetKeptReply(), "total", 0) > 0);
    UpdateCategPageTab();
}

void CMSServerWidget::UpdateCategPageTab()
{
    // The constructor makes the panel after the buttons and the context menu; an update before
    // that has no panel to refresh.
    if (m_appPanel) {
        m_appPanel->Update(SelectedIndexes());
    }
}

void CMSServerWidget::SlotAddServer()
{
    emit SigAddServer();
}

void CMSServerWidget::SlotAddBatch()
{
    emit SigAddBatch();
}

void CMSServerWidget::EditServer(int id, const QString &name)
{
    emit SigEditServer(id, name);
}

// One incompatible server refuses the whole action: with five rows and one of them incompatible, a
// message is shown and false is returned for all five. "Delete" and "Enable" pass whatever the
// status, and so does an action given no rows.
bool CMSServerWidget::MayAct(const QString &method, const QList<QModelIndex> &rows)
{
    if (method == QLatin1String("Delete") || method == QLatin1String("Enable")) {
        return true;
    }
    for (const QModelIndex &index : rows) {
        if (index.data(CMS_ROLE_STATUS).toInt() == CMS_CRV_STATUS_INCOMPATIBLE) {
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_upgrade_required),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
            return false;
        }
    }
    return true;
}

void CMSServerWidget::SlotLockSelected()
{
    SendCmsWebApi(QStringLiteral("Lock"), SelectedIds(), CMS_FLAG_LOCKING);
}

void CMSServerWidget::SlotLockAll()
{
    // The method itself means all servers, so no ids are passed.
    SendCmsWebApi(QStringLiteral("LockAll"), {}, CMS_FLAG_LOCKING);
}

void CMSServerWidget::SlotUnlockSelected()
{
    SendCmsWebApi(QStringLiteral("Unlock"), SelectedIds(), CMS_FLAG_UNLOCKING);
}

void CMSServerWidget::SlotUnlockAll()
{
    SendCmsWebApi(QStringLiteral("UnlockAll"), {}, CMS_FLAG_UNLOCKING);
}

void CMSServerWidget::SendFailoverWebApi(const QString &method, int crvId)
{
    Json::Value params(Json::objectValue);
    params["CrvId"] = crvId;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSServerWidget>(this, &CMSServerWidget::FailoverWebApiBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS.Failover"), method, 1, 0, params, callback);
    // The row shows as configuring before any reply comes. An id without a row gives null here and
    // is passed over, though the call has been sent.
    if (QStandardItem *item = m_items.value(crvId)) {
        item->setData(int(CMS_FLAG_CONFIGURING), CMS_ROLE_STATUS_FLAGS);
    }
    // Gets the same flag as the row; the buttons are updated last, so that they are worked out
    // from the row as it is now.
    MarkKept(crvId, CMS_FLAG_CONFIGURING);
    SlotUpdateBtnStatus();
}

// A success only emits the signal. A refusal also shows the error and loads again, because the row
// was marked as configuring when the call was sent and needs its real state back.
void CMSServerWidget::FailoverWebApiBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    if (success) {
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failover call refused [%d]", GetErrorCodeInt(data));
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    SendLoadWebapi();
}

void CMSServerWidget::SlotStartFailover()
{
    // Only the first selected server is moved, as the call takes a single "CrvId".
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    // The cameras of the server move to a failover server: asked like the other moves.
    const int id = ids.first();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::cms_manual_failover_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    // The id is captured by value, so a selection that changes while the question is open does not
    // change the server. Passing this as the context drops the connection when the widget is
    // destroyed.
    connect(box, &BorvMsgWidget::SigYesClicked, this,
            [this, id] { SendFailoverWebApi(QStringLiteral("ManualFailover"), id); });
    HoldReload(box, false);
}

void CMSServerWidget::SlotStopFailover()
{
    const QModelIndex index = SingleSelected();
    if (!index.isValid()) {
        return;
    }
    const int id = index.data(CMS_ROLE_ID).toInt();
    // A server that is not disconnected gets the ordinary question. A disconnected one gets a
    // message that says why, with a check box to confirm.
    if (index.data(CMS_ROLE_STATUS).toInt() != CMS_CRV_STATUS_DISCONNECTED) {
        // The box closes once the call is sent.
        auto box = QSharedPointer<QPointer<QWidget>>::create();
        *box = AskStopFailover(false, [this, id, box] {
            SendFailoverWebApi(QStringLiteral("ManualRestore"), id);
            // The callback is written before AskStopFailover has returned its window, so it reads
            // the window through a shared holder filled by the assignment. The QPointer inside
            // turns null if the window is deleted first, and then nothing is closed.
            if (*box) {
                (*box)->close();
            }
        });
        return;
    }
    // The first match wins: a disabled package, then one being upgraded, then an uninstalled one.
    // Only when none applies is the plain disconnected message used.
    const int pkg = index.data(CMS_ROLE_PKG_STATUS).toInt();
    const StrTable::StringID message = CMSAppUtil::IsPkgDisabled(pkg)    ? StrTable::cms_stop_pkg_stopped
                                       : CMSAppUtil::IsPkgUpgrating(pkg) ? StrTable::cms_stop_pkg_updating
                                       : CMSAppUtil::IsPkgUninstalled(pkg)
                                           ? StrTable::cms_stop_pkg_uninstalled
                                           : StrTable::cms_stop_disconnected;
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_manual_failover),
                                        StrTable::LoadStr(message),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    // Nothing is sent unless the box is confirmed; closing it leaves the failover as it is.
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this,
            [this, id] { SendFailoverWebApi(QStringLiteral("ManualRestore"), id); });
    HoldReload(box, true);
    OpenModalWin(this, box);
}

// Takes its id from the caller, so unlike SlotStopFailover it needs no selected row.
void CMSServerWidget::SlotStopFailoverByLink(int CrvId)
{
    // The link names its own row's server: that one stops, whatever is selected.
    AskStopFailover(true, [this, CrvId] { SendFailoverWebApi(QStringLiteral("ManualRestore"), CrvId); });
}
