#pragma once
// The central-management app window (app type 16, "CMS"). What it hosts depends on the signed-in
// server's role, read once when the window is built (a role change signs in again and rebuilds
// every window): on a central-management host (CmsUtil::IsCmsHost, and not the compact "Quillet"
// model) the tabs "Recording Server" (CMSServerWidget), "Failover Server" and "Failover Setting"
// (CMSFailoverSettingWidget, reloaded whenever the add-on is reported enabled) while the failover
// add-on (service 14) is enabled, "Migration" and "Advanced" (CMSAdvancedWidget); on any other
// server "Server" (CMSRecServerWidget) and "Advanced". The tabs follow the add-on as it is
// switched (the current tab kept when it still exists). "Migration" is the camera-migration list
// (CMSMigrationWidget). Both server lists put their rows and category entries on the desktop
// (CMSCustomShortcutCreator); a shortcut opens the list it came from on its entry and server. The window
// masks itself until the server list has shown a load (or failed one), opens on the "Failed Over" category
// when the server list store counts a failed-over recording server, and routes shortcut launches and jumps to
// the right list. The "Advanced" page is made when its tab is first shown or asked for; the window sends the
// page's "GetInfo" when made, as the page did, and keeps the answer for it. So are "Migration" and the two
// failover pages, which are also made as soon as the add-on is on (they load as they are made). GUI thread
// only.

#include <QPointer>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvAppWindow.h"

class BorvLazyTabPage;
class BorvTabWidget;
class CMSAddBatchWin;
class CMSAdvancedWidget;
class CMSCustomShortcutCreator;
class CMSCustomShortcutLauncher;
class CMSFailoverServerWidget;
class CMSFailoverSettingWidget;
class CMSMigrationWidget;
class CMSRecServerWidget;
class CMSServerWidget;

class CMSWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    CMSWidget(int id, ScreenBaseIf *screen);

    bool IsHost() const { return m_host; }
    // The batch-add window opened last (null once it has closed).
    CMSAddBatchWin *GetAddBatchWin() const;
    bool IsFailoverAddonOn() const { return m_failoverAddon; }
    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    CMSServerWidget *GetServerWidget() const { return m_recServ; }
    // The host's "Migration", "Failover Setting" and "Failover Server" pages, made now when they
    // were not (null on a server that is not a host).
    CMSMigrationWidget *GetMigrationWidget();
    CMSFailoverSettingWidget *GetFailoverSettingWidget();
    CMSFailoverServerWidget *GetFailoverServerWidget();
    // Whether the page is made (its tab shown, or asked for).
    bool IsMigrationWidgetMade() const { return m_migration != nullptr; }
    bool IsFailoverServerWidgetMade() const { return m_failoverServ != nullptr; }
    // The "Advanced" page, made when its tab is first shown or here.
    CMSAdvancedWidget *GetAdvancedWidget();
    bool IsAdvancedWidgetMade() const { return m_advanced != nullptr; }
    CMSRecServerWidget *GetRecServerSideWidget() const { return m_recServerSide; }
    CMSCustomShortcutCreator *GetRecServShortcutCreator() const { return m_recCreator; }
    // The titles of the tabs in order.
    QStringList GetTabTitles() const;
    // The object name of the current page ("recServer", "failoverServer", ...).
    QString GetCurrentPageName() const;
    // True when a shortcut's parameters open the recording-server tab, false for the
    // failover-server tab.
    static bool IsRecserverTabShortcut(const Json::Value &param);

    Q_INVOKABLE void SelectFailoverCateg();
    Q_INVOKABLE void TrySelecFailoverCateg();

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void LaunchCustom(const Json::Value &launch) override;
    void RetranslateUi() override;
    // Wide and tall enough for ten rows of its list, as far as the desktop allows.
    void Abort() override {}

public slots:
    void SlotSelectFailoverServ(int CrvId);
    void SlotSelectRecServ(int CrvId);
    void SlotAddonStatusChanged(ADDON_SERVICE Service, bool blEnabled);
    // The add wizard and the edit window of a recording server, modal over this window; a
    // successful save reloads the list.
    void SlotAddServer();
    void SlotAddBatch();
    void SlotEditServer(int CrvId, const QString &strName);
    // The answer to the "GetInfo" the window sends when made (for the "Advanced" page): handed to
    // CMSInfo, and kept for the page, or shown on it when it is made already.
    void SlotInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

private:
    void InitUi();
    void ConfigureTab();
    void InitRecServShortcuts();
    QWidget *BuildAdvanced(QWidget *parent);
    QWidget *BuildFailoverServ(QWidget *parent);
    QWidget *BuildFailoverSetting(QWidget *parent);
    QWidget *BuildMigration(QWidget *parent);
    bool IsTab(QWidget *page) const;

    bool m_host = false;
    bool m_failoverAddon = false;
    BorvTabWidget *m_tabs = nullptr;
    CMSServerWidget *m_recServ = nullptr;
    CMSFailoverServerWidget *m_failoverServ = nullptr;
    CMSFailoverSettingWidget *m_failoverSetting = nullptr;
    CMSMigrationWidget *m_migration = nullptr;
    CMSRecServerWidget *m_recServerSide = nullptr;
    CMSAdvancedWidget *m_advanced = nullptr;
    // The tab's stand-in for the "Advanced" page until it is made (kept to add the tab again when
    // the tabs are laid out anew).
    BorvLazyTabPage *m_advancedTab = nullptr;
    // The same for the host's other pages but the recording-server list.
    BorvLazyTabPage *m_failoverServTab = nullptr;
    BorvLazyTabPage *m_failoverSettingTab = nullptr;
    BorvLazyTabPage *m_migrationTab = nullptr;
    // The "GetInfo" answer, once it came.
    bool m_infoAnswered = false;
    bool m_infoSuccess = false;
    Json::Value m_info;
    // The failover add-on at the answer, and whether it was reported off since.
    bool m_addonAtInfo = false;
    bool m_addonOffSinceInfo = false;
    CMSCustomShortcutCreator *m_recCreator = nullptr;
    CMSCustomShortcutLauncher *m_recLauncher = nullptr;
    QPointer<CMSAddBatchWin> m_addBatch;
};
