#include "apps/cms/CMSFailoverServerWidget.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include "apps/cms/CMSAddWizard.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCustomShortcutCreator.h"
#include "apps/cms/CMSCustomShortcutLauncher.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/ReplaceServWin.h"
#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/WindowLookups.h"

namespace CMSFailoverServerWidgetFile {

const char kFailoverApi[] = "BORV.Vantory.CMS.Failover";
const CMSServerListBase::Setup kSetup{1,
                                      "failover",
                                      "cms_failover_server",
                                      false,
                                      false,
                                      &CMSServerListRules::CompareFailoverStatusKey,
                                      &CMSServerListRules::FailoverCountCategories,
                                      "Failover server list refused as too large"};

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

}  // namespace CMSFailoverServerWidgetFile

CMSFailoverServerWidget::CMSFailoverServerWidget(QWidget *parent)
    : CMSServerListBase(parent, CMSFailoverServerWidgetFile::kSetup)
{
    setObjectName(QStringLiteral("failoverServer"));
    InitActionButtons();
    InitShortcuts();
    connect(m_delegate, &CMSServerDelegate::SigServClicked, this, &CMSFailoverServerWidget::SigJumpToRec);
    RetranslateUi();
    SlotUpdateBtnStatus();
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    if (apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER)) {
        SendLoadWebapi();
    }
}

CMSFailoverServerWidget::~CMSFailoverServerWidget() = default;

// ---- Building ------------------------------------------------------------------------------------

void CMSFailoverServerWidget::InitActionButtons()
{
    using CMSFailoverServerWidgetFile::Entry;
    auto *add = new BorvMenuButton(m_buttonBar);
    AddAction(QStringLiteral("add"), add);
    BorvTickButton *addServer = Entry(this, [this] { SlotAddServer(); });
    AddAction(QStringLiteral("addServer"), addServer);
    add->UpdateBtnList({addServer});
    auto *del = new BorvButton(m_buttonBar);
    connect(del, &QAbstractButton::clicked, this, &CMSFailoverServerWidget::SlotDelete);
    AddAction(QStringLiteral("delete"), del);
    auto *edit = new BorvButton(m_buttonBar);
    connect(edit, &QAbstractButton::clicked, this, &CMSFailoverServerWidget::SlotEdit);
    AddAction(QStringLiteral("edit"), edit);
    auto *enable = new BorvMenuButton(m_buttonBar);
    AddAction(QStringLiteral("enableBtn"), enable);
    BorvTickButton *enableEntry = Entry(this, [this] { SlotEnable(); });
    BorvTickButton *disableEntry = Entry(this, [this] { SlotDisable(); });
    AddAction(QStringLiteral("enable"), enableEntry);
    AddAction(QStringLiteral("disable"), disableEntry);
    enable->UpdateBtnList({enableEntry, disableEntry});
    auto *advanced = new BorvMenuButton(m_buttonBar);
    AddAction(QStringLiteral("advanced"), advanced);
    BorvTickButton *stopRecover = Entry(this, [this] { SlotStopRecover(); });
    BorvTickButton *replace = Entry(this, [this] { SlotReplaceServ(); });
    AddAction(QStringLiteral("stopRecover"), stopRecover);
    AddAction(QStringLiteral("replace"), replace);
    advanced->UpdateBtnList({stopRecover, replace});
    for (QWidget *button :
         {static_cast<QWidget *>(add), static_cast<QWidget *>(del), static_cast<QWidget *>(edit),
          static_cast<QWidget *>(enable), static_cast<QWidget *>(advanced)}) {
        button->setVisible(m_isAdmin);
        m_buttonBar->AddButton(button);
    }
    if (m_isAdmin) {
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), edit, this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), enableEntry,
                                       this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()),
                                       disableEntry, this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), del, this);
        m_listView->AddContextMenuSeparator();
    }
}

void CMSFailoverServerWidget::InitShortcuts()
{
    // A category shortcut made here names the failover-server tab.
    m_creator = new CMSCustomShortcutCreator(this, false);
    m_launcher = new CMSCustomShortcutLauncher(this, false);
    m_launcher->SetCategSwitcher([this](const QString &categ) { SetCurrentCateg(categ); });
    m_creator->SetCategory(m_category);
    m_launcher->SetCategory(m_category);
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                   nullptr, m_creator);
    m_creator->SetAbstractItemView(m_listView);
    m_launcher->SetAbstractItemView(m_listView);
    m_listView->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                                   std::function<bool()>([this] { return !SelectedIndexes().isEmpty(); }),
                                   m_creator);
    CMSCustomShortcutLauncher *launcher = m_launcher;
    SetLauncher([launcher](const Json::Value &shortcut) { launcher->Launch(shortcut); });
}

void CMSFailoverServerWidget::RetranslateUi()
{
    RetranslateActions({{"stopRecover", StrTable::cms_stop_restoration},
                        {"replace", StrTable::cms_replace_protected_server}});
    CMSServerListBase::RetranslateUi();
}

QWidget *CMSFailoverServerWidget::GetButton(const QString &name) const
{
    if (QWidget *action = GetActionButton(name)) {
        return action;
    }
    return GetMenuEntry(name);
}

// ---- Rows ----------------------------------------------------------------------------------------

void CMSFailoverServerWidget::AfterFrameLoad()
{
    emit SigUnmaskAll();
}

void CMSFailoverServerWidget::BeforeFill()
{
    m_protected = CMSServerListRules::ProtectedMap(*m_recData);
}

bool CMSFailoverServerWidget::FillItem(QStandardItem *item, const Json::Value &record, bool isNew)
{
    bool changed = false;
    FillRowRoles(item, record, isNew, changed);
    const int id = JsonIn(record, "id", 0);
    const QVariantList protectedList = CMSServerListRules::ProtectedList(m_protected, id);
    SetRole(item, isNew, changed, CMS_ROLE_PROTECTED_SERV_CNT, protectedList.size());
    SetRole(item, isNew, changed, CMS_ROLE_PROTECTED_SERV_LIST,
            protectedList.isEmpty() ? QVariant() : QVariant(protectedList));
    return changed;
}

void CMSFailoverServerWidget::SlotRecServDataChanged(QSharedPointer<const Json::Value> recServData)
{
    m_recData = recServData ? std::move(recServData) : QSharedPointer<const Json::Value>(new Json::Value);
    // Rows shown before this data (the two lists load apart) or with older data take their
    // protected servers from it now rather than at their next reload.
    if (m_items.isEmpty()) {
        return;
    }
    const CMSServerListRules::ProtectedIndex protectedMap = CMSServerListRules::ProtectedMap(*m_recData);
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        const QVariantList protectedList = CMSServerListRules::ProtectedList(protectedMap, it.key());
        const QVariant listed = protectedList.isEmpty() ? QVariant() : QVariant(protectedList);
        QStandardItem *item = it.value();
        if (item->data(CMS_ROLE_PROTECTED_SERV_LIST) != listed) {
            item->setData(protectedList.size(), CMS_ROLE_PROTECTED_SERV_CNT);
            item->setData(listed, CMS_ROLE_PROTECTED_SERV_LIST);
        }
    }
}

// ---- Buttons and actions -------------------------------------------------------------------------

void CMSFailoverServerWidget::SlotUpdateBtnStatus()
{
    QList<CMSServerListRules::FailoverRow> rows;
    for (const QModelIndex &index : SelectedIndexes()) {
        CMSServerListRules::FailoverRow row;
        row.busy = CMSAppUtil::IsTransientSts(index);
        row.enabled = index.data(CMS_ROLE_ENABLE).toBool();
        row.failoverStatus = index.data(CMS_ROLE_FAILOVER_STATUS).toInt();
        rows.append(row);
    }
    ApplyActionStates(CMSServerListRules::FailoverButtonsFor(rows));
    m_viewMenu->setEnabled(m_model->rowCount() > 0);
    m_filterBar->setEnabled(JsonIn(GetKeptReply(), "total", 0) > 0);
}

void CMSFailoverServerWidget::SlotAddServer()
{
    auto *wizard = new CMSAddWizard(1, GetKeptReply());
    connect(wizard, &CMSAddWizard::SigSaveSuccess, this, &CMSFailoverServerWidget::SlotReloadData);
    OpenModalWin(this, wizard);
}

void CMSFailoverServerWidget::EditServer(int id, const QString &name)
{
    auto *win = new CMSEditWin(1, GetKeptReply(), id, name);
    connect(win, &CMSEditWin::SigSaveSuccess, this, &CMSFailoverServerWidget::SlotReloadData);
    OpenModalWin(this, win);
}

void CMSFailoverServerWidget::ShowRefusal(const Json::Value &data)
{
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to update status [%d]", GetErrorCodeInt(data));
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void CMSFailoverServerWidget::SendFailoverCall(
    const QString &method, const Json::Value &params,
    void (CMSFailoverServerWidget::*back)(bool, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>))
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(this, back));
    SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kFailoverApi), method, 1, 0, params,
               callback);
}

void CMSFailoverServerWidget::FailoverCallBack(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    // The cover of a stop-restoration or replacement call comes off with its reply, whatever it is.
    emit SigUnmaskAll();
    if (success) {
        SendLoadWebapi();
        return;
    }
    ShowRefusal(data);
}

void CMSFailoverServerWidget::ReplaceBack(bool success, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible> owner)
{
    FailoverCallBack(success, data, params, std::move(owner));
}

void CMSFailoverServerWidget::SlotReplaceServ()
{
    const QModelIndex index = SingleSelected();
    if (!index.isValid()) {
        return;
    }
    const int id = index.data(CMS_ROLE_ID).toInt();
    auto *picker = new ReplaceServWin(id, QString::number(index.data(CMS_ROLE_CUR_DEV_NUM).toInt()),
                                      QString::number(index.data(CMS_ROLE_MAX_CAM_NUM).toInt()));
    connect(picker, &ReplaceServWin::SigConfirmReplace, this, [this, id](int target) {
        emit SigMaskAll();
        Json::Value params(Json::objectValue);
        params["failoverCrvId"] = id;
        params["targetCrvId"] = target;
        SendFailoverCall(QStringLiteral("ReplaceServer"), params, &CMSFailoverServerWidget::ReplaceBack);
    });
    HoldReload(picker, true);
    OpenModalWin(this, picker);
}

void CMSFailoverServerWidget::SlotStopRecover()
{
    const QModelIndex index = SingleSelected();
    if (!index.isValid() || CMSAppUtil::IsTransientSts(index) ||
        index.data(CMS_ROLE_FAILOVER_STATUS).toInt() != FAILOVER_STS_RESTORING) {
        return;
    }
    const int id = index.data(CMS_ROLE_ID).toInt();
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_restoration), QString(),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this, [this, id] {
        emit SigMaskAll();
        Json::Value params(Json::objectValue);
        params["CrvId"] = id;
        SendFailoverCall(QStringLiteral("StopRecovering"), params,
                         &CMSFailoverServerWidget::FailoverCallBack);
    });
    HoldReload(box, true);
    OpenModalWin(this, box);
}

void CMSFailoverServerWidget::SlotStopFailoverByLink(int CrvId)
{
    AskStopFailover(true, [this, CrvId] {
        Json::Value params(Json::objectValue);
        params["CrvId"] = CrvId;
        // Answered like the other failover calls: a refusal shows, a success reloads.
        SendFailoverCall(QStringLiteral("ManualRestore"), params, &CMSFailoverServerWidget::FailoverCallBack);
    });
}
