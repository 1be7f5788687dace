// The archiving app against the simulator: the tasks the store loads after sign-in listed by the
// window, which opens on "Abnormal" with as many rows as the taskbar badge counts; a task added,
// changed and removed on the server and pushed, each followed by the rows, the counts and the
// badge; the archiving add-on switched off and on, after which the store reloads and the list
// shows the tasks the server added meanwhile; and a task's recordings and timeline opened from
// its row.
#include <QPointer>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/recording/ArchRecApp.h"
#include "apps/timeline/TimelineWidget.h"
#include "common/JsonFixtures.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/ArchivingUtil.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/category/BorvCategory.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_ArchivingListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tasksFollowTheServer();
    void serviceOffAndOnReloads();
    void recordingsAndTimelineFromARow();

private:
    ArchivingMain *SignInAndOpen();
    void Close();
    Json::Value Control(const QString &path, const char *json);
    int Rows() const { return m_window->GetListWidget()->GetProxyModel()->rowCount(); }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<ArchivingMain> m_window;
    int m_badge = -1;
};

void tst_ArchivingListSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

void tst_ArchivingListSim::cleanupTestCase()
{
    Close();
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // Replies still queued hold store callbacks whose release posts an event: run them now, for
    // at the application's end that post would wait on the lock its event clean-up holds.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Json::Value tst_ArchivingListSim::Control(const QString &path, const char *json)
{
    return m_sim.Control("POST", path, ParseJsonOk(json));
}

ArchivingMain *tst_ArchivingListSim::SignInAndOpen()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed())
        return nullptr;
    StoreLinks::setBadgeNum = [this](int app, int count) {
        if (app == BorvArchivingInfo::kArchivingApp)
            m_badge = count;
    };
    if (!RecSimSession::OpenPushSocket(m_sim, kWaitMs))
        return nullptr;
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    if (!loaded.wait(kWaitMs))
        return nullptr;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<ArchivingMain *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ARCHIVING, 0, nullptr));
    if (m_window)
        m_window->Show(nullptr);
    return m_window;
}

void tst_ArchivingListSim::Close()
{
    if (!m_dialog)
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    StoreLinks::setBadgeNum = nullptr;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_ArchivingListSim::tasksFollowTheServer()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    // The fixture's abnormal tasks: 82, 87, 88, 89, 90 and 94; the window opens on them.
    QCOMPARE(m_badge, 6);
    QCOMPARE(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", ""), std::string("4"));
    QCOMPARE(Rows(), 6);
    QCOMPARE(list->GetModel()->rowCount(), 6);
    QVERIFY(!m_window->IsMasking());

    // Added on the server, abnormal: a seventh row, counted by the badge too.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"),
                    R"({"update": {"id": 200, "name": "Pushed", "type": 3, "status": 5, "enabled": true,
                        "storageAvailable": true, "hostname": "10.9.0.1", "port": 5000, "passwd": "x"}})")
                ["success"]
                    .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 7, kWaitMs);
    QCOMPARE(m_badge, 7);
    // Changed: normal again, it leaves "Abnormal".
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"),
                    R"({"update": {"id": 200, "status": 0}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 6, kWaitMs);
    QCOMPARE(m_badge, 6);
    QVERIFY(!list->GetItem(200));
    // Removed: one abnormal task less, in the rows, the counts and the badge alike.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"), R"({"delete": 82})")["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 5, kWaitMs);
    QCOMPARE(m_badge, 5);
    QCOMPARE(JsonIn(list->GetCategory()->GetCurrentEntry(), "count", -1), 5);
    // Every task under "All Status", with its password in no row.
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("-1")));  // true: it fell back
    QCOMPARE(Rows(), int(GlobalStore::GetArchInfo()->GetTaskMap().size()));
    QVERIFY(list->GetItem(200));
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        for (const QVariant &value : list->GetModel()->itemData(list->GetModel()->index(row, 0)))
            QVERIFY(!value.toString().contains(QStringLiteral("secret")));
    }
}

void tst_ArchivingListSim::serviceOffAndOnReloads()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("-1")));  // true: it fell back
    const int before = Rows();
    // The server gets 20 more tasks while the add-on is off; nothing is pushed for them.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/size"), R"({"tasks": 20})")["success"].asBool());
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    for (bool on : {false, true}) {
        Json::Value body;
        body["on"] = on;
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/archiving/service"), body);
        const Json::Value &task = reply["data"]["message"]["taskqueueUpdate"]["taskqueue"][0];
        QCOMPARE(task["param1"].asString(), std::string("11"));
        QCOMPARE(task["param2"].asString(), std::string(on ? "1" : "0"));
        // What the main dialog does with the task queue's report of the switched add-on.
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_ARCHIVING, on);
    }
    QVERIFY(loaded.count() == 1 || loaded.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), before + 20, kWaitMs);
    QVERIFY(list->GetItem(1001));
    QCOMPARE(m_badge, arch->GetAbnormalCnt());
}

void tst_ArchivingListSim::recordingsAndTimelineFromARow()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QVERIFY(list->SelectTask(81));
    QCOMPARE(list->GetSelectedIds(), QList<int>{81});
    list->SlotOpenRecordings();
    ArchRecApp *recordings = ArchRecApp::GetArchRecApp(81);
    QVERIFY(recordings && recordings->isVisible());
    list->SlotOpenTimeline();
    TimelineWidget *timeline = nullptr;
    for (BorvAppWindow *app : WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0)) {
        if (auto *found = qobject_cast<TimelineWidget *>(app); found && found->GetArchId() == 81)
            timeline = found;
    }
    QVERIFY(timeline);
}

QTEST_MAIN(tst_ArchivingListSim)
#include "tst_ArchivingListSim.moc"
