// The main menu's apps opened and closed many times against the simulator, as the main menu
// opens them: after each app's first openings (which make the process-wide pools and caches it
// uses), fifty more openings leave neither threads, file descriptors, running timers nor child
// processes behind once the work they started has ended. A window that leaves a thread or a
// socket per opening ends the client after a few hundred openings (1,024 open files is the usual
// limit); a timer left running on an object nothing owns wakes the client for ever. What a closed
// window held is given back to the system once it is deleted.

#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include "AppOpeningSimSuite.h"
#include "common/WebApiIdle.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "platform/ProcessMemory.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/LiveObjects.h"
#include "tests/common/ProcessResources.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"

using TestSupport::kWaitMs;

namespace {

// Openings before the counts are taken: the first make what every later one shares.
constexpr int kWarmOpenings = 3;
constexpr int kOpenings = 50;
// Threads of a pool that a finished job leaves idle end after their expiry (the photo pool's
// 10 s, Qt's own 30 s): the counts are awaited for longer than that.
constexpr int kSettleMs = 45000;

using ProcessResources::Counts;
using ProcessResources::Reading;

// "threads more: QThread +1" (the names of what grew), for a failed check.
QByteArray More(const char *what, const Counts &before, const Counts &now)
{
    return (QStringLiteral("%1 more: ").arg(QLatin1String(what)) +
            ProcessResources::Grown(before, now).join(QStringLiteral(", ")))
        .toUtf8();
}

}  // namespace

class tst_AppOpeningsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openedAndClosedLeavesNothing_data();
    void openedAndClosedLeavesNothing();
    void closedWindowGivesTheHeapBack();

private:
    bool OpenAndClose(int appType);

    SimServer m_sim;
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_AppOpeningsSim::initTestCase()
{
    // Before the stores and the window manager, so that every timer they start is counted.
    QVERIFY2(LiveObjects::Start(), "Qt's object hooks are taken");
    AppOpeningSimSuite::Start(m_sim, m_home, &m_dialog, QSize(1400, 900));
    if (QTest::currentTestFailed()) {
        return;
    }
    // The host is an analytics server, so that the video analytics app opens too.
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
}

void tst_AppOpeningsSim::cleanupTestCase()
{
    QVERIFY2(AppOpeningSimSuite::Stop(m_sim, &m_dialog), "requests still in flight at the end of the test");
}

bool tst_AppOpeningsSim::OpenAndClose(int appType)
{
    QPointer<BorvBaseWindow> app(AppOpeningSimSuite::CreateApp(m_dialog, appType));
    if (!app) {
        return false;
    }
    app->resize(1200, 760);
    app->show();
    // The window's first load has answered (and what it started, a photo download among them).
    if (!WebApiIdle::Wait()) {
        return false;
    }
    return AppOpeningSimSuite::CloseApp(app);
}

void tst_AppOpeningsSim::openedAndClosedLeavesNothing_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("users") << int(APP_USER);
    QTest::newRow("dual authorization") << int(APP_DUAL_AUTH);
    QTest::newRow("camera list") << int(APP_CAMERA);
    QTest::newRow("log") << int(APP_LOG);
    QTest::newRow("action rules") << int(APP_ACTION_RULE);
    QTest::newRow("central management") << int(APP_CMS);
    QTest::newRow("archiving") << int(APP_ARCHIVING);
    QTest::newRow("time lapse") << int(APP_TIME_LAPSE);
    QTest::newRow("notification") << int(APP_NOTIFICATION);
    QTest::newRow("I/O modules") << int(APP_IO_MODULE);
    QTest::newRow("system") << int(APP_SYSTEM);
    QTest::newRow("door access") << int(APP_AXIS_ACS_CTRLER);
    QTest::newRow("IP speakers") << int(APP_IP_SPEAKER);
    QTest::newRow("e-maps") << int(APP_EMAP);
    QTest::newRow("home mode") << int(APP_HOME_MODE);
    QTest::newRow("transactions") << int(APP_TRANSACTIONS);
    QTest::newRow("video analytics") << int(APP_VIDEO_ANALYTICS);
    QTest::newRow("connected clients") << int(APP_CLIENT);
    QTest::newRow("decoder devices") << int(APP_LMX);
    QTest::newRow("application centre") << int(APP_APP_CENTER);
    QTest::newRow("task messages") << int(APP_DESKTOP_NOTIFY);
    QTest::newRow("live view") << int(APP_LIVEVIEW);
    QTest::newRow("timeline") << int(APP_TIMELINE);
    QTest::newRow("camera groups") << int(APP_CAMERA_GROUP);
    QTest::newRow("recordings") << int(APP_EVENT);
    QTest::newRow("snapshots") << int(APP_SNAPSHOT);
    QTest::newRow("audio patterns") << int(APP_AUDIO_PATTERN);
    QTest::newRow("smart search") << int(APP_SMART_SEARCH);
    QTest::newRow("live broadcast") << int(APP_YOUTUBE_LIVE);
}

void tst_AppOpeningsSim::openedAndClosedLeavesNothing()
{
    QFETCH(int, appType);
    for (int i = 0; i < kWarmOpenings; ++i) {
        QVERIFY(OpenAndClose(appType));
    }
    const Reading before = ProcessResources::Take();
    QVERIFY(Reading::Total(before.threads) > 0 && Reading::Total(before.fds) > 0);
    for (int i = 0; i < kOpenings; ++i) {
        QVERIFY2(OpenAndClose(appType), qPrintable(QStringLiteral("opening %1").arg(i)));
    }
    // Threads and descriptors by their totals: a pool's thread that ended may come back under
    // another name.
    Counts now;
    QTRY_VERIFY2_WITH_TIMEOUT(
        Reading::Total(now = ProcessResources::Threads()) <= Reading::Total(before.threads),
        More("threads", before.threads, now).constData(), kSettleMs);
    QTRY_VERIFY2_WITH_TIMEOUT(Reading::Total(now = ProcessResources::Fds()) <= Reading::Total(before.fds),
                              More("descriptors", before.fds, now).constData(), kSettleMs);
    // A single shot still pending ends within the wait; a timer or a helper process left per
    // opening stays.
    QTRY_VERIFY2_WITH_TIMEOUT(
        ProcessResources::Grown(before.timers, now = ProcessResources::Timers()).isEmpty(),
        More("running timers", before.timers, now).constData(), kWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(
        ProcessResources::Grown(before.children, now = ProcessResources::Children()).isEmpty(),
        More("child processes", before.children, now).constData(), kWaitMs);
}

// What a closed window held is given back to the system once its deletion is done (the
// settled round of giving back begins after the window is gone), not kept for later windows.
void tst_AppOpeningsSim::closedWindowGivesTheHeapBack()
{
    auto gone = std::make_shared<std::atomic<bool>>(false);
    auto roundsAfter = std::make_shared<std::atomic<int>>(0);
    ProcessMemory::SetTrimmer([gone, roundsAfter] {
        if (gone->load()) {
            ++*roundsAfter;
        }
    });
    ProcessMemory::SetSettleMs(50);
    auto restore = qScopeGuard([] {
        ProcessMemory::SetTrimmer(nullptr);
        ProcessMemory::SetSettleMs(0);
    });
    QPointer<BorvBaseWindow> app(AppOpeningSimSuite::CreateApp(m_dialog, APP_USER));
    QVERIFY(app);
    app->show();

    QVERIFY(WebApiIdle::Wait());
    connect(app.data(), &QObject::destroyed, this, [gone] { gone->store(true); });
    // Closed as its title bar's close button closes it.
    auto *appWindow = qobject_cast<BorvAppWindow *>(app.data());
    QVERIFY(appWindow);
    appWindow->SlotCheckClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(app.isNull(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(roundsAfter->load() > 0, kWaitMs);
}

QTEST_MAIN(tst_AppOpeningsSim)
#include "tst_AppOpeningsSim.moc"
