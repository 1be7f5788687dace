#include "apps/cms/CMSWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>

#include "apps/cms/CMSAddBatchWin.h"
#include "apps/cms/CMSAddWizard.h"
#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSCustomShortcutCreator.h"
#include "apps/cms/CMSCustomShortcutLauncher.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSFailoverSettingWidget.h"
#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/CMSRecServerWidget.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWindowRules.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

// The order matters: InitUi branches on m_host, ConfigureTab needs the pages InitUi made and both
// flags, and RetranslateUi and the failed-over selection work on the tabs ConfigureTab added.
CMSWidget::CMSWidget(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_CMS, id, screen, WINDOW_MARGIN_NORMAL)
{
    const QSize large = GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_LARGE);
    FitOpeningToRows(large.width());
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // Without an app status store the add-on counts as off, and no later change is heard either,
    // because the connection below is skipped too.
    m_failoverAddon = apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_host = CMSWindowRules::IsHost(CmsUtil::IsCmsHost(), IsQuillet(0));
    InitUi();
    // Null on a server that is not a host, where InitUi makes m_recServerSide instead.
    if (m_recServ) {
        connect(m_recServ, &CMSServerWidget::SigMaskAll, this, [this] { SlotMask(); });
        connect(m_recServ, &CMSServerWidget::SigUnmaskAll, this, &CMSWidget::SlotUnmask);
        connect(m_recServ, &CMSServerWidget::SigJumpToFailover, this, &CMSWidget::SlotSelectFailoverServ);
        connect(m_recServ, &CMSServerWidget::SigAddServer, this, &CMSWidget::SlotAddServer);
        connect(m_recServ, &CMSServerWidget::SigAddBatch, this, &CMSWidget::SlotAddBatch);
        connect(m_recServ, &CMSServerWidget::SigEditServer, this, &CMSWidget::SlotEditServer);
    }
    if (m_host && m_failoverAddon) {
        // Their tabs show, and the pages load as they are made.
        GetFailoverServerWidget();
        GetFailoverSettingWidget();
    }
    if (apps) {
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, this, &CMSWidget::SlotAddonStatusChanged);
    }
    ConfigureTab();
    RetranslateUi();
    const BorvServerList *servers = GlobalStore::GetServerList();
    // Comes last because SelectFailoverCateg gives up when the recording-server list has no tab
    // yet. On a server that is not a host it ends there without effect.
    if (servers && servers->GetRecServInFailoverCnt() > 0) {
        TrySelecFailoverCateg();
    }
}

void CMSWidget::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QWidget *pages = m_tabs->GetPageParent();
    if (m_host) {
        // This mask comes off through SlotUnmask, which the constructor connects to the list's
        // SigUnmaskAll after InitUi returns.
        SlotMask(true);
        m_recServ = new CMSServerWidget(pages);
        m_recServ->setObjectName(QStringLiteral("recServer"));
        InitRecServShortcuts();
        // The other pages are made when their tab is first shown or they are asked for (the
        // failover pages also as soon as the add-on is on, since they load then).
        m_failoverServTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildFailoverServ(parent); }, pages);
        m_failoverServTab->setObjectName(QStringLiteral("failoverServer"));
        m_failoverSettingTab =
            new BorvLazyTabPage([this](QWidget *parent) { return BuildFailoverSetting(parent); }, pages);
        m_failoverSettingTab->setObjectName(QStringLiteral("failoverSetting"));
        m_migrationTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildMigration(parent); }, pages);
        m_migrationTab->setObjectName(QStringLiteral("migration"));
    } else {
        const CMSInfo *info = CMSInfo::GetInstance();
        // Mode 0 stands in when there is no CMSInfo instance.
        m_recServerSide = new CMSRecServerWidget(pages, info ? info->GetCmsMode() : 0);
    }
    // The "Advanced" page is made when its tab is first shown or asked for; what it reads is
    // asked for now, as the page did when made with the window.
    m_advancedTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildAdvanced(parent); }, pages);
    // The reply arrives in SlotInfoBack, which may run before or after the "Advanced" page is
    // made; both orders are handled there and in BuildAdvanced.
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSWidget>(this, &CMSWidget::SlotInfoBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("GetInfo"), 1, 0,
               Json::Value(Json::objectValue), callback);
    GetContentLayout()->addWidget(m_tabs);
}

// Run through m_failoverServTab, which exists on a host only, so m_recServ is already set when
// this dereferences it.
QWidget *CMSWidget::BuildFailoverServ(QWidget *parent)
{
    m_failoverServ = new CMSFailoverServerWidget(parent);
    connect(m_failoverServ, &CMSFailoverServerWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_failoverServ, &CMSFailoverServerWidget::SigUnmaskAll, this, &CMSWidget::SlotUnmask);
    connect(m_failoverServ, &CMSFailoverServerWidget::SigJumpToRec, this, &CMSWidget::SlotSelectRecServ);
    // From here on changed records reach the failover list by signal; the call below supplies what
    // was loaded earlier. With only one of the two, the list would miss either past or later
    // records.
    connect(m_recServ, &CMSServerWidget::SigRecServDataChanged, m_failoverServ,
            &CMSFailoverServerWidget::SlotRecServDataChanged);
    // The recording-server list may have loaded before this list existed.
    m_failoverServ->SlotRecServDataChanged(m_recServ->GetKeptSnapshot());
    return m_failoverServ;
}

QWidget *CMSWidget::BuildFailoverSetting(QWidget *parent)
{
    m_failoverSetting = new CMSFailoverSettingWidget(parent);
    connect(m_failoverSetting, &CMSFailoverSettingWidget::SigMaskAll, this, &CMSWidget::SlotMask);
    connect(m_failoverSetting, &CMSFailoverSettingWidget::SigUnmaskAll, this, &CMSWidget::SlotUnmask);
    return m_failoverSetting;
}

QWidget *CMSWidget::BuildMigration(QWidget *parent)
{
    m_migration = new CMSMigrationWidget(parent);
    return m_migration;
}

CMSMigrationWidget *CMSWidget::GetMigrationWidget()
{
    if (m_migrationTab) {
        m_migrationTab->GetPage();
    }
    return m_migration;
}

CMSFailoverSettingWidget *CMSWidget::GetFailoverSettingWidget()
{
    if (m_failoverSettingTab) {
        m_failoverSettingTab->GetPage();
    }
    return m_failoverSetting;
}

CMSFailoverServerWidget *CMSWidget::GetFailoverServerWidget()
{
    if (m_failoverServTab) {
        m_failoverServTab->GetPage();
    }
    return m_failoverServ;
}

QWidget *CMSWidget::BuildAdvanced(QWidget *parent)
{
    m_advanced = new CMSAdvancedWidget(parent, false);
    connect(m_advanced, &CMSAdvancedWidget::SigMaskAll, this, &CMSWidget::SlotMask);
    connect(m_advanced, &CMSAdvancedWidget::SigUnmaskAll, this, &CMSWidget::SlotUnmask);
    // If the answer is still on its way, the page starts without it and SlotInfoBack applies it on
    // arrival, since m_advanced is set by then.
    if (m_infoAnswered) {
        // As a page made with the window met them: the add-on as it was at the answer, the
        // answer, the add-on switched off since (which unticks a failover mode read), and now.
        m_advanced->SlotAddonStatusChanged(ADDON_SERVICE_CMS_FAILOVER, m_addonAtInfo);
        m_advanced->ApplyInfo(m_infoSuccess, m_info);
        // Example: the add-on is on at the answer, goes off, then on again. The page is told on,
        // gets the answer, then is told off and on. Without this step it would hear on twice and
        // keep a failover mode that the switch-off should have unticked.
        if (m_addonOffSinceInfo) {
            m_advanced->SlotAddonStatusChanged(ADDON_SERVICE_CMS_FAILOVER, false);
        }
        const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        m_advanced->SlotAddonStatusChanged(ADDON_SERVICE_CMS_FAILOVER,
                                           apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER));
    }
    return m_advanced;
}

CMSAdvancedWidget *CMSWidget::GetAdvancedWidget()
{
    m_advancedTab->GetPage();
    return m_advanced;
}

void CMSWidget::SlotInfoBack(bool success, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible>)
{
    // Only a successful reply that is an object updates CMSInfo. A failed one is still kept below,
    // so the page learns of the failure through ApplyInfo.
    if (success && data.isObject()) {
        if (CMSInfo *info = CMSInfo::GetInstance()) {
            info->UpdateCmsInfo(data);
        }
    }
    m_infoAnswered = true;
    m_infoSuccess = success;
    m_info = data;
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // The state at this moment is stored because the add-on may have changed by the time
    // BuildAdvanced replays the answer.
    m_addonAtInfo = apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
    // Switch-offs are counted from this answer on; earlier ones are already contained in
    // m_addonAtInfo.
    m_addonOffSinceInfo = false;
    if (m_advanced) {
        m_advanced->ApplyInfo(success, data);
    }
}

// Ties the list to its two helpers: the creator serves the context menu entries, the launcher
// opens a shortcut on the right category and row. Needs m_recServ with its view and category in
// place, so InitUi calls it right after creating the list.
void CMSWidget::InitRecServShortcuts()
{
    m_recCreator = new CMSCustomShortcutCreator(m_recServ, true);
    m_recCreator->SetAbstractItemView(m_recServ->GetListView());
    m_recCreator->SetCategory(m_recServ->GetCategory());
    m_recLauncher = new CMSCustomShortcutLauncher(m_recServ, true);
    m_recLauncher->SetAbstractItemView(m_recServ->GetListView());
    m_recLauncher->SetCategory(m_recServ->GetCategory());
    CMSServerWidget *list = m_recServ;
    m_recLauncher->SetCategSwitcher([list](const QString &categ) { list->SetCurrentCateg(categ); });
    // The list's callback holds the launcher weakly, so a launch requested after the launcher is
    // destroyed does nothing instead of using a dangling pointer.
    QPointer<CMSCustomShortcutLauncher> launcher = m_recLauncher;
    m_recServ->SetLauncher([launcher](const Json::Value &shortcut) {
        if (launcher) {
            launcher->Launch(shortcut);
        }
    });
    // The condition offers the entry only while at least one row is selected; the category entry
    // below passes no condition. Both slots are named as text and looked up on m_recCreator at run
    // time, so renaming one there gives no compile error here.
    m_recServ->GetListView()->AddContextMenuItem(
        StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
        std::function<bool()>([list] {
            return list->GetListView()->selectionModel() &&
                   !list->GetListView()->selectionModel()->selectedIndexes().isEmpty();
        }),
        m_recCreator);
    m_recServ->GetCategory()->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut,
                                                 SLOT(SlotAddCategItemShortcut()), nullptr, m_recCreator);
}

// Takes every tab out and adds the permitted ones again in the order CMSWindowRules::Tabs returns.
// The page objects outlive the removal and are reused, so a page already built keeps its state.
void CMSWidget::ConfigureTab()
{
    setUpdatesEnabled(false);
    // Must be read before the loop below empties the tab widget.
    QWidget *current = m_tabs->currentWidget();
    // Runs from the last index down, because removing a tab shifts those after it: with five tabs
    // it removes 4, 3, 2, 1, 0, while counting up would skip some.
    for (int i = m_tabs->count() - 1; i >= 0; --i) {
        m_tabs->RemoveTab(i);
    }
    // A tab the rules may return needs a case here, and one in RetranslateUi's title choice as
    // well.
    for (CMSWindowRules::Tab tab : CMSWindowRules::Tabs(m_host, m_failoverAddon)) {
        switch (tab) {
            case CMSWindowRules::TAB_SERVER:
                m_tabs->AddTab(m_recServerSide, StrTable::LoadStr(StrTable::vtry_centralized_label_server));
                break;
            case CMSWindowRules::TAB_REC_SERVER:
                m_tabs->AddTab(m_recServ, StrTable::LoadStr(StrTable::cms_recording_server),
                               QStringLiteral("BORV.VTRY.App.CMS.Server.Main"));
                break;
            case CMSWindowRules::TAB_FAILOVER_SERVER:
                m_tabs->AddTab(m_failoverServTab, StrTable::LoadStr(StrTable::cms_failover_server));
                break;
            case CMSWindowRules::TAB_FAILOVER_SETTING:
                m_tabs->AddTab(m_failoverSettingTab, StrTable::LoadStr(StrTable::cms_failover_setting));
                break;
            case CMSWindowRules::TAB_MIGRATION:
                m_tabs->AddTab(m_migrationTab, StrTable::LoadStr(StrTable::cms_migration),
                               QStringLiteral("BORV.VTRY.App.CMS.CamMigrate.List"));
                break;
            case CMSWindowRules::TAB_ADVANCED:
                m_tabs->AddTab(m_advancedTab, StrTable::LoadStr(StrTable::vtry_common_advanced),
                               QStringLiteral("BORV.VTRY.App.CMS.Advanced"));
                break;
        }
    }
    // These two pages exist on a host even when they have no tab, so they are hidden explicitly.
    if (m_host && !m_failoverAddon) {
        m_failoverServTab->hide();
        m_failoverSettingTab->hide();
    }
    // Selection is restored by widget, not index, since the index may have moved: "Migration"
    // stays current although two tabs before it vanish. If the current page was itself a failover
    // page, the tab widget's own choice stands.
    if (current && IsTab(current)) {
        m_tabs->setCurrentWidget(current);
    }
    setUpdatesEnabled(true);
}

bool CMSWidget::IsTab(QWidget *page) const
{
    return page && m_tabs->indexOf(page) >= 0;
}

QStringList CMSWidget::GetTabTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_tabs->count(); ++i) {
        titles.append(m_tabs->tabText(i));
    }
    return titles;
}

QString CMSWidget::GetCurrentPageName() const
{
    return m_tabs->currentWidget() ? m_tabs->currentWidget()->objectName() : QString();
}

void CMSWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_central_management));
    if (m_tabs) {
        for (int i = 0; i < m_tabs->count(); ++i) {
            QWidget *page = m_tabs->widget(i);
            // Pages are recognised by pointer, and whatever matches none is titled "Advanced", so
            // a new page needs its own branch. Members that are null for this role match nothing,
            // as page is a widget in the tabs.
            const StrTable::StringID title = page == m_recServ           ? StrTable::cms_recording_server
                                             : page == m_failoverServTab    ? StrTable::cms_failover_server
                                             : page == m_failoverSettingTab ? StrTable::cms_failover_setting
                                             : page == m_migrationTab       ? StrTable::cms_migration
                                             : page == m_recServerSide   ? StrTable::vtry_centralized_label_server
                                                                         : StrTable::vtry_common_advanced;
            m_tabs->setTabText(i, StrTable::LoadStr(title));
        }
    }
    if (m_recServ) {
        m_recServ->RetranslateUi();
    }
    // A page not made yet is skipped here rather than built just to be translated.
    if (m_failoverServ) {
        m_failoverServ->RetranslateUi();
    }
    if (m_migration) {
        m_migration->RetranslateUi();
    }
    if (m_recServerSide) {
        m_recServerSide->RetranslateUi();
    }
    if (m_advanced) {
        m_advanced->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}

// Returns an empty index while m_tabs is not set, that is, until InitUi has run.
QString CMSWidget::GetHelpIndex()
{
    return m_tabs ? m_tabs->GetHelpIndex() : QString();
}

void CMSWidget::SelectFailoverCateg()
{
    if (!m_recServ || !IsTab(m_recServ)) {
        return;
    }
    m_tabs->SetCurrentWidget(m_recServ);
    m_recServ->SelectFailoverCateg();
}

// Asks before leaving a page with unsaved edits, and otherwise selects at once. The question does
// not block: this method returns while it is open, and answering No leaves the page and its edits
// as they were.
void CMSWidget::TrySelecFailoverCateg()
{
    auto *revertable = dynamic_cast<BorvRevertable *>(m_tabs->currentWidget());
    if (revertable && revertable->IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_NONE, MSG_BTNS_YES_NO);
        if (box) {
            // Keeps the page that was dirty when the question was asked; the current tab may
            // differ by the time of the answer, and the weak pointer turns null if the page is
            // destroyed.
            QPointer<QWidget> page = m_tabs->currentWidget();
            connect(box, &BorvMsgWidget::SigYesClicked, this, [this, page] {
                // The edits are dropped before the switch, so the page is no longer dirty when it
                // is left.
                if (auto *dirty = dynamic_cast<BorvRevertable *>(page.data())) {
                    dirty->Revert();
                }
                SelectFailoverCateg();
            });
        }
        return;
    }
    SelectFailoverCateg();
}

bool CMSWidget::IsRecserverTabShortcut(const Json::Value &param)
{
    // The server's own record: under failover a recording server's view before the failover
    // carries its standby's mode and would send its shortcut to the failover-server tab.
    const BorvServerList *servers = GlobalStore::GetServerList();
    // The rules decide from the parameters and ask for a slave mode by server id when they need
    // one. An id the list does not know, or a missing list, yields mode 0, the mode of a recording
    // server.
    return CMSWindowRules::IsRecserverTabShortcut(param, [servers](int id) {
        BorvServerInfo info;
        return servers && servers->GetServerInfo(id, info, true) == 0 ? info.GetSlaveMode() : 0;
    });
}

// Ignored on a server that is not a host or when the launch has no "param". The whole launch
// object, not just the parameters, goes on to the chosen list.
void CMSWidget::LaunchCustom(const Json::Value &launch)
{
    const Json::Value *param = VTRYJson::FindMember(launch, "param");
    if (!m_host || !param) {
        return;
    }
    if (IsRecserverTabShortcut(*param)) {
        if (m_recServ) {
            m_tabs->SetCurrentWidget(m_recServ);
            m_recServ->LaunchCustom(launch);
        }
    } else if (IsTab(m_failoverServTab)) {
        // Reached only while the failover tab is present; a failover shortcut opened with the
        // add-on off is dropped without a message.
        m_tabs->SetCurrentWidget(m_failoverServTab);
        GetFailoverServerWidget()->LaunchCustom(launch);
    }
}

void CMSWidget::SlotSelectFailoverServ(int CrvId)
{
    // False with the add-on off and on a server that is not a host, so a jump then leaves the
    // current tab alone and GetFailoverServerWidget, which may return null, is not dereferenced.
    if (IsTab(m_failoverServTab)) {
        m_tabs->SetCurrentWidget(m_failoverServTab);
        GetFailoverServerWidget()->SelectServ(CrvId);
    }
}

void CMSWidget::SlotSelectRecServ(int CrvId)
{
    if (m_recServ && IsTab(m_recServ)) {
        m_tabs->SetCurrentWidget(m_recServ);
        m_recServ->SelectServ(CrvId);
    }
}

void CMSWidget::SlotAddonStatusChanged(ADDON_SERVICE Service, bool blEnabled)
{
    // Stands before the host check because every server has the "Advanced" page, whose replay in
    // BuildAdvanced depends on this flag. A switch-off before the answer needs no record.
    if (Service == ADDON_SERVICE_CMS_FAILOVER && !blEnabled && m_infoAnswered) {
        m_addonOffSinceInfo = true;
    }
    if (Service != ADDON_SERVICE_CMS_FAILOVER || !m_host) {
        return;
    }
    // Tabs are laid out again only on a real change; a repeated "enabled" report skips this but
    // still reloads the pages below.
    if (blEnabled != m_failoverAddon) {
        m_failoverAddon = blEnabled;
        ConfigureTab();
    }
    // A page made now loads as it is made; one made before loads again.
    const bool settingMade = m_failoverSetting != nullptr;
    // Both flags are taken before the getters below run, since those create the pages and would
    // make the two cases look alike.
    const bool serverMade = m_failoverServ != nullptr;
    // The getter is called for its side effect and comes after blEnabled, so a switch-off builds
    // nothing. Example: the first "enabled" after opening with the add-on off finds settingMade
    // false, so the page is made and loads itself; the next report finds it true and calls
    // LoadSetting.
    if (blEnabled && GetFailoverSettingWidget() && settingMade) {
        m_failoverSetting->LoadSetting();
    }
    if (blEnabled && GetFailoverServerWidget() && serverMade) {
        m_failoverServ->SendLoadWebapi();
    }
}

void CMSWidget::SlotAddServer()
{
    if (!m_recServ) {
        return;
    }
    // The wizard works from the reply the list already holds, and a successful save reloads the
    // list so that the new server appears.
    auto *wizard = new CMSAddWizard(0, m_recServ->GetKeptReply());
    connect(wizard, &CMSAddWizard::SigSaveSuccess, m_recServ, &CMSServerWidget::SendLoadWebapi);
    OpenModalWin(this, wizard);
}

void CMSWidget::SlotAddBatch()
{
    // One batch window at a time: m_addBatch is a weak pointer that turns null when the window is
    // destroyed, which allows the next one.
    if (!m_recServ || m_addBatch) {
        return;
    }
    m_addBatch = new CMSAddBatchWin(0, m_recServ->GetKeptReply());
    connect(m_addBatch, &CMSAddBatchWin::SigSaveSuccess, m_recServ, &CMSServerWidget::SendLoadWebapi);
    OpenModalWin(this, m_addBatch);
}

void CMSWidget::SlotEditServer(int CrvId, const QString &strName)
{
    // An id of 0 or below names no server to edit and opens nothing.
    if (!m_recServ || CrvId <= 0) {
        return;
    }
    auto *win = new CMSEditWin(0, m_recServ->GetKeptReply(), CrvId, strName);
    connect(win, &CMSEditWin::SigSaveSuccess, m_recServ, &CMSServerWidget::SendLoadWebapi);
    OpenModalWin(this, win);
}

CMSAddBatchWin *CMSWidget::GetAddBatchWin() const
{
    return m_addBatch;
}
