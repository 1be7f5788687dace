// The silent re-sign-ins the task queue asks for: which replies differ from the session (like
// compared with like, members of another JSON type not compared), the back-off between the
// re-sign-ins of one streak on an injected scheduler and clock, the stop with the message naming
// both states, and what ends a streak.

#include <QtTest>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "store/CMSInfo.h"
#include "tests/common/KitTestEnv.h"

Q_DECLARE_METATYPE(Json::Value)

namespace {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The session's central-management information, as the sign-in data give it.
void SetSession(bool enabled, int mode, bool mask, int failover)
{
    CMSInfo *cms = CMSInfo::GetInstance();
    cms->Reset();
    Json::Value info;
    info["central_enable"] = enabled;
    info["central_mode"] = mode;
    info["central_rec_mask_mode"] = mask;
    info["central_failover_status"] = failover;
    info["central_paired_host_name"] = "host";
    info["central_rec_status"] = 0;
    cms->UpdateCmsInfo(info);
}

// Runs what the guard schedules when the test says so, and records the waits.
struct ManualScheduler
{
    QList<int> delays;
    QList<std::function<void()>> runs;
    ReSignInGuard::Scheduler Get()
    {
        return [this](int delayMs, std::function<void()> run) {
            delays << delayMs;
            runs << std::move(run);
        };
    }
    void RunAll()
    {
        const QList<std::function<void()>> now = runs;
        runs.clear();
        for (const auto &run : now) {
            run();
        }
    }
};

// A guard on the manual scheduler and a clock the test moves, with its two signals recorded.
struct ManualGuard
{
    ReSignInGuard guard;
    ManualScheduler scheduler;
    qint64 now = 1000;
    QSignalSpy reSignIn{&guard, &ReSignInGuard::SigReSignIn};
    QSignalSpy gaveUp{&guard, &ReSignInGuard::SigGiveUp};
    ManualGuard()
    {
        guard.SetScheduler(scheduler.Get());
        guard.SetClock([this] { return now; });
    }
};

}  // namespace

class TestReSignInGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }
    void cleanup() { CMSInfo::GetInstance()->Reset(); }

    void differs_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<int>("failover");
        QTest::addColumn<Json::Value>("reply");
        QTest::addColumn<bool>("asks");

        QTest::newRow("all equal") << true << 2 << true << 0
                                   << Parse(R"({"CmsMode":2,"recServerMask":true,"central_failover_status":0})")
                                   << false;
        QTest::newRow("no members") << true << 2 << true << 0 << Parse("{}") << false;
        QTest::newRow("mode changed") << true << 0 << false << 0 << Parse(R"({"CmsMode":2})") << true;
        QTest::newRow("failover changed") << true << 2 << false << 0 << Parse(R"({"central_failover_status":1})")
                                          << true;
        QTest::newRow("mask on for a recording server")
            << true << 2 << false << 0 << Parse(R"({"CmsMode":2,"recServerMask":true})") << true;
        // The session keeps no mask for a host or a disabled server: nothing to settle.
        QTest::newRow("mask of a host") << true << 1 << false << 0 << Parse(R"({"CmsMode":1,"recServerMask":true})")
                                        << false;
        QTest::newRow("mask of a disabled server")
            << false << 2 << false << 0 << Parse(R"({"CmsMode":2,"recServerMask":true})") << false;
        QTest::newRow("mode as text is not compared") << true << 0 << false << 0 << Parse(R"({"CmsMode":"2"})")
                                                      << false;
        QTest::newRow("mask as text is not compared")
            << true << 2 << false << 0 << Parse(R"({"recServerMask":"true"})") << false;
        QTest::newRow("failover as object is not compared")
            << true << 2 << false << 0 << Parse(R"({"central_failover_status":{"a":1}})") << false;
        QTest::newRow("reply not an object") << true << 2 << false << 0 << Parse("[1,2]") << false;
    }
    void differs()
    {
        QFETCH(bool, enabled);
        QFETCH(int, mode);
        QFETCH(bool, mask);
        QFETCH(int, failover);
        QFETCH(Json::Value, reply);
        QFETCH(bool, asks);
        SetSession(enabled, mode, mask, failover);
        ReSignInGuard guard;
        ManualScheduler scheduler;
        guard.SetScheduler(scheduler.Get());
        QSignalSpy reSignIn(&guard, &ReSignInGuard::SigReSignIn);
        guard.Check(reply);
        scheduler.RunAll();
        QCOMPARE(reSignIn.count(), asks ? 1 : 0);
    }

    // A reply that keeps differing after every re-sign-in: the waits grow, and after the bounded
    // attempts the guard stops with the message instead of asking again.
    void backsOffThenStops()
    {
        SetSession(true, 0, false, 0);
        const Json::Value reply = Parse(R"({"CmsMode":2,"recServerMask":true,"central_failover_status":4})");
        ReSignInGuard guard;
        ManualScheduler scheduler;
        qint64 now = 1000;
        guard.SetScheduler(scheduler.Get());
        guard.SetClock([&now] { return now; });
        QSignalSpy reSignIn(&guard, &ReSignInGuard::SigReSignIn);
        QSignalSpy gaveUp(&guard, &ReSignInGuard::SigGiveUp);
        for (int attempt = 0; attempt < ReSignInGuard::kMaxAttempts; ++attempt) {
            guard.Check(reply);
            // A second reply while one re-sign-in waits asks for no other.
            guard.Check(reply);
            QCOMPARE(scheduler.runs.size(), 1);
            QVERIFY(guard.IsPending());
            now += scheduler.delays.last();
            scheduler.RunAll();
            QCOMPARE(reSignIn.count(), attempt + 1);
            now += 3000;  // the sign-in itself
        }
        QCOMPARE(scheduler.delays, (QList<int>{0, 2000, 4000}));
        guard.Check(reply);
        QVERIFY(scheduler.runs.isEmpty());
        QCOMPARE(reSignIn.count(), ReSignInGuard::kMaxAttempts);
        QCOMPARE(gaveUp.count(), 1);
        QVERIFY(guard.IsStopped());
        QCOMPARE(gaveUp[0][0].toString(),
                 QStringLiteral("The server reports a central-management state that differs from its sign-in data: "
                                "Recording server mode, recording-server masking Enabled, failover status 4 "
                                "(sign-in data: CMS Mode: Disabled, masking Disabled, failover status 0). Signing "
                                "in again did not settle it, so the client has stopped signing in again and kept "
                                "your windows open; they show the server as its sign-in data describe it. If the "
                                "server's role is being changed, wait until the change has finished; otherwise ask "
                                "its administrator to check the server's Central Management settings. Then sign "
                                "out and sign in again."));
        // Told once: the same state again, even long after, asks and tells nothing more.
        now += ReSignInGuard::kStreakWindowMs + 1;
        guard.Check(reply);
        QVERIFY(scheduler.runs.isEmpty());
        QCOMPARE(gaveUp.count(), 1);
    }

    // Once stopped for a server: the user's own sign-in to it is told once more and signed in to
    // no more; a state the server had not named before is a new change; another server starts
    // afresh.
    void stoppedUntilSomethingNew()
    {
        SetSession(true, 1, false, 0);
        const Json::Value failover = Parse(R"({"CmsMode":3})");
        ManualGuard g;
        g.guard.SignedIn(QStringLiteral("10.0.0.1:5000"));
        for (int attempt = 0; attempt <= ReSignInGuard::kMaxAttempts; ++attempt) {
            g.guard.SignedIn(QStringLiteral("10.0.0.1:5000"));
            g.guard.Check(failover);
            g.now += 1000;
            g.scheduler.RunAll();
        }
        QCOMPARE(g.reSignIn.count(), ReSignInGuard::kMaxAttempts);
        QCOMPARE(g.gaveUp.count(), 1);
        g.guard.SignedIn(QStringLiteral("10.0.0.1:5000"));
        g.guard.Check(failover);
        g.guard.Check(failover);
        QCOMPARE(g.gaveUp.count(), 2);
        QVERIFY(g.scheduler.runs.isEmpty());
        // The server names yet another role: one re-sign-in at once.
        g.guard.Check(Parse(R"({"CmsMode":2})"));
        QCOMPARE(g.scheduler.delays.last(), 0);
        g.scheduler.RunAll();
        QCOMPARE(g.reSignIn.count(), ReSignInGuard::kMaxAttempts + 1);
        QVERIFY(!g.guard.IsStopped());
        // Another server: its first difference is signed in again for at once.
        for (int attempt = 0; attempt < ReSignInGuard::kMaxAttempts; ++attempt) {
            g.guard.Check(failover);
            g.scheduler.RunAll();
        }
        QVERIFY(g.guard.IsStopped());
        g.guard.SignedIn(QStringLiteral("farlink-id-2"));
        QVERIFY(!g.guard.IsStopped());
        QCOMPARE(g.guard.GetAttempts(), 0);
        g.guard.Check(failover);
        QCOMPARE(g.scheduler.delays.last(), 0);
    }

    // The periodic query of the central-management information ("GetInfo", once a minute)
    // disagreeing with the sign-in data after every re-sign-in: the same streak, so the client
    // stops after the bounded attempts and says why, instead of signing in again (and closing
    // every window) every minute. The sign-in data give the session's state anew each time.
    void periodicQueryStopsAfterTheStreak()
    {
        const Json::Value info =
            Parse(R"({"central_enable":true,"central_mode":2,"central_rec_mask_mode":true,)"
                  R"("central_failover_status":0,"central_rec_status":0})");
        ManualGuard g;
        for (int minute = 0; minute < 10 && g.gaveUp.isEmpty(); ++minute) {
            SetSession(true, 0, false, 0);  // signed in (again) with the sign-in data's state
            g.guard.SignedIn(QStringLiteral("192.168.10.20:5000"));
            // Each sign-in's task-queue reply names none of the members: no agreement, no end
            // of the streak.
            g.guard.Check(Parse(R"({"taskqueue":[],"nonRecMode":false})"));
            g.now += 60000;
            g.guard.CheckCmsInfo(info);
            CMSInfo::GetInstance()->UpdateCmsInfo(info, false);
            g.scheduler.RunAll();
        }
        QCOMPARE(g.reSignIn.count(), ReSignInGuard::kMaxAttempts);
        QCOMPARE(g.gaveUp.count(), 1);
        QVERIFY(g.gaveUp[0][0].toString().contains(QStringLiteral("Recording server mode")));
        // Information that agrees asks for nothing.
        SetSession(true, 0, false, 0);
        g.guard.CheckCmsInfo(
            Parse(R"({"central_enable":true,"central_mode":0,"central_rec_mask_mode":false})"));
        QVERIFY(g.scheduler.runs.isEmpty());
    }

    // The central-management app's own "GetInfo" taken into the store with a role of its own
    // counts in the same streak as the task queue's replies: a server whose sign-in data name
    // the host role and whose every other answer the failover role (the role was switched on a
    // server that kept its sign-in data) is signed in to again the bounded number of times.
    void roleChangesOfTheStoreCount()
    {
        const Json::Value failover =
            Parse(R"({"central_enable":true,"central_mode":3,"central_rec_mask_mode":false,)"
                  R"("central_failover_status":0,"central_rec_status":0,"central_paired_host_name":"host"})");
        ManualGuard g;
        CMSInfo *cms = CMSInfo::GetInstance();
        QObject::connect(cms, &CMSInfo::SigRoleChanged, &g.guard, [&g](int mode, bool masked, int failoverStatus) {
            ReSignInGuard::CmsState before;
            before.mode = mode;
            before.masked = masked;
            before.failover = failoverStatus;
            g.guard.CheckRoleChange(before);
        });
        for (int signIn = 0; signIn < 10 && g.gaveUp.isEmpty(); ++signIn) {
            SetSession(true, 1, false, 0);
            g.guard.SignedIn(QStringLiteral("192.168.10.20:5000"));
            g.guard.Check(Parse(R"({"CmsMode":1})"));  // this reply agrees with the sign-in data
            cms->UpdateCmsInfo(failover);              // the app's window, reopened, asks
            g.now += 3000;
            g.scheduler.RunAll();
        }
        QCOMPARE(g.reSignIn.count(), ReSignInGuard::kMaxAttempts);
        QCOMPARE(g.gaveUp.count(), 1);
        QVERIFY(g.gaveUp[0][0].toString().contains(QStringLiteral("Failover server mode")));
        QVERIFY(g.gaveUp[0][0].toString().contains(QStringLiteral("Host server mode")));
    }

    void streakEnds_data()
    {
        QTest::addColumn<bool>("agreeing");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<int>("nextDelay");
        // Answers of one kind may agree while those of another go on differing.
        QTest::newRow("a reply that agrees in between") << true << qint64(0) << 4000;
        QTest::newRow("a difference long after") << false << qint64(ReSignInGuard::kStreakWindowMs + 1) << 0;
        QTest::newRow("a difference soon after") << false << qint64(5000) << 4000;
    }
    void streakEnds()
    {
        QFETCH(bool, agreeing);
        QFETCH(qint64, later);
        QFETCH(int, nextDelay);
        SetSession(true, 0, false, 0);
        const Json::Value differing = Parse(R"({"CmsMode":2})");
        ReSignInGuard guard;
        ManualScheduler scheduler;
        qint64 now = 0;
        guard.SetScheduler(scheduler.Get());
        guard.SetClock([&now] { return now; });
        guard.Check(differing);
        scheduler.RunAll();
        guard.Check(differing);
        scheduler.RunAll();
        QCOMPARE(guard.GetAttempts(), 2);
        if (agreeing) {
            guard.Check(Parse(R"({"CmsMode":0})"));
        }
        now += later;
        guard.Check(differing);
        QCOMPARE(scheduler.delays.last(), nextDelay);
    }

    // A session that ends while a re-sign-in waits drops it.
    void cancelledWhileWaiting()
    {
        SetSession(true, 0, false, 0);
        ReSignInGuard guard;
        ManualScheduler scheduler;
        guard.SetScheduler(scheduler.Get());
        QSignalSpy reSignIn(&guard, &ReSignInGuard::SigReSignIn);
        guard.Check(Parse(R"({"CmsMode":2})"));
        guard.CancelPending();
        QVERIFY(!guard.IsPending());
        scheduler.RunAll();
        QCOMPARE(reSignIn.count(), 0);
    }

    // Without a test scheduler the wait is a timer on the event loop.
    void defaultSchedulerWaits()
    {
        SetSession(true, 0, false, 0);
        ReSignInGuard guard;
        QSignalSpy reSignIn(&guard, &ReSignInGuard::SigReSignIn);
        guard.Check(Parse(R"({"CmsMode":2})"));
        QCOMPARE(reSignIn.count(), 0);
        QVERIFY(reSignIn.wait(5000));
    }
};

QTEST_MAIN(TestReSignInGuard)
#include "tst_ReSignInGuard.moc"
