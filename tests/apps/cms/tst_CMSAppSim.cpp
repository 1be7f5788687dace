// The central-management app against the simulator, on a host whose recording servers are in
// every state the list shows: the window opens masked and on "Failed Over" (the store counts
// failed-over servers), then lists, groups by status and model, sorts and filters; the reload
// timer re-arms 5 s after a rebuild with a busy server and 10 s after an in-place update, and its
// expiry (driven by the test) reloads; a failed load lifts the mask, shows the failure and
// recovers at the next expiry; a load still running when the next starts never overwrites it;
// the failover add-on switched while the window is open adds and removes its tabs; and the tabs
// of each role (host, compact-model host, paired recording server, unpaired server); desktop-shortcut
// launches, before and after the categories are ready, to the tab of the server they name. The
// failover policy loaded and saved, and its failures; servers added from the list's add button in
// both slave modes, refused, and through a one-time code; an edit that leaves the password alone
// and one whose load fails; a LAN search through the host; the search window's choice, refusal
// and hint paths, and a found server enabled first (refused once) and then chosen. The
// "Migration" tab's cells, timed reload and failure, a cancel of the tasks the question was
// opened for, the migration check over every page (and the question it brings when a server is
// deleted), the migration wizard's page rules, parameters and source-list marks, and its storage
// page when the destination's storages cannot be read; the list's button states per selection,
// each list action's call and busy marks, the compatibility check over shown rows, a refusal
// that keeps the marks, questions that take their ids when they open while the reload waits,
// manual failover with its stops (by the link's own server) and a refusal; the app panel by
// selection, add-ons, model and failover partner with an overtaken query, and an app opened
// for a server and closed by server id.
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/cms/AddBatchEditPage.h"
#include "apps/cms/AddBatchEditWin.h"
#include "apps/cms/AddBatchEditWizard.h"
#include "apps/cms/AddBatchEditWizardPage.h"
#include "apps/cms/AddBatchListPage.h"
#include "apps/cms/AddBatchListTable.h"
#include "apps/cms/AddBatchListWizardPage.h"
#include "apps/cms/AppIcon.h"
#include "apps/cms/CMSAddBatchWin.h"
#include "apps/cms/CMSAddWizard.h"
#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSAppPanel.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSConfigHostWin.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSCustomShortcutCreator.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSFailoverSettingWidget.h"
#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/CMSOtpVerifyWin.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSRecServerWidget.h"
#include "apps/cms/CMSSearchTable.h"
#include "apps/cms/CMSSearchWin.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/cms/EnableCMSWin.h"
#include "apps/cms/MigrateCamPage.h"
#include "apps/cms/MigrateRecordPage.h"
#include "apps/cms/MigrateServerPage.h"
#include "apps/cms/MigrateServerTable.h"
#include "apps/cms/MigrateWizard.h"
#include "apps/cms/ReplaceServWin.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/BorvWizardPage.h"
#include "widget/window/ListOpeningFit.h"
#include "widget/window/WindowLookups.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_CMSAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensShowingEveryRow_data();
    void opensShowingEveryRow();
    void opensOnFailedOverWithPartners();
    void listGroupsSortsAndFilters();
    void timedReloadsAndFailure();
    void olderLoadNeverOverwrites();
    void failoverAddonWhileOpen();
    void hostPagesMadeWhenShown();
    void shortcutLaunches();
    void tabsPerRole_data();
    void tabsPerRole();
    void emptyHostHint();
    void failoverPolicySaved();
    void failoverPolicyFailures();
    void addServer_data();
    void addServer();
    void addServerRefuses_data();
    void addServerRefuses();
    void addThroughOneTimeCode();
    void editLeavesPasswordAlone();
    void editFailedLoad();
    void searchThroughHost();
    void searchFillsPages();
    void searchEnablesFirst();
    void failoverListActions();
    void roleChangeReSignsIn();
    void pairedServerSettings();
    void shortcutsMadeAndOpened();
    void batchAddThroughHost();
    void batchAddFailuresSaidOnce_data();
    void batchAddFailuresSaidOnce();
    void batchVerifyPerAccount_data();
    void batchVerifyPerAccount();
    void migrationListFollowsRunningTasks();
    void migrationCancelTakesIdsAtOpening();
    void migratingAcrossPages();
    void migrationWizardCreatesTasks();
    void migrationWizardStorageFailure();
    void listButtonStates_data();
    void listButtonStates();
    void readOffThread_data();
    void readOffThread();
    void listActionsThroughHost_data();
    void listActionsThroughHost();
    void listActionRefusalsAndCompatibility();
    void questionsTakeIdsAtOpening();
    void manualFailoverAndStop();
    void appPanelFollowsSelection();
    void appPanelAsksOncePerChange();
    void appPanelHoldsItsIconRows_data();
    void appPanelHoldsItsIconRows();
    void appOfServerOpensAndCloses();
    void failoverListAsksAboutMigration();
    void migrationWizardFileService();

private:
    CMSMigrationWidget *OpenMigrationTab();
    QStringList EnabledActions() const;
    void SelectIds(const QList<int> &ids);
    CMSWidget *SignInAndOpen(bool cmsHost, bool federation);
    // The main dialog on a screen of m_screenSize, signed in, and the window opened and shown in
    // it as the main menu opens it; null when no window was made.
    CMSWidget *OpenWindow();
    bool ShowButtonRecords(bool signInAgain);
    void Close();
    Json::Value Control(const QString &path, const char *json);
    CMSServerWidget *List() const { return m_window->GetServerWidget(); }
    int Rows() const { return List()->GetProxyModel()->rowCount(); }
    int Loads() { return m_sim.Control("GET", QStringLiteral("/__sim/cms/loads"), Json::Value())["data"]["loads"].asInt(); }
    QString Entry() const { return QString::fromStdString(JsonIn(List()->GetCategory()->GetCurrentEntry(), "entry", "")); }
    void FireReload()
    {
        List()->GetReloadTimer()->stop();
        QMetaObject::invokeMethod(List()->GetReloadTimer(), "timeout");
    }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QSize m_screenSize{1400, 900};
    QPointer<CMSWidget> m_window;
};

void tst_CMSAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

void tst_CMSAppSim::cleanupTestCase()
{
    Close();
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Json::Value tst_CMSAppSim::Control(const QString &path, const char *json)
{
    return m_sim.Control("POST", path, ParseJsonOk(json));
}

void tst_CMSAppSim::opensShowingEveryRow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// Opened without a size of the user's, the window shows every row of its list (on a screen too
// low for them, as many as the desktop's height holds) and fits the desktop.
void tst_CMSAppSim::opensShowingEveryRow()
{
    QFETCH(QSize, screen);
    m_screenSize = screen;
    CMSWidget *window = SignInAndOpen(true, false);
    m_screenSize = QSize(1400, 900);
    QVERIFY(window);
    BorvMultiSelectListView *list = window->GetServerWidget()->GetListView();
    QTRY_VERIFY_WITH_TIMEOUT(list->model() && list->model()->rowCount() > 0 && !window->IsMasking(), kWaitMs);
    QCoreApplication::processEvents();
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    // A window that opens no larger than the desktop leaves room around it.
    constexpr int kMargin = 10;
    QVERIFY(desktop.contains(window->geometry()));
    // Every row, or as many as a window of the desktop's height holds.
    const int rows = ListOpeningFit::RowsHeight(list, QWIDGETSIZE_MAX);
    QVERIFY(rows >= row);
    QVERIFY2(list->viewport()->height() >= rows || window->height() >= desktop.height() - 2 * kMargin,
             qPrintable(QStringLiteral("%1 px for rows of %2 px in a window %3 px high")
                            .arg(list->viewport()->height())
                            .arg(rows)
                            .arg(window->height())));
}

CMSWidget *tst_CMSAppSim::SignInAndOpen(bool cmsHost, bool federation)
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    if (QTest::currentTestFailed())
        return nullptr;
    if (federation) {
        if (!Control(QStringLiteral("/__sim/cms/federation"), R"({"on": true})")["success"].asBool())
            return nullptr;
        BorvServerList *servers = GlobalStore::GetServerList();
        QSignalSpy loaded(servers, &BorvServerList::SigServerLoadDone);
        servers->LoadServerList();
        if (!loaded.wait(kWaitMs))
            return nullptr;
    }
    return OpenWindow();
}

CMSWidget *tst_CMSAppSim::OpenWindow()
{
    m_dialog = new FakeMainDialog({QRect(QPoint(0, 0), m_screenSize)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<CMSWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CMS, 0, nullptr));
    if (m_window)
        m_window->Show(nullptr);
    return m_window;
}

void tst_CMSAppSim::Close()
{
    if (!m_dialog)
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    FunctionBase::WaitForAllJobs();
    // The closed windows go (they delete on close) and so do the requests they aborted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WebApiIdle::Wait());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_CMSAppSim::opensOnFailedOverWithPartners()
{
    QVERIFY(SignInAndOpen(true, true));
    // The store counts failed-over servers: the window opens on "Failed Over" by itself.
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Entry(), QStringLiteral("18"), kWaitMs);
    QCOMPARE(Rows(), 3);
    auto partners = [this](int id) {
        QStandardItem *item = List()->GetItem(id);
        return item ? item->data(CMS_ROLE_FAILOVER_SERV_LIST).toList() : QVariantList{QStringLiteral("no row")};
    };
    auto ids = [&](int id) {
        QList<int> result;
        for (const QVariant &partner : partners(id))
            result.append(partner.toMap().value(QStringLiteral("Id"), -1).toInt());
        return result;
    };
    // Server 8's failover server 20 stands in for it: the partner shows under its own name (not
    // as the server it took over) at its own address.
    QCOMPARE(ids(8), QList<int>{20});
    const QVariantMap standby = partners(8).value(0).toMap();
    QCOMPARE(standby.value(QStringLiteral("Name")).toString(), QStringLiteral("Standby A"));
    QCOMPARE(standby.value(QStringLiteral("Ip")).toString(), QStringLiteral("10.0.6.40"));
    QCOMPARE(List()->GetItem(8)->data(CMS_ROLE_FAILOVER_SERV_CNT).toInt(), 1);
    QCOMPARE(ids(9), QList<int>{21});
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    // A listed pair, none, and "-2": every failover server, whether it stands in for a server
    // (20 and 22), restores one (21) or not.
    QCOMPARE(ids(10), (QList<int>{20, 21}));
    QVERIFY(!List()->GetItem(12)->data(CMS_ROLE_FAILOVER_SERV_LIST).isValid());
    QCOMPARE(List()->GetItem(12)->data(CMS_ROLE_FAILOVER_SERV_CNT).toInt(), 0);
    QCOMPARE(ids(17), (QList<int>{20, 21, 22}));
    QStringList names;
    for (const QVariant &partner : partners(17))
        names.append(partner.toMap().value(QStringLiteral("Name")).toString());
    QCOMPARE(names, (QStringList{"Standby A", "Standby B", "Standby C"}));
    QCOMPARE(List()->GetItem(17)->data(CMS_ROLE_FAILOVER_SERV_CNT).toInt(), 3);
    // Expanded, the row of "-2" grows by its details and a partner table of three rows.
    QStandardItem *port = List()->GetItem(17);
    const QModelIndex index = List()->GetProxyModel()->mapFromSource(port->index());
    QVERIFY(index.isValid());
    QAbstractItemDelegate *delegate = List()->GetListView()->itemDelegate();
    const int collapsed = delegate->sizeHint(QStyleOptionViewItem(), index).height();
    port->setData(true, CMS_ROLE_EXPANDED);
    const int expanded = delegate->sizeHint(QStyleOptionViewItem(), index).height();
    QVERIFY2(expanded > collapsed + 8 * 28, qPrintable(QStringLiteral("%1 -> %2").arg(collapsed).arg(expanded)));
    // A reload keeps the expansion (the role is written only when the row is made).
    FireReload();
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsLoading(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(List()->GetItem(17) && List()->GetItem(17)->data(CMS_ROLE_EXPANDED).toBool(), kWaitMs);
}

void tst_CMSAppSim::listGroupsSortsAndFilters()
{
    QVERIFY(SignInAndOpen(true, true));
    QVERIFY(m_window->IsHost());
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    // The failover banner's link, by name: three failed-over servers (8, 9 and 11).
    QVERIFY(QMetaObject::invokeMethod(m_window, "TrySelecFailoverCateg"));
    QTRY_COMPARE_WITH_TIMEOUT(Entry(), QStringLiteral("18"), kWaitMs);
    QCOMPARE(Rows(), 3);
    QCOMPARE(List()->GetShownPage(), QStringLiteral("list"));
    // All of them: the fixture's servers 3 and 5 and the federation's twelve recording servers.
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    QVERIFY(!List()->GetItem(20) && !List()->GetItem(21));  // failover servers are not listed
    // By model: "All Devices" first.
    List()->SetCurrentCateg(QStringLiteral("model"));
    QTRY_COMPARE_WITH_TIMEOUT(List()->GetCategory()->GetCurrentCateg(), QStringLiteral("model"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Entry(), QStringLiteral("-1"), kWaitMs);
    QCOMPARE(Rows(), 14);
    // Sorted by name, descending: saved on the server as "cms_failover".
    List()->SetSortRole(BORV_SORT_ROLE_NAME);
    List()->SetSortOrder(Qt::DescendingOrder);
    List()->GetCategory()->Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(List()->GetProxyModel()->index(0, 0).data(CMS_ROLE_NAME).toString(),
                              QStringLiteral("Yard NVR"), kWaitMs);
    QCOMPARE(List()->GetSortInfo().GetString(), QStringLiteral("name,desc"));
    // Filtered by address: the rows and the counts.
    List()->SlotFilterKeyword(QStringLiteral("10.0.6.1"));
    QCOMPARE(Rows(), 9);
    QCOMPARE(List()->GetCategory()->GetCurrentEntryCount(), 9);
    List()->SlotFilterKeyword(QString());
    QCOMPARE(Rows(), 14);
}

void tst_CMSAppSim::timedReloadsAndFailure()
{
    QVERIFY(SignInAndOpen(true, true));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    // The fill rebuilt the rows and server 15 is deleting: the next load in 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(List()->GetReloadTimer()->isActive(), kWaitMs);
    QCOMPARE(List()->GetReloadTimer()->interval(), CMSServerWidget::kBusyReloadMs);
    const int before = Loads();
    FireReload();
    QTRY_COMPARE_WITH_TIMEOUT(Loads(), before + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsLoading() && List()->GetReloadTimer()->isActive(), kWaitMs);
    QVERIFY(List()->WasLastFillInPlace());
    QCOMPARE(List()->GetReloadTimer()->interval(), CMSServerWidget::kReloadMs);
    // A failed load: no mask, the failure in the list area, and the cycle goes on.
    QVERIFY(Control(QStringLiteral("/__sim/cms/load"), R"({"fail": 1})")["success"].asBool());
    FireReload();
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsLoadFailed(), kWaitMs);
    QCOMPARE(List()->GetShownPage(), QStringLiteral("failed"));
    QVERIFY(!m_window->IsMasking());
    QVERIFY(List()->GetReloadTimer()->isActive());
    FireReload();
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsLoadFailed() && !List()->IsLoading(), kWaitMs);
    QCOMPARE(List()->GetShownPage(), QStringLiteral("list"));
}

void tst_CMSAppSim::olderLoadNeverOverwrites()
{
    QVERIFY(SignInAndOpen(true, true));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(List()->GetItem(3), kWaitMs);
    // The first of two loads is held back; the server's data changes before the second.
    QVERIFY(Control(QStringLiteral("/__sim/cms/load"), R"({"delay_ms": 1500})")["success"].asBool());
    List()->SendLoadWebapi();
    QTRY_VERIFY_WITH_TIMEOUT(Loads() > 0, kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/stores/crv"), R"({"update": {"id": 3, "name": "Lobby NVR 2"}})")["success"]
                .asBool());
    List()->SendLoadWebapi();
    QTRY_COMPARE_WITH_TIMEOUT(List()->GetItem(3) ? List()->GetItem(3)->data(CMS_ROLE_NAME).toString() : QString(), QStringLiteral("Lobby NVR 2"),
                              kWaitMs);
    // The held-back load has answered (or was dropped) by now.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(List()->GetItem(3)->data(CMS_ROLE_NAME).toString(), QStringLiteral("Lobby NVR 2"));
}

void tst_CMSAppSim::failoverAddonWhileOpen()
{
    QVERIFY(SignInAndOpen(true, false));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    QCOMPARE(m_window->GetTabTitles(), (QStringList{"Recording Server", "Migration", "Advanced"}));
    // Switched on by the server while open: the tabs follow; the current tab stays.
    Json::Value reply = Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"CMSFailover": true}, "service": 14})");
    QCOMPARE(reply["data"]["message"]["taskqueueUpdate"]["taskqueue"][0]["param1"].asString(), std::string("14"));
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QCOMPARE(m_window->GetTabTitles(),
             (QStringList{"Recording Server", "Failover Server", "Failover Setting", "Migration", "Advanced"}));
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    // Off again while "Failover Setting" is current: the first tab becomes current.
    m_window->GetTabWidget()->setCurrentIndex(2);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverSetting"));
    Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"CMSFailover": false}, "service": 14})");
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    QCOMPARE(m_window->GetTabTitles().size(), 3);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
}

// A host's window opened with the failover add-on off makes only the recording-server list: the
// "Migration" page when its tab is shown (and it lists then), the failover pages when the add-on
// comes on (and they load then).
void tst_CMSAppSim::hostPagesMadeWhenShown()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", true);
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    QVERIFY(OpenWindow());
    QCOMPARE(m_window->GetTabTitles(), (QStringList{"Recording Server", "Migration", "Advanced"}));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady(), kWaitMs);
    QVERIFY(m_window->findChild<CMSMigrationWidget *>() == nullptr);
    QVERIFY(m_window->findChild<CMSFailoverServerWidget *>() == nullptr);
    QVERIFY(m_window->findChild<CMSFailoverSettingWidget *>() == nullptr);

    m_window->GetTabWidget()->setCurrentIndex(1);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("migration"));
    auto *migration = m_window->findChild<CMSMigrationWidget *>();
    QVERIFY(migration);
    QVERIFY(migration->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(migration->GetModel()->rowCount() > 0, kWaitMs);

    Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"CMSFailover": true}, "service": 14})");
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QCOMPARE(m_window->GetTabTitles(),
             (QStringList{"Recording Server", "Failover Server", "Failover Setting", "Migration", "Advanced"}));
    auto *failover = m_window->findChild<CMSFailoverServerWidget *>();
    QVERIFY(failover);
    QVERIFY(m_window->findChild<CMSFailoverSettingWidget *>());
    QTRY_VERIFY_WITH_TIMEOUT(failover->IsCategDataReady(), kWaitMs);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("migration"));
    Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"CMSFailover": false}, "service": 14})");
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

void tst_CMSAppSim::shortcutLaunches()
{
    // The desktop-shortcut launcher of the list is a fake here: it records what it is handed.
    // The list's first load is held back, so that launches come before its categories.
    Close();
    RecSimSession::SignIn(m_sim, "admin", true);
    QVERIFY(Control(QStringLiteral("/__sim/cms/federation"), R"({"on": true})")["success"].asBool());
    {
        BorvServerList *servers = GlobalStore::GetServerList();
        QSignalSpy loaded(servers, &BorvServerList::SigServerLoadDone);
        servers->LoadServerList();
        QVERIFY(loaded.wait(kWaitMs));
    }
    QVERIFY(Control(QStringLiteral("/__sim/cms/load"), R"({"delay_ms": 1500})")["success"].asBool());
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QVERIFY(OpenWindow());
    QList<Json::Value> launched;
    List()->SetLauncher([&launched](const Json::Value &shortcut) { launched.append(shortcut); });
    QVERIFY(!List()->IsCategDataReady());
    // Two launches before the categories: only the later one is handed over, once they are ready.
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": 8, "categInfo": {"entryVal": "18"}}})"));
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": 9, "tabInfo": 0}})"));
    QCOMPARE(launched.size(), 0);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(launched.size(), 1, kWaitMs);
    QCOMPARE(launched.at(0)["param"]["itemId"].asInt(), 9);
    // Ready: handed over at once, and from the failover-server tab the window turns back.
    m_window->GetTabWidget()->setCurrentIndex(1);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverServer"));
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"tabInfo": -1}})"));
    QCOMPARE(launched.size(), 2);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    // A failover server (21), or no server and another tab: the failover-server tab, not this list.
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": 21}})"));
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverServer"));
    m_window->GetTabWidget()->setCurrentIndex(0);
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"tabInfo": 1}})"));
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverServer"));
    // Recording server 8, under failover by 20, stays on the recording-server tab where its row
    // is; its standby 20 on the failover-server tab.
    m_window->GetTabWidget()->setCurrentIndex(1);
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": 8}})"));
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": 20}})"));
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverServer"));
    QCOMPARE(launched.size(), 3);
    // Without "param": nothing. Members of another type read as missing: no server, this list.
    m_window->LaunchCustom(ParseJsonOk(R"({"itemId": 21})"));
    QCOMPARE(launched.size(), 3);
    m_window->GetTabWidget()->setCurrentIndex(1);
    m_window->LaunchCustom(ParseJsonOk(R"({"param": {"itemId": "21", "tabInfo": [1]}})"));
    QCOMPARE(launched.size(), 4);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    m_window->LaunchCustom(ParseJsonOk(R"({"param": 5})"));
    QCOMPARE(launched.size(), 5);
}

void tst_CMSAppSim::tabsPerRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("host") << "host" << QStringList{"Recording Server", "Migration", "Advanced"};
    QTest::newRow("compact host") << "quillet" << QStringList{"Server", "Advanced"};
    QTest::newRow("paired recording server") << "paired" << QStringList{"Server", "Advanced"};
    QTest::newRow("unpaired") << "unpaired" << QStringList{"Server", "Advanced"};
}

void tst_CMSAppSim::tabsPerRole()
{
    QFETCH(QString, role);
    QFETCH(QStringList, tabs);
    Close();
    RecSimSession::SignIn(m_sim, "admin", role != QLatin1String("unpaired"));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    if (role == QLatin1String("quillet")) {
        // What the sign-in takes from the session's model.
        GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("Quillet"));
    } else if (role == QLatin1String("paired")) {
        QVERIFY(Control(QStringLiteral("/__sim/desktop/cms"), R"({"central_mode": 2})")["success"].asBool());
        CMSInfo *cms = CMSInfo::GetInstance();
        QSignalSpy changed(cms, &CMSInfo::SigCmsStatusChanged);
        cms->Refresh();
        QVERIFY(changed.wait(kWaitMs));
        QVERIFY(cms->IsCmsRecServer());
    }
    QVERIFY(OpenWindow());
    QCOMPARE(m_window->GetTabTitles(), tabs);
    QCOMPARE(m_window->GetServerWidget() != nullptr, role == QLatin1String("host"));
    // Add-on changes leave a window that is no host's as it is.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QCOMPARE(m_window->GetTabTitles().size(), role == QLatin1String("host") ? 5 : 2);
}

void tst_CMSAppSim::emptyHostHint()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    QCOMPARE(Rows(), 2);
    for (int id : {3, 5}) {
        Json::Value body;
        body["delete"] = id;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), body)["success"].asBool());
    }
    FireReload();
    QTRY_COMPARE_WITH_TIMEOUT(List()->GetShownPage(), QStringLiteral("empty"), kWaitMs);
    QVERIFY(List()->GetEmptyHintText().contains(QStringLiteral("{0}add{1}")));
    QVERIFY(!m_window->IsMasking());
}

namespace {

// A window of the type that is shown (windows shown over an app live on its screen).
template <typename T>
T *TopLevel()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget)) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

void CloseMessageBoxes()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Polls a search through the host to its end, the poll timer fired by the test.
void FinishSearch(CMSCrvSearcher *searcher)
{
    QVERIFY(searcher->IsSearching());
    for (int poll = 0; poll < 10 && searcher->IsSearching(); ++poll) {
        QTRY_VERIFY_WITH_TIMEOUT(searcher->GetPollTimer()->isActive() || !searcher->IsSearching(), kWaitMs);
        if (searcher->GetPollTimer()->isActive()) {
            searcher->GetPollTimer()->stop();
            searcher->SlotFetchSearchResult();
        }
    }
    QVERIFY(!searcher->IsSearching());
}

// The proxy index (name column) of the row of a found address.
QModelIndex ProxyIndexOf(CMSSearchTable *table, const QString &ip)
{
    QAbstractItemModel *view = table->model();
    for (int row = 0; row < view->rowCount(); ++row) {
        if (view->index(row, CMSSearchTable::COL_IP).data().toString() == ip) {
            return view->index(row, CMSSearchTable::COL_NAME);
        }
    }
    return QModelIndex();
}

QString MessageText()
{
    auto *box = TopLevel<BorvMsgWidget>();
    return box && box->GetMsgLabel() ? box->GetMsgLabel()->text() : QString();
}

}  // namespace

void tst_CMSAppSim::failoverPolicySaved()
{
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QVERIFY(SignInAndOpen(true, false));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSFailoverSettingWidget *page = m_window->GetFailoverSettingWidget();
    QVERIFY(page);
    // Loaded once built and again when the add-on is reported enabled: 300 s shows as 5 minutes.
    QTRY_COMPARE_WITH_TIMEOUT(page->GetDurationField()->text(), QStringLiteral("5"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(page->GetFailbackBox()->isChecked());
    QVERIFY(!page->IsDirty());
    page->GetDurationField()->setText(QStringLiteral("12"));
    page->GetDurationField()->Validate();
    page->GetFailbackBox()->setChecked(false);
    page->SaveSetting();
    QVERIFY(m_window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QVERIFY(!m_window->IsMasking());
    const Json::Value setting = m_sim.Control("GET", QStringLiteral("/__sim/cms_failover"), Json::Value())["data"];
    QCOMPARE(setting["setting"]["disconTm"].asInt(), 720);
    QCOMPARE(setting["setting"]["synRecording"].asBool(), false);
    QCOMPARE(setting["setting"]["camCap"].asInt(), 1);
    QCOMPARE(setting["saves"].asInt(), 1);
}

void tst_CMSAppSim::failoverPolicyFailures()
{
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QVERIFY(SignInAndOpen(true, false));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSFailoverSettingWidget *page = m_window->GetFailoverSettingWidget();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetDurationField()->text(), QStringLiteral("5"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/cms_failover"), R"({"fail": {"LoadSetting": 1, "SaveSetting": 1}})")["success"].asBool());
    page->GetDurationField()->setText(QStringLiteral("30"));
    page->GetDurationField()->Validate();
    // A failed load shows its error and keeps what the page shows, changes included.
    page->LoadSetting();
    QTRY_VERIFY_WITH_TIMEOUT(!MessageText().isEmpty(), kWaitMs);
    QVERIFY(!m_window->IsMasking());
    CloseMessageBoxes();
    QCOMPARE(page->GetDurationField()->text(), QStringLiteral("30"));
    QVERIFY(page->IsDirty());
    // A failed save: the error, nothing committed, nothing stored.
    page->SaveSetting();
    QTRY_VERIFY_WITH_TIMEOUT(!MessageText().isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(page->IsDirty());
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/cms_failover"), Json::Value())["data"]["setting"]["disconTm"].asInt(), 300);
    page->SaveSetting();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/cms_failover"), Json::Value())["data"]["setting"]["disconTm"].asInt(), 1800);
}

void tst_CMSAppSim::addServer_data()
{
    QTest::addColumn<int>("slaveMode");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("added");
    QTest::newRow("recording server") << 0 << "10.0.7.10" << true;
    QTest::newRow("failover server") << 1 << "10.0.7.11" << true;
    QTest::newRow("not an administrator") << 0 << "10.0.7.21" << false;
    QTest::newRow("unreachable") << 1 << "10.0.7.30" << false;
}

void tst_CMSAppSim::addServer()
{
    QFETCH(int, slaveMode);
    QFETCH(QString, ip);
    QFETCH(bool, added);
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    const int rows = Rows();
    QPointer<CMSAddWizard> wizard;
    if (slaveMode == 0) {
        // From the list's add button, as the user opens it.
        QVERIFY(List()->GetAddButton() && !List()->GetAddButton()->isHidden());
        QMetaObject::invokeMethod(List()->GetAddButton(), "click");
        wizard = TopLevel<CMSAddWizard>();
    } else {
        wizard = new CMSAddWizard(1, List()->GetKeptReply());
        OpenModalWin(m_window, wizard);
    }
    QVERIFY(wizard);
    QSignalSpy saved(wizard.data(), &CMSAddWizard::SigSaveSuccess);
    CMSPageInfo *info = wizard->GetPageMgr()->InfoPage();
    info->GetNameEdit()->setText(QStringLiteral("Added NVR"));
    info->GetIpEdit()->setText(ip);
    info->GetPasswordEdit()->setText(QStringLiteral("admin-pw"));
    QMetaObject::invokeMethod(wizard->GetBottomBarButton(slaveMode == 0 ? BOTTOM_BTN_NEXT : BOTTOM_BTN_FINISH), "click");
    if (!added) {
        QTRY_VERIFY_WITH_TIMEOUT(!MessageText().isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
        CloseMessageBoxes();
        QVERIFY(wizard);
        QCOMPARE(wizard->CurrentPage(), wizard->GetPage(CMS_PAGE_INFO));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(info->GetIpEdit()->text(), ip);
        wizard->close();
        return;
    }
    if (slaveMode == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), wizard->GetPage(CMS_PAGE_ADV), kWaitMs);
        QMetaObject::invokeMethod(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), "click");
    }
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"];
    const Json::Value &save = calls[calls.size() - 1];
    QCOMPARE(save["method"].asString(), std::string("Save"));
    QCOMPARE(save["params"]["slaveMode"].asInt(), slaveMode);
    QCOMPARE(save["params"]["slavecrvPort"].asString(), std::string("5000"));
    QVERIFY(!save["params"].isMember("adminPasswd"));
    QCOMPARE(save["encrypted"][0].asString(), std::string("adminPasswd"));
    QCOMPARE(int(save["clear"].size()), 0);
    QCOMPARE(calls[calls.size() - 2]["method"].asString(), std::string("Test"));
    if (slaveMode == 0) {
        // The list reloads with the new server.
        QTRY_COMPARE_WITH_TIMEOUT(Rows(), rows + 1, kWaitMs);
    }
}

void tst_CMSAppSim::addServerRefuses_data()
{
    QTest::addColumn<int>("connectType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("farlink");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no name") << 0 << "" << "10.0.7.10" << "5000" << "" << "Name" << "";
    QTest::newRow("another server's name") << 0 << "Warehouse NVR" << "10.0.7.10" << "5000" << "" << "Name" << "";
    QTest::newRow("the address and port of another server")
        << 0 << "Added NVR" << "192.168.10.32" << "5001" << "" << "IP address"
        << StrTable::LoadStr(StrTable::cms_ip_port_used);
    QTest::newRow("a port over 65535") << 0 << "Added NVR" << "10.0.7.10" << "70000" << "" << "Port" << "";
    QTest::newRow("no Farlink ID") << 1 << "Added NVR" << "" << "5000" << "" << "Farlink ID" << "";
}

void tst_CMSAppSim::addServerRefuses()
{
    QFETCH(int, connectType);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, farlink);
    QFETCH(QString, field);
    QFETCH(QString, reason);
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QMetaObject::invokeMethod(List()->GetAddButton(), "click");
    QPointer<CMSAddWizard> wizard = TopLevel<CMSAddWizard>();
    QVERIFY(wizard);
    const int calls = int(m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"].size());
    CMSPageInfo *info = wizard->GetPageMgr()->InfoPage();
    info->GetConnTypeCombo()->setCurrentIndex(connectType);
    info->GetNameEdit()->setText(name);
    info->GetIpEdit()->setText(ip);
    info->GetPortEdit()->setText(port);
    info->GetFarlinkEdit()->setText(farlink);
    info->GetPasswordEdit()->setText(QStringLiteral("admin-pw"));
    // Typed as the user does: each field is left before the next (an address and port are
    // checked against the other servers then).
    for (BorvLineEdit *edit : {info->GetNameEdit(), info->GetIpEdit(), info->GetPortEdit()}) {
        emit edit->editingFinished();
    }
    QMetaObject::invokeMethod(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), "click");
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(CMS_PAGE_INFO));
    QVERIFY(!wizard->IsMasking());
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard, field), qPrintable(RefusalShown(wizard)));
    if (!reason.isEmpty()) {
        QCOMPARE(ShownReason(wizard), reason);
    }
    QCOMPARE(QApplication::focusWidget(), ShownReasonField(wizard));
    // Nothing was tested with the server.
    QCOMPARE(int(m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"].size()),
             calls);
    // The typed page holds a change: Cancel asks.
    QMetaObject::invokeMethod(wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL), "click");
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)),
                             kWaitMs);
    CloseMessageBoxes();
    QVERIFY(wizard);
    wizard->close();
}

void tst_CMSAppSim::addThroughOneTimeCode()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QPointer<CMSAddWizard> wizard = new CMSAddWizard(1, List()->GetKeptReply());
    OpenModalWin(m_window, wizard);
    CMSPageMgr *mgr = wizard->GetPageMgr();
    QSignalSpy opened(mgr, &CMSPageMgr::SigOtpWinOpened);
    QSignalSpy errors(mgr, &CMSPageMgr::SigErrOtp);
    mgr->InfoPage()->GetNameEdit()->setText(QStringLiteral("Two-step NVR"));
    mgr->InfoPage()->GetIpEdit()->setText(QStringLiteral("10.0.7.40"));
    QMetaObject::invokeMethod(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), "click");
    // The test passes (status 2, login code 403); the save asks for the code.
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    QVERIFY(MessageText().isEmpty());
    QPointer<CMSOtpVerifyWin> otp = qobject_cast<CMSOtpVerifyWin *>(opened.at(0).at(0).value<QWidget *>());
    QVERIFY(otp);
    otp->GetCodeField()->setText(QStringLiteral("654321"));
    otp->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kWaitMs);
    QCOMPARE(errors.at(0).at(0).toInt(), 404);
    QTRY_VERIFY_WITH_TIMEOUT(!otp->IsMasking(), kWaitMs);
    QVERIFY2(MessageText().contains(StrTable::LoadStr(StrTable::login_otp_wrong_code)), qPrintable(MessageText()));
    CloseMessageBoxes();
    QVERIFY(otp);
    otp->GetCodeField()->setText(QStringLiteral("123456"));
    otp->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(otp.isNull(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"];
    // Test, Save without a code, Save with the wrong one, Save with the right one: each code once.
    QStringList methods;
    QStringList coded;
    for (const Json::Value &call : calls) {
        methods.append(QString::fromStdString(call["method"].asString()));
        bool withCode = false;
        for (const Json::Value &name : call["encrypted"])
            withCode = withCode || name.asString() == "otpCode";
        coded.append(withCode ? QStringLiteral("code") : QStringLiteral("-"));
        QVERIFY(!call["params"].isMember("otpCode"));
    }
    QCOMPARE(methods, (QStringList{"Test", "Save", "Save", "Save"}));
    QCOMPARE(coded, (QStringList{"-", "-", "code", "code"}));
}

void tst_CMSAppSim::editLeavesPasswordAlone()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    // A double click on the row of server 5 opens its edit window.
    QModelIndex row;
    for (int i = 0; i < Rows(); ++i) {
        if (List()->GetProxyModel()->index(i, 0).data(CMS_ROLE_ID).toInt() == 5)
            row = List()->GetProxyModel()->index(i, 0);
    }
    QVERIFY(row.isValid());
    // As a double click does: the row is selected by the press, then Edit acts on it.
    List()->GetListView()->setCurrentIndex(row);
    emit List()->GetListView()->doubleClicked(row);
    QPointer<CMSEditWin> win = TopLevel<CMSEditWin>();
    QVERIFY(win);
    CMSPageMgr *mgr = win->GetPageMgr();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->IsLoaded() && !win->IsMasking(), kWaitMs);
    CMSPageInfo *info = mgr->InfoPage();
    // The form's labels keep the editors' inset from the tab page's edge (they touched it).
    for (const QLabel *label : info->findChildren<QLabel *>()) {
        if (label->isVisible() && label->x() < info->width() / 4) {
            QVERIFY2(label->x() >= 8, qPrintable(label->text()));
        }
    }
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("192.168.10.32"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("5001"));
    QCOMPARE(info->GetUserEdit()->text(), QStringLiteral("operator"));
    QVERIFY(info->GetPasswordEdit()->text().isEmpty());
    QVERIFY(win->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    // A refused port: nothing is sent; the port is focused with its range beside it.
    const int callsBefore =
        int(m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"].size());
    info->GetPortEdit()->setText(QStringLiteral("0"));
    win->SlotSave();
    QVERIFY(!win->IsMasking());
    QCOMPARE(win->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(ShownReasonField(win), static_cast<QWidget *>(info->GetPortEdit()));
    QVERIFY2(RefusalNamed(win, BorvInvalidField::NameOf(info->GetPortEdit())), qPrintable(RefusalShown(win)));
    QCOMPARE(win->focusWidget(), static_cast<QWidget *>(info->GetPortEdit()));
    QCOMPARE(int(m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"].size()),
             callsBefore);
    info->GetPortEdit()->setText(QStringLiteral("5001"));
    info->GetNameEdit()->setText(QStringLiteral("Warehouse West"));
    QSignalSpy saved(win.data(), &CMSEditWin::SigSaveSuccess);
    win->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    QVERIFY(!mgr->IsDirty());
    QVERIFY(win);
    Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"];
    QCOMPARE(state["passwords"]["5"].asString(), std::string("warehouse-pw"));
    for (const Json::Value &call : state["calls"]) {
        QCOMPARE(int(call["encrypted"].size()), 0);
        QCOMPARE(int(call["clear"].size()), 0);
    }
    // The list reloads under the new name.
    QTRY_COMPARE_WITH_TIMEOUT(List()->GetItem(5) ? List()->GetItem(5)->data(CMS_ROLE_NAME).toString() : QString(),
                              QStringLiteral("Warehouse West"), kWaitMs);
    // A typed password is sent, encrypted, and stored.
    info->GetPasswordEdit()->setText(QStringLiteral("fresh-pw"));
    win->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    state = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"];
    QCOMPARE(state["passwords"]["5"].asString(), std::string("fresh-pw"));
    win->close();
}

void tst_CMSAppSim::editFailedLoad()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"fail": {"Load": 1}})")["success"].asBool());
    m_window->SlotEditServer(3, QStringLiteral("Lobby NVR"));
    QPointer<CMSEditWin> win = TopLevel<CMSEditWin>();
    QVERIFY(win);
    QTRY_VERIFY_WITH_TIMEOUT(!win->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!MessageText().isEmpty(), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(!win->GetPageMgr()->IsLoaded());
    QVERIFY(!win->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    // Nothing reaches the host, whatever is typed.
    win->GetPageMgr()->InfoPage()->GetIpEdit()->setText(QStringLiteral("10.0.7.10"));
    win->SlotSave();
    QVERIFY(!win->IsMasking());
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"];
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0]["method"].asString(), std::string("Load"));
    win->close();
}

void tst_CMSAppSim::searchThroughHost()
{
    QVERIFY(SignInAndOpen(true, false));
    CMSCrvSearcher searcher(nullptr, 0);
    QList<CrvRecord> found;
    connect(&searcher, &CMSCrvSearcher::SigCrvFound, this, [&found](const CrvRecord &record) { found.append(record); });
    QSignalSpy finished(&searcher, &CMSCrvSearcher::SigFinishSearch);
    // The polls wait a second each; the test fires the timer as soon as it is armed.
    searcher.StartSearch();
    for (int poll = 0; poll < 10 && finished.isEmpty(); ++poll) {
        QTRY_VERIFY_WITH_TIMEOUT(searcher.GetPollTimer()->isActive() || !finished.isEmpty(), kWaitMs);
        if (searcher.GetPollTimer()->isActive()) {
            searcher.GetPollTimer()->stop();
            searcher.SlotFetchSearchResult();
        }
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(found.size(), 9);
    QCOMPARE(found.at(2).cmsMode, 3);
    QCOMPARE(found.last().cmsMode, -1);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/crv_search"), Json::Value())["data"]["calls"];
    QStringList offsets;
    for (const Json::Value &call : calls)
        offsets.append(call["method"].asString() == "Start" ? QStringLiteral("start") : QString::number(call["offset"].asInt()));
    QCOMPARE(offsets, (QStringList{"start", "0", "3", "3"}));
    // What the pages make of them against the host's list and version ("9.0.0-1000").
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady(), kWaitMs);
    CMSPageMgr mgr(m_window, 0, List()->GetKeptReply(), 0, QString());
    QVERIFY(mgr.GetErrMsg(found.at(0)).isEmpty());
    QCOMPARE(mgr.GetErrMsg(found.at(1)), StrTable::LoadStr(StrTable::cms_err_incompatible));
    QCOMPARE(mgr.GetErrMsg(found.at(2)), StrTable::LoadStr(StrTable::cms_err_cms_disabled));
    QCOMPARE(mgr.GetErrMsg(found.at(3)), StrTable::LoadStr(StrTable::cms_err_locked));
    QCOMPARE(mgr.GetErrMsg(found.at(6)), StrTable::LoadStr(StrTable::cms_err_duplicate));
    // A failing start and a start without a pid end the search by themselves.
    QVERIFY(Control(QStringLiteral("/__sim/crv_search"), R"({"start_fail": true})")["success"].asBool());
    searcher.StartSearch();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/crv_search"), R"({"no_pid": true})")["success"].asBool());
    searcher.StartSearch();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, kWaitMs);
    QVERIFY(!searcher.IsSearching());
    // A batch shorter than its count: only what it holds, the offset still by the count.
    QVERIFY(Control(QStringLiteral("/__sim/crv_search"),
                    R"({"steps": [{"servers": [{"name": "Only", "ip": "10.0.9.1"}], "count": 4}, {"servers": [], "done": true}]})")["success"].asBool());
    found.clear();
    searcher.StartSearch();
    QTRY_VERIFY_WITH_TIMEOUT(searcher.GetPollTimer()->isActive(), kWaitMs);
    QCOMPARE(found.size(), 1);
    QCOMPARE(searcher.GetOffset(), 4);
    searcher.AbortSearch();
}

void tst_CMSAppSim::searchFillsPages()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QPointer<CMSAddWizard> wizard = new CMSAddWizard(0, List()->GetKeptReply());
    OpenModalWin(m_window, wizard);
    CMSPageInfo *info = wizard->GetPageMgr()->InfoPage();
    // The host's version as its server information gives it (the found servers' own).
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    QMetaObject::invokeMethod(info->GetSearchButton(), "click");
    QPointer<CMSSearchWin> search = TopLevel<CMSSearchWin>();
    QVERIFY(search);
    CMSSearchTable *table = search->GetTable();
    QVERIFY(!search->GetButton(BOTTOM_BTN_OK)->isEnabled());
    QVERIFY(!search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    FinishSearch(table->GetSearcher());
    QCOMPARE(table->GetSourceModel()->rowCount(), 9);
    QVERIFY(search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    // OK waits for a click on a row, even after the search.
    QVERIFY(!search->GetButton(BOTTOM_BTN_OK)->isEnabled());
    // A filter matching nothing shows the hint; clearing it shows the table again.
    search->GetFilterBar()->setText(QStringLiteral("no such server"));
    QCOMPARE(search->GetStack()->currentWidget(), static_cast<QWidget *>(search->GetHintPanel()));
    search->GetFilterBar()->clear();
    QCOMPARE(search->GetStack()->currentWidget(), static_cast<QWidget *>(table));
    // A server already in the system: its reason, and the window stays.
    info->GetPasswordEdit()->setText(QStringLiteral("typed"));
    table->setCurrentIndex(ProxyIndexOf(table, QStringLiteral("192.168.10.31")));
    search->SlotCrvSelected();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_err_duplicate)), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(search);
    // Another version: the version message, whatever else applies.
    table->setCurrentIndex(ProxyIndexOf(table, QStringLiteral("10.0.8.12")));
    search->SlotCrvSelected();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(QStringLiteral("incompatible")), kWaitMs);
    CloseMessageBoxes();
    // A double click fills the pages with the found server, the password left empty.
    const QModelIndex lab = ProxyIndexOf(table, QStringLiteral("10.0.8.11"));
    table->setCurrentIndex(lab);
    emit table->clicked(lab);
    QVERIFY(search->GetButton(BOTTOM_BTN_OK)->isEnabled());
    emit table->doubleClicked(lab);
    QTRY_VERIFY_WITH_TIMEOUT(search.isNull(), kWaitMs);
    QCOMPARE(info->GetNameEdit()->text(), QStringLiteral("Lab NVR"));
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("10.0.8.11"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("5000"));
    QCOMPARE(info->GetUserEdit()->text(), QStringLiteral("admin"));
    QVERIFY(info->GetPasswordEdit()->text().isEmpty());
    wizard->close();
}

void tst_CMSAppSim::searchEnablesFirst()
{
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QPointer<CMSAddWizard> wizard = new CMSAddWizard(0, List()->GetKeptReply());
    OpenModalWin(m_window, wizard);
    CMSPageInfo *info = wizard->GetPageMgr()->InfoPage();
    // The host's version as its server information gives it (the found servers' own).
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    QMetaObject::invokeMethod(info->GetSearchButton(), "click");
    QPointer<CMSSearchWin> search = TopLevel<CMSSearchWin>();
    QVERIFY(search);
    CMSSearchTable *table = search->GetTable();
    FinishSearch(table->GetSearcher());
    // A click on the "Enable" of the disabled server opens the enable window.
    const QModelIndex quiet = ProxyIndexOf(table, QStringLiteral("10.0.8.13"));
    table->setCurrentIndex(quiet);
    emit table->clicked(quiet.sibling(quiet.row(), CMSSearchTable::COL_CMS_MODE));
    QPointer<EnableCMSWin> enable = search->GetEnableWin();
    QVERIFY(enable);
    // The double click's second half opens no second enable window.
    emit table->doubleClicked(quiet);
    QCOMPARE(search->GetEnableWin(), enable.data());
    int enableWins = 0;
    for (QWidget *widget : QApplication::allWidgets())
        enableWins += qobject_cast<EnableCMSWin *>(widget) ? 1 : 0;
    QCOMPARE(enableWins, 1);
    QCOMPARE(enable->GetRecord().ip, QStringLiteral("10.0.8.13"));
    enable->GetPasswordField()->setText(QStringLiteral("quiet-pw"));
    // The host refuses once: the error's text, nothing changes, the typed values stay.
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"fail": {"Enable": 1}})")["success"].asBool());
    // The file service is off on this server: the question first.
    enable->SlotEnableCmsProcess();
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>(), kWaitMs);
    emit TopLevel<BorvMsgWidget>()->SigYesClicked();
    CloseMessageBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>(), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(enable);
    QCOMPARE(enable->GetPasswordField()->text(), QStringLiteral("quiet-pw"));
    QVERIFY(!table->GetSourceModel()->item(quiet.row(), CMSSearchTable::COL_CHECK)->isEditable());
    // Accepted: the window closes and the row turns into an addable recording server.
    enable->CheckFailover();
    QTRY_VERIFY_WITH_TIMEOUT(enable.isNull(), kWaitMs);
    const int row = table->GetProxyModel()->mapToSource(quiet).row();
    QVERIFY(table->GetSourceModel()->item(row, CMSSearchTable::COL_CHECK)->isEditable());
    QCOMPARE(table->GetSourceModel()->item(row, CMSSearchTable::COL_CMS_MODE)->text(),
             StrTable::LoadStr(StrTable::cms_recording_server));
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value());
    const Json::Value &calls = state["data"]["calls"];
    const Json::Value &last = calls[calls.size() - 1];
    QCOMPARE(QString::fromStdString(JsonIn(last, "method", "")), QStringLiteral("Enable"));
    QVERIFY(!VTRYJson::FindMember(last["params"], "adminPasswd"));
    // The password came only encrypted, never in the clear.
    QStringList encrypted;
    for (const Json::Value &name : last["encrypted"])
        encrypted << QString::fromStdString(name.isString() ? name.asString() : std::string());
    QVERIFY2(encrypted.contains(QStringLiteral("adminPasswd")), qPrintable(encrypted.join(',')));
    QCOMPARE(last["clear"].size(), Json::ArrayIndex(0));
    QCOMPARE(QString::fromStdString(JsonIn(last["params"], "adminUsername", "")), QStringLiteral("admin"));
    QCOMPARE(JsonIn(state["data"]["enabled"], "10.0.8.13", -1), 0);
    // Chosen now, it fills the pages.
    table->setCurrentIndex(table->GetProxyModel()->mapFromSource(table->GetSourceModel()->index(row, 2)));
    search->SlotCrvSelected();
    QTRY_VERIFY_WITH_TIMEOUT(search.isNull(), kWaitMs);
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("10.0.8.13"));
    wizard->close();
}

namespace {

// Selects the row of a server id in a list view (the proxy of the model).
bool SelectId(BorvMultiSelectListView *view, int id)
{
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(CMS_ROLE_ID).toInt() == id) {
            view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            view->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

// Ticks the box of the open check-box window and confirms it.
bool ConfirmCheckBox()
{
    auto *box = TopLevel<BorvSingleChkMsgBox>();
    if (!box)
        return false;
    box->GetCheckBox()->click();
    box->GetButton(BOTTOM_BTN_YES)->click();
    return true;
}

bool ClickYes()
{
    auto *box = TopLevel<BorvMsgWidget>();
    if (!box)
        return false;
    box->GetButton(MSG_BTN_YES)->click();
    return true;
}

}  // namespace

void tst_CMSAppSim::failoverListActions()
{
    QVERIFY(SignInAndOpen(true, true));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSFailoverServerWidget *list = m_window->GetFailoverServerWidget();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->GetKeptReply().isNull(), kWaitMs);
    // This list's rows shown before the recording servers' data (the two load apart): they take
    // their protected servers from that data when it comes.
    list->SlotRecServDataChanged(QSharedPointer<const Json::Value>());
    QSignalSpy shown(list, &CMSFailoverServerWidget::SigCategDataReady);
    list->SendLoadWebapi();
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(20) && list->GetItem(22), kWaitMs);
    // The recording-server list hands its kept snapshot over through the window's connection.
    emit List()->SigRecServDataChanged(List()->GetKeptSnapshot());
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetProxyModel()->rowCount(), 3, kWaitMs);
    auto protectedIds = [list](int id) {
        QList<int> ids;
        for (const QVariant &entry : list->GetItem(id)->data(CMS_ROLE_PROTECTED_SERV_LIST).toList())
            ids.append(entry.toMap().value(QStringLiteral("Id")).toInt());
        return ids;
    };
    // "20", "20,21", "-2" and their order in the recording-server data.
    QCOMPARE(protectedIds(20), (QList<int>{6, 8, 10, 17}));
    QCOMPARE(protectedIds(21), (QList<int>{9, 10, 17}));
    QCOMPARE(list->GetItem(22)->data(CMS_ROLE_PROTECTED_SERV_CNT).toInt(), 2);
    // A click on a protected server shows it in the recording-server list.
    QSignalSpy jumps(list, &CMSFailoverServerWidget::SigJumpToRec);

    // Stop restoration of 21: refused once (the error shows, the cover comes off), then done.
    QVERIFY(SelectId(list->GetListView(), 21));
    QVERIFY(list->GetButton(QStringLiteral("stopRecover"))->isEnabled());
    QVERIFY(!list->GetButton(QStringLiteral("replace"))->isEnabled());
    Control(QStringLiteral("/__sim/cms_failover"), R"({"fail": {"StopRecovering": 1}})");
    list->SlotStopRecover();
    // A reload while the window is open waits: the ids stay those it was opened for.
    const int before = Loads();
    QMetaObject::invokeMethod(list->GetReloadTimer(), "timeout");
    QCOMPARE(Loads(), before);
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<BorvSingleChkMsgBox>(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>(), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(SelectId(list->GetListView(), 21));
    list->SlotStopRecover();
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(21) && list->GetItem(21)->data(CMS_ROLE_FAILOVER_STATUS).toInt() == 0,
                             kWaitMs);
    Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/cms_failover"), Json::Value())["data"]["calls"];
    QCOMPARE(calls[calls.size() - 1]["params"]["CrvId"].asInt(), 21);

    // Replace the protected server of 20 with another recording server (12).
    QVERIFY(SelectId(list->GetListView(), 20));
    QVERIFY(list->GetButton(QStringLiteral("replace"))->isEnabled());
    list->SlotReplaceServ();
    auto *picker = TopLevel<ReplaceServWin>();
    QVERIFY(picker);
    // A rebuild of the list now would not change the server the picker was opened for.
    SelectId(list->GetListView(), 22);
    picker->GetAnotherChoice()->click();
    const int at = picker->GetServerCombo()->findData(12);
    QVERIFY(at >= 0);
    QCOMPARE(picker->GetServerCombo()->findData(8), -1);  // failed over itself
    picker->GetServerCombo()->setCurrentIndex(at);
    picker->GetAckBox()->click();
    picker->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<ReplaceServWin>(), kWaitMs);
    calls = m_sim.Control("GET", QStringLiteral("/__sim/cms_failover"), Json::Value())["data"]["calls"];
    QCOMPARE(calls[calls.size() - 1]["method"].asString(), std::string("ReplaceServer"));
    QCOMPARE(calls[calls.size() - 1]["params"]["failoverCrvId"].asInt(), 20);
    QCOMPARE(calls[calls.size() - 1]["params"]["targetCrvId"].asInt(), 12);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(20) && list->GetItem(20)->data(CMS_ROLE_FAILOVER_STATUS).toInt() == 0,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);

    // Stop the manual failover of 11 from the link of 22's row.
    list->SlotStopFailoverByLink(11);
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(22) && list->GetItem(22)->data(CMS_ROLE_FAILOVER_STATUS).toInt() == 2,
                             kWaitMs);
    emit list->SigJumpToRec(9);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("recServer"));
    QCOMPARE(jumps.count(), 1);
}

void tst_CMSAppSim::roleChangeReSignsIn()
{
    QVERIFY(SignInAndOpen(true, false));
    CMSAdvancedWidget *page = m_window->GetAdvancedWidget();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsInfoRead(), kWaitMs);
    QCOMPARE(page->GetCommittedMode(), 1);
    // To a recording server: the leave question, the file-service question, then applied.
    page->GetModeButton(2)->setChecked(true);
    QVERIFY(page->GetLockBox()->isChecked());
    // Declined at the file-service question: nothing applied.
    page->SlotSave();
    QVERIFY(ClickYes());
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>() && !m_window->IsMasking(), kWaitMs);
    TopLevel<BorvMsgWidget>()->GetButton(MSG_BTN_NO)->click();
    auto applied = [this] {
        int count = 0;
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cms_options"), Json::Value());
        for (const Json::Value &call : state["data"]["calls"])
            count += call["method"].asString() == "ApplyOption";
        return count;
    };
    QCOMPARE(applied(), 0);
    QCOMPARE(m_dialog->ReSignInCount(), 0);
    page->SlotSave();
    QVERIFY(ClickYes());
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>() && !m_window->IsMasking(), kWaitMs);
    QVERIFY(ClickYes());
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->ReSignInCount(), 1, kWaitMs);
    QCOMPARE(applied(), 1);
    // The silent re-sign-in lands in the new role.
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    QVERIFY(CMSInfo::GetInstance()->IsCmsRecServer());
    QVERIFY(CMSInfo::GetInstance()->IsRecMaskMode());
}

void tst_CMSAppSim::pairedServerSettings()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", false);
    QVERIFY(Control(QStringLiteral("/__sim/taskbar/cms"), R"({"paired": true, "locked": true})")["success"].asBool());
    QVERIFY(Control(QStringLiteral("/__sim/desktop/cms"), R"({"central_rec_status": 17})")["success"].asBool());
    CMSInfo *cms = CMSInfo::GetInstance();
    {
        QSignalSpy changed(cms, &CMSInfo::SigCmsStatusChanged);
        cms->Refresh();
        QVERIFY(changed.wait(kWaitMs));
    }
    QVERIFY(cms->IsCmsPaired());
    QVERIFY(OpenWindow());
    CMSRecServerWidget *tab = m_window->GetRecServerSideWidget();
    QVERIFY(tab);
    QVERIFY(tab->GetLockButton()->isChecked());
    QVERIFY(tab->GetInfoIcon()->isVisible());
    // Unlock: "LockSelf" false; once redrawn from the refreshed state, nothing is left to save.
    tab->GetUnlockButton()->click();
    tab->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!cms->IsLocked(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsDirty() && tab->GetUnlockButton()->isChecked(), kWaitMs);
    // The host's address: a refused test shows its error, a save with the reachable address closes.
    Control(QStringLiteral("/__sim/cms_options"), R"({"reachable": "10.0.9.9", "fail": {"TestHostCrv": 1}, "code": {"TestHostCrv": 105}})");
    tab->SlotShowConfigHostWin();
    auto *win = TopLevel<CMSConfigHostWin>();
    QVERIFY(win);
    win->GetIpField()->setText(QStringLiteral("10.0.9.9"));
    win->GetPortField()->setText(QStringLiteral("5001"));
    win->SlotTestConn();
    QTRY_VERIFY_WITH_TIMEOUT(win->GetTestButton()->isEnabled(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_conn_failed_orig_host)), kWaitMs);
    CloseMessageBoxes();
    win->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<CMSConfigHostWin>(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(cms->GetHostIp(), QStringLiteral("10.0.9.9"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->GetInfoIcon()->isVisible(), kWaitMs);
    // Not under failover: cleared at once.
    tab->SlotClearPair();
    QTRY_VERIFY_WITH_TIMEOUT(!cms->IsCmsPaired(), kWaitMs);
    QCOMPARE(tab->GetStatusValue()->GetCompleteText(), StrTable::LoadStr(StrTable::cms_status_unpaired));
    QVERIFY(!tab->GetClearButton()->isVisible());
}

void tst_CMSAppSim::shortcutsMadeAndOpened()
{
    QVERIFY(SignInAndOpen(true, true));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSFailoverServerWidget *list = m_window->GetFailoverServerWidget();
    list->SendLoadWebapi();
    QTRY_VERIFY_WITH_TIMEOUT(list->IsCategDataReady() && list->GetItem(22), kWaitMs);
    // A category shortcut of the failover list's model entries, and one to server 22.
    list->SetCurrentCateg(QStringLiteral("model"));
    const Json::Value categ = list->GetShortcutCreator()->MakeCategItemShortcut();
    QCOMPARE(categ["param"]["categInfo"]["type"].asString(), std::string("crv_model"));
    QCOMPARE(categ["param"]["tabInfo"].asInt(), 1);
    QVERIFY(SelectId(list->GetListView(), 22));
    const QList<Json::Value> items = list->GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0)["title"].asString(), std::string("Standby C"));
    QCOMPARE(items.at(0)["param"]["itemId"].asInt(), 22);
    // The category shortcut, opened from the recording-server tab: the failover tab on its models.
    list->SetCurrentCateg(QStringLiteral("failover"));
    m_window->GetTabWidget()->setCurrentIndex(0);
    m_window->LaunchCustom(categ);
    QCOMPARE(m_window->GetCurrentPageName(), QStringLiteral("failoverServer"));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetCategory()->GetCurrentCateg(), QStringLiteral("model"), kWaitMs);
    // The server's shortcut selects it (22 stands in for 11, so the window counts it as that
    // recording server: the list takes the launch itself here).
    list->GetListView()->clearSelection();
    list->LaunchCustom(items.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(list->SelectedIds(), QList<int>{22}, kWaitMs);
    // The recording-server list makes its own, on tab 0, once its first load is shown: an entry
    // picked before that is only noted, and the first load shows the "Failed Over" entry that
    // the failover service asks for in its place (on a loaded machine the load came late).
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(SelectId(List()->GetListView(), 12), kWaitMs);
    const QList<Json::Value> rec = m_window->GetRecServShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(rec.size(), 1);
    QCOMPARE(rec.at(0)["param"]["itemId"].asInt(), 12);
    QCOMPARE(m_window->GetRecServShortcutCreator()->MakeCategItemShortcut()["param"]["tabInfo"].asInt(), 0);
}

namespace {

// The calls of one method the host has seen so far.
QList<Json::Value> Calls(SimServer &sim, const char *method)
{
    QList<Json::Value> out;
    const Json::Value calls = sim.Control("GET", QStringLiteral("/__sim/cms_wizard"), Json::Value())["data"]["calls"];
    for (const Json::Value &call : calls) {
        if (JsonIn(call, "method", "") == method)
            out.append(call);
    }
    return out;
}

QString Param(const Json::Value &call, const char *key)
{
    return QString::fromStdString(JsonIn(call["params"], key, ""));
}

// The texts of every message box, shown or not (a box over a window on no screen is not shown).
QString AnyMessageText()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            texts.append(box->GetMsgLabel() ? box->GetMsgLabel()->text() : QString());
    }
    return texts.join(QLatin1Char('\n'));
}

BorvMsgWidget *AnyMessageBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            return box;
    }
    return nullptr;
}

int SourceRowOf(CMSSearchTable *table, const QString &ip)
{
    const QModelIndex index = ProxyIndexOf(table, ip);
    return index.isValid() ? table->GetProxyModel()->mapToSource(index).row() : -1;
}

}  // namespace

void tst_CMSAppSim::batchAddThroughHost()
{
    // Four new servers: two of a model with a special character, one found as an existing
    // server's name in another letter case.
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/crv_search"), R"({"steps": [{"servers": [
        {"name": "lobby nvr", "ip": "10.0.7.50", "port": 5000, "mac": "00:11:32:bb:00:50", "crvModel": "X10+",
         "version": "9.0.0-1000", "cmsMode": 1, "camCnt": 3},
        {"name": "Hall", "ip": "10.0.7.51", "port": 5000, "mac": "00:11:32:bb:00:51", "crvModel": "X10+",
         "version": "9.0.0-1000", "cmsMode": 1, "camCnt": 1},
        {"name": "Yard", "ip": "10.0.7.52", "port": 5000, "mac": "00:11:32:bb:00:52", "crvModel": "Q1",
         "version": "9.0.0-1000", "cmsMode": 1},
        {"name": "Far", "ip": "10.0.6.60", "port": 5000, "mac": "00:11:32:bb:00:60", "crvModel": "Q1",
         "version": "9.0.0-1000", "cmsMode": 1}], "done": true}]})")["success"].asBool());
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    const int listed = int(List()->GetKeptReply()["slavecrv"].size());
    QVERIFY(List()->GetActionButton(QStringLiteral("add"))->isVisible() && List()->GetAddBatchButton()->isEnabled());
    QMetaObject::invokeMethod(List()->GetAddBatchButton(), "click");
    QPointer<CMSAddBatchWin> win = m_window->GetAddBatchWin();
    QVERIFY(win);
    QSignalSpy saved(win.data(), &CMSAddBatchWin::SigSaveSuccess);
    CMSSearchTable *table = win->GetTable();
    QVERIFY(!win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    FinishSearch(table->GetSearcher());
    QVERIFY(win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QCOMPARE(table->GetAddableRowCount(), 4);
    QVERIFY(win->GetEditMenu()->isEnabled());
    QVERIFY(!win->GetEditEntry()->isEnabled());
    QVERIFY(win->GetEditBatchEntry()->isEnabled());
    // Nothing ticked: refused in the status line, nothing sent.
    const int savesBefore = Calls(m_sim, "Save").size();
    win->SlotCheckAddBatch();
    QCOMPARE(win->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             StrTable::LoadStr(StrTable::cms_select_one_server));
    QCOMPARE(ShownReasonField(win), static_cast<QWidget *>(table));
    QCOMPARE(ShownReason(win), StrTable::LoadStr(StrTable::cms_select_one_server));
    SaveRefusalShot(win, QStringLiteral("cms-batch-add"));
    QVERIFY(AnyMessageText().isEmpty());

    // One server edited: the rule's proposal is its found name, which an existing server holds in
    // another case, so OK sends nothing; a typed name is verified.
    const int hall = SourceRowOf(table, QStringLiteral("10.0.7.51"));
    const int lobby = SourceRowOf(table, QStringLiteral("10.0.7.50"));
    table->setCurrentIndex(ProxyIndexOf(table, QStringLiteral("10.0.7.50")));
    QCOMPARE(table->GetSelectedCrv().ip, QStringLiteral("10.0.7.50"));
    QCOMPARE(table->GetSelectedCrv().hostName, QStringLiteral("lobby nvr"));
    win->SlotEdit();
    QPointer<AddBatchEditWin> edit = win->GetEditWin();
    QVERIFY(edit);
    AddBatchEditPage *form = edit->GetPage();
    QCOMPARE(form->GetCustomName(), QStringLiteral("lobby nvr"));
    form->GetCustomRadio()->setChecked(true);
    const int testsBefore = Calls(m_sim, "Test").size();
    edit->SlotVerify();
    QCOMPARE(edit->GetReqId(), 0);
    form->GetCustomNameField()->setText(QStringLiteral("Lobby Two"));
    form->GetPasswordField()->setText(QStringLiteral("lobby-pw"));
    edit->SlotVerify();
    QTRY_VERIFY_WITH_TIMEOUT(edit.isNull(), kWaitMs);
    QList<Json::Value> tests = Calls(m_sim, "Test");
    QCOMPARE(tests.size(), testsBefore + 1);
    QCOMPARE(Param(tests.last(), "slavecrvName"), QStringLiteral("Lobby Two"));
    QVERIFY(!VTRYJson::FindMember(tests.last()["params"], "adminPasswd"));
    QCOMPARE(table->GetRowCrvRecord(lobby).authState, 1);
    QCOMPARE(table->GetRowCrvRecord(lobby).password, QStringLiteral("lobby-pw"));
    QCOMPARE(table->GetSourceModel()->item(lobby, CMSSearchTable::COL_NAME)->text(), QStringLiteral("Lobby Two"));

    // A ticked server not verified: the question, and Yes opens the batch wizard.
    table->ToggleCheck(table->model()->index(table->GetProxyModel()->mapFromSource(
                                                 table->GetSourceModel()->index(hall, CMSSearchTable::COL_CHECK)).row(),
                                             CMSSearchTable::COL_CHECK));
    win->SlotCheckAddBatch();
    QTRY_VERIFY_WITH_TIMEOUT(AnyMessageText().contains(StrTable::LoadStr(StrTable::cms_err_unauth_servers)), kWaitMs);
    emit AnyMessageBox()->SigYesClicked();
    CloseMessageBoxes();
    QPointer<AddBatchEditWizard> wizard = win->GetEditWizard();
    QVERIFY(wizard);
    QCOMPARE(Calls(m_sim, "Save").size(), savesBefore);
    AddBatchListTable *list = wizard->GetListPage()->GetListPage()->GetTable();
    QCOMPARE(list->GetSourceModel()->rowCount(), 4);
    // Lobby and Hall come ticked as in the table; Yard is ticked here, Far left out.
    int yardRow = -1;
    for (int row = 0; row < 4; ++row) {
        if (list->GetSourceModel()->index(row, 1).data().toString() == QLatin1String("10.0.7.52"))
            yardRow = row;
    }
    list->ToggleCheck(list->model()->index(list->GetProxyModel()->mapFromSource(list->GetSourceModel()->index(yardRow, 0)).row(), 0));
    QCOMPARE(wizard->GetListPage()->GetCheckedCrv().size(), 3);
    QMetaObject::invokeMethod(wizard, "SlotNext");
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetEditPage()));
    AddBatchEditPage *batchForm = wizard->GetEditPage()->GetEditPage();
    batchForm->GetRuleBox()->setCurrentIndex(1);
    batchForm->GetPasswordField()->setText(QStringLiteral("shared-pw"));
    // Yard's Test fails: one message, the other two rows verified, the wizard stays.
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"test_fail": {"10.0.7.52": 119}})")["success"].asBool());
    QMetaObject::invokeMethod(wizard, "SlotFinish");
    QTRY_VERIFY_WITH_TIMEOUT(wizard && !wizard->IsMasking() && wizard->HasError() &&
                                 Calls(m_sim, "Test").size() == testsBefore + 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(AnyMessageText().contains(StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(119)))),
                             kWaitMs);
    CloseMessageBoxes();
    QVERIFY(wizard);
    QVERIFY(table->GetRowCrvRecord(SourceRowOf(table, QStringLiteral("10.0.7.52"))).authState != 1);
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"test_fail": {}})")["success"].asBool());
    tests = Calls(m_sim, "Test");
    QStringList names;
    for (int i = testsBefore + 1; i < tests.size(); ++i)
        names << Param(tests.at(i), "slavecrvName");
    names.sort();
    QCOMPARE(names, (QStringList{"Q1-001", "X10p-001", "X10p-002"}));
    int verified = 0;
    for (int row = 0; row < table->GetSourceModel()->rowCount(); ++row)
        verified += table->GetRowCrvRecord(row).authState == 1 ? 1 : 0;
    QString states;
    for (int row = 0; row < table->GetSourceModel()->rowCount(); ++row)
        states += table->GetRowCrvRecord(row).ip + QLatin1Char('=') + QString::number(table->GetRowCrvRecord(row).authState) + QLatin1Char(' ');
    QVERIFY2(verified == 2, qPrintable(states));
    // Finish again: the numbering goes on from the first run, and every Test passes.
    const int testsFirstRun = Calls(m_sim, "Test").size();
    QCOMPARE(wizard->GetEditPage()->ValidatePage(), VALIDATE_PASS);
    QMetaObject::invokeMethod(wizard, "SlotFinish");
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull() || Calls(m_sim, "Test").size() == testsFirstRun + 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull() || wizard->HasError(), 3000);
    QVERIFY2(wizard.isNull(), qPrintable(AnyMessageText()));
    tests = Calls(m_sim, "Test");
    names.clear();
    for (int i = testsBefore + 4; i < tests.size(); ++i)
        names << Param(tests.at(i), "slavecrvName");
    names.sort();
    QCOMPARE(names, (QStringList{"Q1-002", "X10p-003", "X10p-004"}));
    QCOMPARE(QString::fromStdString(JsonIn(tests.last()["params"], "mac", "")).isEmpty(), false);
    QCOMPARE(table->GetRowCrvRecord(hall).password, QStringLiteral("shared-pw"));

    // Far ticked but hidden by the filter: neither checked nor added.
    const int far = SourceRowOf(table, QStringLiteral("10.0.6.60"));
    table->GetSourceModel()->item(far, CMSSearchTable::COL_CHECK)->setData(int(Qt::Checked), Qt::CheckStateRole);
    win->GetFilterBar()->setText(QStringLiteral("10.0.7."));
    QCOMPARE(table->model()->rowCount(), 3);
    // Hall's Save fails: one message, the window stays, the other two become added rows.
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"save_fail": {"10.0.7.51": 119}})")["success"].asBool());
    win->SlotCheckAddBatch();
    QTRY_VERIFY_WITH_TIMEOUT(Calls(m_sim, "Save").size() == savesBefore + 3 && !win->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!AnyMessageText().isEmpty(), kWaitMs);
    CloseMessageBoxes();
    QVERIFY(win);
    QCOMPARE(saved.count(), 0);
    QVERIFY(!table->GetSourceModel()->item(lobby, CMSSearchTable::COL_CHECK)->isEditable());
    QVERIFY(table->GetSourceModel()->item(hall, CMSSearchTable::COL_CHECK)->isEditable());
    const QList<Json::Value> saves = Calls(m_sim, "Save");
    QStringList ips;
    for (int i = savesBefore; i < saves.size(); ++i) {
        ips << Param(saves.at(i), "slavecrvIP");
        QVERIFY(!VTRYJson::FindMember(saves.at(i)["params"], "adminPasswd"));
        QCOMPARE(JsonIn(saves.at(i)["params"], "slaveMode", -1), 0);
    }
    ips.sort();
    QCOMPARE(ips, (QStringList{"10.0.7.50", "10.0.7.51", "10.0.7.52"}));
    for (int i = savesBefore; i < saves.size(); ++i) {
        // The names the last verification gave, in the order of the rows.
        if (Param(saves.at(i), "slavecrvIP") == QLatin1String("10.0.7.50"))
            QCOMPARE(Param(saves.at(i), "slavecrvName"), QStringLiteral("X10p-003"));
        if (Param(saves.at(i), "slavecrvIP") == QLatin1String("10.0.7.52"))
            QCOMPARE(Param(saves.at(i), "slavecrvName"), QStringLiteral("Q1-002"));
    }
    // The next OK sends only the server that failed; all added, the list reloads.
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"save_fail": {}})")["success"].asBool());
    const int loads = Loads();
    win->SlotCheckAddBatch();
    QTRY_VERIFY_WITH_TIMEOUT(win.isNull(), kWaitMs);
    QCOMPARE(saved.count(), 1);
    const QList<Json::Value> last = Calls(m_sim, "Save");
    QCOMPARE(last.size(), savesBefore + 4);
    QCOMPARE(Param(last.last(), "slavecrvIP"), QStringLiteral("10.0.7.51"));
    QTRY_VERIFY_WITH_TIMEOUT(Loads() > loads && int(List()->GetKeptReply()["slavecrv"].size()) == listed + 3, kWaitMs);
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}

void tst_CMSAppSim::batchAddFailuresSaidOnce_data()
{
    // The host's Save refusals by the server's address; the lines the one message shows ("" for
    // the lone failure's text alone).
    QTest::addColumn<QString>("saveFail");
    QTest::addColumn<QStringList>("lines");
    const QString unauth = StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(119)));
    const QString denied = StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(105)));
    QTest::newRow("one of three") << R"({"10.0.7.51": 119})" << QStringList{unauth};
    QTest::newRow("two of three, each its reason")
        << R"({"10.0.7.51": 119, "10.0.7.52": 105})"
        << QStringList{QStringLiteral("Hall <2>: ") + unauth, QStringLiteral("Yard: ") + denied};
    QTest::newRow("all three") << R"({"10.0.7.50": 105, "10.0.7.51": 105, "10.0.7.52": 105})"
                               << QStringList{QStringLiteral("Lobby: ") + denied,
                                              QStringLiteral("Hall <2>: ") + denied,
                                              QStringLiteral("Yard: ") + denied};
}

void tst_CMSAppSim::batchAddFailuresSaidOnce()
{
    // However many Saves of a batch the host refuses, the operator gets one message once the
    // last reply is in, naming each refused server with the host's reason.
    QFETCH(QString, saveFail);
    QFETCH(QStringList, lines);
    QVERIFY(SignInAndOpen(true, false));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !m_window->IsMasking(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/crv_search"), R"({"steps": [{"servers": [
        {"name": "Lobby", "ip": "10.0.7.50", "port": 5000, "mac": "00:11:32:bb:00:50", "crvModel": "Q1",
         "version": "9.0.0-1000", "cmsMode": 1},
        {"name": "Hall <2>", "ip": "10.0.7.51", "port": 5000, "mac": "00:11:32:bb:00:51", "crvModel": "Q1",
         "version": "9.0.0-1000", "cmsMode": 1},
        {"name": "Yard", "ip": "10.0.7.52", "port": 5000, "mac": "00:11:32:bb:00:52", "crvModel": "Q1",
         "version": "9.0.0-1000", "cmsMode": 1}], "done": true}]})")["success"].asBool());
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    QMetaObject::invokeMethod(List()->GetAddBatchButton(), "click");
    QPointer<CMSAddBatchWin> win = m_window->GetAddBatchWin();
    QVERIFY(win);
    QSignalSpy saved(win.data(), &CMSAddBatchWin::SigSaveSuccess);
    CMSSearchTable *table = win->GetTable();
    FinishSearch(table->GetSearcher());
    QCOMPARE(table->GetAddableRowCount(), 3);
    // Each server verified (as an Edit would leave it), under its found name: all three ticked.
    for (int row = 0; row < 3; ++row) {
        CrvRecord record = table->GetRowCrvRecord(row);
        record.row = row;
        record.authState = 1;
        record.account = QStringLiteral("admin");
        record.password = QStringLiteral("pw");
        record.name = record.hostName;
        table->SlotApplyVerifyData(record);
    }
    QCOMPARE(table->GetShownCheckedCrv().size(), 3);
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), qPrintable(QStringLiteral(R"({"save_fail": %1})").arg(saveFail)))
                ["success"].asBool());
    const int savesBefore = Calls(m_sim, "Save").size();
    win->SlotCheckAddBatch();
    QTRY_VERIFY_WITH_TIMEOUT(Calls(m_sim, "Save").size() == savesBefore + 3 && !win->IsMasking(), kWaitMs);
    QCoreApplication::processEvents();
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            boxes << box;
    }
    QCOMPARE(boxes.size(), 1);
    const QString shown = QTextDocumentFragment::fromHtml(boxes.first()->GetMsgLabel()->text()).toPlainText();
    QCOMPARE(shown, lines.join(QLatin1Char('\n')));
    CloseMessageBoxes();
    QVERIFY(win);
    QVERIFY(win->HasError());
    QCOMPARE(saved.count(), 0);
    QVERIFY(Control(QStringLiteral("/__sim/cms_wizard"), R"({"save_fail": {}})")["success"].asBool());
    win->close();
    QTRY_VERIFY_WITH_TIMEOUT(win.isNull(), kWaitMs);
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}

void tst_CMSAppSim::batchVerifyPerAccount_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("authState");
    QTest::newRow("administrator") << "admin" << 1;
    QTest::newRow("not an administrator") << "viewer" << -4;
    QTest::newRow("no access") << "guest" << -5;
    QTest::newRow("already present") << "twin" << -7;
}

void tst_CMSAppSim::batchVerifyPerAccount()
{
    QFETCH(QString, account);
    QFETCH(int, authState);
    if (!m_window)
        QVERIFY(SignInAndOpen(true, false));
    CrvRecord record;
    record.ip = QStringLiteral("10.0.7.10");
    record.port = 5000;
    record.name = record.hostName = QStringLiteral("Hall");
    record.mac = QStringLiteral("00:11:32:cc:00:10");
    QPointer<AddBatchEditWin> edit = new AddBatchEditWin(0, record, List()->GetKeptReply());
    OpenModalWin(m_window, edit);
    QSignalSpy done(edit.data(), &AddBatchEditWin::SigVerifyDone);
    edit->GetPage()->GetUserField()->setText(account);
    edit->SlotVerify();
    QTRY_VERIFY_WITH_TIMEOUT(edit.isNull(), kWaitMs);
    QCOMPARE(done.count(), 1);
    const CrvRecord verified = done.at(0).at(0).value<CrvRecord>();
    QCOMPARE(verified.authState, authState);
    QCOMPARE(verified.account, account);
    // The host answers the name sent, here the found one under the default rule.
    QCOMPARE(verified.name, QStringLiteral("Hall"));
}

QTEST_MAIN(tst_CMSAppSim)
#include "tst_CMSAppSim.moc"

// ---- Camera migration, list actions, app panel ---------------------------------------------------

namespace {

// The sim's calls of a control path, in order.
Json::Value SimCalls(SimServer &sim, const char *path, const char *member = "calls")
{
    return sim.Control("GET", QString::fromLatin1(path), Json::Value())["data"][member];
}

QStringList MigrationRow(QStandardItemModel *model, int row)
{
    QStringList cells;
    for (int col = 0; col < CMSMigrationWidget::COL_COUNT; ++col)
        cells.append(model->index(row, col).data().toString());
    return cells;
}

void SelectRows(QAbstractItemView *view, const QList<int> &rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

CMSMigrationWidget *tst_CMSAppSim::OpenMigrationTab()
{
    if (!SignInAndOpen(true, true))
        return nullptr;
    CMSMigrationWidget *tab = m_window->GetMigrationWidget();
    if (tab)
        m_window->GetTabWidget()->SetCurrentWidget(tab);
    return tab;
}

void tst_CMSAppSim::migrationListFollowsRunningTasks()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 5, kWaitMs);
    QVERIFY(tab->IsTablePageShown());
    const QString gb = QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_size_gb) + QStringLiteral(")");
    const QString migrating = StrTable::LoadStr(StrTable::camera_migrating);
    // Servers by name, the host by its own; two addresses show as "--"; space rounded up, down
    // only when rotating by space beyond the limit.
    const BorvServerList *servers = GlobalStore::GetServerList();
    QCOMPARE(MigrationRow(tab->GetModel(), 0),
             (QStringList{"Lobby Door", "192.168.10.21", servers->GetServName(3, false, false),
                          servers->GetServName(6, false, false), "13" + gb, migrating + " (42%)"}));
    QCOMPARE(MigrationRow(tab->GetModel(), 1).mid(2),
             (QStringList{servers->GetServName(0, false, false), servers->GetServName(13, false, false), "10" + gb,
                          migrating + " (0%)"}));
    QCOMPARE(MigrationRow(tab->GetModel(), 2).mid(1, 1), QStringList{"--"});
    QCOMPARE(MigrationRow(tab->GetModel(), 2).mid(4), (QStringList{"12" + gb, StrTable::LoadStr(StrTable::vtry_common_common_finish)}));
    const QModelIndex mismatch = tab->GetModel()->index(4, CMSMigrationWidget::COL_STATUS);
    QCOMPARE(mismatch.data(Qt::ToolTipRole).toString(), StrTable::LoadStr(StrTable::cms_lensmod_diff));
    QCOMPARE(mismatch.data(Qt::ForegroundRole).value<QColor>(), QColor(QStringLiteral("#FA4B4B")));
    // A running task's state: plain, without a tooltip.
    const QModelIndex running = tab->GetModel()->index(0, CMSMigrationWidget::COL_STATUS);
    QVERIFY(running.data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(running.data(Qt::ForegroundRole).value<QColor>(), QColor(QStringLiteral("#36434D")));
    // Each cell sorts by its text, the occupied space by its whole number.
    const QModelIndex from = tab->GetModel()->index(1, CMSMigrationWidget::COL_FROM);
    QCOMPARE(from.data(CMSMigrationWidget::MIGRATE_ROLE_SORT_TEXT), from.data());
    const QVariant occupied =
        tab->GetModel()->index(0, CMSMigrationWidget::COL_OCCUPIED).data(CMSMigrationWidget::MIGRATE_ROLE_SORT_TEXT);
    QCOMPARE(occupied.userType(), int(QMetaType::LongLong));
    QCOMPARE(occupied.toLongLong(), 13LL);
    // Running tasks: the page is asked for again 5 s after the reply.
    QVERIFY(tab->GetReloadTimer()->isActive());
    QCOMPARE(tab->GetReloadTimer()->interval(), 5000);
    QVERIFY(tab->IsMigrating({3}));
    QVERIFY(tab->IsMigrating({9, 13}));
    QVERIFY(!tab->IsMigrating({12}));  // its task failed
    // Once every task has ended, nothing more is asked.
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"tasks": [
        {"id": 7, "name": "Done", "ip": "10.0.0.7", "from": 3, "to": 6, "status": 2, "progress": 100}]})")["success"].asBool());
    tab->GetReloadTimer()->stop();
    QMetaObject::invokeMethod(tab->GetReloadTimer(), "timeout");
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 1, kWaitMs);
    QVERIFY(!tab->GetReloadTimer()->isActive());
    QVERIFY(!tab->IsMigrating({3, 6}));
    // A failed listing keeps the rows and says why.
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"fail": {"MigrationEnum": 1}})")["success"].asBool());
    tab->SlotReloadData();
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsRequestPending(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!AnyMessageText().isEmpty(), kWaitMs);
    QCOMPARE(tab->GetModel()->rowCount(), 1);
    CloseMessageBoxes();
    // No task at all: the hint with its link, which opens the wizard.
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"tasks": []})")["success"].asBool());
    tab->SlotReloadData();
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsTablePageShown() && !tab->IsRequestPending(), kWaitMs);
    QSignalSpy opened(tab, &CMSMigrationWidget::SigWizardOpened);
    emit tab->GetEmptyHint()->SigLinkActivated(QStringLiteral("#AddMigration"));
    QCOMPARE(opened.count(), 1);
    QVERIFY(TopLevel<MigrateWizard>());
    TopLevel<MigrateWizard>()->close();
}

void tst_CMSAppSim::migrationCancelTakesIdsAtOpening()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 5, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsRequestPending(), kWaitMs);
    QVERIFY(!tab->GetDeleteButton()->isEnabled());
    SelectRows(tab->GetTable(), {0, 2, 3});
    QVERIFY(tab->GetDeleteButton()->isEnabled());
    const QList<int> ids = tab->SelectedTaskIds();
    QCOMPARE(ids.size(), 3);
    tab->SlotConfirmDelete();
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvMsgWidget>(), kWaitMs);
    QVERIFY(MessageText().contains(StrTable::LoadStr(StrTable::cms_mig_delete_confirm)));
    // The selection moves while the question is open (a reload rebuilt the rows): the tasks
    // asked about go.
    SelectRows(tab->GetTable(), {1});
    QVERIFY(ClickYes());
    QTRY_VERIFY_WITH_TIMEOUT(SimCalls(m_sim, "/__sim/migration").size() >= 2, kWaitMs);
    Json::Value cancel;
    for (const Json::Value &call : SimCalls(m_sim, "/__sim/migration"))
        if (call["method"].asString() == "MigrationCancel")
            cancel = call;
    QStringList expected;
    for (int id : ids)
        expected.append(QString::number(id));
    QCOMPARE(QString::fromStdString(cancel["params"]["taskIds"].asString()), expected.join(QLatin1Char(',')));
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 2, kWaitMs);
}

void tst_CMSAppSim::migratingAcrossPages()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    // Fifty finished tasks on the first page; server 5 migrates on the second.
    Json::Value tasks(Json::arrayValue);
    for (int i = 0; i < 50; ++i)
        tasks.append(ParseJsonOk(QStringLiteral(R"({"id": %1, "name": "Cam %1", "ip": "10.0.1.%1", "from": 3,
            "to": 6, "status": 2, "progress": 100})").arg(i + 1).toUtf8().constData()));
    tasks.append(ParseJsonOk(R"({"id": 99, "name": "Moving", "ip": "10.0.2.1", "from": 5, "to": 13, "status": 1,
        "progress": 3.5})"));
    Json::Value body(Json::objectValue);
    body["tasks"] = tasks;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/migration"), body)["success"].asBool());
    tab->SlotReloadData();
    QTRY_VERIFY_WITH_TIMEOUT(tab->GetModel()->rowCount() == 50 && !tab->IsRequestPending(), kWaitMs);
    QCOMPARE(tab->GetPageBar()->GetPageCount(), 2);
    QVERIFY(!tab->IsMigrating({5}));
    QVERIFY(!CMSAppUtil::IsSelectedServMigrating(List(), {5}));
    // Asked about every task, the answer comes from the second page.
    int answers = 0;
    bool migrating = false;
    CMSAppUtil::QuerySelectedServMigrating(List(), {5, 9}, [&](bool yes) {
        ++answers;
        migrating = yes;
    });
    QTRY_COMPARE_WITH_TIMEOUT(answers, 1, kWaitMs);
    QVERIFY(migrating);
    CMSAppUtil::QuerySelectedServMigrating(List(), {7}, [&](bool yes) {
        ++answers;
        migrating = yes;
    });
    QTRY_COMPARE_WITH_TIMEOUT(answers, 2, kWaitMs);
    QVERIFY(!migrating);
    // A listing that fails cannot tell: it answers yes.
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"fail": {"MigrationEnum": 1}})")["success"].asBool());
    CMSAppUtil::QuerySelectedServMigrating(List(), {7}, [&](bool yes) {
        ++answers;
        migrating = yes;
    });
    QTRY_COMPARE_WITH_TIMEOUT(answers, 3, kWaitMs);
    QVERIFY(migrating);
    // Deleting server 5 from the list asks about the migration, which only the second page shows.
    m_window->GetTabWidget()->SetCurrentWidget(List());
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    List()->SelectServ(5);
    QTRY_COMPARE_WITH_TIMEOUT(List()->SelectedIds(), QList<int>{5}, kWaitMs);
    List()->SlotDelete();
    QString middle = StrTable::LoadStr(StrTable::cms_in_middle_of);
    middle.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::cms_migration));
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(middle), kWaitMs);
    QVERIFY(List()->IsReloadHeld());
    CloseMessageBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsReloadHeld(), kWaitMs);
}

void tst_CMSAppSim::migrationWizardCreatesTasks()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    QTRY_VERIFY_WITH_TIMEOUT(tab->GetModel()->rowCount() == 5 && !tab->IsRequestPending(), kWaitMs);
    tab->SlotAdd();
    QPointer<MigrateWizard> wizard = TopLevel<MigrateWizard>();
    QVERIFY(wizard);
    QSignalSpy done(wizard.data(), &MigrateWizard::SigMigrateDone);
    // No camera: Next stays.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_mig_no_camera)), kWaitMs);
    CloseMessageBoxes();
    QCOMPARE(wizard->CurrentPage(), wizard->GetCamPage());
    // Two cameras of the host.
    for (int id : {1, 2}) {
        BorvDevInfo camera;
        camera.id = id;
        camera.crvId = 0;
        camera.name = QStringLiteral("Cam %1").arg(id);
        wizard->GetCamPage()->GetPicker()->InsertToSelectedCamList(camera, camera.name);
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
    MigrateServerTable *table = wizard->GetServerPage()->GetServerTable();
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 2 && !wizard->IsMasking(), kWaitMs);
    // The host owns the cameras: its row cannot be chosen; a server with room can.
    auto rowOf = [table](int id) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->data(ServerTable::ROLE_CRV_ID).toInt() == id)
                return row;
        return -1;
    };
    QCOMPARE(rowOf(0), 0);
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEnabled));
    QVERIFY(rowOf(3) > 0);
    QVERIFY(table->item(rowOf(3), 0)->flags() & Qt::ItemIsEnabled);
    QCOMPARE(table->item(rowOf(3), 0)->data(ServerTable::ROLE_AVAIL_DEV_COUNT).toInt(), 40 - 12);
    // No server: Next stays, said in the status line and beside the table, no box over it.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(table));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QVERIFY(AnyMessageText().isEmpty());
    SaveRefusalShot(wizard, QStringLiteral("cms-migrate-server"));
    // The radio mark tells the chosen row from the others.
    const auto markOf = [table](int row) {
        return table->item(row, 0)->icon().pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage unchosen = markOf(rowOf(3));
    QVERIFY(!unchosen.isNull());
    table->selectRow(rowOf(3));
    QCOMPARE(wizard->GetSelectedCrvId(), 3);
    QVERIFY(!markOf(rowOf(3)).isNull());
    QVERIFY2(markOf(rowOf(3)) != unchosen, "the chosen row's mark is an unchosen row's");
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    MigrateRecordPage *record = wizard->GetRecordPage();
    QCOMPARE(wizard->CurrentPage(), record);
    // Server 3's storages, the first chosen.
    QTRY_VERIFY_WITH_TIMEOUT(record->GetStorageChoice()->count() > 0 && !wizard->IsMasking(), kWaitMs);
    const QString path = record->GetSharedPath();
    QVERIFY(!path.isEmpty());
    // Delete the old recordings: asked first (it cannot be undone); no file-service check.
    record->GetButtonGroup()->button(MigrateRecordPage::BTN_DELETE)->click();
    QCOMPARE(record->GetTipLabel()->text(), StrTable::LoadStr(StrTable::cms_mig_delete_tip));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_mig_delete_rec_confirm)), kWaitMs);
    QVERIFY(ClickYes());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    Json::Value migrate;
    for (const Json::Value &call : SimCalls(m_sim, "/__sim/migration"))
        if (call["method"].asString() == "Migrate")
            migrate = call["params"];
    QCOMPARE(migrate["serverId"].asInt(), 3);
    QCOMPARE(migrate["camIdList"].asString(), std::string("1,2"));
    QCOMPARE(migrate["delMode"].asInt(), 1);
    QCOMPARE(QString::fromStdString(migrate["recSharePath"].asString()), path);
    // Marked migrating at once; the tab lists the new tasks.
    QList<int> statuses;
    for (const BorvDevInfo &cam : GlobalStore::GetSrcList()->GetAllServerSrc().cameras)
        if (cam.crvId == 0 && (cam.id == 1 || cam.id == 2))
            statuses.append(cam.camStatus);
    QCOMPARE(statuses, (QList<int>{11, 11}));
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 7, kWaitMs);
}

void tst_CMSAppSim::migrationWizardStorageFailure()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsRequestPending(), kWaitMs);
    tab->SlotAdd();
    QPointer<MigrateWizard> wizard = TopLevel<MigrateWizard>();
    QVERIFY(wizard);
    BorvDevInfo camera;
    camera.id = 3;
    camera.crvId = 0;
    wizard->GetCamPage()->GetPicker()->InsertToSelectedCamList(camera, QStringLiteral("c"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    MigrateServerTable *table = wizard->GetServerPage()->GetServerTable();
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 2 && !wizard->IsMasking(), kWaitMs);
    // Server 6's storage list fails.
    QVERIFY(Control(QStringLiteral("/__sim/share"), R"({"fail": 6, "code": 117})")["success"].asBool());
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->data(ServerTable::ROLE_CRV_ID).toInt() == 6)
            table->selectRow(row);
    QCOMPARE(wizard->GetSelectedCrvId(), 6);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    MigrateRecordPage *record = wizard->GetRecordPage();
    // The mask comes off and the page says why there is no storage.
    QTRY_VERIFY_WITH_TIMEOUT(record->IsStorageFailed(), kWaitMs);
    QVERIFY(!wizard->IsMasking());
    QCOMPARE(record->GetTipLabel()->text(), StrTable::LoadStr(StrTable::cms_mig_storage_failed));
    QCOMPARE(record->GetStorageChoice()->count(), 0);
    QCOMPARE(record->GetSharedPath(), QString());
    wizard->close();
}

namespace {

const char *const kStateNames[] = {"delete", "edit",         "enableBtn",     "enable",   "disable",
                                   "lock",   "unlock",       "lockSelected",  "unlockSelected",
                                   "advanced", "startFailover", "stopFailover"};

// Rows in the states the buttons tell apart.
const char *kButtonRecords = R"({"total": 8, "slavecrv": [
  {"id": 1, "name": "A online", "status": 0, "enable": true},
  {"id": 2, "name": "B disabled", "status": 1, "enable": false},
  {"id": 3, "name": "C locked", "status": 0, "enable": true, "cms_locked": true},
  {"id": 4, "name": "D deleting", "status": 0, "enable": true, "status_flags": 4},
  {"id": 5, "name": "E incompatible", "status": 15, "enable": true},
  {"id": 6, "name": "F manual failover", "status": 3, "enable": true, "failoverStatus": 4, "failoverReason": 4},
  {"id": 7, "name": "G restoring a manual one", "status": 0, "enable": true, "failoverStatus": 2,
   "failoverReason": 4},
  {"id": 8, "name": "H failover failed", "status": 14, "enable": true, "failoverStatus": 3}]})";

}  // namespace

QStringList tst_CMSAppSim::EnabledActions() const
{
    QStringList on;
    for (const char *name : kStateNames) {
        QWidget *button = List()->GetActionButton(QString::fromLatin1(name));
        if (button && button->isEnabled())
            on.append(QString::fromLatin1(name));
    }
    return on;
}

void tst_CMSAppSim::SelectIds(const QList<int> &ids)
{
    QAbstractItemView *view = List()->GetListView();
    view->clearSelection();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (ids.contains(index.data(CMS_ROLE_ID).toInt()))
            view->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    List()->SlotUpdateBtnStatus();
}

void tst_CMSAppSim::listButtonStates_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("failover");
    QTest::addColumn<QStringList>("enabled");
    const QStringList sub{"lock", "unlock"};
    QTest::newRow("none") << QList<int>{} << true << sub;
    QTest::newRow("online") << QList<int>{1} << true
                            << QStringList{"delete", "edit", "enableBtn", "disable", "lock", "unlock", "lockSelected",
                                           "advanced", "startFailover"};
    QTest::newRow("disabled") << QList<int>{2} << true
                              << QStringList{"delete", "edit", "enableBtn", "enable", "lock", "unlock", "advanced",
                                             "startFailover"};
    QTest::newRow("enabled and disabled") << QList<int>{1, 2} << true
                                          << QStringList{"delete", "enableBtn", "enable", "disable", "lock", "unlock",
                                                         "lockSelected"};
    QTest::newRow("locked") << QList<int>{3} << true
                            << QStringList{"delete", "edit", "enableBtn", "disable", "lock", "unlock",
                                           "unlockSelected", "advanced", "startFailover"};
    QTest::newRow("busy") << QList<int>{4} << true << QStringList{"delete", "lock", "unlock"};
    QTest::newRow("incompatible") << QList<int>{5} << true
                                  << QStringList{"delete", "edit", "enableBtn", "disable", "lock", "unlock",
                                                 "advanced", "startFailover"};
    QTest::newRow("manual failover") << QList<int>{6} << true
                                     << QStringList{"delete", "edit", "enableBtn", "disable", "lock", "unlock",
                                                    "advanced", "stopFailover"};
    QTest::newRow("manual reason, restoring") << QList<int>{7} << true
                                              << QStringList{"delete", "edit", "enableBtn", "disable", "lock",
                                                             "unlock", "lockSelected", "advanced", "stopFailover"};
    QTest::newRow("manual reason, add-on off") << QList<int>{7} << false
                                               << QStringList{"delete", "edit", "enableBtn", "disable", "lock",
                                                              "unlock", "lockSelected"};
    QTest::newRow("failover failed, storage removed") << QList<int>{8} << true
                                                      << QStringList{"delete", "edit", "enableBtn", "disable", "lock",
                                                                     "unlock", "lockSelected", "advanced",
                                                                     "startFailover"};
}

// The eight servers of the button-state table shown under "All Status", in a window signed in
// and opened again when asked, its reload timer disconnected.
bool tst_CMSAppSim::ShowButtonRecords(bool signInAgain)
{
    if (signInAgain) {
        if (!SignInAndOpen(true, false))
            return false;
        if (!QTest::qWaitFor([this] { return List()->IsCategDataReady() && !List()->IsLoading(); }, kWaitMs))
            return false;
        QObject::disconnect(List()->GetReloadTimer(), nullptr, List(), nullptr);
    }
    List()->ApplyLoadReply(true, ParseJsonOk(kButtonRecords));
    // All servers (the window may still move to "Failed Over" once it sees the reply).
    return QTest::qWaitFor(
        [this] {
            if (Rows() != 8)
                List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
            return Rows() == 8;
        },
        kWaitMs);
}

void tst_CMSAppSim::listButtonStates()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, failover);
    QFETCH(QStringList, enabled);
    // The rows of the table share one window, opened for the first.
    if (!m_window || !List() || QByteArray(QTest::currentDataTag()) == "none") {
        QVERIFY(ShowButtonRecords(true));
    }
    QCOMPARE(Rows(), 8);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, failover);
    SelectIds(selected);
    QCOMPARE(EnabledActions(), enabled);
    // Always reachable.
    for (const char *name : {"add", "addServer", "addBatch", "lockBtn", "lockAll", "unlockAll"})
        QVERIFY2(List()->GetActionButton(QString::fromLatin1(name))->isEnabled(), name);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

void tst_CMSAppSim::readOffThread_data()
{
    // What comes after a reply handed to the pool thread, before its read is shown.
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing: updated in place") << "nothing";
    QTest::newRow("a newer reply") << "reply";
    QTest::newRow("a newer load") << "load";
    QTest::newRow("the window closed") << "close";
}

void tst_CMSAppSim::readOffThread()
{
    QFETCH(QString, then);
    QVERIFY(ShowButtonRecords(!m_window || !List()));
    SelectIds({3, 6});
    // The same servers, two of them in other states.
    Json::Value next = ParseJsonOk(kButtonRecords);
    next["slavecrv"][0]["name"] = "A renamed";
    next["slavecrv"][2]["cms_locked"] = false;
    next["slavecrv"][5]["status"] = 0;
    QPointer<CMSServerWidget> list = List();
    list->ReadLoadReply(QSharedPointer<const Json::Value>(new Json::Value(next)));
    QVERIFY(list->IsLoading());
    if (then == "reply")
        list->ApplyLoadReply(true, ParseJsonOk(kButtonRecords));
    else if (then == "load")
        list->SendLoadWebapi();
    else if (then == "close")
        Close();
    // The read done, and its hand-over to the GUI thread run.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    if (then == "close") {
        QVERIFY(!list);
        return;
    }
    QVERIFY(list);
    const QStandardItem *first = list->GetItem(1);
    QVERIFY(first);
    // Only the last reply shows; a read overtaken never does.
    const bool shown = then == "nothing";
    QCOMPARE(first->data(CMS_ROLE_NAME).toString(), shown ? QStringLiteral("A renamed") : QStringLiteral("A online"));
    QCOMPARE(list->GetItem(3)->data(CMS_ROLE_LOCKED).toBool(), !shown);
    QCOMPARE(list->GetItem(6)->data(CMS_ROLE_STATUS).toInt(), shown ? 0 : 3);
    QCOMPARE(list->IsLoading(), then == "load");
    QCOMPARE(int(list->GetKeptReply()["slavecrv"].size()), 8);
    QCOMPARE(QString::fromStdString(list->GetKeptReply()["slavecrv"][0]["name"].asString()), first->data(CMS_ROLE_NAME).toString());
    // Updated in place: the rows keep their selection, and the buttons follow the new states as
    // for the same servers chosen again.
    QCOMPARE(Rows(), 8);
    QVERIFY(list->WasLastFillInPlace());
    QCOMPARE(list->SelectedIds(), (QList<int>{3, 6}));
    const QStringList enabled = EnabledActions();
    SelectIds({3, 6});
    QCOMPARE(EnabledActions(), enabled);
}

void tst_CMSAppSim::listActionsThroughHost_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("bit");
    // The host's answer to the action waits that long after the action is done (0: none).
    QTest::addColumn<int>("answerDelayMs");
    QTest::newRow("enable") << "SlotEnable" << QList<int>{7} << false << "Enable" << QList<int>{7} << 0x1
                            << 0;
    QTest::newRow("enable, answer held back")
        << "SlotEnable" << QList<int>{7} << false << "Enable" << QList<int>{7} << 0x1 << 600;
    QTest::newRow("disable, nothing under way")
        << "SlotDisable" << QList<int>{16, 10} << false << "Disable" << QList<int>{16, 10} << 0x2 << 0;
    QTest::newRow("delete always asks")
        << "SlotDelete" << QList<int>{16} << true << "Delete" << QList<int>{16} << 0x4 << 0;
    QTest::newRow("lock selected") << "SlotLockSelected" << QList<int>{13, 6} << false << "Lock"
                                   << QList<int>{13, 6} << 0x8 << 0;
    QTest::newRow("unlock selected") << "SlotUnlockSelected" << QList<int>{6} << false << "Unlock"
                                     << QList<int>{6} << 0x10 << 0;
}

void tst_CMSAppSim::listActionsThroughHost()
{
    QFETCH(QString, slot);
    QFETCH(QList<int>, selected);
    QFETCH(bool, asks);
    QFETCH(QString, method);
    QFETCH(QList<int>, marked);
    QFETCH(int, bit);
    QFETCH(int, answerDelayMs);
    QVERIFY(SignInAndOpen(true, true));
    // No migration runs in this case: the questions come from the action itself.
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"tasks": []})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    SelectIds(selected);
    const QList<int> ids = List()->SelectedIds();
    // No timed reload stands in for the one the success makes.
    List()->GetReloadTimer()->stop();
    const int loads = Loads();
    // The list's own loads answered since the action's answer (-1: not answered yet). The reload
    // goes out from the answer's handler, after this count starts.
    int shownSinceAnswer = -1;
    QObject watch;
    connect(List(), &CMSServerWidget::SigWebapiBack, &watch, [&shownSinceAnswer] { shownSinceAnswer = 0; });
    connect(List(), &CMSServerWidget::SigCategDataReady, &watch, [&shownSinceAnswer] {
        if (shownSinceAnswer >= 0)
            ++shownSinceAnswer;
    });
    // The load that follows a success waits, so that the marks can be seen before it.
    QVERIFY(Control(QStringLiteral("/__sim/cms/load"), R"({"delay_ms": 1500})")["success"].asBool());
    if (answerDelayMs > 0) {
        const QByteArray hold =
            QByteArrayLiteral("{\"delay_ms\": ") + QByteArray::number(answerDelayMs) + '}';
        QVERIFY(Control(QStringLiteral("/__sim/cms/actions"), hold.constData())["success"].asBool());
    }
    QVERIFY(QMetaObject::invokeMethod(List(), slot.toLatin1().constData()));
    if (asks) {
        QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_delete_server_confirm)), kWaitMs);
        QVERIFY(ClickYes());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(List()->GetItem(marked.first())->data(CMS_ROLE_STATUS_FLAGS).toInt() & bit,
                                 kWaitMs);
    }
    for (int id : marked)
        QVERIFY2(List()->GetItem(id)->data(CMS_ROLE_STATUS_FLAGS).toInt() & bit, qPrintable(QString::number(id)));
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    const bool lockCall = method.contains(QLatin1String("ock"));
    auto sent = [&]() -> QString {
        if (lockCall) {
            for (const Json::Value &call : SimCalls(m_sim, "/__sim/cms_actions"))
                if (call["method"].asString() == method.toStdString())
                    return QString::fromStdString(call["params"]["slavecrvlist"].asString());
            return QString();
        }
        for (const Json::Value &call : SimCalls(m_sim, "/__sim/cms/actions", "actions")) {
            if (call["method"].asString() == method.toStdString()) {
                QStringList got;
                for (const Json::Value &id : call["ids"])
                    got.append(QString::number(id.asInt()));
                return got.join(QLatin1Char(','));
            }
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(sent(), texts.join(QLatin1Char(',')), kWaitMs);
    // A success reloads at once: the server's state replaces the marks. The host logs the call
    // before its answer reaches the list, so only a load the list has answered since the answer
    // shows the reload (the wait reads no host count: each such call runs events of its own).
    QTRY_VERIFY_WITH_TIMEOUT(shownSinceAnswer > 0 && !List()->IsLoading(), kWaitMs);
    QVERIFY(Loads() > loads);
    for (int id : marked) {
        const Json::Value *server = nullptr;
        for (const Json::Value &record : List()->GetKeptReply()["slavecrv"])
            if (record["id"].asInt() == id)
                server = &record;
        QStandardItem *item = List()->GetItem(id);
        if (!server) {
            QVERIFY2(!item, qPrintable(QString::number(id)));
            continue;
        }
        QVERIFY2(item, qPrintable(QString::number(id)));
        QCOMPARE(item->data(CMS_ROLE_STATUS_FLAGS).toInt(), (*server)["status_flags"].asInt());
    }
}

void tst_CMSAppSim::listActionRefusalsAndCompatibility()
{
    QVERIFY(SignInAndOpen(true, true));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    // Lock all with the incompatible server 14 shown: refused here, no call, no mark.
    List()->SlotLockAll();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::vtry_centralized_upgrade_required)), kWaitMs);
    CloseMessageBoxes();
    QCOMPARE(SimCalls(m_sim, "/__sim/cms_actions").size(), 0u);
    QCOMPARE(List()->GetItem(3)->data(CMS_ROLE_STATUS_FLAGS).toInt() & 0x8, 0);
    // Hidden by the filter, it does not stop the call; every shown row is marked.
    List()->SlotFilterKeyword(QStringLiteral("Lobby"));
    QCOMPARE(Rows(), 1);
    List()->SlotLockAll();
    QVERIFY(List()->GetItem(3)->data(CMS_ROLE_STATUS_FLAGS).toInt() & 0x8);
    QCOMPARE(List()->GetItem(13)->data(CMS_ROLE_STATUS_FLAGS).toInt() & 0x8, 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(SimCalls(m_sim, "/__sim/cms_actions").size()), 1, kWaitMs);
    QVERIFY(!SimCalls(m_sim, "/__sim/cms_actions")[0]["params"].isMember("slavecrvlist"));
    List()->SlotFilterKeyword(QString());
    // A refused list call is logged only: the marks stay until a load replaces them.
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsLoading(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/cms/actions"), R"({"fail": {"Enable": 1}})")["success"].asBool());
    SelectIds({7});
    QSignalSpy back(List(), &CMSServerWidget::SigWebapiBack);
    List()->SlotEnable();
    QVERIFY(back.wait(kWaitMs));
    QVERIFY(List()->GetItem(7)->data(CMS_ROLE_STATUS_FLAGS).toInt() & 0x1);
    QVERIFY(AnyMessageText().isEmpty());
}

void tst_CMSAppSim::questionsTakeIdsAtOpening()
{
    QVERIFY(SignInAndOpen(true, true));
    QVERIFY(Control(QStringLiteral("/__sim/migration"), R"({"tasks": []})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    // Server 8 is failed over: disabling it asks with the check box.
    SelectIds({8});
    List()->SlotDisable();
    QTRY_VERIFY_WITH_TIMEOUT(TopLevel<BorvSingleChkMsgBox>(), kWaitMs);
    QVERIFY(List()->IsReloadHeld());
    // The timed reload waits while the question is open; the selection moves meanwhile.
    const int loads = Loads();
    FireReload();
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Loads(), loads);
    SelectIds({3});
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<BorvSingleChkMsgBox>(), kWaitMs);
    const Json::Value actions = SimCalls(m_sim, "/__sim/cms/actions", "actions");
    QCOMPARE(actions.size(), 1u);
    QCOMPARE(actions[0]["method"].asString(), std::string("Disable"));
    QCOMPARE(actions[0]["ids"].size(), 1u);
    QCOMPARE(actions[0]["ids"][0].asInt(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(!List()->IsReloadHeld() && Loads() > loads, kWaitMs);
}

void tst_CMSAppSim::manualFailoverAndStop()
{
    QVERIFY(SignInAndOpen(true, true));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    SelectIds({13});
    QVERIFY(List()->GetActionButton(QStringLiteral("startFailover"))->isEnabled());
    // Asked first; then the row shows configuring until the next load.
    List()->SlotStartFailover();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::cms_manual_failover_confirm)), kWaitMs);
    QVERIFY(ClickYes());
    QCOMPARE(List()->GetItem(13)->data(CMS_ROLE_STATUS_FLAGS).toInt(), 0x20);
    auto failedOver = [this] {
        for (const Json::Value &call : SimCalls(m_sim, "/__sim/cms_actions"))
            if (call["method"].asString() == "ManualFailover")
                return call["params"]["CrvId"].asInt();
        return -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(failedOver(), 13, kWaitMs);
    FireReload();
    QTRY_VERIFY_WITH_TIMEOUT(List()->GetItem(13) &&
                                 List()->GetItem(13)->data(CMS_ROLE_FAILOVER_STATUS).toInt() == FAILOVER_STS_MANUAL,
                             kWaitMs);
    // Stop it: the second form (the server is connected), confirmed with its check box.
    SelectIds({13});
    QVERIFY(List()->GetActionButton(QStringLiteral("stopFailover"))->isEnabled());
    List()->SlotStopFailover();
    QVERIFY(ConfirmCheckBox());
    auto restored = [this](int id) {
        for (const Json::Value &call : SimCalls(m_sim, "/__sim/cms_failover"))
            if (call["method"].asString() == "ManualRestore" && call["params"]["CrvId"].asInt() == id)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(restored(13), kWaitMs);
    // The link of server 11's row stops server 11, whatever is selected.
    SelectIds({3});
    List()->SlotStopFailoverByLink(11);
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(restored(11), kWaitMs);
    QVERIFY(!restored(3));
    // A refused failover shows the server's text and reloads at once.
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<BorvSingleChkMsgBox>(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/cms_actions"), R"({"fail": {"ManualFailover": 1}})")["success"].asBool());
    SelectIds({3});
    const int loads = Loads();
    List()->SlotStartFailover();
    QVERIFY(ClickYes());
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(117)))), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Loads() > loads, kWaitMs);
    CloseMessageBoxes();
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

void tst_CMSAppSim::appPanelFollowsSelection()
{
    QVERIFY(SignInAndOpen(true, true));
    // Before the list's load the tab shows its empty view and no icon: they are made with the
    // first single selection.
    if (List()->IsLoading()) {
        QVERIFY(List()->GetAppPanel()->GetIcons().isEmpty());
        QVERIFY(List()->GetAppPanel()->GetPanelWidget()->isHidden());
    }
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    CMSAppPanel *panel = List()->GetAppPanel();
    auto shown = [panel](BORV_APP app) { return !panel->GetIcon(app)->isHidden(); };
    auto usable = [panel] { return panel->GetIcon(APP_NOTIFICATION)->isEnabled(); };
    // Server 6: its add-on list shows Lumenbox, time lapse and client management, not the door
    // controller; the analytics app follows the model.
    SelectIds({6});
    QTRY_VERIFY_WITH_TIMEOUT(!panel->IsQueryPending() && shown(APP_LMX), kWaitMs);
    QVERIFY(usable());
    QVERIFY(!panel->GetPanelWidget()->isHidden());
    QVERIFY(!shown(APP_AXIS_ACS_CTRLER));
    QVERIFY(shown(BORV_APP(58)));
    QVERIFY(shown(APP_CLIENT));
    QVERIFY(!shown(APP_VIDEO_ANALYTICS));
    QCOMPARE(panel->GetIcon(APP_USER)->GetCrvId(), 6);
    // A disabled server: dimmed, not clickable, nothing asked.
    const size_t asked = SimCalls(m_sim, "/__sim/cms_actions").size();
    SelectIds({7});
    QVERIFY(!usable());
    QVERIFY(!panel->IsQueryPending());
    QCOMPARE(SimCalls(m_sim, "/__sim/cms_actions").size(), asked);
    // Two servers: the tab's empty view.
    SelectIds({6, 13});
    QVERIFY(panel->GetPanelWidget()->isHidden());
    // A malformed add-on reply hides every service-bound icon.
    SelectIds({12});
    QTRY_VERIFY_WITH_TIMEOUT(!panel->IsQueryPending() && !shown(APP_LMX), kWaitMs);
    QVERIFY(!shown(APP_CLIENT) && !shown(BORV_APP(58)));
    // Failed over: the icons work on the failover server standing in for it.
    SelectIds({8});
    QCOMPARE(panel->GetIcon(APP_USER)->GetCrvId(), 20);
    // A slow reply overtaken by the next selection is dropped: only server 13's list counts.
    QVERIFY(Control(QStringLiteral("/__sim/cms_actions"), R"({"addons_delay_ms": 400})")["success"].asBool());
    SelectIds({6});
    QVERIFY(panel->IsQueryPending());
    SelectIds({13});
    QCOMPARE(panel->GetQueriedCrvId(), 13);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->IsQueryPending(), kWaitMs);
    // Server 6's slow answer has come back (or was dropped) too.
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(shown(BORV_APP(57)));             // service 13 enabled on 13
    QVERIFY(!shown(BORV_APP(56)));            // service 10: its later element says disabled
    QVERIFY(!shown(APP_LMX));                 // 6's answer never applied
}

// A load asks the add-ons of the server it selects once, and a change of selection asks once
// more: a second update with the same server aborted the first query and sent it again.
void tst_CMSAppSim::appPanelAsksOncePerChange()
{
    QVERIFY(SignInAndOpen(true, true));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(Entry() != QLatin1String("-1"));
    CMSAppPanel *panel = List()->GetAppPanel();
    int aborted = 0;
    const QMetaObject::Connection counting = connect(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted,
                                                     this, [&aborted](int) { ++aborted; });
    const auto asked = [this] {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            const Json::Value &call = entry["params"]["webAPI"];
            count += entry["api"].asString() == "BORV.Vantory.CMS" && call["api"].asString() == "BORV.Vantory.AddOns" &&
                     call["method"].asString() == "List";
        }
        return count;
    };
    const int opened = asked();
    // Another entry rebuilds the list, which selects its first row.
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(panel->GetQueriedCrvId(), List()->GetProxyModel()->index(0, 0).data(CMS_ROLE_ID).toInt());
    QCOMPARE(aborted, 0);
    QCOMPARE(asked() - opened, 1);
    SelectIds({6});
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(panel->GetQueriedCrvId(), 6);
    QCOMPARE(aborted, 0);
    QCOMPARE(asked() - opened, 2);
    disconnect(counting);
}

void tst_CMSAppSim::appPanelHoldsItsIconRows_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("width");  // the window's width, 0 for its own
    // Server 6 shows its add-ons' icons too, server 12 (a malformed add-on list) the fewest.
    QTest::newRow("1366x768, with add-ons") << QSize(1366, 768) << 6 << 0;
    QTest::newRow("1920x1080, fewest icons") << QSize(1920, 1080) << 12 << 0;
    QTest::newRow("1920x1080, narrow window") << QSize(1920, 1080) << 6 << 1000;
}

// The Applications panel is as tall as the rows its icons take at its width: every icon shows
// whole, and no empty band of an icon's height is left below them (it took 240 px for one row).
void tst_CMSAppSim::appPanelHoldsItsIconRows()
{
    QFETCH(QSize, screen);
    QFETCH(int, server);
    QFETCH(int, width);
    m_screenSize = screen;
    CMSWidget *window = SignInAndOpen(true, true);
    m_screenSize = QSize(1400, 900);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    if (width > 0) {
        window->resize(width, window->height());
    }
    CMSAppPanel *panel = List()->GetAppPanel();
    SelectIds({server});
    QTRY_VERIFY_WITH_TIMEOUT(!panel->IsQueryPending(), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCoreApplication::processEvents();
    QWidget *viewport = panel->GetScrollArea()->viewport();
    QVERIFY(viewport->isVisible());
    const QRect room = viewport->rect();
    int shownIcons = 0;
    int iconsBottom = 0;
    for (AppIcon *icon : panel->GetIcons()) {
        if (icon->isHidden()) {
            continue;
        }
        ++shownIcons;
        const QRect shown(icon->mapTo(viewport, QPoint(0, 0)), icon->size());
        QVERIFY2(room.contains(shown), qPrintable(QStringLiteral("icon at %1,%2 %3x%4 in a panel %5x%6")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())
                                                      .arg(room.width())
                                                      .arg(room.height())));
        iconsBottom = qMax(iconsBottom, shown.bottom() + 1);
    }
    QVERIFY(shownIcons > 0);
    // Nothing more to scroll to.
    QCOMPARE(panel->GetScrollArea()->verticalScrollBar()->maximum(), 0);
    const int iconHeight = panel->GetIcons().first()->height();
    QVERIFY2(room.height() - iconsBottom < iconHeight, qPrintable(QStringLiteral("%1 px of panel below icons %2 px high")
                                                                      .arg(room.height() - iconsBottom)
                                                                      .arg(iconHeight)));
}

void tst_CMSAppSim::appOfServerOpensAndCloses()
{
    QVERIFY(SignInAndOpen(true, true));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->IsLoading(), kWaitMs);
    List()->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 14, kWaitMs);
    SelectIds({6});
    AppIcon *icon = List()->GetAppPanel()->GetIcon(APP_USER);
    QVERIFY(icon->isEnabled());
    icon->click();
    QTRY_COMPARE_WITH_TIMEOUT(WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER, 6).size(), 1, kWaitMs);
    // With no recording app open, nobody exports.
    int answers = 0;
    bool exporting = true;
    CMSAppUtil::QuerySelectedServExporting({6}, [&](bool yes) {
        ++answers;
        exporting = yes;
    });
    QCOMPARE(answers, 1);
    QVERIFY(!exporting);
    // Closing the apps of other servers leaves server 6's window; its own closes it.
    CMSAppUtil::CloseAppByCrvId({});
    CMSAppUtil::CloseAppByCrvId({3});
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER, 6).size(), 1);
    CMSAppUtil::CloseAppByCrvId({6});
    QTRY_COMPARE_WITH_TIMEOUT(WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER, 6).size(), 0, kWaitMs);
    QVERIFY(m_window);
}

void tst_CMSAppSim::failoverListAsksAboutMigration()
{
    QVERIFY(SignInAndOpen(true, true));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    // Failover server 21 receives cameras on the second page of the tasks.
    Json::Value tasks(Json::arrayValue);
    for (int i = 0; i < 50; ++i)
        tasks.append(ParseJsonOk(QStringLiteral(R"({"id": %1, "from": 3, "to": 6, "status": 2})").arg(i + 1).toUtf8().constData()));
    tasks.append(ParseJsonOk(R"({"id": 77, "from": 3, "to": 21, "status": 0})"));
    Json::Value body(Json::objectValue);
    body["tasks"] = tasks;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/migration"), body)["success"].asBool());
    CMSFailoverServerWidget *list = m_window->GetFailoverServerWidget();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsCategDataReady() && !List()->GetKeptReply().isNull(), kWaitMs);
    list->SendLoadWebapi();
    QTRY_VERIFY_WITH_TIMEOUT(list->IsCategDataReady() && list->GetItem(21), kWaitMs);
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetProxyModel()->rowCount(), 3, kWaitMs);
    // 21 is restoring (under failover, which has its own question): its restoration is stopped
    // first, which leaves it a plain failover server.
    QVERIFY(SelectId(list->GetListView(), 21));
    list->SlotStopRecover();
    QVERIFY(ConfirmCheckBox());
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(21) && list->GetItem(21)->data(CMS_ROLE_FAILOVER_STATUS).toInt() == 0,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!TopLevel<BorvSingleChkMsgBox>(), kWaitMs);
    QVERIFY(SelectId(list->GetListView(), 21));
    list->SlotDisable();
    QString middle = StrTable::LoadStr(StrTable::cms_in_middle_of);
    middle.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::cms_migration));
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(middle), kWaitMs);
    QVERIFY(ClickYes());
    QTRY_VERIFY_WITH_TIMEOUT(SimCalls(m_sim, "/__sim/cms/actions", "actions").size() == 1, kWaitMs);
    QCOMPARE(SimCalls(m_sim, "/__sim/cms/actions", "actions")[0]["ids"][0].asInt(), 21);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

void tst_CMSAppSim::migrationWizardFileService()
{
    CMSMigrationWidget *tab = OpenMigrationTab();
    QVERIFY(tab);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsRequestPending(), kWaitMs);
    tab->SlotAdd();
    QPointer<MigrateWizard> wizard = TopLevel<MigrateWizard>();
    QVERIFY(wizard);
    // A host camera and one of server 5, moved with their recordings to server 3, whose file
    // service is off in the simulator.
    const int owners[] = {0, 5};
    for (int i = 0; i < 2; ++i) {
        BorvDevInfo camera;
        camera.id = 10 + i;
        camera.crvId = owners[i];
        wizard->GetCamPage()->GetPicker()->InsertToSelectedCamList(camera, QString::number(i));
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    MigrateServerTable *table = wizard->GetServerPage()->GetServerTable();
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 2 && !wizard->IsMasking(), kWaitMs);
    for (int row = 0; row < table->rowCount(); ++row) {
        const int id = table->item(row, 0)->data(ServerTable::ROLE_CRV_ID).toInt();
        // Server 5 owns a chosen camera: its row cannot be chosen.
        if (id == 5)
            QVERIFY(!(table->item(row, 0)->flags() & Qt::ItemIsEnabled));
        if (id == 3)
            table->selectRow(row);
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    MigrateRecordPage *record = wizard->GetRecordPage();
    QTRY_VERIFY_WITH_TIMEOUT(record->GetStorageChoice()->count() > 0 && !wizard->IsMasking(), kWaitMs);
    record->GetButtonGroup()->button(MigrateRecordPage::BTN_MIGRATE)->click();
    auto checks = [this] { return SimCalls(m_sim, "/__sim/recexport", "sambaChecks"); };
    auto migrated = [this] {
        int count = 0;
        for (const Json::Value &call : SimCalls(m_sim, "/__sim/migration"))
            count += call["method"].asString() == "Migrate";
        return count;
    };
    // Declined: nothing is migrated and the wizard stays.
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning)),
                             kWaitMs);
    QCOMPARE(checks().size(), 1u);
    QCOMPARE(checks()[0].asString(), std::string("3,5"));
    TopLevel<BorvMsgWidget>()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(migrated(), 0);
    QVERIFY(wizard);
    // Agreed: one "Migrate" moving the recordings.
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(MessageText().contains(StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning)),
                             kWaitMs);
    QVERIFY(ClickYes());
    QTRY_COMPARE_WITH_TIMEOUT(migrated(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    for (const Json::Value &call : SimCalls(m_sim, "/__sim/migration"))
        if (call["method"].asString() == "Migrate")
            QCOMPARE(call["params"]["delMode"].asInt(), 2);
}
