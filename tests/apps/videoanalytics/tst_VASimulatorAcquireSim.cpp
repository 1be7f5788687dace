// The parameter adjuster's reservation against the simulator: Acquire disables the task and takes
// the server's slot in one request, Release (and the destructor) gives it back and enables the task
// only when it was enabled before; every failure (the disable, the slot held elsewhere, the whole
// request) is told once with the server's text and leaves the task as it was; the keep-alive goes
// on the timer only while a slot is held.
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;

namespace {
// Tells whether the call succeeded.
class Answer : public BorvWebApiCallback
{
public:
    explicit Answer(std::function<void(bool)> then) : m_then(std::move(then)) {}
    bool IsJsonParseRequired() override { return true; }
    // The reply's content is dropped: the caller learns only whether the call succeeded.
    void Execute(bool ok, QSharedPointer<WebApiInfo>) override { m_then(ok); }

private:
    std::function<void(bool)> m_then;
};
}  // namespace

// The private slots run in the order declared, and a slot ending in _data supplies the rows of the
// test it is named after. The rows share one simulator process, so what a row leaves on it matters
// until init resets it.
class tst_VASimulatorAcquireSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void acquireAndRelease_data();
    void acquireAndRelease();
    void failuresToldOnce_data();
    void failuresToldOnce();
    void keepAliveOnlyWhileHeld();
    void nothingSentWithoutASlot();

private:
    // Each call is a new request, so a QTRY macro around it polls the server, while a copy kept in
    // a local stays as it was when read.
    Json::Value State() { return m_sim.Control("GET", QStringLiteral("/__sim/va_simulator/state"))["data"]; }
    // Both ids are text keys in the state. An absent task yields a null value, which reads as
    // enable false and transientSts 0, so a mistyped id looks like a disabled task rather than an
    // error.
    Json::Value Task(int serverId, int taskId)
    {
        return State()["tasks"][std::to_string(serverId)][std::to_string(taskId)];
    }
    // The adjuster's calls the server received, as "method" texts.
    QStringList SimulatorCalls();
    bool SetTaskEnabled(int serverId, int taskId, bool enable);

    SimServer m_sim;
};

void tst_VASimulatorAcquireSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_VASimulatorAcquireSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Runs before every data row. The exact call lists compared below count on the reset having
// emptied the server's record, and the sign-in follows so that it is made against the reset state.
void tst_VASimulatorAcquireSim::init()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

QStringList tst_VASimulatorAcquireSim::SimulatorCalls()
{
    QStringList calls;
    // Kept in a local because the loop walks a reference into it: looping over State()["calls"]
    // directly would destroy the temporary before the first pass. Being const, it also gives a
    // null value for absent calls, and the list is then empty.
    const Json::Value state = State();
    for (const Json::Value &call : state["calls"])
        calls << QString::fromStdString(call[1].asString());
    return calls;
}

// Turns the asynchronous request into a blocking one by running a nested event loop until the
// answer arrives or kWaitMs has passed.
bool tst_VASimulatorAcquireSim::SetTaskEnabled(int serverId, int taskId, bool enable)
{
    Json::Value params(Json::objectValue);
    params["ids"] = taskId;
    // Starts as false so that running out of time reads the same as a refusal.
    bool ok = false;
    QEventLoop loop;
    auto done = QSharedPointer<BorvWebApiCallback>(new Answer([&](bool success) {
        ok = success;
        loop.quit();
    }));
    SendWebApi(QStringLiteral("BORV.Vantory.IVA"), enable ? QStringLiteral("EnableTask") : QStringLiteral("DisableTask"),
               1, serverId, params, done);
    // The loop is the timer's context, so a timer still pending when an early answer ends the
    // function is dropped with it.
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

void tst_VASimulatorAcquireSim::acquireAndRelease_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("enabledBefore");
    QTest::newRow("host task, enabled") << 0 << 72 << true;
    QTest::newRow("host task, disabled by the user") << 0 << 72 << false;
    QTest::newRow("recording server's task, enabled") << 3 << 31 << true;
    QTest::newRow("recording server's task, disabled by the user") << 3 << 31 << false;
}

void tst_VASimulatorAcquireSim::acquireAndRelease()
{
    QFETCH(int, serverId);
    QFETCH(int, taskId);
    QFETCH(bool, enabledBefore);
    // The server must really be in the state the constructor is told of, because the same flag is
    // what the task is compared with after the release. With false the task is disabled here,
    // acquired, released, and has to be still disabled.
    if (!enabledBefore)
        QVERIFY(SetTaskEnabled(serverId, taskId, false));
    QScopedPointer<VASimulatorTaskAcquire> acquire(new VASimulatorTaskAcquire(nullptr, taskId, serverId, enabledBefore));
    QSignalSpy done(acquire.data(), &VASimulatorTaskAcquire::SigAcquireDone);
    acquire->Acquire();
    // The spy counts only signals emitted during the wait, so the result has to come through the
    // event loop and not from inside Acquire.
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QVERIFY2(acquire->IsAcquired(), qPrintable(acquire->GetErrorMsg()));
    QVERIFY(acquire->GetErrorMsg().isEmpty());
    const std::string server = std::to_string(serverId);
    // Slots are keyed by server, one for each, and the id in it names the task that holds it.
    QCOMPARE(State()["slots"][server]["id"].asInt(), taskId);
    QVERIFY(!Task(serverId, taskId)["enable"].asBool());
    QCOMPARE(Task(serverId, taskId)["transientSts"].asInt(), 3);

    // Acquire while held sends nothing and tells nothing.
    const int calls = SimulatorCalls().size();
    acquire->Acquire();
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);

    // Released by its destruction: the request completes though the object is gone.
    acquire.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!State()["slots"].isMember(server), kWaitMs);
    // The one call more is the release. Enabling the task is not among the listed calls, and a
    // repeated Acquire that had been sent would make it calls + 2.
    QCOMPARE(SimulatorCalls().size(), calls + 1);
    QTRY_COMPARE_WITH_TIMEOUT(Task(serverId, taskId)["enable"].asBool(), enabledBefore, kWaitMs);
    QCOMPARE(Task(serverId, taskId)["transientSts"].asInt(), 0);
}

void tst_VASimulatorAcquireSim::failuresToldOnce_data()
{
    // An empty message means that the row only requires some text to be given, without comparing
    // it.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("the disable refused") << "disable" << QString();
    QTest::newRow("the slot held by another client")
        << "elsewhere" << StrTable::LoadStr(StrTable::video_analytics_simulator_started_error);
    QTest::newRow("the whole request refused") << "compound" << QString();
}

void tst_VASimulatorAcquireSim::failuresToldOnce()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    if (failure == QLatin1String("disable")) {
        Json::Value fail(Json::objectValue);
        fail["method"] = "DisableTask";
        fail["code"] = 117;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/va_tasks/fail"), fail)["success"].asBool());
    } else if (failure == QLatin1String("elsewhere")) {
        Json::Value hold(Json::objectValue);
        hold["crvId"] = 0;
        // Task 71 holds the slot while the test asks for 72: the slot belongs to the server, so
        // another task's hold is enough to refuse.
        hold["id"] = 71;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/va_simulator/hold"), hold)["success"].asBool());
    } else {
        Json::Value script;
        // Matched on the enclosing request, so the refusal is not tied to a single command inside
        // it.
        script["match"]["api"] = "BORV.Entry.Request";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 119;
        QVERIFY(m_sim.Script(script));
    }
    VASimulatorTaskAcquire acquire(nullptr, 72, 0, true);
    QSignalSpy done(&acquire, &VASimulatorTaskAcquire::SigAcquireDone);
    acquire.Acquire();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QVERIFY(!acquire.IsAcquired());
    QVERIFY(!acquire.GetErrorMsg().isEmpty());
    if (!message.isEmpty())
        QCOMPARE(acquire.GetErrorMsg(), message);
    // The task is enabled as it was, also after a disable that went through before the refusal.
    QTRY_VERIFY_WITH_TIMEOUT(Task(0, 72)["enable"].asBool(), kWaitMs);
    QCOMPARE(Task(0, 72)["transientSts"].asInt(), 0);
    // Lets a second, queued signal arrive before the count is compared again.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
}

void tst_VASimulatorAcquireSim::keepAliveOnlyWhileHeld()
{
    VASimulatorTaskAcquire acquire(nullptr, 72, 0, true);
    QVERIFY(!acquire.GetKeepAliveTimer()->isActive());
    QSignalSpy done(&acquire, &VASimulatorTaskAcquire::SigAcquireDone);
    acquire.Acquire();
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(acquire.IsAcquired());
    QVERIFY(acquire.GetKeepAliveTimer()->isActive());
    QCOMPARE(acquire.GetKeepAliveTimer()->interval(), 10000);
    // Starting the timer sends nothing by itself.
    QVERIFY(!SimulatorCalls().contains(QStringLiteral("KeepAlive")));

    // Fires the timer by hand instead of waiting out the 10 seconds. The braces build QTimer's
    // private signal argument, whose type cannot be named here.
    emit acquire.GetKeepAliveTimer()->timeout({});
    QTRY_COMPARE_WITH_TIMEOUT(SimulatorCalls().count(QStringLiteral("KeepAlive")), 1, kWaitMs);
    // The window stops and restarts it; the slot stays held.
    acquire.EnableKeepAlive(false);
    QVERIFY(!acquire.GetKeepAliveTimer()->isActive());
    QVERIFY(acquire.IsAcquired());
    acquire.EnableKeepAlive(true);
    QVERIFY(acquire.GetKeepAliveTimer()->isActive());

    acquire.Release();
    // Checked with no event loop in between, so Release has to stop the timer itself and not on
    // the server's reply.
    QVERIFY(!acquire.GetKeepAliveTimer()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(SimulatorCalls().count(QStringLiteral("Remove")), 1, kWaitMs);
    // With the slot given back, both calls must send nothing; the exact list at the end would show
    // a second KeepAlive or Remove.
    acquire.SendKeepAlive();
    acquire.Release();
    QTRY_VERIFY_WITH_TIMEOUT(Task(0, 72)["enable"].asBool(), kWaitMs);
    QCOMPARE(SimulatorCalls(), (QStringList{QStringLiteral("Acquire"), QStringLiteral("KeepAlive"),
                                            QStringLiteral("Remove")}));
}

void tst_VASimulatorAcquireSim::nothingSentWithoutASlot()
{
    {
        // The inner block ends the object's life before the check, so its destructor is covered
        // along with the two explicit calls.
        VASimulatorTaskAcquire acquire(nullptr, 72, 0, true);
        acquire.Release();
        acquire.SendKeepAlive();
    }
    // A call that goes after them shows that nothing went before it.
    QVERIFY(SetTaskEnabled(0, 72, true));
    // Enabling a task is not listed among these calls, so the list stays empty despite the request
    // just made.
    QVERIFY(SimulatorCalls().isEmpty());
}

QTEST_MAIN(tst_VASimulatorAcquireSim)

#include "tst_VASimulatorAcquireSim.moc"
