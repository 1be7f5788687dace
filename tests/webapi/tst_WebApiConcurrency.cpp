// The whole request path against the simulator: exact wire of representative calls,
// redirect wrapping, reply shapes, 12-way concurrency with FIFO order beyond it, abort and
// block with their signal order, time-outs of hung transfers, request groups, encrypted
// parameters, Set-Cookie and the "x-request-error" header.

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "ReplyRecorder.h"
#include "TestWebApiContext.h"
#include "WebApiSim.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvReplyParser.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiController.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

namespace {

// Records every reply and every manager signal in one ordered list.
class Recorder : public ReplyRecorder
{
    Q_OBJECT
public:
    // The manager signals for every request, not only for this recorder's, so the list can hold
    // ids that others sent. Passing this as the context ends both connections when the recorder is
    // deleted.
    Recorder()
    {
        BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
        connect(mgr, &BorvWebApiMgr::SigReqAborted, this,
                [this](int id) { events << QStringLiteral("aborted:%1").arg(id); });
        connect(mgr, &BorvWebApiMgr::SigReqRemoved, this,
                [this](int id) { events << QStringLiteral("removed:%1").arg(id); });
    }

    // For calls whose reply is wanted as bytes with its network error and cookies, not as parsed
    // JSON.
    QSharedPointer<BorvWebApiCallback> RawCallback()
    {
        return QSharedPointer<BorvWebApiCallback>(
            new RawReplyCallbackAdapter<Recorder>(this, &Recorder::OnRaw));
    }

    // Returns the request id that AbortReq, the groups and the "aborted:" and "removed:" events
    // use. An ownerId of 0 or more travels with the call as an owner object and comes back in the
    // reply; the default of -1 sends a null owner. encNames lists the parameters to send
    // encrypted.
    int Send(const QString &api, const QString &method,
             const Json::Value &params = Json::Value(Json::objectValue), int serverId = 0, int ownerId = -1,
             QList<std::string> encNames = {})
    {
        QSharedPointer<Destructible> owner;
        if (ownerId >= 0) {
            owner = Owner(ownerId);
        }
        return SendWebApi(api, method, 1, serverId, params, owner, Callback(), encNames, nullptr,
                          BorvWebApi::REDIRECT_NONE, false, false);
    }

    void OnRaw(QByteArray body, QNetworkReply::NetworkError error,
               QList<QPair<QByteArray, QByteArray>> cookies, QSharedPointer<Destructible>)
    {
        rawBody = body;
        rawError = error;
        rawCookies = cookies;
        events << QStringLiteral("raw");
        // Emitted last, so a test woken by it finds all the fields filled.
        emit Got();
    }

    QStringList events;
    QByteArray rawBody;
    QNetworkReply::NetworkError rawError = QNetworkReply::NoError;
    QList<QPair<QByteArray, QByteArray>> rawCookies;

protected:
    // The entry carries the owner id, not the request id: a call sent with ownerId 77 leaves
    // "cb:77" and then "removed:" with its request id.
    void Recorded(const Reply &reply) override { events << QStringLiteral("cb:%1").arg(reply.ownerId); }
};

// Captures the result code the parser set, besides what adapters see.
class CodeCallback : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        // Tells a callback that ran and reported a failure from one that never ran, as ok is false
        // in both cases.
        done = true;
        this->ok = ok;
        code = info->GetResultCode();
        // The pointer is null when the reply gave no usable JSON; a null value takes its place,
        // which replyShapes compares as "null".
        data = info->GetReplyJson() ? *info->GetReplyJson() : Json::Value();
    }
    bool done = false;
    bool ok = false;
    int code = 0;
    Json::Value data;
};

// Keeps the call and its parsed reply past the callback.
class KeepingCallback : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool, QSharedPointer<WebApiInfo> info) override
    {
        // Holding the call lets the test watch it drop its own reply pointer, while the second
        // pointer shares ownership of the parsed reply.
        call = info;
        reply = info->GetReplyJson();
    }
    QSharedPointer<WebApiInfo> call;
    QSharedPointer<Json::Value> reply;
};

// Notes the thread that parsed the reply (a callback's Prepare runs right after the parse).
class ThreadCallback : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    // The object name is what the data rows compare, so the rows depend on the names given to the
    // request and parse threads.
    void Prepare(WebApiInfo &) override { parsedOn = QThread::currentThread()->objectName(); }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        this->ok = ok;
        data = info->GetReplyJson() ? *info->GetReplyJson() : Json::Value();
    }
    QString parsedOn;
    bool ok = false;
    Json::Value data;
};

// Counts the session checks that a reply's error header sets off. The code under test knows
// nothing of this class, so the slot must keep its name and stay a slot to be reached.
class KeepAliveProbe : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void SlotTestKeepAlive() { ++calls; }
};

// Receives a group's report. The groups are given the slot as SLOT(SlotDone(bool)), a string
// matched at run time: a changed name or signature still compiles, but no report arrives.
class GroupOwner : public QObject
{
    Q_OBJECT
public:
    QList<bool> reports;
    // Borrowed from a Recorder when a test needs the report's place among the callbacks and
    // signals; null when it does not.
    QStringList *events = nullptr;
public slots:
    void SlotDone(bool aborted)
    {
        reports << aborted;
        if (events) {
            *events << QStringLiteral("group:%1").arg(aborted);
        }
    }
};

}  // namespace

// All tests share one simulator and the process-wide BorvWebApiMgr, so what one leaves behind can
// reach the next. init resets the simulator and the time-outs, while the session from initTestCase
// stays; a test that signs out has to sign in again. A typical test scripts an answer for
// SIM.Test, sends through a Recorder or a small callback, waits for Got or SigReqRemoved, and then
// compares replies, events or the simulator's log.
class tst_WebApiConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wireOfCalls_data();
    void wireOfCalls();
    void redirectReachesRecordingServer();
    void replyShapes_data();
    void replyShapes();
    void keptReplyOutlivesTheCall();
    void smallRepliesParsedWhereTheyArrive_data();
    void smallRepliesParsedWhereTheyArrive();
    void rawReplyCookies();
    void requestErrorHeaderTestsSession();
    void twelveRunAtOnceRestQueueInOrder();
    void abortRunningAndQueued();
    void hungRequestsTimeOutAsFailures();
    void blockedRequestsAreRefused();
    void requesterGoneGetsNoCall();
    void encryptedParameters();
    void groupReportsAfterCallbacks();
    void groupAbortRules_data();
    void groupAbortRules();
    void emptyGroupReportsAtOnce();
    void requestIdsWrap();

private:
    void SignIn(const QString &sid);
    Json::Value WaitForLog(int count);
    Json::Value EntriesOf(const Json::Value &log, const char *api, const char *method);

    SimServer m_sim;
};

void tst_WebApiConcurrency::initTestCase()
{
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    SignIn(QStringLiteral("sid-A"));
}

void tst_WebApiConcurrency::cleanupTestCase()
{
    // Comes last because the tests share the manager. A send after it returns 0, which is never
    // the id of a request, and does not need the manager to exist.
    BorvWebApiMgr::FreeInstance();
    QCOMPARE(SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, Json::Value(),
                        QSharedPointer<BorvWebApiCallback>()),
             0);
    m_sim.Stop();
}

void tst_WebApiConcurrency::init()
{
    // hungRequestsTimeOutAsFailures shortens the first value to 1500 ms. With two minutes back in
    // force, hung requests in the other tests last until they are aborted.
    BorvWebApi::SetTransferTimeouts(120000, 1800000);
    QVERIFY(m_sim.Reset());
}

// The device id, token and second cookie are fixed, and wireOfCalls looks for them on the wire. An
// empty sid is allowed and stands for a session that is signed out.
void tst_WebApiConcurrency::SignIn(const QString &sid)
{
    WebApiSim::SignIn(m_sim, sid, QStringLiteral("dev-1"));
    TestWebApiContext *context = TestWebApiContext::Get();
    context->SetBorvToken(QStringLiteral("tok-1"));
    context->SetDualAuthCookie(QStringLiteral("dual-1"));
}

// Returns the last log read even when the time runs out, with a warning, so the caller's own size
// check has to fail the test. It waits for at least count calls; a test that wants an exact number
// must compare it.
Json::Value tst_WebApiConcurrency::WaitForLog(int count)
{
    Json::Value log;
    // qWaitFor runs the event loop between polls, so replies and manager signals can arrive during
    // the wait.
    const bool logged = QTest::qWaitFor(
        [&] {
            log = m_sim.Log();
            return log.isArray() && static_cast<int>(log.size()) >= count;
        },
        kWaitMs);
    if (!logged) {
        qWarning("the simulator logged fewer than %d calls", count);
    }
    return log;
}

// Keeps the order of the log, which lets a test match the n-th entry with the n-th call it sent.
Json::Value tst_WebApiConcurrency::EntriesOf(const Json::Value &log, const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : log) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out.append(entry);
        }
    }
    return out;
}

void tst_WebApiConcurrency::wireOfCalls_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");

    // Body values are JSON text, percent-encoded: the string List becomes %22List%22 while the
    // number 10 stays 10. The parameters are sorted by name, with api, method and version among
    // them. The query repeats only those three, without quotes.
    QTest::newRow("camera list")
        << "BORV.Vantory.Camera"
        << "List" << 0 << QByteArray(R"({"limit":10,"offset":0})")
        << "api=BORV.Vantory.Camera&method=List&version=1"
        << QByteArray("api=%22BORV.Vantory.Camera%22&limit=10&method=%22List%22&offset=0&version=1");
    QTest::newRow("string with blank and non-ASCII")
        << "SIM.Test"
        << "Echo" << 0 << QByteArray(R"({"name":"Front door \u00e9"})")
        << "api=SIM.Test&method=Echo&version=1"
        << QByteArray("api=%22SIM.Test%22&method=%22Echo%22&name=%22Front%20door%20%5Cu00e9%22&version=1");
    // A server id other than 0 turns the call into CMS Redirect: the real call, with its own api,
    // method and version, travels as one JSON object in webAPI, and the id 5 appears as crvId in
    // both the query and the body.
    QTest::newRow("redirect for server 5")
        << "BORV.Vantory.Camera"
        << "List" << 5 << QByteArray(R"({"limit":10})")
        << "api=BORV.Vantory.CMS&method=Redirect&version=1&crvId=5"
        << QByteArray("api=%22BORV.Vantory.CMS%22&crvId=5&method=%22Redirect%22&version=1&webAPI=") +
               QUrl::toPercentEncoding(
                   R"({"api":"BORV.Vantory.Camera","limit":10,"method":"List","version":1})");
}

void tst_WebApiConcurrency::wireOfCalls()
{
    QFETCH(QString, api);
    QFETCH(QString, method);
    QFETCH(int, serverId);
    QFETCH(QByteArray, params);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    QVERIFY(rec.Send(api, method, ParseJson(params), serverId) > 0);
    QVERIFY(got.wait(kWaitMs));
    const Json::Value log = m_sim.Log();
    QCOMPARE(int(log.size()), 1);
    const Json::Value &entry = log[0];
    QCOMPARE(QString::fromStdString(entry["method"].asString()), QStringLiteral("POST"));
    QCOMPARE(QString::fromStdString(entry["query_string"].asString()), query);
    // The log holds the body in base64, so the comparison is made on the exact bytes sent.
    QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString())), body);
    QCOMPARE(QString::fromStdString(entry["cookies"]["id"].asString()), QStringLiteral("sid-A"));
    QCOMPARE(QString::fromStdString(entry["cookies"]["vnt_dual_auth"].asString()), QStringLiteral("dual-1"));
    QCOMPARE(QString::fromStdString(entry["cookies"]["did"].asString()), QStringLiteral("dev-1"));
    QString token;
    // Header names are compared without regard to case, as HTTP defines them. If the header is
    // absent, token stays empty and the comparison below fails.
    for (const Json::Value &header : entry["headers"]) {
        if (QString::fromStdString(header[0].asString())
                .compare(QLatin1String("X-BORV-TOKEN"), Qt::CaseInsensitive) == 0) {
            token = QString::fromStdString(header[1].asString());
        }
    }
    QCOMPARE(token, QStringLiteral("tok-1"));
}

void tst_WebApiConcurrency::redirectReachesRecordingServer()
{
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    Json::Value params(Json::objectValue);
    params["camId"] = 4;
    // A call no simulated recording server serves: the simulator answers with what it received.
    rec.Send(QStringLiteral("BORV.Vantory.Probe"), QStringLiteral("Echo"), params, 5);
    QVERIFY(got.wait(kWaitMs));
    QCOMPARE(rec.replies.size(), 1);
    const Json::Value &data = rec.replies[0].data;
    QVERIFY(rec.replies[0].ok);
    // The simulator has unwrapped the redirect: the outer server id comes back beside the inner
    // api, method and parameters.
    QCOMPARE(data["crvId"].asInt(), 5);
    QCOMPARE(data["api"].asString(), std::string("BORV.Vantory.Probe"));
    QCOMPARE(data["method"].asString(), std::string("Echo"));
    QCOMPARE(data["call"]["camId"].asInt(), 4);
    // The call goes to the host with the host's session.
    QCOMPARE(data["session"]["cookies"]["id"].asString(), std::string("sid-A"));
    // The handler receives the parameters as sent.
    QCOMPARE(rec.replies[0].params["camId"].asInt(), 4);
}

void tst_WebApiConcurrency::replyShapes_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");

    // A success hands the callback only what is under "data", here {"n":1}, without the envelope.
    QTest::newRow("success with data") << QByteArray(R"({"reply":{"success":true,"data":{"n":1}}})") << true
                                       << 0 << QByteArray(R"({"n":1})");
    // A failure hands over the whole reply, so a caller can read further details beside the code.
    QTest::newRow("failure with code")
        << QByteArray(R"({"reply":{"success":false,"error":{"code":105}}})") << false << 105
        << QByteArray(R"({"error":{"code":105},"success":false})");
    // Code 0 means success to callers, so a failure that carries it is reported as -1.
    QTest::newRow("failure with code 0")
        << QByteArray(R"({"reply":{"success":false,"error":{"code":0}}})") << false << -1
        << QByteArray(R"({"error":{"code":0},"success":false})");
    // The script has "sec" before "key" and the expected text has them the other way round,
    // because a parsed object is written with its names sorted.
    QTest::newRow("failure with errinfo")
        << QByteArray(
               R"({"reply":{"success":false,"error":{"code":400,"errors":{"errinfo":{"sec":"a","key":"b"}}}}})")
        << false << 400
        << QByteArray(R"({"error":{"code":400,"errors":{"errinfo":{"key":"b","sec":"a"}}},"success":false})");
    // From here to the 404 row the reply is unusable, and the outcome is the same each time: code
    // 400 and no data.
    QTest::newRow("missing success") << QByteArray(R"({"reply":{"data":1}})") << false << 400
                                     << QByteArray("null");
    QTest::newRow("not JSON") << QByteArray(R"({"body":"<html>oops</html>"})") << false << 400
                              << QByteArray("null");
    // The HTTP status outweighs the body: a 500 fails although its JSON says success.
    QTest::newRow("HTTP 500 with JSON body")
        << QByteArray(R"({"status":500,"reply":{"success":true,"data":1}})") << false << 400
        << QByteArray("null");
    QTest::newRow("HTTP 404") << QByteArray(R"({"status":404,"body":"no"})") << false << 400
                              << QByteArray("null");
    // The text "true" counts like the boolean. Without a "data" member a success hands over the
    // whole reply.
    QTest::newRow("text true") << QByteArray(R"({"reply":{"success":"true"}})") << true << 0
                               << QByteArray(R"({"success":"true"})");
}

void tst_WebApiConcurrency::replyShapes()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    Json::Value s = ParseJson(script);
    // The match is added here so that a row holds nothing but the answer itself.
    s["match"]["api"] = "SIM.Test";
    s["match"]["method"] = "Echo";
    QVERIFY(m_sim.Script(s));
    auto callback = QSharedPointer<CodeCallback>::create();
    // Set up before the send, so the removal cannot be missed.
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    const int id = SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0,
                              Json::Value(Json::objectValue), callback);
    // The removal comes after the callback, so once it is seen the callback's fields are final.
    QTRY_VERIFY_WITH_TIMEOUT(!removed.isEmpty(), kWaitMs);
    QCOMPARE(removed.takeFirst().at(0).toInt(), id);
    QVERIFY(callback->done);
    QCOMPARE(callback->ok, ok);
    QCOMPARE(callback->code, code);
    QCOMPARE(QByteArray::fromStdString(VTRYJson::Write(callback->data, true)), data);
}

// A routine reply is parsed on the request thread it arrived on, waking no parse thread; a large
// one still goes to the parse thread, keeping the request thread free for the other requests.
void tst_WebApiConcurrency::smallRepliesParsedWhereTheyArrive_data()
{
    QTest::addColumn<int>("textLength");
    QTest::addColumn<QString>("thread");
    // Whether the parse thread is woken to free the parsed reply once the callback has run.
    QTest::addColumn<bool>("freedThere");
    QTest::newRow("a status poll's reply") << 40 << QStringLiteral("WebApiThread") << false;
    // The length is that of the text alone; the 100 bytes left over hold the JSON around it, so
    // the whole body stays below the limit.
    QTest::newRow("just under the limit") << BorvReplyParser::kParseInPlaceBytes - 100
                                          << QStringLiteral("WebApiThread") << false;
    QTest::newRow("a large reply") << 4 * BorvReplyParser::kParseInPlaceBytes << QStringLiteral("JsonParseThread")
                                   << true;
}

void tst_WebApiConcurrency::smallRepliesParsedWhereTheyArrive()
{
    QFETCH(int, textLength);
    QFETCH(QString, thread);
    QFETCH(bool, freedThere);
    // Counts the signals that send spent replies off to be freed: none for a reply parsed in
    // place, one for a large reply.
    QSignalSpy spent(BorvWebApiMgr::GetInstance()->GetController(false), &BorvWebApiController::SigRepliesSpent);
    const std::string text(static_cast<size_t>(textLength), 'x');
    Json::Value s(Json::objectValue);
    s["reply"]["success"] = true;
    s["reply"]["data"]["text"] = text;
    s["match"]["api"] = "SIM.Test";
    s["match"]["method"] = "Echo";
    QVERIFY(m_sim.Script(s));
    auto callback = QSharedPointer<ThreadCallback>::create();
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, Json::Value(Json::objectValue), callback);
    QTRY_VERIFY_WITH_TIMEOUT(!removed.isEmpty(), kWaitMs);
    QCOMPARE(callback->parsedOn, thread);
    QCOMPARE(spent.count(), freedThere ? 1 : 0);
    QVERIFY(callback->ok);
    QCOMPARE(callback->data["text"].asString(), text);
}

void tst_WebApiConcurrency::keptReplyOutlivesTheCall()
{
    Json::Value s = ParseJson(R"({"reply":{"success":true,"data":{"cameras":[{"id":1},{"id":2}]}}})");
    s["match"]["api"] = "SIM.Test";
    s["match"]["method"] = "Echo";
    QVERIFY(m_sim.Script(s));
    auto callback = QSharedPointer<KeepingCallback>::create();
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, Json::Value(Json::objectValue), callback);
    QTRY_VERIFY_WITH_TIMEOUT(!removed.isEmpty(), kWaitMs);
    // This is the same object the manager worked on, not a copy, so its reply pointer can still
    // change after the removal. That is why the next step waits for null instead of checking once.
    QVERIFY(callback->call);
    // The finished call lets its parsed reply go (it is freed away from the GUI thread); a copy
    // the callback kept stays whole.
    QTRY_VERIFY_WITH_TIMEOUT(callback->call->GetReplyJson().isNull(), kWaitMs);
    QVERIFY(callback->reply);
    QCOMPARE(QByteArray::fromStdString(VTRYJson::Write(*callback->reply, true)),
             QByteArray(R"({"cameras":[{"id":1},{"id":2}]})"));
}

void tst_WebApiConcurrency::rawReplyCookies()
{
    // The headers are a list of pairs because a JSON object could not hold Set-Cookie twice.
    Json::Value s = ParseJson(R"({"match":{"path":"/webapi/x.cgi"},"status":200,"body":"raw-bytes",
        "headers":[["Set-Cookie","id=new-sid; path=/"],["Set-Cookie","did=dev-9; path=/"]]})");
    QVERIFY(m_sim.Script(s));
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    QNetworkRequest request(m_sim.Url(QStringLiteral("/webapi/x.cgi")));
    QVERIFY(SendGetRequest(request, rec.RawCallback(), false, false) > 0);
    QVERIFY(got.wait(kWaitMs));
    QCOMPARE(rec.rawBody, QByteArray("raw-bytes"));
    QCOMPARE(rec.rawError, QNetworkReply::NoError);
    QCOMPARE(rec.rawCookies.size(), 2);
    // Each cookie arrives as a name and a value, in the order sent, with the path attribute
    // dropped.
    QCOMPARE(rec.rawCookies[0], qMakePair(QByteArray("id"), QByteArray("new-sid")));
    QCOMPARE(rec.rawCookies[1], qMakePair(QByteArray("did"), QByteArray("dev-9")));
}

void tst_WebApiConcurrency::requestErrorHeaderTestsSession()
{
    KeepAliveProbe probe;
    BorvWebApi::SetKeepAliveTester(&probe);
    QVERIFY(m_sim.Script(
        ParseJson(R"({"match":{"api":"SIM.Test","method":"Echo"},"headers":{"x-request-error":"1"}})")));
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"));
    QVERIFY(got.wait(kWaitMs));
    // The header does not turn the reply into a failure: the callback gets a success, and the
    // session check follows separately.
    QVERIFY(rec.replies[0].ok);
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, kWaitMs);
    // The probe is a local object, so it must be unregistered before it goes out of scope.
    BorvWebApi::SetKeepAliveTester(nullptr);
}

void tst_WebApiConcurrency::twelveRunAtOnceRestQueueInOrder()
{
    // The script applies to twelve calls, enough to keep every worker busy with a request that
    // never ends.
    QVERIFY(
        m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Hang"},"hang":true,"count":12})")));
    Recorder rec;
    QList<int> hung;
    // Owner ids 100 to 111 keep the hung calls apart from the queued ones, which use 0 to 3.
    for (int i = 0; i < 12; ++i) {
        hung << rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Hang"), Json::Value(Json::objectValue),
                         0, 100 + i);
    }
    QList<int> queued;
    for (int i = 0; i < 4; ++i) {
        Json::Value params(Json::objectValue);
        params["seq"] = i;
        queued << rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), params, 0, i);
    }
    Json::Value log = WaitForLog(12);
    // Sixteen calls were sent but only twelve arrived: the four Echo calls have no free worker.
    QCOMPARE(int(log.size()), 12);
    int maxConcurrency = 0;
    for (const Json::Value &entry : log) {
        maxConcurrency = qMax(maxConcurrency, entry["concurrency"].asInt());
    }
    QCOMPARE(maxConcurrency, 12);
    // Queued requests are listed as well as running ones: 12 + 4.
    QCOMPARE(BorvWebApiMgr::GetInstance()->GetReqIdList(false).size(), 16);
    QCOMPARE(BorvWebApiMgr::GetInstance()->GetReqIdList(true),
             BorvWebApiMgr::GetInstance()->GetReqIdList(false));

    // One freed worker takes the queued requests one after the other, oldest first.
    AbortReq(hung[0]);
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 4, kWaitMs);
    const Json::Value echoes = EntriesOf(m_sim.Log(), "SIM.Test", "Echo");
    QCOMPARE(int(echoes.size()), 4);
    for (int i = 0; i < 4; ++i) {
        // The order is certain only because a single worker is free: each Echo ends before the
        // next starts. That is why the other eleven are aborted after this check and not before.
        QCOMPARE(rec.replies[i].ownerId, i);
        QCOMPARE(echoes[i]["params"]["seq"].asInt(), i);
    }
    for (int i = 1; i < 12; ++i) {
        AbortReq(hung[i]);
    }
    // Every hung request ended as aborted: no callback ran for any of them.
    for (int id : hung) {
        QVERIFY(rec.events.contains(QStringLiteral("aborted:%1").arg(id)));
        // The position in the list gives the owner id back: the third hung call, at index 2, was
        // sent with owner id 102.
        QVERIFY(!rec.events.contains(QStringLiteral("cb:%1").arg(100 + hung.indexOf(id))));
    }
    QTRY_VERIFY_WITH_TIMEOUT(BorvWebApiMgr::GetInstance()->GetReqIdList(false).isEmpty(), kWaitMs);
}

void tst_WebApiConcurrency::abortRunningAndQueued()
{
    QVERIFY(
        m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Hang"},"hang":true,"count":12})")));
    Recorder rec;
    QList<int> running;
    for (int i = 0; i < 12; ++i) {
        running << rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Hang"),
                            Json::Value(Json::objectValue), 0, i);
    }
    const int queued =
        rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 50);
    // All twelve must have reached the simulator first; only then is the thirteenth call certain
    // to be queued and not running.
    QCOMPARE(WaitForLog(12).size(), 12u);

    // Queued: both signals at once, in order; never sent.
    AbortReq(queued);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("aborted:%1").arg(queued),
                                      QStringLiteral("removed:%1").arg(queued)}));
    // Aborting an id that is already gone does nothing and emits nothing.
    AbortReq(queued);
    QCOMPARE(rec.events.size(), 2);

    // Running: both signals at once; the worker's later end emits nothing more.
    rec.events.clear();
    AbortReq(running[3]);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("aborted:%1").arg(running[3]),
                                      QStringLiteral("removed:%1").arg(running[3])}));
    BorvWebApiMgr::GetInstance()->AbortAllWebReq();
    // Eleven of the twelve were still running, and each adds an "aborted" and a "removed" event: 2
    // + 22 = 24, all emitted before AbortAllWebReq returned.
    QCOMPARE(rec.events.size(), 2 + 2 * 11);
    QTRY_VERIFY_WITH_TIMEOUT(
        BorvWebApiMgr::GetInstance()->GetController(false)->findChildren<QObject *>().size() >= 0 &&
            m_sim.Log().size() == 12u,
        kWaitMs);
    // All workers are idle again: a new call completes.
    rec.events.clear();
    QSignalSpy got(&rec, &Recorder::Got);
    rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 77);
    QVERIFY(got.wait(kWaitMs));
    // Got comes with the callback, and the removal follows it, so the second event may need
    // another turn of the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(rec.events.size(), 2, kWaitMs);
    QCOMPARE(rec.events[0], QStringLiteral("cb:77"));
    QVERIFY(rec.events[1].startsWith(QStringLiteral("removed:")));
    // A late callback of an aborted call would show up here with an owner id of 0 to 11, or 50.
    for (const QString &event : rec.events) {
        QVERIFY(!event.startsWith(QStringLiteral("cb:")) || event == QStringLiteral("cb:77"));
    }
    // Only the call made last is there; the queued Echo aborted above never reached the simulator.
    QCOMPARE(EntriesOf(m_sim.Log(), "SIM.Test", "Echo").size(), 1u);
}

void tst_WebApiConcurrency::hungRequestsTimeOutAsFailures()
{
    BorvWebApi::SetTransferTimeouts(1500, 1800000);
    QVERIFY(
        m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Hang"},"hang":true,"count":12})")));
    Recorder rec;
    for (int i = 0; i < 12; ++i) {
        rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Hang"), Json::Value(Json::objectValue), 0, i);
    }
    rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 99);
    // Twelve time-outs plus the Echo. The Echo can run only once a time-out has freed a worker, so
    // its success shows that workers are usable again afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 13, 60000);
    int failures = 0;
    for (const auto &reply : rec.replies) {
        if (reply.ownerId == 99) {
            QVERIFY(reply.ok);
        } else {
            // A time-out still calls the callback, with a failure and no data. This is the
            // difference from an abort, which calls none.
            QVERIFY(!reply.ok);
            QVERIFY(reply.data.isNull());
            ++failures;
        }
    }
    QCOMPARE(failures, 12);
}

void tst_WebApiConcurrency::blockedRequestsAreRefused()
{
    BorvWebApiMgr::GetInstance()->BlockWebRequest();
    Recorder rec;
    const int id = rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"));
    // A refused call gets an ordinary id, so the caller can match the two signals that follow from
    // the event loop.
    QVERIFY(id > 0);
    QVERIFY(rec.events.isEmpty());  // never before the send function has returned
    QTRY_COMPARE_WITH_TIMEOUT(rec.events.size(), 2, kWaitMs);
    QCOMPARE(rec.events,
             (QStringList{QStringLiteral("aborted:%1").arg(id), QStringLiteral("removed:%1").arg(id)}));

    // A sign-out call is let through.
    QSignalSpy got(&rec, &Recorder::Got);
    // Sent directly because Recorder::Send passes false for the last argument, which marks a
    // sign-out call.
    SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, Json::Value(Json::objectValue),
               QSharedPointer<Destructible>(), rec.Callback(), nullptr, BorvWebApi::REDIRECT_NONE, false,
               true);
    QVERIFY(got.wait(kWaitMs));

    // An empty session keeps blocking; a session id opens the controller again.
    SignIn(QString());
    QVERIFY(BorvWebApiMgr::GetInstance()->GetController(false)->IsBlocked());
    SignIn(QStringLiteral("sid-A"));
    QVERIFY(!BorvWebApiMgr::GetInstance()->GetController(false)->IsBlocked());
    // Just the call marked as sign-out was sent; the refused one never left the client.
    QCOMPARE(EntriesOf(m_sim.Log(), "SIM.Test", "Echo").size(), 1u);
}

void tst_WebApiConcurrency::requesterGoneGetsNoCall()
{
    // The delay keeps the request open while its requester is deleted; an immediate answer could
    // come too early to test that.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Echo"},"delay_ms":200})")));
    // On the heap, so that it can be deleted in the middle of the call.
    auto *rec = new Recorder;
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    const int id = rec->Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"));
    delete rec;
    // A removal of an earlier test's request may still arrive first: wait for this one.
    const auto removedThis = [&removed, id]() {
        for (const QList<QVariant> &arguments : removed) {
            if (arguments.at(0).toInt() == id)
                return true;
        }
        return false;
    };
    // The request must still end in the usual way: the reply finds no receiver, yet the manager
    // removes the id.
    QTRY_VERIFY_WITH_TIMEOUT(removedThis(), kWaitMs);
}

void tst_WebApiConcurrency::encryptedParameters()
{
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    Json::Value params(Json::objectValue);
    params["passwd"] = "s3cret pass";
    params["account"] = "admin";
    // "missing" is not among the parameters: such a name is passed over and does not spoil the
    // call.
    rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), params, 0, 1, {"passwd", "missing"});
    QVERIFY(got.wait(kWaitMs));
    const Json::Value &data = rec.replies[0].data;
    QVERIFY(rec.replies[0].ok);
    // The encrypted parameter is taken out of the plain ones and not sent twice, while account,
    // which was not named, stays readable.
    QVERIFY(!data["params"].isMember("passwd"));
    QCOMPARE(data["params"]["account"].asString(), std::string("admin"));
    // What is encrypted is the JSON text of the value, so a string comes back with its quotes.
    QCOMPARE(data["decrypted"]["passwd"].asString(), std::string("\"s3cret pass\""));
    QVERIFY(data["decrypted"].isMember("client_time"));
    // The encryption information was fetched from the host first, with the session.
    const Json::Value log = m_sim.Log();
    QCOMPARE(QString::fromStdString(log[0]["path"].asString()), QStringLiteral("/webapi/encryption.cgi"));
    QCOMPARE(log[0]["cookies"]["id"].asString(), std::string("sid-A"));
    // Secrets never reach the wire in the clear.
    for (const Json::Value &entry : log) {
        QVERIFY(!QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString()))
                     .contains("s3cret"));
    }
}

void tst_WebApiConcurrency::groupReportsAfterCallbacks()
{
    Recorder rec;
    GroupOwner owner;
    owner.events = &rec.events;
    // The last argument is false: the group would dissolve on an abort instead of reporting it.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(&owner, SLOT(SlotDone(bool)), false);
    group->AddReq(
        rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 1));
    const int second =
        rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 2);
    // A repeated id counts once and 0 is ignored. If either were counted, the group would wait for
    // an end that never comes.
    group->AddReq(QList<int>{second, second, 0});
    QTRY_COMPARE_WITH_TIMEOUT(owner.reports.size(), 1, kWaitMs);
    QCOMPARE(owner.reports[0], false);
    QCOMPARE(rec.events.last(), QStringLiteral("group:0"));
    QVERIFY(rec.events.contains(QStringLiteral("cb:1")));
    QVERIFY(rec.events.contains(QStringLiteral("cb:2")));
    // One more pass of the event loop, so that a second report, if one were queued, would arrive
    // before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(owner.reports.size(), 1);
}

void tst_WebApiConcurrency::groupAbortRules_data()
{
    QTest::addColumn<bool>("reportAbort");
    QTest::addColumn<int>("reports");
    QTest::newRow("report abort") << true << 1;
    QTest::newRow("dissolve on abort") << false << 0;
}

void tst_WebApiConcurrency::groupAbortRules()
{
    QFETCH(bool, reportAbort);
    QFETCH(int, reports);
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Hang"},"hang":true})")));
    Recorder rec;
    GroupOwner owner;
    // The group deletes itself when it is done. The QPointer then turns null, which is the only
    // sign of the end in the row that expects no report.
    QPointer<BorvWebApiCompounder> group =
        BorvWebApiCompounder::CreateCompounder(&owner, SLOT(SlotDone(bool)), reportAbort);
    const int hanging = rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Hang"));
    const int normal =
        rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), Json::Value(Json::objectValue), 0, 5);
    group->AddReq(QList<int>{hanging, normal});
    QCOMPARE(WaitForLog(1).size() >= 1u, true);
    AbortReq(hanging);
    QSignalSpy got(&rec, &Recorder::Got);
    // WaitForLog ran the event loop, so the Echo may have been answered before the spy existed.
    // Waiting without this check could then time out.
    if (rec.replies.isEmpty()) {
        QVERIFY(got.wait(kWaitMs));
    }
    QTRY_VERIFY_WITH_TIMEOUT(group.isNull(), kWaitMs);
    QCOMPARE(owner.reports.size(), reports);
    if (reports) {
        QCOMPARE(owner.reports[0], true);
    }
    // The other request still called its own callback.
    QCOMPARE(rec.replies.size(), 1);
    QCOMPARE(rec.replies[0].ownerId, 5);
}

void tst_WebApiConcurrency::emptyGroupReportsAtOnce()
{
    GroupOwner owner;
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(&owner, SLOT(SlotDone(bool)), true);
    // An id of 0 adds nothing, so the group has nothing to wait for. It reports an ordinary end,
    // not an abort, though it was created to report aborts.
    group->AddReq(0);
    QTRY_COMPARE_WITH_TIMEOUT(owner.reports.size(), 1, kWaitMs);
    QCOMPARE(owner.reports[0], false);

    GroupOwner waiter;
    BorvWebApiMgr::WaitPendingWebApi(&waiter, SLOT(SlotDone(bool)));
    QTRY_COMPARE_WITH_TIMEOUT(waiter.reports.size(), 1, kWaitMs);

    // A slot that does not exist: the group deletes itself without report.
    QPointer<BorvWebApiCompounder> bad =
        BorvWebApiCompounder::CreateCompounder(&owner, SLOT(NoSuchSlot(bool)), true);
    QTRY_VERIFY_WITH_TIMEOUT(bad.isNull(), kWaitMs);
    // The owner still has only the report of the first group.
    QCOMPARE(owner.reports.size(), 1);

    // Deleting a group that still holds ids aborts those requests.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"api":"SIM.Test","method":"Hang"},"hang":true})")));
    Recorder rec;
    BorvWebApiCompounder *held = BorvWebApiCompounder::CreateCompounder(&owner, SLOT(SlotDone(bool)), true);
    const int id = rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Hang"));
    held->AddReq(id);
    delete held;
    // Both signals are there as soon as delete returns, as with a direct AbortReq, so no wait is
    // needed.
    QCOMPARE(rec.events,
             (QStringList{QStringLiteral("aborted:%1").arg(id), QStringLiteral("removed:%1").arg(id)}));
}

void tst_WebApiConcurrency::requestIdsWrap()
{
    // One below the largest 32-bit int. The next id is 1: the largest value is left out, and so is
    // 0, which a send returns when there is no request.
    BorvWebApiController::SetNextReqId(2147483646);
    Recorder rec;
    QSignalSpy got(&rec, &Recorder::Got);
    QCOMPARE(rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo")), 2147483646);
    QCOMPARE(rec.Send(QStringLiteral("SIM.Test"), QStringLiteral("Echo")), 1);
    // Both replies must arrive, so the jump from the highest id to 1 does not upset the handling
    // of open requests.
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 2, kWaitMs);
}

QTEST_MAIN(tst_WebApiConcurrency)
#include "tst_WebApiConcurrency.moc"
