// The push channel: command table, splitting of websocket and long-polling messages, the
// websocket against the simulator (session check, scripted frames in mixed order, invalid
// JSON and non-object roots, forwarding requests, replacement and loss of the socket), the
// fallback to long polling with its time stamp echo, the reconnecting variant and the
// background preview handler.

#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QtTest>

#include "TestWebApiContext.h"
#include "WebApiSim.h"
#include "core/VTRYJson.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BackgroundWsHandler.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketFallbackHandler.h"
#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketNotifierRetry.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

namespace {

// Every emission of a notifier as "cmd=compact data".
class UpdateLog : public QObject
{
    Q_OBJECT
public:
    explicit UpdateLog(WebSocketNotifier *notifier)
    {
        // The log itself is the context object, so the connection ends with it. Emissions are
        // recorded in the order they happen, and an entry looks like "6=2" for command 6 with the
        // data 2.
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                [this](WEBSOCKET_MSG_CMD cmd, Json::Value data) {
                    entries << QStringLiteral("%1=%2").arg(int(cmd)).arg(
                        QString::fromStdString(VTRYJson::Write(data, true)));
                    emit Got();
                });
    }
    QStringList entries;
signals:
    void Got();
};

}  // namespace

// Decoding tests build a notifier of their own and call it directly, with no connection. Most
// tests of a live socket use the shared WebSocketNotifier instance, which cleanup() deactivates so
// that no socket or polling reaches the next test.
class tst_PushChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void commandTable_data();
    void commandTable();
    void commandTableIsComplete();
    void textFrames_data();
    void textFrames();
    void largeFramesParsedOffTheGuiThread();
    void longPollingData_data();
    void longPollingData();
    void panelOnlyWithFlag();

    void socketDeliversFramesInOrder();
    void socketRefusesOtherSession();
    void oversizedMessageClosesSocket();
    void forwardingRequests();
    void secondStartReplacesSocket();
    void lossFallsBackToPollingWithTimeStampEcho();
    void silentServerCountsAsLost();
    void failedPollKeepsTimeStamp();
    void refusedPollRearms();
    void stopDropsRunningPoll();
    void retryVariantBacksOff();
    void backgroundPreviews_data();
    void backgroundPreviews();

private:
    BorvConnectionInfo Connection(const QString &sid) const;
    bool SetPushSession(const QString &sid, const QString &token);
    bool SendFrames(const QStringList &frames, bool close);
    Json::Value PushState();
    bool WaitOpen(int open);
    bool ActivateConnected(WebSocketNotifier *notifier);

    SimServer m_sim;
};

void tst_PushChannel::initTestCase()
{
    // The tests fire the polls themselves.
    QCOMPARE(WebSocketFallbackHandler::GetIntervalMs(), 3000);
    // With an hour between polls the timer can be seen active but does not fire during a test. The
    // interval is static, so it holds for the fallback handlers created later, and the default has
    // to be checked before this line.
    WebSocketFallbackHandler::SetIntervalMs(3600000);
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-push"));
    TestWebApiContext::Get()->SetBorvToken(QStringLiteral("tok-push"));
}

void tst_PushChannel::init()
{
    QVERIFY(m_sim.Reset());
    // The session is set again for each test because retryVariantBacksOff() makes the simulator
    // accept "sid-other" instead. The token is the same one that initTestCase() gives to the
    // client.
    QVERIFY(SetPushSession(QStringLiteral("sid-push"), QStringLiteral("tok-push")));
}

void tst_PushChannel::cleanup()
{
    // QtTest runs cleanup() after a failed test too, so a check that returned early does not leave
    // the shared channel open.
    WebSocketNotifier::GetInstance()->DeActivate();
}

void tst_PushChannel::cleanupTestCase()
{
    // The background handler acts on updates of the shared notifier, so it is freed before the
    // notifier.
    BackgroundWsHandler::FreeInstance();
    WebSocketNotifier::FreeInstance();
    WebApiSim::Stop(m_sim);
}

// The session id decides how the simulator treats the connection: "sid-push" matches the session
// set in init(), while "sid-other" is refused. Host, port and token are the same in both cases.
BorvConnectionInfo tst_PushChannel::Connection(const QString &sid) const
{
    BorvConnectionInfo info;
    info.connection.host = QStringLiteral("127.0.0.1");
    info.connection.port = m_sim.Port();
    info.session.sid = sid;
    info.session.token = QStringLiteral("tok-push");
    return info;
}

bool tst_PushChannel::SetPushSession(const QString &sid, const QString &token)
{
    Json::Value body(Json::objectValue);
    body["sid"] = sid.toStdString();
    body["token"] = token.toStdString();
    int status = 0;
    return m_sim.Call("POST", QStringLiteral("/__sim/push/session"),
                      QByteArray::fromStdString(VTRYJson::Write(body, true)), &status, nullptr) &&
           status == 200;
}

// Frames travel as strings inside the request, so a frame may itself be invalid JSON. With an
// empty list and close set, the call does nothing but end the connection.
bool tst_PushChannel::SendFrames(const QStringList &frames, bool close)
{
    Json::Value body(Json::objectValue);
    body["frames"] = Json::Value(Json::arrayValue);
    for (const QString &frame : frames) {
        body["frames"].append(frame.toStdString());
    }
    body["close"] = close;
    int status = 0;
    return m_sim.Call("POST", QStringLiteral("/__sim/push/send"),
                      QByteArray::fromStdString(VTRYJson::Write(body)), &status, nullptr) &&
           status == 200;
}

// Each call asks the simulator afresh. The counters and the list of binary frames build up during
// a test, so later checks either index past the earlier frames or subtract an earlier count.
Json::Value tst_PushChannel::PushState()
{
    QByteArray reply;
    int status = 0;
    m_sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &reply);
    return ParseJson(reply)["data"];
}

bool tst_PushChannel::WaitOpen(int open)
{
    // This is the server's view. The client may not have handled the end of the handshake yet,
    // which is why ActivateConnected() also looks at the client's socket.
    return QTest::qWaitFor([&] { return PushState()["open"].asInt() == open; }, kWaitMs);
}

// Opens the push channel of "sid-push" and waits until the client's socket is connected.
bool tst_PushChannel::ActivateConnected(WebSocketNotifier *notifier)
{
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    if (!WaitOpen(1)) {
        return false;
    }
    QSignalSpy connected(notifier->GetHandler(), &WebSocketHandler::SigConnected);
    // The state is read first because the signal may have been emitted during WaitOpen(), and the
    // spy would then wait for something already past. No events run between creating the spy and
    // reading the state, so the signal cannot slip through in between.
    return notifier->GetHandler()->GetSocket()->state() == QAbstractSocket::ConnectedState ||
           connected.wait(kWaitMs);
}

// Names are matched exactly, including case and blanks. An empty name gives -1 and a name outside
// the table gives 0, so the two cases stay distinguishable.
void tst_PushChannel::commandTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cmd");
    QTest::newRow("camUpdate") << "camUpdate" << 6;
    QTest::newRow("different case") << "CamUpdate" << 0;
    QTest::newRow("empty name") << "" << -1;
    QTest::newRow("unknown") << "unknown" << 0;
    QTest::newRow("word outside the table") << "cameraUpdate" << 0;
    QTest::newRow("POSUpdate") << "POSUpdate" << 19;
    QTest::newRow("eventlogUpdate") << "eventlogUpdate" << 31;
    QTest::newRow("after the gap") << "getClientConnCnt" << 33;
    QTest::newRow("LongPolling") << "LongPolling" << 34;
    QTest::newRow("popCamPreview") << "popCamPreview" << 41;
    QTest::newRow("last") << "bookmarkUpdate" << 42;
    QTest::newRow("trailing blank") << "camUpdate " << 0;
}

void tst_PushChannel::commandTable()
{
    QFETCH(QString, name);
    QFETCH(int, cmd);
    QCOMPARE(int(WebSocketUtils::GetCmdType(name)), cmd);
}

void tst_PushChannel::commandTableIsComplete()
{
    const QMap<WEBSOCKET_MSG_CMD, QString> &map = WebSocketUtils::GetCmdMap();
    // The values from -1 to 42 are 44 numbers, and 32 is not used, which leaves 43 entries.
    QCOMPARE(map.size(), 43);
    QVERIFY(!map.contains(WEBSOCKET_MSG_CMD(32)));
    QSet<QString> names;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Two commands with the same name could not both be decoded back to their own value, so a
        // duplicate is reported by its name before the lookup is tried.
        QVERIFY2(!names.contains(it.value()), qPrintable(it.value()));
        names.insert(it.value());
        // Every string decodes back to its own value.
        QCOMPARE(int(WebSocketUtils::GetCmdType(it.value())), int(it.key()));
    }
    QCOMPARE(map.firstKey(), WS_CMD_NONE);
    QCOMPARE(map.lastKey(), WS_CMD_BOOKMARK_UPDATE);
}

void tst_PushChannel::textFrames_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("updates");
    QTest::newRow("byte order of names") << R"({"logUpdate":1,"camUpdate":2})" << QStringList{"6=2", "17=1"};
    // Members are emitted in byte order of their names, not in the order of the text. Upper case
    // sorts before lower case, so "POSUpdate" comes before "camUpdate", and that before
    // "crvUpdate".
    QTest::newRow("upper case first") << R"({"camUpdate":1,"POSUpdate":{"a":[1]},"crvUpdate":null})"
                                      << QStringList{"19={\"a\":[1]}", "6=1", "14=null"};
    QTest::newRow("empty object") << "{}" << QStringList{};
    QTest::newRow("null root") << "null" << QStringList{};
    QTest::newRow("array root dropped") << R"([{"camUpdate":1}])" << QStringList{};
    QTest::newRow("string root dropped") << R"("camUpdate")" << QStringList{};
    QTest::newRow("number root dropped") << "42" << QStringList{};
    QTest::newRow("invalid JSON dropped") << R"({"camUpdate":)" << QStringList{};
    // Names that match no command are still emitted, as -1 for the empty name and 0 for the wrong
    // case. It is left to the receivers to ignore them.
    QTest::newRow("unknown and empty names") << R"({"":1,"CamUpdate":2})" << QStringList{"-1=1", "0=2"};
    QTest::newRow("name twice: last value") << R"({"camUpdate":1,"camUpdate":2})" << QStringList{"6=2"};
    QTest::newRow("comment before the object") << "// note\n{\"userUpdate\":true}" << QStringList{"39=true"};
    // The length has to be given because the text contains a NUL, at which fromUtf8() would
    // otherwise stop. The 17 bytes are 15 for the object, the NUL and one brace that would be
    // invalid JSON if it were read.
    QTest::newRow("text after a NUL ignored")
        << QString::fromUtf8("{\"camUpdate\":1}\0{", 17) << QStringList{"6=1"};
}

void tst_PushChannel::textFrames()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, updates);
    WebSocketNotifier notifier(nullptr, false);
    UpdateLog log(&notifier);
    WebSocketHandler handler(&notifier);
    // The slot is called directly, without a socket. The log is compared with no event loop run in
    // between, so small frames have to be parsed and emitted before the call returns.
    handler.SlotMessageReceived(frame);
    QCOMPARE(log.entries, updates);
    // The next valid message is decoded normally.
    handler.SlotMessageReceived(QStringLiteral(R"({"layoutUpdate":5})"));
    QCOMPARE(log.entries.last(), QStringLiteral("11=5"));
}

// A large frame is parsed on the parse thread, and the frames after it keep their order. The
// parse is held until a GUI-thread timer has run: a parse on the GUI thread is not held, and
// fails by its thread.
void tst_PushChannel::largeFramesParsedOffTheGuiThread()
{
    WebSocketNotifier notifier(nullptr, false);
    UpdateLog log(&notifier);
    WebSocketHandler handler(&notifier);
    QThread *const gui = QThread::currentThread();
    // The hook holds shared pointers by value. If a check returns from the test early, a parse
    // still running on the other thread keeps the semaphore, the list and the lock alive.
    auto gate = std::make_shared<QSemaphore>();
    auto threads = std::make_shared<QList<QThread *>>();
    auto threadsLock = std::make_shared<QMutex>();
    WebSocketHandler::SetParseHook([gate, threads, threadsLock, gui] {
        {
            QMutexLocker locker(threadsLock.get());
            threads->append(QThread::currentThread());
        }
        // A parse on the GUI thread must not wait here, since the timer that opens the gate runs
        // on that same thread. The limit of 10 s lets a parse thread go on even if the gate is
        // never opened.
        if (QThread::currentThread() != gui)
            gate->tryAcquire(1, 10000);
    });
    // The hook is static and would slow down and record the parses of later tests. The guard
    // removes it on each way out, including a failed check.
    const auto unhook = qScopeGuard([] { WebSocketHandler::SetParseHook({}); });
    // The value alone has as many characters as the limit, so the frame with its braces and name
    // around it is surely above it.
    const QString name(WebSocketHandler::kParseHereChars, QLatin1Char('A'));
    handler.SlotMessageReceived(QStringLiteral(R"({"camUpdate":"%1"})").arg(name));
    // This frame is small enough to be parsed at once, but the large one before it is still held.
    // To keep the order it has to follow to the parse thread, which is why two parses away from
    // the GUI thread are expected below.
    handler.SlotMessageReceived(QStringLiteral(R"({"logUpdate":4})"));
    bool answered = false;
    QTimer::singleShot(0, &handler, [&answered, gate] {
        answered = true;
        // One permit for each of the two frames, as the hook takes one per parse.
        gate->release(2);
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 2, kWaitMs);
    QCOMPARE(log.entries.at(0), QStringLiteral("6=\"%1\"").arg(name));
    QCOMPARE(log.entries.at(1), QStringLiteral("17=4"));
    QMutexLocker locker(threadsLock.get());
    QCOMPARE(threads->size(), 2);
    for (QThread *thread : *threads)
        QVERIFY(thread != gui);
}

void tst_PushChannel::longPollingData_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("updates");
    // Array elements keep their order, while the members inside one element are sorted by name.
    // The second element therefore gives 19 for "POSUpdate" before 6 for "camUpdate", although its
    // text has them the other way round.
    QTest::newRow("elements in order, members by name")
        << QByteArray(R"([{"camUpdate":"A"},{"camUpdate":"C","POSUpdate":"B"}])")
        << QStringList{"6=\"A\"", "19=\"B\"", "6=\"C\""};
    QTest::newRow("empty array") << QByteArray("[]") << QStringList{};
    QTest::newRow("not an array") << QByteArray(R"({"camUpdate":1})") << QStringList{};
    QTest::newRow("null") << QByteArray("null") << QStringList{};
    // Only elements that are objects count. The number is skipped, and so is the nested array,
    // whose inner object is not searched.
    QTest::newRow("non-object elements skipped")
        << QByteArray(R"([1,[{"camUpdate":1}],{"logUpdate":2}])") << QStringList{"17=2"};
}

void tst_PushChannel::longPollingData()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, updates);
    WebSocketNotifier notifier(nullptr, false);
    UpdateLog log(&notifier);
    notifier.HandleUpdate(ParseJson(list));
    QCOMPARE(log.entries, updates);
}

void tst_PushChannel::panelOnlyWithFlag()
{
    QList<int> panel;
    // The handler is static and shared by the notifiers; the flag given to the constructor decides
    // whether one of them calls it. With the flag off, the update goes out as a signal alone.
    WebSocketNotifier::SetPanelHandler(
        [&panel](WEBSOCKET_MSG_CMD cmd, const Json::Value &) { panel << cmd; });
    WebSocketNotifier withPanel(nullptr, true);
    WebSocketNotifier withoutPanel(nullptr, false);
    UpdateLog log(&withoutPanel);
    withoutPanel.EmitUpdate(QStringLiteral("intercomLogUpdate"), Json::Value(1));
    QVERIFY(panel.isEmpty());
    QCOMPARE(log.entries, QStringList{"21=1"});
    withPanel.EmitUpdate(QStringLiteral("intercomLogUpdate"), Json::Value(1));
    QCOMPARE(panel, QList<int>{21});
    // The handler refers to the list on this test's stack, so it is taken out before the list goes
    // away.
    WebSocketNotifier::SetPanelHandler(nullptr);
}

// A message beyond the push limit (8 MiB) is refused: the socket is closed (1009) with a
// journal line and the notifier goes on as after any loss; the messages before it arrived.
void tst_PushChannel::oversizedMessageClosesSocket()
{
    JournalCapture journal;
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    UpdateLog log(notifier);
    QVERIFY(ActivateConnected(notifier));
    QSignalSpy lost(notifier->GetHandler(), &WebSocketHandler::SigDisconnected);
    // The value is 9 MiB, which is above the limit of 8388608 bytes even without the text around
    // it.
    const QString large = QStringLiteral(R"({"camUpdate":")") + QString(9 * 1024 * 1024, QLatin1Char('x')) +
                          QStringLiteral(R"("})");
    // The small message is sent and awaited first, which proves that the channel worked. The log
    // must still hold just this one entry after the loss, so nothing of the large message was
    // passed on.
    QVERIFY(SendFrames({R"({"logUpdate":4})"}, false));
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 1, kWaitMs);
    // The sending may fail half-way: the client closes the socket once the frame's header shows
    // its length.
    SendFrames({large}, false);
    // The loss may already have been handled while the control call was running. wait() reacts
    // only to new signals, so the count has to be checked before it.
    QVERIFY(lost.count() == 1 || lost.wait(kWaitMs));
    QCOMPARE(log.entries, QStringList{"17=4"});
    QVERIFY(journal.Contains(QStringLiteral("Push message refused: the server sends more than 8388608 bytes")));
}

void tst_PushChannel::socketDeliversFramesInOrder()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    UpdateLog log(notifier);
    QVERIFY(ActivateConnected(notifier));
    QSignalSpy lost(notifier->GetHandler(), &WebSocketHandler::SigDisconnected);
    // Of the five frames two are objects. The first gives three updates, sorted by name as 19, 6
    // and 14; the three in the middle give none; the last gives 17. That makes the four entries
    // awaited next.
    QVERIFY(SendFrames({R"({"crvUpdate":{"crvRecord":1},"POSUpdate":[2],"camUpdate":3})", "not json",
                        R"([{"camUpdate":9}])", R"("text root")", R"({"logUpdate":4})"},
                       false));
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 4, kWaitMs);
    // The parentheses around the list are needed: the preprocessor would take the commas inside
    // the braces as separators between the arguments of QCOMPARE.
    QCOMPARE(log.entries, (QStringList{"19=[2]", "6=3", "14={\"crvRecord\":1}", "17=4"}));
    // Neither the invalid frame nor the non-object roots ended the connection.
    QCOMPARE(lost.count(), 0);
    QCOMPARE(PushState()["open"].asInt(), 1);
    // The opening request carried the session cookie and the token.
    const Json::Value entries = m_sim.Log();
    // Without this flag the test would also pass if the log held no opening request, since the
    // checks inside the loop would never run.
    bool found = false;
    for (const Json::Value &entry : entries) {
        if (entry["path"].asString() == "/vtry_message_task/") {
            found = true;
            QCOMPARE(entry["cookies"]["id"].asString(), std::string("sid-push"));
            bool token = false;
            // The log keeps the headers as pairs of name and value, so the loop goes through them
            // and remembers whether one pair matched both.
            for (const Json::Value &header : entry["headers"]) {
                token =
                    token || (header[0].asString() == "X-BORV-TOKEN" && header[1].asString() == "tok-push");
            }
            QVERIFY(token);
        }
    }
    QVERIFY(found);
}

void tst_PushChannel::socketRefusesOtherSession()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    notifier->Activate(Connection(QStringLiteral("sid-other")));
    QSignalSpy lost(notifier->GetHandler(), &WebSocketHandler::SigDisconnected);
    QVERIFY(lost.wait(kWaitMs));
    QCOMPARE(PushState()["refused"].asInt(), 1);
    // The notifier fell back to polling, which waits for its first request.
    QVERIFY(notifier->GetFallbackHandler());
    QVERIFY(notifier->GetFallbackHandler()->GetTimer().isActive());
    QCOMPARE(notifier->GetFallbackHandler()->GetTimer().interval(),
             WebSocketFallbackHandler::GetIntervalMs());
    // The lost socket is released by the handler, so a socket on the handler means a channel that
    // is open or being opened.
    QVERIFY(!notifier->GetHandler()->GetSocket());
}

void tst_PushChannel::forwardingRequests()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    QObject a;
    QObject b;
    // Without a socket nothing is kept.
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    WebSocketHandler *handler = notifier->GetHandler();
    handler->Stop();
    // The handler has no socket at this moment. The request must not be stored and sent later: the
    // first frame seen after the reconnection is "1,2", without "9".
    handler->SendConnectSlaveCrvCmd(&a, {"9"});
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    QSignalSpy connectedSpy(handler, &WebSocketHandler::SigConnected);
    QVERIFY(connectedSpy.wait(kWaitMs));
    // Each requester has its own set, a new request replaces that set, and the frame carries the
    // union. With a={1,2} and b={2,3} the frame holds 1,2,3; when a gives up its set, 2 stays
    // because b still wants it. The request without a requester sends nothing, so six calls make
    // five frames.
    notifier->SendConnectSlaveCrvCmd(&a, {"1", "2"});
    notifier->SendConnectSlaveCrvCmd(&b, {"2", "3"});
    notifier->SendConnectSlaveCrvCmd(&a, {});
    notifier->SendConnectSlaveCrvCmd(&b, {"3"});
    notifier->SendConnectSlaveCrvCmd(&b, {});
    notifier->SendConnectSlaveCrvCmd(nullptr, {"7"});
    QTRY_COMPARE_WITH_TIMEOUT(PushState()["binary"].size(), 5u, kWaitMs);
    const Json::Value frames = PushState()["binary"];
    // The ids are sorted because their order within a frame is not part of the expectation. A
    // wrong prefix gives a marker that equals none of the expected lists. The empty text is
    // handled apart, since split() would turn it into a list with one empty string.
    auto idsOf = [](const Json::Value &frame) {
        QString text = QString::fromStdString(frame.asString());
        if (!text.startsWith(QLatin1String("connectCrv="))) {
            return QStringList{QStringLiteral("<bad prefix>")};
        }
        text = text.mid(11);
        QStringList ids = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    QCOMPARE(idsOf(frames[0]), (QStringList{"1", "2"}));
    QCOMPARE(idsOf(frames[1]), (QStringList{"1", "2", "3"}));
    QCOMPARE(idsOf(frames[2]), (QStringList{"2", "3"}));
    QCOMPARE(idsOf(frames[3]), (QStringList{"3"}));
    // Giving up the last server is sent as well, as the bare prefix, so the server learns that
    // nothing is wanted any more.
    QCOMPARE(QString::fromStdString(frames[4].asString()), QStringLiteral("connectCrv="));
    // A requester destroyed (its window closed) takes its servers with it.
    {
        // The inner scope destroys this requester at its end, and that alone must send a frame.
        // The four new frames are 4, then 4,5, then 5 after the destruction, and 5,6 once a asks
        // again.
        QObject gone;
        notifier->SendConnectSlaveCrvCmd(&gone, {"4"});
        notifier->SendConnectSlaveCrvCmd(&b, {"5"});
    }
    notifier->SendConnectSlaveCrvCmd(&a, {"6"});
    QTRY_COMPARE_WITH_TIMEOUT(PushState()["binary"].size(), 9u, kWaitMs);
    const Json::Value later = PushState()["binary"];
    QCOMPARE(idsOf(later[5]), (QStringList{"4"}));
    QCOMPARE(idsOf(later[6]), (QStringList{"4", "5"}));
    QCOMPARE(idsOf(later[7]), (QStringList{"5"}));
    QCOMPARE(idsOf(later[8]), (QStringList{"5", "6"}));
}

void tst_PushChannel::secondStartReplacesSocket()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    UpdateLog log(notifier);
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    QVERIFY(WaitOpen(1));
    // The QPointer turns null when the socket is deleted, which lets the test see the release
    // without touching a dead object.
    QPointer<QWebSocket> first = notifier->GetHandler()->GetSocket();
    QSignalSpy lost(notifier->GetHandler(), &WebSocketHandler::SigDisconnected);
    QSignalSpy connectedSpy(notifier->GetHandler(), &WebSocketHandler::SigConnected);
    // Start() is called on the handler while its first socket is still open. The new socket has to
    // be in place on return; the old one is closed and deleted later, through the event loop.
    notifier->GetHandler()->Start(Connection(QStringLiteral("sid-push")));
    QVERIFY(notifier->GetHandler()->GetSocket() != first.data());
    QVERIFY(connectedSpy.wait(kWaitMs));
    // The old socket was closed and released; its loss is not reported into the new one.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
    QVERIFY(WaitOpen(1));
    QCOMPARE(PushState()["opened"].asInt(), 2);
    QCOMPARE(lost.count(), 0);
    QVERIFY(SendFrames({R"({"camUpdate":1})"}, false));
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 1, kWaitMs);
    // If the old socket were still connected to the handler, an extra update could arrive late.
    // Events are processed once more before the log is compared, so that it would be seen.
    QCoreApplication::processEvents();
    QCOMPARE(log.entries, QStringList{"6=1"});
}

void tst_PushChannel::lossFallsBackToPollingWithTimeStampEcho()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    UpdateLog log(notifier);
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    QVERIFY(WaitOpen(1));
    QSignalSpy lost(notifier->GetHandler(), &WebSocketHandler::SigDisconnected);
    // The frame and the close go out in one call, so the test also shows that a message sent right
    // before the loss is still delivered.
    QVERIFY(SendFrames({R"({"camUpdate":0})"}, true));
    // The loss may already have been handled while the control call waited.
    QVERIFY(lost.count() > 0 || lost.wait(kWaitMs));
    QCOMPARE(log.entries, QStringList{"6=0"});
    WebSocketFallbackHandler *fallback = notifier->GetFallbackHandler();
    QVERIFY(fallback);
    QVERIFY(fallback->GetTimer().isActive());

    int status = 0;
    QVERIFY(m_sim.Call(
        "POST", QStringLiteral("/__sim/push/poll"),
        R"([{"TimeStamp":250,"LongPollingData":[{"camUpdate":"A"},{"camUpdate":"C","POSUpdate":"B"}]}])",
        &status, nullptr));
    // The poll is started by hand, since the timer is set to an hour. Its reply brings three
    // updates after the one from the websocket, hence four entries, and sets the stamp to 250.
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 4, kWaitMs);
    QCOMPARE(log.entries.mid(1), (QStringList{"6=\"A\"", "19=\"B\"", "6=\"C\""}));
    QCOMPARE(fallback->GetTimeStamp(), 250);
    QVERIFY(fallback->GetTimer().isActive());
    // The next poll sends the stamp back; the simulator echoes it.
    fallback->SlotFetch();
    // The pending id returns to 0 once the reply has been handled. This poll brings no updates, so
    // the log gives nothing to wait for.
    QTRY_COMPARE_WITH_TIMEOUT(fallback->GetPendingReqId(), 0, kWaitMs);
    QList<long long> stamps;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api_method"].asString() == "LongPolling") {
            stamps << entry["params"]["TimeStamp"].asInt64();
        }
    }
    // The first poll has no stamp yet and sends 0; the second sends the 250 it was given.
    // Repeating 0 would lose the place reached in the stream of messages.
    QCOMPARE(stamps, (QList<long long>{0, 250}));
    QCOMPARE(fallback->GetTimeStamp(), 250);

    // A new activation stops the polling and reconnects the websocket.
    notifier->Activate(Connection(QStringLiteral("sid-push")));
    QVERIFY(!fallback->GetTimer().isActive());
    QCOMPARE(fallback->GetTimeStamp(), 0);
    QVERIFY(WaitOpen(1));
}

// A server that hangs keeps the socket open but answers no ping: one ping left unanswered for
// the pong wait counts the socket as lost (the notifier tells of it and falls back), while a
// server that answers keeps its socket however long nothing is pushed. Between two answers the
// heartbeat's one timer runs once: a whole beat after the pong, then the ping.
void tst_PushChannel::silentServerCountsAsLost()
{
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    QVERIFY(ActivateConnected(notifier));
    WebSocketHandler *handler = notifier->GetHandler();
    QSignalSpy channelLost(notifier, &WebSocketNotifier::SigChannelLost);
    QVERIFY(handler->GetHeartbeatTimer().isActive());
    QCOMPARE(handler->GetHeartbeatTimer().interval(), WebSocketHandler::kHeartbeatMs);
    // Beats of the heartbeat, each answered before the next: a socket that answers is never lost
    // however many beats pass, and each answer puts the next ping a whole beat away.
    QSignalSpy pongs(handler->GetSocket(), &QWebSocket::pong);
    for (int beat = 1; beat <= 4; ++beat) {
        // The slot is invoked by name, which runs it at once on this thread, so the state after
        // the ping can be checked before any answer is handled.
        QVERIFY(QMetaObject::invokeMethod(handler, "SlotHeartbeat"));
        QVERIFY(handler->IsAwaitingPong());
        // The one timer serves both purposes: its interval is the pong wait while an answer is due
        // and the heartbeat again after the pong.
        QCOMPARE(handler->GetHeartbeatTimer().interval(), WebSocketHandler::kPongWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(pongs.count() >= beat, kWaitMs);
        QVERIFY(!handler->IsAwaitingPong());
        QVERIFY(handler->GetHeartbeatTimer().isActive());
        QCOMPARE(handler->GetHeartbeatTimer().interval(), WebSocketHandler::kHeartbeatMs);
    }
    QCOMPARE(channelLost.count(), 0);
    QVERIFY(handler->GetSocket());

    // Silent, the socket is lost on the heartbeat's own timer after a single ping.
    const int pingsBefore = PushState()["pings"].asInt();
    QCOMPARE(pingsBefore, 4);
    int status = 0;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/push/silence"), R"({"on":true})", &status, nullptr));
    // The first value is the beat and the second the wait for the pong. The ping goes out after
    // 100 ms and the loss follows about 100 ms later, so a second ping must not fit in between.
    handler->SetHeartbeatMs(100, 100);
    QVERIFY(channelLost.count() > 0 || channelLost.wait(kWaitMs));
    QVERIFY(!handler->GetSocket());
    QVERIFY(notifier->GetFallbackHandler() && notifier->GetFallbackHandler()->GetTimer().isActive());
    // Once the server has seen the close it has seen every ping before it.
    QVERIFY(WaitOpen(0));
    QCOMPARE(PushState()["pings"].asInt() - pingsBefore, 1);
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/push/silence"), R"({"on":false})", &status, nullptr));
    // The handler belongs to the shared notifier and outlives this test, so its normal times are
    // put back.
    handler->SetHeartbeatMs(WebSocketHandler::kHeartbeatMs, WebSocketHandler::kPongWaitMs);
    notifier->DeActivate();
}

void tst_PushChannel::failedPollKeepsTimeStamp()
{
    WebSocketNotifier notifier(nullptr, false);
    UpdateLog log(&notifier);
    WebSocketFallbackHandler *fallback = new WebSocketFallbackHandler(&notifier);
    int status = 0;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/push/poll"),
                       R"([{"TimeStamp":77,"LongPollingData":[{"logUpdate":1}]}])", &status, nullptr));
    fallback->Start();
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 1, kWaitMs);
    QCOMPARE(fallback->GetTimeStamp(), 77);
    // From here on each stage works the same way: script a reply, poll by hand, wait for the
    // pending id to return to 0, then check the stamp. The id is the thing to wait for, as these
    // polls add nothing to the log.
    QVERIFY(m_sim.Script(
        ParseJson(R"({"match":{"method":"LongPolling"},"reply":{"success":false,"error":{"code":105}}})")));
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(fallback->GetPendingReqId(), 0, kWaitMs);
    QCOMPARE(fallback->GetTimeStamp(), 77);
    QVERIFY(fallback->GetTimer().isActive());
    // Replies of the wrong shapes neither stop nor break the polling, and keep the stamp.
    QVERIFY(m_sim.Script(ParseJson(
        R"({"match":{"method":"LongPolling"},"reply":{"success":true,"data":{"TimeStamp":"x","LongPollingData":{"camUpdate":1}}}})")));
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(fallback->GetPendingReqId(), 0, kWaitMs);
    QCOMPARE(fallback->GetTimeStamp(), 77);
    QVERIFY(
        m_sim.Script(ParseJson(R"({"match":{"method":"LongPolling"},"reply":{"success":true,"data":[1]}})")));
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(fallback->GetPendingReqId(), 0, kWaitMs);
    QCOMPARE(fallback->GetTimeStamp(), 77);
    QCOMPARE(log.entries.size(), 1);
    QVERIFY(fallback->GetTimer().isActive());
    // A successful reply without a stamp starts again from 0.
    QVERIFY(
        m_sim.Script(ParseJson(R"({"match":{"method":"LongPolling"},"reply":{"success":true,"data":{}}})")));
    fallback->SlotFetch();
    QTRY_COMPARE_WITH_TIMEOUT(fallback->GetPendingReqId(), 0, kWaitMs);
    // This differs from the malformed replies above: a data object with no stamp at all resets it
    // to 0, while a stamp of the wrong type leaves it at 77.
    QCOMPARE(fallback->GetTimeStamp(), 0);
}

void tst_PushChannel::refusedPollRearms()
{
    WebSocketNotifier notifier(nullptr, false);
    WebSocketFallbackHandler *fallback = new WebSocketFallbackHandler(&notifier);
    BorvWebApiMgr::GetInstance()->BlockWebRequest();
    fallback->SlotFetch();
    // The timer rests while a poll is pending and is started again only when that poll has ended,
    // so polls do not overlap. The id is already set although the request is going to be refused.
    QVERIFY(!fallback->GetTimer().isActive());
    QVERIFY(fallback->GetPendingReqId() > 0);
    // The refusal arrives as SigReqRemoved without a callback; polling goes on.
    QTRY_VERIFY_WITH_TIMEOUT(fallback->GetTimer().isActive(), kWaitMs);
    QCOMPARE(fallback->GetPendingReqId(), 0);
    // Unblock: the connection record is set again.
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-push"));
}

void tst_PushChannel::stopDropsRunningPoll()
{
    WebSocketNotifier notifier(nullptr, false);
    UpdateLog log(&notifier);
    WebSocketFallbackHandler *fallback = new WebSocketFallbackHandler(&notifier);
    // The reply is held back, so the poll is certain to be running when Stop() is called.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"method":"LongPolling"},"hang":true})")));
    int status = 0;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/push/poll"),
                       R"([{"TimeStamp":5,"LongPollingData":[{"logUpdate":1}]}])", &status, nullptr));
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    fallback->Start();
    fallback->SlotFetch();
    const int id = fallback->GetPendingReqId();
    QVERIFY(id > 0);
    fallback->Stop();
    QCOMPARE(fallback->GetPendingReqId(), 0);
    QVERIFY(!fallback->GetTimer().isActive());
    // The removal is checked without running the event loop, so Stop() has to end the request
    // before it returns and not merely forget its id.
    QVERIFY(removed.count() >= 1);
    QCOMPARE(removed.last().at(0).toInt(), id);
    // In refusedPollRearms() a removal starts the timer again. The removal caused by Stop() must
    // not do so, and running the pending events shows that nothing arrives late to restart the
    // polling.
    QCoreApplication::processEvents();
    QVERIFY(!fallback->GetTimer().isActive());
    QVERIFY(log.entries.isEmpty());
}

void tst_PushChannel::retryVariantBacksOff()
{
    WebSocketNotifierRetry retry(nullptr);
    BorvConnectionInfo info = Connection(QStringLiteral("sid-other"));  // refused by the simulator
    retry.Activate(info);
    QList<int> waits;
    // The wait doubles with each failed attempt: 1000, 2000, 4000, 8000, 16000. The next would be
    // 32000 but is held at 30000, and the seventh attempt shows that it stays there.
    for (int attempt = 0; attempt < 7; ++attempt) {
        QSignalSpy lost(retry.GetHandler(), &WebSocketHandler::SigDisconnected);
        QVERIFY(lost.wait(kWaitMs));
        QVERIFY(retry.GetRetryTimer()->isActive());
        waits << retry.GetRetryTimer()->interval();
        // The timer is stopped once its interval is noted and the retry is invoked by hand, so the
        // test does not sit through the real waits. After the last attempt no retry is started,
        // which leaves the channel idle for the second part.
        retry.GetRetryTimer()->stop();
        if (attempt < 6) {
            QMetaObject::invokeMethod(&retry, "SlotRetry");
        }
    }
    QCOMPARE(waits, (QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    QVERIFY(!retry.GetFallbackHandler());
    // A successful connection starts the waits from the beginning again.
    QVERIFY(SetPushSession(QStringLiteral("sid-other"), QStringLiteral("tok-push")));
    QSignalSpy up(retry.GetHandler(), &WebSocketHandler::SigConnected);
    QMetaObject::invokeMethod(&retry, "SlotRetry");
    QVERIFY(up.wait(kWaitMs));
    QSignalSpy lost(retry.GetHandler(), &WebSocketHandler::SigDisconnected);
    // No frames are sent; the call only closes the connection. The wait is then 1000 again and not
    // 30000, because the connection before it had succeeded.
    QVERIFY(SendFrames({}, true));
    QVERIFY(lost.count() > 0 || lost.wait(kWaitMs));
    QCOMPARE(retry.GetRetryTimer()->interval(), 1000);
    retry.DeActivate();
    QVERIFY(!retry.GetRetryTimer()->isActive());
}

void tst_PushChannel::backgroundPreviews_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("cameras");
    QTest::newRow("two cameras") << 41 << QByteArray(R"({"popCamPreview":[{"camId":3},{"camId":7}]})")
                                 << QList<int>{3, 7};
    // A camera id has to be a positive number. Zero, a negative id, a missing id and the text "5"
    // are each skipped without ending the loop, so the 9 after them is still opened.
    QTest::newRow("bad ids skipped")
        << 41 << QByteArray(R"({"popCamPreview":[{"camId":0},{"camId":-2},{},{"camId":"5"},{"camId":9}]})")
        << QList<int>{9};
    QTest::newRow("no array") << 41 << QByteArray(R"({"popCamPreview":{"camId":3}})") << QList<int>{};
    QTest::newRow("data not an object") << 41 << QByteArray(R"([{"camId":3}])") << QList<int>{};
    QTest::newRow("other command") << 6 << QByteArray(R"({"popCamPreview":[{"camId":3}]})") << QList<int>{};
}

void tst_PushChannel::backgroundPreviews()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, cameras);
    BackgroundWsHandler::CreateInstance();
    // The second call must not add another listener to the notifier: with two of them, the row for
    // cameras 3 and 7 would report each camera twice.
    BackgroundWsHandler::CreateInstance();
    QList<int> opened;
    QMetaObject::Connection c =
        connect(BackgroundWsHandler::GetInstance(), &BackgroundWsHandler::SigOpenPreview, this,
                [&opened](int camId) { opened << camId; });
    // EmitUpdate() takes the name of a command, so the number in the row is translated through the
    // command table. 41 gives "popCamPreview" and 6 gives "camUpdate", which the handler has to
    // ignore even when the data looks right.
    const QString name = WebSocketUtils::GetCmdMap().value(WEBSOCKET_MSG_CMD(cmd));
    WebSocketNotifier::GetInstance()->EmitUpdate(name, ParseJson(data));
    // The handler outlives the test function, while the lambda refers to a list on its stack. The
    // connection is therefore cut before the comparison, which may return early.
    disconnect(c);
    QCOMPARE(opened, cameras);
}

QTEST_MAIN(tst_PushChannel)
#include "tst_PushChannel.moc"
