// Compound requests against the simulator: the wire of "BORV.Entry.Request", routing of the
// results to the callbacks of their calls in result order, results that are missing,
// reordered or doubled, calls with the same key, failure of the whole request, abort on
// destruction, and each call's answer read by its callback on the parse thread, not the GUI thread.

#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include "ReplyRecorder.h"
#include "WebApiSim.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

namespace {

// The replies' "<owner id>:ok|fail" and the compound's own end ("finished") in one ordered list.
class Recorder : public ReplyRecorder
{
    Q_OBJECT
public:
    // The data of the last reply to the call with owner `tag` (null when none came).
    Json::Value DataOf(int tag) const
    {
        // Goes from the newest reply back, so a second reply to the same owner would hide the
        // first.
        for (auto it = replies.crbegin(); it != replies.crend(); ++it) {
            if (it->ownerId == tag)
                return it->data;
        }
        return Json::Value();
    }
    QStringList events;

public slots:
    void SlotFinished() { events << QStringLiteral("finished"); }

protected:
    // Runs from OnReply once the reply is in the list. A failed reply to owner 2 becomes "2:fail";
    // one without an IdHolder owner would show as "-1:...".
    void Recorded(const Reply &reply) override
    {
        events << QStringLiteral("%1:%2")
                      .arg(reply.ownerId)
                      .arg(reply.ok ? QStringLiteral("ok") : QStringLiteral("fail"));
    }
};

// A call's callback that reads its answer where the web API lets it (Prepare) and notes the
// thread and what it read; Execute notes whether the answer handed to it carries that reading.
class ReadingCallback : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    void Prepare(WebApiInfo &info) override
    {
        readOn = QThread::currentThread();
        // Without a reply body readN keeps its -1, which no test sends as n.
        if (info.GetReplyJson())
            readN = JsonIn(VTRYJson::MemberOrNull(*info.GetReplyJson(), "params"), "n", -1);
        // The empty object serves as a mark: it travels with the info, and Execute looks for it
        // there.
        info.SetPrepared(std::make_shared<WebApiPrepared>());
    }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        executed = true;
        executedOk = ok;
        // Both parts must hold: the info being delivered is this very one, and it still carries
        // the object that Prepare set.
        deliveredReading = Delivering() == info.data() && info->GetPrepared() != nullptr;
    }
    // Atomic because Prepare writes these on the parse thread while the test reads them on its
    // own.
    std::atomic<QThread *> readOn{nullptr};
    std::atomic<int> readN{-1};
    bool executed = false;
    bool executedOk = false;
    bool deliveredReading = false;
};

}  // namespace

class tst_CompoundRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wireCarriesCallsInOrder();
    void emptyCompound();
    void routing_data();
    void routing();
    void sameKeyCallsEachGetTheirResult();
    void resultWithoutVersionMatchesVersionZero();
    void wholeFailureFailsEveryCall_data();
    void wholeFailureFailsEveryCall();
    void destroyAbortsUnlessDetached_data();
    void destroyAbortsUnlessDetached();
    void abortedRequestRemovesObject();
    void answersReadOffTheGuiThread();

private:
    bool SetOptions(const QByteArray &options);
    Json::Value CompoundEntries();

    // Shared by all tests of the class: started once in initTestCase(), emptied by init(), stopped
    // at the end.
    SimServer m_sim;
};

void tst_CompoundRequest::initTestCase()
{
    // The start comes first because SignIn asks the simulator for its port.
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-c"));
}

void tst_CompoundRequest::init()
{
    // Qt Test calls init() before each test function and each data row. Scripts, compound options
    // and log entries of an earlier run would otherwise upset tests that expect one logged request
    // or read entry 0.
    QVERIFY(m_sim.Reset());
}

void tst_CompoundRequest::cleanupTestCase()
{
    WebApiSim::Stop(m_sim);
}

bool tst_CompoundRequest::SetOptions(const QByteArray &options)
{
    int status = 0;
    // True only if the call went through and was answered with status 200; a refused option would
    // let a routing row run with the simulator's plain behaviour.
    return m_sim.Call("POST", QStringLiteral("/__sim/compound"), options, &status, nullptr) && status == 200;
}

Json::Value tst_CompoundRequest::CompoundEntries()
{
    // Starts as an array, so that a log without compound requests gives size 0 and not a null
    // value. The entries keep the order of the log.
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Entry.Request") {
            out.append(entry);
        }
    }
    return out;
}

void tst_CompoundRequest::wireCarriesCallsInOrder()
{
    Recorder rec;
    // Created with new and not deleted here, since the object removes itself after the answer; one
    // on the stack would be destroyed twice.
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    // The parameter "api" clashes with the name of the call's API. The wire expected below has
    // "SIM.Test" there, so the call's own name wins, while the harmless "n" is kept.
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1,
                     ParseJson(R"({"n":1,"api":"Evil"})"), Recorder::Owner(1), rec.Callback());
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1,
                     ParseJson(R"({"start":0,"limit":2})"), Recorder::Owner(2), rec.Callback());
    compound->AddApi(QStringLiteral("SIM.Other"), QStringLiteral("Get"), 3, Json::Value(), Recorder::Owner(3),
                     rec.Callback());
    // The first argument becomes stop_when_error and the second picks the mode: false gives
    // "sequential" here, true gives "parallel" in emptyCompound(). The result is the request id,
    // positive when the request was sent.
    QVERIFY(compound->Process(false, false, 0) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    const Json::Value entries = CompoundEntries();
    // Three calls must travel in one request.
    QCOMPARE(entries.size(), 1u);
    const Json::Value &params = entries[0]["params"];
    QCOMPARE(params["mode"].asString(), std::string("sequential"));
    QCOMPARE(params["stop_when_error"].asBool(), false);
    // Object members are kept sorted by name, so the text can be compared as a whole; the array
    // keeps the order of the AddApi calls. The third call, added with null parameters, still
    // carries its api, method and version.
    QCOMPARE(VTRYJson::Write(params["compound"]),
             std::string(R"([{"api":"SIM.Test","method":"Echo","n":1,"version":1},)"
                         R"({"api":"SIM.Test","limit":2,"method":"PagedList","start":0,"version":1},)"
                         R"({"api":"SIM.Other","method":"Get","version":3}])"));
    // The third call fails alone, since stop_when_error is false, and the compound's own end comes
    // after the last reply.
    QCOMPARE(rec.events, (QStringList{"1:ok", "2:ok", "3:fail", "finished"}));
    // The total is 23 although the call asked for a limit of 2: the page size does not change it.
    QCOMPARE(rec.DataOf(2)["total"].asInt(), 23);
    QCOMPARE(rec.DataOf(3)["error"]["code"].asInt(), 102);
}

void tst_CompoundRequest::emptyCompound()
{
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    // A compound without calls is still sent and gets an id, and its end is the one event.
    QVERIFY(compound->Process(true, true, 0) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(rec.events, QStringList{"finished"}, kWaitMs);
    const Json::Value params = CompoundEntries()[0]["params"];
    // The type is checked apart from the size because a null value has size 0 too.
    QVERIFY(params["compound"].isArray());
    QCOMPARE(params["compound"].size(), 0u);
    QCOMPARE(params["mode"].asString(), std::string("parallel"));
    QCOMPARE(params["stop_when_error"].asBool(), true);
}

void tst_CompoundRequest::routing_data()
{
    // The options set how the simulator builds the results, and events is the full expected order.
    // With failFirst the first call goes to an API that the simulator answers with an error.
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<bool>("stopWhenError");
    QTest::addColumn<bool>("failFirst");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("result order") << QByteArray("{}") << false << false
                                  << QStringList{"1:ok", "2:ok", "3:ok", "finished"};
    // The callbacks follow the order of the results in the reply, not the order in which the calls
    // were added.
    QTest::newRow("reordered results") << QByteArray(R"({"reverse":true})") << false << false
                                       << QStringList{"3:ok", "2:ok", "1:ok", "finished"};
    // A call left without a result is answered with a failure instead of waiting for ever.
    QTest::newRow("omitted result") << QByteArray(R"({"omit":[1]})") << false << false
                                    << QStringList{"1:ok", "3:ok", "2:fail", "finished"};
    // Indexes count from 0, as in the row above, where omit 1 leaves the second call without a
    // result. Here the first call's result comes twice; the call is already answered by then, so
    // "1:ok" appears once.
    QTest::newRow("doubled result: second one unprocessed")
        << QByteArray(R"({"duplicate":0})") << false << false
        << QStringList{"1:ok", "2:ok", "3:ok", "finished"};
    // The first call's error stops the rest, and calls 2 and 3 are answered with a failure too.
    // The next row differs in stopWhenError alone, and there only call 1 fails.
    QTest::newRow("stop when error") << QByteArray("{}") << true << true
                                     << QStringList{"1:fail", "2:fail", "3:fail", "finished"};
    QTest::newRow("go on after error")
        << QByteArray("{}") << false << true << QStringList{"1:fail", "2:ok", "3:ok", "finished"};
}

void tst_CompoundRequest::routing()
{
    QFETCH(QByteArray, options);
    QFETCH(bool, stopWhenError);
    QFETCH(bool, failFirst);
    QFETCH(QStringList, events);
    QVERIFY(SetOptions(options));
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(failFirst ? QStringLiteral("SIM.Missing") : QStringLiteral("SIM.Test"),
                     QStringLiteral("Echo"), 1, ParseJson(R"({"n":1})"), Recorder::Owner(1), rec.Callback());
    // Version 2 gives this call a key of its own next to the first Echo, so reversed results still
    // find the right call.
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 2, ParseJson(R"({"n":2})"),
                     Recorder::Owner(2), rec.Callback());
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1, ParseJson(R"({"limit":1})"),
                     Recorder::Owner(3), rec.Callback());
    // A QPointer turns null when its object is destroyed, so the test can watch for the deletion
    // without touching a freed object.
    QPointer<BorvCompoundWebApi> guard(compound);
    compound->Process(stopWhenError, false, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    // Compares the whole list, so a missing, extra or misplaced callback fails the row.
    QCOMPARE(rec.events, events);
    // In the rows where call 2 fails its data has no "params", and there is no echoed value to
    // compare.
    if (rec.DataOf(2).isMember("params")) {
        QCOMPARE(rec.DataOf(2)["params"]["n"].asInt(), 2);
    }
    // The object deletes itself after the answer.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
}

void tst_CompoundRequest::sameKeyCallsEachGetTheirResult()
{
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, ParseJson(R"({"n":1})"),
                     Recorder::Owner(1), rec.Callback());
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, ParseJson(R"({"n":2})"),
                     Recorder::Owner(2), rec.Callback());
    // The mode is parallel here, yet results with equal keys are still expected in the order of
    // their calls.
    compound->Process(false, true, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    QCOMPARE(rec.events, (QStringList{"1:ok", "2:ok", "finished"}));
    // Api, method and version are equal, so the echoed n is what shows a mix-up: swapped results
    // would give 2 here and 1 below.
    QCOMPARE(rec.DataOf(1)["params"]["n"].asInt(), 1);
    QCOMPARE(rec.DataOf(2)["params"]["n"].asInt(), 2);
}

void tst_CompoundRequest::resultWithoutVersionMatchesVersionZero()
{
    // The first scripted result has no version and must go to the call added with version 0. The
    // second, for "Other", belongs to no call and must cause no event.
    QVERIFY(m_sim.Script(
        ParseJson(R"({"match":{"api":"BORV.Entry.Request"},"reply":{"success":true,"data":{"result":[
        {"api":"X.Y","method":"Get","success":true,"data":{"x":1}},
        {"api":"X.Y","method":"Other","version":1,"success":true,"data":{}}]}}})")));
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(QStringLiteral("X.Y"), QStringLiteral("Get"), 0, Json::Value(), Recorder::Owner(1),
                     rec.Callback());
    compound->Process(false, false, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    QCOMPARE(rec.events, (QStringList{"1:ok", "finished"}));
    QCOMPARE(rec.DataOf(1)["x"].asInt(), 1);
}

void tst_CompoundRequest::wholeFailureFailsEveryCall_data()
{
    // A code above 0 is expected in the data of the failed call; -1 means that the row checks the
    // failures alone.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("code");
    QTest::newRow("server failure")
        << QByteArray(
               R"({"match":{"api":"BORV.Entry.Request"},"reply":{"success":false,"error":{"code":105}}})")
        << 105;
    QTest::newRow("HTTP error") << QByteArray(
                                       R"({"match":{"api":"BORV.Entry.Request"},"status":500,"body":"x"})")
                                << -1;
    // The reply reports success, but "result" is an object where an array is needed, so no call
    // can be matched and the whole request counts as failed.
    QTest::newRow("no result array")
        << QByteArray(
               R"({"match":{"api":"BORV.Entry.Request"},"reply":{"success":true,"data":{"result":{}}}})")
        << -1;
}

void tst_CompoundRequest::wholeFailureFailsEveryCall()
{
    QFETCH(QByteArray, script);
    QFETCH(int, code);
    QVERIFY(m_sim.Script(ParseJson(script)));
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, Json::Value(), Recorder::Owner(1),
                     rec.Callback());
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 2, Json::Value(), Recorder::Owner(2),
                     rec.Callback());
    compound->Process(false, false, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    // Each call gets exactly one failure, in the order added, and the end is still reported so
    // that a waiting caller goes on.
    QCOMPARE(rec.events, (QStringList{"1:fail", "2:fail", "finished"}));
    if (code > 0) {
        // The error of the whole request is passed on to the call: with the first script, call 1
        // sees 105.
        QCOMPARE(rec.DataOf(1)["error"]["code"].asInt(), code);
    }
}

void tst_CompoundRequest::destroyAbortsUnlessDetached_data()
{
    QTest::addColumn<bool>("detach");
    QTest::newRow("destroyed while running") << false;
    QTest::newRow("detached") << true;
}

void tst_CompoundRequest::destroyAbortsUnlessDetached()
{
    QFETCH(bool, detach);
    // The delay keeps the request running while the compound is deleted below; an immediate answer
    // could make the deletion too late to abort anything.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"api":"BORV.Entry.Request"},"delay_ms":300})")));
    Recorder rec;
    // The spies are set up before the request is sent, so that no signal is missed.
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, Json::Value(), Recorder::Owner(1),
                     rec.Callback());
    // Kept in a variable because the object is gone when the signals are compared with it.
    const int id = compound->Process(false, false, 0);
    if (detach) {
        // Must come before the delete, since the destructor aborts a request that the object still
        // holds.
        compound->DetachReqId();
    }
    delete compound;
    if (detach) {
        QCOMPARE(aborted.count(), 0);
        // The detached request lives on and is removed when its delayed answer is in, hence the
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(!removed.isEmpty(), kWaitMs);
    } else {
        // No wait here: the abort and the removal are signalled within the delete itself.
        QCOMPARE(aborted.count(), 1);
        QCOMPARE(aborted.at(0).at(0).toInt(), id);
    }
    QCOMPARE(removed.last().at(0).toInt(), id);
    // With the compound gone, neither way reaches a call's callback or the finished slot, even
    // when the detached request gets its answer.
    QVERIFY(rec.events.isEmpty());
}

void tst_CompoundRequest::abortedRequestRemovesObject()
{
    // The simulator holds the answer back, so it has to be the abort that removes the object.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"api":"BORV.Entry.Request"},"hang":true})")));
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, Json::Value(), Recorder::Owner(1),
                     rec.Callback());
    QPointer<BorvCompoundWebApi> guard(compound);
    // Process returns the id of the request, which goes straight to the abort.
    AbortReq(compound->Process(false, false, 0));
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
    // Gives a callback that might still be queued the chance to run before the list is checked to
    // be empty.
    QCoreApplication::processEvents();
    QVERIFY(rec.events.isEmpty());
}

// Each call's answer is parsed and read by its own callback on the parse thread, as a call sent
// alone is; the GUI thread only hands on what was read. A failed call has nothing to read.
void tst_CompoundRequest::answersReadOffTheGuiThread()
{
    Recorder rec;
    auto *compound = new BorvCompoundWebApi(&rec, SLOT(SlotFinished()));
    // The test keeps its own reference to each callback, so the readings can be checked after the
    // compound has deleted itself.
    QSharedPointer<ReadingCallback> first(new ReadingCallback);
    QSharedPointer<ReadingCallback> second(new ReadingCallback);
    QSharedPointer<ReadingCallback> missing(new ReadingCallback);
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, ParseJson(R"({"n":1})"),
                     Recorder::Owner(1), first);
    // Placed between two calls of one key, so the failed result must not shift the second Echo's
    // answer to the wrong callback.
    compound->AddApi(QStringLiteral("SIM.Missing"), QStringLiteral("Echo"), 1, ParseJson(R"({"n":3})"),
                     Recorder::Owner(3), missing);
    compound->AddApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, ParseJson(R"({"n":2})"),
                     Recorder::Owner(2), second);
    compound->Process(false, false, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains(QStringLiteral("finished")), kWaitMs);
    for (const auto &call : {first, second}) {
        QVERIFY(call->executed);
        QVERIFY(call->executedOk);
        QVERIFY(call->readOn.load() != nullptr);
        // The test itself runs on the GUI thread, so any other thread will do.
        QVERIFY(call->readOn.load() != QThread::currentThread());
        QVERIFY(call->deliveredReading);
    }
    // Two calls of one key read their own answers, in order.
    QCOMPARE(first->readN.load(), 1);
    // The third call added reads 2, its own n, not the 3 of the failed call before it.
    QCOMPARE(second->readN.load(), 2);
    QVERIFY(missing->executed);
    QVERIFY(!missing->executedOk);
    // A failed call is executed without a Prepare, so the thread was never noted.
    QCOMPARE(missing->readOn.load(), nullptr);
}

QTEST_MAIN(tst_CompoundRequest)
#include "tst_CompoundRequest.moc"
