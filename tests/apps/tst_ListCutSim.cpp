// Every list that can meet the client's bound of a reply's lists, against the simulator's
// over-long lists (/__sim/longlist): each list first loads whole, then its server lists 25,000
// records (the list shows its first ones and says how many the server listed) or more than the
// client reads (the list shows none, says so, and keeps no count of the load before). The lists:
// Time Lapse tasks, Archiving tasks, the recording folders, central management's servers, and a
// PTZ camera's presets and patrols; each keeps its own bound under the shared one. The paged lists
// (logs, event logs, recordings, snapshots, an intercom's log, Time Lapse recordings) ask for a
// page: a server that sends 25,000 records for it has the page show its first ones and say so,
// as do the failover servers, the action rules and the users, each under its own bound.
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/camera/editor/intercom/IntercomLogWidget.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSServerListRules.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/log/LogEventLogWidget.h"
#include "apps/log/LogListWidget.h"
#include "apps/log/LogWidget.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "apps/ptz/PtzReplyReader.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "apps/snapshot/SnapshotAppWidget.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseWidget.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/label/ListCutNote.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

// Runs each list through one cycle: sign in, load it whole, have the simulator lengthen or refuse
// its reply, reload, compare the note and the count, then lift the rule and reload once more. What
// differs between the lists sits in Open, which turns an enumerator into an Opened: a watched
// window and closures to reload the list, find its note and count its records. Paged fills the
// same struct for lists shown through a category. CreateApp builds the desktop for each data row
// and cleanup removes it, while the simulator and the store stay for the run. A new list needs an
// enumerator, a case in Open and a row in the data function.
enum class List
{
    TimeLapse,
    Archiving,
    Storage,
    Cms,
    PtzPresets,
    PtzPatrols,
    Logs,
    EventLogs,
    Recordings,
    Snapshots,
    IntercomLog,
    TimeLapseRecordings,
    FailoverServers,
    ActionRules,
    Users,
};

}  // namespace

// Lets a List travel through the test table's columns and QFETCH. It has to stand at global scope,
// outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(List)

class tst_ListCutSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after each data row, so every list starts without windows of the one before.
    void cleanup();
    void overLongListSaysSo_data();
    void overLongListSaysSo();

private:
    // One list opened in its window, loaded whole.
    struct Opened
    {
        // Null when opening failed. The closures may then be empty, and calling an empty one
        // throws, so this is checked first. It also turns null when a reload replaces the window.
        QPointer<QWidget> window;
        std::function<void()> reload;          // loads the list again
        std::function<ListCutNote *()> note;   // the list's note (null until made)
        std::function<int()> count;            // the records the list holds
    };
    Opened Open(List list);
    // A paged list of a category: it loads again from the category and says so on its page.
    static Opened Paged(QWidget *window, BorvCategory *category, BorvCategoryPage *page,
                        QAbstractItemModel *model);
    // Builds the desktop and then the window of the given type. A negative type builds the desktop
    // alone, for windows that are opened in their own way. It sets m_dialog, so it is called once
    // for each data row.
    QWidget *CreateApp(int type);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_ListCutSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    // Qt needs a type registered by name before it can pass it through a queued connection.
    qRegisterMetaType<PtzPresetInfo>();
}

void tst_ListCutSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_ListCutSim::cleanup()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    // A row that failed before CreateApp has no desktop to take down.
    if (!m_dialog)
        return;
    // The task queue and the push socket are stopped first, so that neither brings new work to
    // windows that are about to go.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    // The opposite order of CreateApp: what was built last is removed first, and the dialog that
    // carries it all goes at the end.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Deletes the closed windows now instead of in the next row, where they would still turn up
    // among all widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *tst_ListCutSim::CreateApp(int type)
{
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    if (type < 0)
        return nullptr;
    // A type that is not registered, or a window of another class, leaves this null, and the case
    // in Open then returns without a window.
    auto *window = qobject_cast<BorvAppWindow *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), static_cast<BORV_APP>(type), 0, nullptr));
    if (window) {
        // Sized before it is shown, and small enough for the 1400 by 900 dialog, so the positions
        // compared later belong to a normal layout.
        window->resize(1200, 760);
        window->Show(nullptr);
    }
    return window;
}

// Waits for the first rows before it fills anything in, so a list that stays empty comes back with
// a null window and fails the test's first check.
tst_ListCutSim::Opened tst_ListCutSim::Paged(QWidget *window, BorvCategory *category, BorvCategoryPage *page,
                                             QAbstractItemModel *model)
{
    Opened opened;
    if (!QTest::qWaitFor([model] { return model->rowCount() > 0; }, kWaitMs))
        return opened;
    opened.window = window;
    opened.reload = [category] { category->Refresh(); };
    opened.note = [page] { return page->GetCutNote(); };
    // Counts the model's rows, so it tells what the list really holds and not what the reply
    // claimed.
    opened.count = [model] { return model->rowCount(); };
    return opened;
}

// Each case returns early with a null window when a step fails, and fills in all four members only
// after the list has loaded whole. Lists kept in the store are loaded before their window is made;
// most others are loaded by opening their window or tab.
tst_ListCutSim::Opened tst_ListCutSim::Open(List list)
{
    Opened opened;
    switch (list) {
    case List::TimeLapse: {
        BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
        QSignalSpy loaded(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack);
        cache->Load(0);
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = CreateApp(APP_TIME_LAPSE);
        opened.reload = [cache] { cache->Load(0); };
        // The closure holds its own QPointer and searches the window anew on each call, so it
        // gives null when the window is gone or the task list is not there.
        opened.note = [window = opened.window] {
            auto *tasks = window ? window->findChild<TimeLapseTaskListWidget *>() : nullptr;
            return tasks ? tasks->GetCutNote() : nullptr;
        };
        // Counts the store's tasks for server 0, not the rows of a view.
        opened.count = [cache] { return cache->GetTaskMap(0).size(); };
        break;
    }
    case List::Archiving: {
        BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
        QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
        arch->SlotLoad();
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = CreateApp(APP_ARCHIVING);
        opened.reload = [arch] { arch->SlotLoad(); };
        opened.note = [window = opened.window] {
            // Casting a null window gives null, so a window that failed to open yields no note
            // instead of a crash.
            auto *main = qobject_cast<ArchivingMain *>(window.data());
            return main ? main->GetListWidget()->GetCutNote() : nullptr;
        };
        opened.count = [arch] { return arch->GetTaskMap().size(); };
        break;
    }
    case List::Storage: {
        auto *rec = qobject_cast<RecWidget *>(CreateApp(APP_EVENT));
        if (!rec)
            return opened;
        RecStorageController *controller = rec->GetStorageTab()->GetController();
        // Connected before the switch to the tab, because the switch is what starts the load.
        QSignalSpy loaded(controller, &RecStorageController::SigLoadDone);
        rec->SwitchToStorageTab();
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = rec;
        opened.reload = [controller] { controller->SlotLoad(); };
        opened.note = [rec] { return rec->GetStorageTab()->GetCutNote(); };
        opened.count = [controller] { return controller->GetFolderList().size(); };
        break;
    }
    case List::Cms: {
        auto *cms = qobject_cast<CMSWidget *>(CreateApp(APP_CMS));
        if (!cms)
            return opened;
        CMSServerWidget *servers = cms->GetServerWidget();
        // Opening the window loads the servers by itself, so it is enough to wait for the first
        // row.
        if (!QTest::qWaitFor([servers] { return servers->GetModel()->rowCount() > 0; }, kWaitMs))
            return opened;
        opened.window = cms;
        opened.reload = [servers] { servers->SlotReloadData(); };
        // Searched on each call, because the note does not exist until it is first needed.
        opened.note = [servers] { return servers->findChild<ListCutNote *>(); };
        opened.count = [servers] { return servers->GetModel()->rowCount(); };
        break;
    }
    case List::PtzPresets:
    case List::PtzPatrols: {
        // PTZ windows are opened through OpenPtzApp and not through the window manager, so only
        // the desktop is made here.
        CreateApp(-1);
        // The PTZ window of camera 2 on its preset or patrol page, opened again for each load.
        auto panel = [list]() -> BorvAddDelGridPanel * {
            // Looked up anew on each call, because every load replaces the window and a kept
            // pointer would dangle.
            PtzAppMain *ptz = PtzAppMain::GetPtzApp(2);
            if (!ptz || !ptz->GetPresetPage())
                return nullptr;
            return list == List::PtzPresets ? ptz->GetPresetPage()->GetPanel() : ptz->GetPatrolPage()->GetPanel();
        };
        auto open = [this, list, panel] {
            // Opening is what loads the lists, so a reload means closing the old window first. Its
            // deferred deletion is run at once, so that the lookups below cannot still find it.
            if (PtzAppMain *ptz = PtzAppMain::GetPtzApp(2)) {
                ptz->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            PtzAppMain::OpenPtzApp(m_dialog, 2, QStringLiteral("Parking Lot"));
            // A panel exists only when the window does, so the order of the two conditions keeps
            // the second from using a null window.
            if (!QTest::qWaitFor([panel] { return panel() && PtzAppMain::GetPtzApp(2)->GetTabs()->isVisible(); },
                                 kWaitMs))
                return;
            PtzAppMain *ptz = PtzAppMain::GetPtzApp(2);
            // The tabs are switched only once they are visible; the presets' page needs no switch.
            if (list == List::PtzPatrols)
                ptz->GetTabs()->setCurrentWidget(ptz->GetPatrolPage());
        };
        open();
        // The opening closure reports nothing itself, so a failure inside it shows up here as a
        // list that never gets a row.
        if (!QTest::qWaitFor([panel] { return panel() && panel()->GetRowCnt() > 0; }, kWaitMs))
            return opened;
        // This window is closed by the first reload, after which the pointer reads null and the
        // test passes over its layout checks.
        opened.window = PtzAppMain::GetPtzApp(2);
        opened.reload = open;
        opened.note = [panel] { return panel() ? panel()->GetCutNote() : nullptr; };
        // No panel counts as -1, so it cannot be taken for the 0 records expected of a refused
        // list.
        opened.count = [panel] { return panel() ? panel()->GetRowCnt() : -1; };
        break;
    }
    case List::Logs:
    case List::EventLogs: {
        auto *log = qobject_cast<LogWidget *>(CreateApp(APP_LOG));
        if (!log)
            return opened;
        if (list == List::Logs) {
            LogListWidget *logs = log->GetListPage();
            return Paged(log, logs->GetCategory(), logs->GetCategoryPage(), logs->GetModel());
        }
        // The event logs are on the second tab; it is opened before Paged starts to wait for their
        // rows.
        log->GetTabs()->setCurrentIndex(1);
        LogEventLogWidget *events = log->GetEventPage();
        return Paged(log, events->GetCategory(), events->GetCategoryPage(), events->GetModel());
    }
    case List::Recordings: {
        auto *rec = qobject_cast<RecWidget *>(CreateApp(APP_EVENT));
        if (!rec)
            return opened;
        RecListWidget *recs = rec->GetListTab();
        return Paged(rec, recs->GetCategory(), recs->GetCategoryPage(), recs->GetModel());
    }
    case List::Snapshots: {
        auto *app = qobject_cast<SnapshotAppWidget *>(CreateApp(APP_SNAPSHOT));
        if (!app)
            return opened;
        SnapshotListWidget *shots = app->GetListTab();
        return Paged(app, shots->GetCategory(), shots->GetCategoryPage(), shots->GetModel());
    }
    case List::IntercomLog: {
        CreateApp(-1);
        IntercomApp::OpenIntercomApp(m_dialog, 0, 9, QStringLiteral("Front Intercom"));
        IntercomApp *app = IntercomApp::GetIntercomApp(0, 9);
        if (!app)
            return opened;
        IntercomLogWidget *log = app->GetLogPage();
        return Paged(app, log->GetCategory(), log->GetPage(), log->GetModel());
    }
    case List::TimeLapseRecordings: {
        auto *window = qobject_cast<TimeLapseWidget *>(CreateApp(APP_TIME_LAPSE));
        if (!window)
            return opened;
        // The recordings are on the second tab, index 1; Paged then waits for their first page.
        window->GetTabWidget()->setCurrentIndex(1);
        TimeLapseRecListWidget *recs = window->GetRecList();
        return Paged(window, recs->GetCategory(), recs->GetCategoryPage(), recs->GetModel());
    }
    case List::FailoverServers: {
        // Failover servers stand in for the servers of a federation.
        Json::Value federation(Json::objectValue);
        federation["on"] = true;
        // The simulator has to be switched to a federation before the server list is loaded again,
        // otherwise the client would go on with the list it got at sign-in.
        if (!m_sim.Control("POST", QStringLiteral("/__sim/cms/federation"), federation)["success"].asBool())
            return opened;
        BorvServerList *list = GlobalStore::GetServerList();
        // This load has to finish before the window is made, so that the window is built from the
        // federation's servers.
        QSignalSpy loaded(list, &BorvServerList::SigServerLoadDone);
        list->LoadServerList();
        if (!loaded.wait(kWaitMs))
            return opened;
        // Set before CreateApp, so that the window already finds the failover service running when
        // it is built.
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
        auto *cms = qobject_cast<CMSWidget *>(CreateApp(APP_CMS));
        CMSFailoverServerWidget *servers = cms ? cms->GetFailoverServerWidget() : nullptr;
        if (!servers)
            return opened;
        // Its tab follows the recording servers' one.
        cms->GetTabWidget()->setCurrentIndex(1);
        // The list is loaded only after its page is visible, so that the note can be visible too
        // when it is checked.
        if (!QTest::qWaitFor([servers] { return servers->isVisible(); }, kWaitMs))
            return opened;
        servers->SendLoadWebapi();
        // Counts the servers in the reply the widget kept, not the rows of a table, and serves
        // both the wait below and the later comparisons.
        auto held = [servers] { return int(servers->GetKeptReply()["slavecrv"].size()); };
        if (!QTest::qWaitFor([held] { return held() > 0; }, kWaitMs))
            return opened;
        opened.window = cms;
        opened.reload = [servers] { servers->SendLoadWebapi(); };
        opened.note = [servers] { return servers->GetCutNote(); };
        opened.count = held;
        break;
    }
    case List::ActionRules: {
        auto *app = qobject_cast<ActRuleWidget *>(CreateApp(APP_ACTION_RULE));
        if (!app)
            return opened;
        ActRuleListWidget *rules = app->GetListTab();
        // The rules load with the window; the first row tells that the list is there.
        if (!QTest::qWaitFor([rules] { return rules->GetModel()->rowCount() > 0; }, kWaitMs))
            return opened;
        opened.window = app;
        opened.reload = [rules] { rules->SlotRefresh(); };
        opened.note = [rules] { return rules->GetCutNote(); };
        opened.count = [rules] { return rules->GetModel()->rowCount(); };
        break;
    }
    case List::Users: {
        auto *app = qobject_cast<UserAppWidget *>(CreateApp(APP_USER));
        if (!app)
            return opened;
        UserController *controller = app->GetController();
        // Both conditions count: rows alone may appear while the load is still running, and a
        // finished load alone may have brought none.
        if (!QTest::qWaitFor([controller] { return controller->IsUserDataReady() && controller->UserModel()->rowCount() > 0; },
                             kWaitMs))
            return opened;
        opened.window = app;
        opened.reload = [controller] { controller->Load(); };
        opened.note = [list = app->GetUserList()] { return list->GetCutNote(); };
        // What the list holds once the load is done (its rows fill over some turns).
        opened.count = [controller] { return controller->IsUserDataReady() ? controller->UserModel()->rowCount() : -1; };
        break;
    }
    }
    // Cases that left with break arrive here complete.
    return opened;
}

void tst_ListCutSim::overLongListSaysSo_data()
{
    // The order of the columns must match the order in which the rows are streamed in below.
    QTest::addColumn<List>("list");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("listed");  // by the server, when not refused
    QTest::addColumn<int>("shown");   // of them

    // The shared bound. Rows that name a constant of their own instead expect the list to stop at
    // that one.
    const int bound = int(VTRYJson::kMaxListElements);
    struct Row
    {
        const char *name;
        List list;
        const char *api;
        const char *method;
        const char *member;
        const char *id;
        // What the list holds after a cut reply; a refused one is expected to leave 0.
        int shown;
        // A list of large records (a recording's 40 values) lengthened to 25,000 would be refused.
        int listed = 25000;
    };
    // The texts name the request whose reply is changed, the member that holds the list, and the
    // member that tells its records apart.
    const Row rows[] = {
        {"time lapse tasks", List::TimeLapse, "BORV.Vantory.TimeLapse", "ListTask", "task", "id", bound},
        {"archiving tasks", List::Archiving, "BORV.Vantory.Archiving.Pull", "ListTask", "task", "id", bound},
        {"recording folders", List::Storage, "BORV.Vantory.Share", "ListRecShare", "sharelist", "shareId", bound},
        {"central management servers", List::Cms, "BORV.Vantory.CMS.SlavecrvList", "Load", "slavecrv", "id",
         CMSServerListRules::kMaxServers},
        {"ptz presets", List::PtzPresets, "BORV.Vantory.PTZ", "ListPreset", "presets", "position",
         PtzReplyReader::kMaxPresets},
        {"ptz patrols", List::PtzPatrols, "BORV.Vantory.PTZ.Patrol", "Enum", "patrol", "id",
         PtzReplyReader::kMaxPatrols},
        {"logs", List::Logs, "BORV.Vantory.Log", "List", "log", "id", LogListWidget::kPageSize},
        {"event logs", List::EventLogs, "BORV.Vantory.Log", "ListEvent", "event", "id", LogEventLogWidget::kPageSize},
        // The recordings ask for their page and the next at once.
        {"recordings", List::Recordings, "BORV.Vantory.Recording", "List", "events", "id", 2 * RecListWidget::kPageSize,
         5000},
        {"snapshots", List::Snapshots, "BORV.Vantory.SnapShot", "List", "data", "id", SnapshotListWidget::kPageSize, 5000},
        {"intercom log", List::IntercomLog, "BORV.Vantory.Camera.Intercom", "EnumLog", "data", "id",
         IntercomLogWidget::kPageSize},
        {"time lapse recordings", List::TimeLapseRecordings, "BORV.Vantory.TimeLapse.Recording", "List", "events",
         "id", TimeLapseRecListWidget::kPageSize, 5000},
        {"failover servers", List::FailoverServers, "BORV.Vantory.CMS.SlavecrvList", "Load", "slavecrv", "id",
         CMSServerListRules::kMaxServers},
        {"action rules", List::ActionRules, "BORV.Vantory.ActionRule", "List", "actRule", "id",
         ActRuleListWidget::kMaxRows},
        {"users", List::Users, "BORV.Vantory.UserPrivilege", "Enum", "Account", "id", UserController::kMaxRows},
    };
    // Each of the 15 lists gives two tests, for example "logs: cut" and "logs: refused", so there
    // are 30 in all.
    for (const Row &row : rows) {
        for (const bool refused : {false, true}) {
            // Plain C strings are stored as QString by the stream operator, which is what the text
            // columns expect.
            QTest::newRow(qPrintable(QString::fromLatin1(row.name) + (refused ? ": refused" : ": cut")))
                << row.list << row.api << row.method << row.member << row.id << refused << row.listed
                << (refused ? 0 : row.shown);
        }
    }
}

void tst_ListCutSim::overLongListSaysSo()
{
    QFETCH(List, list);
    QFETCH(QString, api);
    QFETCH(QString, method);
    QFETCH(QString, member);
    QFETCH(QString, id);
    QFETCH(bool, refused);
    QFETCH(int, listed);
    QFETCH(int, shown);

    // These three lists are tested signed in to a central management host, the others to a plain
    // server.
    RecSimSession::SignIn(m_sim, "admin", list == List::Cms || list == List::Storage || list == List::FailoverServers);
    // A failed check inside SignIn returns only from SignIn, so the test has to stop itself here.
    if (QTest::currentTestFailed())
        return;
    const Opened opened = Open(list);
    QVERIFY(opened.window);
    // Kept for the end of the test, where the list has to come back to this very number.
    const int whole = opened.count();
    QVERIFY(whole > 0);
    // A list may make its note only when it is needed, so no note is as good as a hidden one.
    // isHidden is asked because a note inside a page that is not shown would also count as not
    // visible.
    QVERIFY(!opened.note() || opened.note()->isHidden());

    Json::Value rule(Json::objectValue);
    rule["api"] = api.toStdString();
    rule["method"] = method.toStdString();
    rule["list"] = member.toStdString();
    rule["id"] = id.toStdString();
    // A rule either refuses the whole list or gives the number of records to send, not both.
    if (refused)
        rule["refuse"] = true;
    else
        rule["count"] = listed;
    // The rule works on later replies only, so nothing changes in the window until the reload
    // below.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/longlist"), rule)["success"].asBool());
    opened.reload();
    // Built with the client's own ListReplyCut, so this checks which note is shown and with which
    // numbers, not its wording. For the logs it is the note for 25,000 listed and
    // LogListWidget::kPageSize shown.
    const QString expected = refused ? ListReplyCut::RefusedList().Note(0) : ListReplyCut::CutList(size_t(listed)).Note(shown);
    // The longer wait leaves time for a reply of up to 25,000 records to be sent, read and cut.
    QTRY_VERIFY_WITH_TIMEOUT(opened.note() && opened.note()->isVisible(), kWaitMs * 2);
    QCOMPARE(opened.note()->GetCompleteText(), expected);
    // Compared at once, without waiting: when the note appears, the list must already hold the cut
    // number of records. After a refusal this also proves that the records loaded before are gone.
    QCOMPARE(opened.count(), shown);
    // (A PTZ window is opened again for each load: the one opened first is gone.)
    if (refused && opened.window) {
        // The note alone says why nothing shows: no hint (the invitation to add one, the empty
        // list's) shows in the list's place below it, nor over the note. The detail tabs under a
        // list say what they say of no selected row.
        QTRY_VERIFY_WITH_TIMEOUT(opened.window->isVisible(), kWaitMs);
        // The note's place in window coordinates, so that it can be compared with widgets that
        // have other parents.
        const QRect note(opened.note()->mapTo(opened.window, QPoint(0, 0)), opened.note()->size());
        for (BorvHintPanel *hint : opened.window->findChildren<BorvHintPanel *>()) {
            // Climbs the parents until a tab panel or the top is reached. It ends null for a hint
            // outside any tab panel, and only those hints have to be hidden.
            QWidget *tabs = hint->parentWidget();
            while (tabs && !qobject_cast<BorvCategoryTabPanel *>(tabs))
                tabs = tabs->parentWidget();
            if (!tabs)
                QVERIFY2(!hint->isVisible(), qPrintable(hint->GetText()));
        }
        // A QRect's bottom is its last line, top plus height minus 1: a note at 40 with height 30
        // ends at 69, and a page that starts right below it, at 70, passes.
        for (BorvCategoryPage *page : opened.window->findChildren<BorvCategoryPage *>()) {
            // A list's page lies below the note, or holds it above its list.
            if (page->isVisible() && !page->isAncestorOf(opened.note()))
                QVERIFY(page->mapTo(opened.window, QPoint(0, 0)).y() > note.bottom());
        }
    }

    // The next whole list hides the note again.
    Json::Value off(Json::objectValue);
    // The rule has to be lifted before the reload, or the reply would be changed once more.
    off["off"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/longlist"), off)["success"].asBool());
    opened.reload();
    QTRY_VERIFY_WITH_TIMEOUT(!opened.note() || opened.note()->isHidden(), kWaitMs * 2);
    // Waits, since rows can still be filling after the note has gone, and asks for the count of
    // the first load, so a cut or a refusal leaves no lasting trace in the list.
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), whole, kWaitMs);
}

QTEST_MAIN(tst_ListCutSim)
#include "tst_ListCutSim.moc"
