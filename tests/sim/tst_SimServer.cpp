// The simulator launcher and the simulator's wire behaviour as the client sees it: scripted
// replies, the request log, error codes of unknown calls, parallel instances.
#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslError>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

#include "tests/common/SimServer.h"

namespace {
// A text that doesn't parse, an empty one included, comes back as a null value. Reading members of
// a const null value gives null again, so asBool() yields false and asInt() yields 0 instead of
// failing.
Json::Value ParseJson(const QByteArray &text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.constData(), text.constData() + text.size(), &value, &errors))
        return Json::Value();
    return value;
}

// The form body as the client writes it: each value is a JSON text, percent-encoded except
// for ASCII letters, digits and "-._~"; members in the order given.
QByteArray FormBody(const QList<QPair<QByteArray, QByteArray>> &members)
{
    QByteArray body;
    for (const auto &m : members) {
        if (!body.isEmpty())
            body += '&';
        body += m.first + '=' + QUrl::toPercentEncoding(QString::fromUtf8(m.second));
    }
    return body;
}
}  // namespace

// Most tests share one simulator, started once in initTestCase() and reset by init() before each
// test and each data row. Tests about starting, stopping or HTTPS launch an instance of their own,
// so the shared one keeps running.
class tst_SimServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void scriptedReply_data();
    void scriptedReply();
    void logRecordsTheRequest();
    void unknownCall_data();
    void unknownCall();
    void concurrencyCountsRequestsInFlight();
    void badScriptIsRefused_data();
    void badScriptIsRefused();
    void parallelInstancesUseTheirOwnPorts();
    void startFailsOnBrokenFixtures();
    void httpsPortIsSelfSigned();

private:
    // Returns before the request has been answered, since it goes out only as the event loop runs.
    // The caller deletes the reply; the tests hold it in a unique_ptr.
    QNetworkReply *PostEntry(const QString &api, const QString &method, int version, const QByteArray &body,
                             const QByteArray &cookies = QByteArray());
    // Writes *status only when the reply finished, so on a timeout the caller's own initial value
    // stays.
    QByteArray Wait(QNetworkReply *reply, int *status);

    SimServer m_sim;
    QNetworkAccessManager m_nam;
};

void tst_SimServer::initTestCase()
{
    m_nam.setProxy(QNetworkProxy::NoProxy);
    // A failure here makes Qt Test skip all the test functions, so none of them has to check that
    // the simulator runs.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    QVERIFY(m_sim.Port() > 0);
    QCOMPARE(m_sim.BaseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(m_sim.Port()));
}

void tst_SimServer::init()
{
    // The tests count log entries from zero and expect no script left over from an earlier row, so
    // a failed reset has to fail the test at once.
    QVERIFY2(m_sim.Reset(), qPrintable(m_sim.ErrorText()));
}

QNetworkReply *tst_SimServer::PostEntry(const QString &api, const QString &method, int version,
                                        const QByteArray &body, const QByteArray &cookies)
{
    // The call is named in the query string, apart from the form body. An empty body is therefore
    // still a complete call, which most tests here use.
    QUrl url = m_sim.EntryUrl();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), api);
    query.addQueryItem(QStringLiteral("method"), method);
    query.addQueryItem(QStringLiteral("version"), QString::number(version));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // As the client does: exactly the cookies given, none from the manager's jar.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    // Replies leave nothing in the jar either, so the id=s1 cookie of the "set-cookie" row isn't
    // stored in the manager that the other tests share.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!cookies.isEmpty())
        request.setRawHeader("Cookie", cookies);
    return m_nam.post(request, body);
}

QByteArray tst_SimServer::Wait(QNetworkReply *reply, int *status)
{
    // A finished reply doesn't emit finished() again, so waiting for it would use up the whole
    // timeout. The signal can't slip in between this check and the spy, because no event loop runs
    // there.
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The marker matches no expected body, so a timeout shows up as a failed comparison in the
        // caller. Callers that look only at the status see their initial 0.
        if (!finished.wait(SimServer::CALL_TIMEOUT_MS))
            return QByteArray("<no answer>");
    }
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->readAll();
}

// The scripts have no "match" member, as scriptedReply() adds the same one to each row. One header
// per row is compared.
void tst_SimServer::scriptedReply_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("headerName");
    QTest::addColumn<QByteArray>("headerValue");

    // A scripted "reply" is sent compact with its members sorted by name, so "data" precedes
    // "success" although the script has them the other way round. The handler's own error replies
    // put "success" first.
    QTest::newRow("json reply") << QByteArray(R"({"reply": {"success": true, "data": {"cams": [1, 2]}}})")
                                << 200 << QByteArray(R"({"data":{"cams":[1,2]},"success":true})")
                                << QByteArray("Content-Type")
                                << QByteArray("application/json; charset=utf-8");
    QTest::newRow("non-json body and status")
        << QByteArray(R"({"body": "<html>busy</html>", "status": 502, "content_type": "text/html"})") << 502
        << QByteArray("<html>busy</html>") << QByteArray("Content-Type") << QByteArray("text/html");
    // Only a header: the handler answers (no session here), the header rides on its reply.
    QTest::newRow("header on the handler's reply")
        << QByteArray(R"({"headers": {"x-request-error": "1"}})") << 200
        << QByteArray(R"({"success":false,"error":{"code":106}})") << QByteArray("x-request-error")
        << QByteArray("1");
    // Here "headers" is a list of name and value pairs, where the row above uses an object. Both
    // forms have to be accepted.
    QTest::newRow("set-cookie")
        << QByteArray(R"({"reply": {"success": true}, "headers": [["Set-Cookie", "id=s1"]]})") << 200
        << QByteArray(R"({"success":true})") << QByteArray("Set-Cookie") << QByteArray("id=s1");
    // The length is that of the compact body: 9 characters for {"error": then 12 for {"code":407}
    // then 17 for the comma, the "success" member and the closing brace, 38 in all.
    QTest::newRow("delay") << QByteArray(
                                  R"({"delay_ms": 30, "reply": {"success": false, "error": {"code": 407}}})")
                           << 200 << QByteArray(R"({"error":{"code":407},"success":false})")
                           << QByteArray("Content-Length") << QByteArray("38");
}

void tst_SimServer::scriptedReply()
{
    QFETCH(QByteArray, script);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, headerName);
    QFETCH(QByteArray, headerValue);

    Json::Value s = ParseJson(script);
    s["match"]["api"] = "BORV.Vantory.Info";
    s["match"]["method"] = "GetInfo";
    QVERIFY2(m_sim.Script(s), qPrintable(m_sim.ErrorText()));

    std::unique_ptr<QNetworkReply> reply(PostEntry("BORV.Vantory.Info", "GetInfo", 6, QByteArray()));
    int gotStatus = 0;
    // Wait() fills gotStatus, so the body has to be compared before the status.
    QCOMPARE(Wait(reply.get(), &gotStatus), body);
    QCOMPARE(gotStatus, status);
    QCOMPARE(reply->rawHeader(headerName), headerValue);

    // The script served its one call: the next one reaches the handler again.
    std::unique_ptr<QNetworkReply> next(PostEntry("BORV.Vantory.Info", "GetInfo", 6, QByteArray()));
    QCOMPARE(Wait(next.get(), &gotStatus), QByteArray(R"({"success":false,"error":{"code":106}})"));
}

void tst_SimServer::logRecordsTheRequest()
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "List";
    script["reply"]["success"] = true;
    QVERIFY(m_sim.Script(script));

    // The token is the one value that is not a JSON text: it has no quotes, and its '=' travels as
    // %3D. The checks on "params" below expect it back unchanged.
    const QByteArray body = FormBody({{"api", "\"BORV.Vantory.Camera\""},
                                      {"filter", R"({"name":"Lobby ü","ids":[1,2]})"},
                                      {"limit", "10"},
                                      {"method", "\"List\""},
                                      {"token", "bm90IGpzb24="},
                                      {"version", "9"}});
    std::unique_ptr<QNetworkReply> reply(
        PostEntry("BORV.Vantory.Camera", "List", 9, body, "id=sid-1; did=dev-7"));
    int status = 0;
    QCOMPARE(Wait(reply.get(), &status), QByteArray(R"({"success":true})"));

    const Json::Value log = m_sim.Log();
    // The one entry is the POST itself. Installing the script adds none.
    QCOMPARE(log.size(), 1u);
    const Json::Value &entry = log[0];
    QCOMPARE(entry["order"].asInt(), 1);
    QCOMPARE(entry["method"].asString(), std::string("POST"));
    QCOMPARE(entry["path"].asString(), SimServer::EntryPath().toStdString());
    QCOMPARE(entry["query"]["version"].asString(), std::string("9"));
    // Base64 keeps the raw bytes, so this compares the body exactly as sent, percent-encoding
    // included, before the decoded "params" are looked at.
    QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString())), body);
    QCOMPARE(entry["cookies"]["id"].asString(), std::string("sid-1"));
    QCOMPARE(entry["cookies"]["did"].asString(), std::string("dev-7"));
    QCOMPARE(entry["concurrency"].asInt(), 1);
    QCOMPARE(entry["status"].asInt(), 200);
    QVERIFY(entry["scripted"].asInt() > 0);
    // Equality is allowed because a quick reply can finish within the clock step in which it
    // arrived.
    QVERIFY(entry["finished_ms"].asDouble() >= entry["received_ms"].asDouble());
    // Each value decoded as JSON when it is JSON, else kept as its text.
    const Json::Value &params = entry["params"];
    QCOMPARE(params["api"].asString(), std::string("BORV.Vantory.Camera"));
    QCOMPARE(params["limit"].asInt(), 10);
    QCOMPARE(params["filter"]["name"].asString(), std::string("Lobby ü"));
    QCOMPARE(params["filter"]["ids"][1].asInt(), 2);
    QCOMPARE(params["token"].asString(), std::string("bm90IGpzb24="));
}

// The rows follow the order of the checks: an unknown api gives 102 even with a method name that
// exists elsewhere, a known api with an unknown method gives 103, and only a known pair gets as
// far as the session check, 106.
void tst_SimServer::unknownCall_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("code");
    QTest::newRow("no such api") << "BORV.Vantory.Nothing"
                                 << "List" << 102;
    QTest::newRow("no such method") << "BORV.Vantory.Camera"
                                    << "Nothing" << 103;
    QTest::newRow("known call without session") << "BORV.Vantory.Camera"
                                                << "List" << 106;
}

void tst_SimServer::unknownCall()
{
    QFETCH(QString, api);
    QFETCH(QString, method);
    QFETCH(int, code);
    std::unique_ptr<QNetworkReply> reply(PostEntry(api, method, 1, QByteArray()));
    int status = 0;
    const Json::Value answer = ParseJson(Wait(reply.get(), &status));
    QCOMPARE(status, 200);
    QCOMPARE(answer["success"].asBool(), false);
    // This is the comparison that catches an unreadable answer: ParseJson() then gives null, which
    // still reads as success false but has code 0.
    QCOMPARE(answer["error"]["code"].asInt(), code);
}

void tst_SimServer::concurrencyCountsRequestsInFlight()
{
    Json::Value hang;
    // The match names no method, so the script takes calls of this api whatever their method.
    hang["match"]["api"] = "BORV.Vantory.Hold";
    hang["hang"] = true;
    QVERIFY(m_sim.Script(hang));

    std::unique_ptr<QNetworkReply> held(PostEntry("BORV.Vantory.Hold", "Wait", 1, QByteArray()));
    // The held request has arrived once it is in the log.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Log().size(), 1u, SimServer::CALL_TIMEOUT_MS);
    QVERIFY(!held->isFinished());

    std::unique_ptr<QNetworkReply> second(PostEntry("BORV.Vantory.Nothing", "List", 1, QByteArray()));
    int status = 0;
    Wait(second.get(), &status);
    QCOMPARE(status, 200);

    const Json::Value log = m_sim.Log();
    QCOMPARE(log.size(), 2u);
    QCOMPARE(log[0]["outcome"].asString(), std::string("pending"));
    // The count includes the request itself: the held one plus this one makes 2.
    QCOMPARE(log[1]["concurrency"].asInt(), 2);
    QVERIFY(!held->isFinished());

    // Reset releases the held request with a 503 and closes its connection.
    QSignalSpy finished(held.get(), &QNetworkReply::finished);
    QVERIFY(m_sim.Reset());
    // The reply may already have finished while Reset() ran, and a wait for a further signal would
    // then time out, so the state is asked first.
    QVERIFY(held->isFinished() || finished.wait(SimServer::CALL_TIMEOUT_MS));
    QCOMPARE(held->error(), QNetworkReply::ServiceUnavailableError);
    QCOMPARE(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QCOMPARE(m_sim.Log().size(), 0u);
}

void tst_SimServer::badScriptIsRefused_data()
{
    // Each row breaks one rule. In the last, the first element alone would match /x, so the call
    // in badScriptIsRefused() would show it if the list were taken in part.
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("no match") << QByteArray(R"({"reply": {"success": true}})");
    QTest::newRow("empty match") << QByteArray(R"({"match": {}, "reply": {}})");
    QTest::newRow("unknown member") << QByteArray(R"({"match": {"path": "/x"}, "replay": {}})");
    QTest::newRow("two answers") << QByteArray(R"({"match": {"path": "/x"}, "reply": {}, "body": "x"})");
    QTest::newRow("zero count") << QByteArray(R"({"match": {"path": "/x"}, "count": 0})");
    QTest::newRow("bad status") << QByteArray(R"({"match": {"path": "/x"}, "status": 99})");
    QTest::newRow("one bad in a list") << QByteArray(R"([{"match": {"path": "/x"}}, {"match": 1}])");
}

void tst_SimServer::badScriptIsRefused()
{
    QFETCH(QByteArray, script);
    QVERIFY(!m_sim.Script(ParseJson(script)));
    QVERIFY(!m_sim.ErrorText().isEmpty());
    // Nothing of a refused batch stays: a call to /x reaches no script (404 from the server).
    int status = 0;
    QByteArray body;
    m_sim.Call("GET", QStringLiteral("/x"), QByteArray(), &status, &body);
    QCOMPARE(status, 404);
}

void tst_SimServer::parallelInstancesUseTheirOwnPorts()
{
    SimServer other;
    QVERIFY2(other.Start(), qPrintable(other.ErrorText()));
    QVERIFY(other.Port() != m_sim.Port());
    Json::Value script;
    script["match"]["path"] = "/only-here";
    script["body"] = "other";
    QVERIFY(other.Script(script));
    int status = 0;
    QByteArray body;
    QVERIFY(other.Call("GET", QStringLiteral("/only-here"), QByteArray(), &status, &body));
    QCOMPARE(body, QByteArray("other"));
    // The shared log was emptied by init(), and the request to the other instance must not appear
    // in it.
    QCOMPARE(m_sim.Log().size(), 0u);
    other.Stop();
    QVERIFY(!other.IsRunning());
    QVERIFY(m_sim.Health());
}

void tst_SimServer::startFailsOnBrokenFixtures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile broken(dir.filePath(QStringLiteral("seed_accounts.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"accounts\": [");
    // Closing flushes the file. Until then the text may sit in the buffer, and the simulator would
    // read an empty file instead of a cut-off one.
    broken.close();

    SimServer other;
    QVERIFY(!other.Start({QStringLiteral("--data"), dir.path()}));
    QVERIFY2(other.ErrorText().contains(QLatin1String("exit code 1")), qPrintable(other.ErrorText()));
    QVERIFY(!other.IsRunning());
}

// The HTTPS port serves the same API under a self-signed certificate: refused until the client
// accepts that certificate, then answered.
void tst_SimServer::httpsPortIsSelfSigned()
{
    SimServer sim;
    // Port 0 asks for a free port, and HttpsPort() then gives the one chosen.
    QVERIFY2(sim.Start({QStringLiteral("--https-port"), QStringLiteral("0")}), qPrintable(sim.ErrorText()));
    QVERIFY(sim.HttpsPort() > 0);
    QVERIFY(sim.HttpsPort() != sim.Port());
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/__sim/health").arg(sim.HttpsPort()));
    QList<QSslError> seen;
    std::unique_ptr<QNetworkReply> refused(manager.get(QNetworkRequest(url)));
    // The handler only records the errors. As it doesn't ignore them, the handshake fails, which
    // is the refusal wanted here.
    QObject::connect(refused.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError> &errors) { seen = errors; });
    QTRY_VERIFY_WITH_TIMEOUT(refused->isFinished(), 20000);
    QCOMPARE(refused->error(), QNetworkReply::SslHandshakeFailedError);
    // Guards the calls of first() below, which need a non-empty list.
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first().error(), QSslError::SelfSignedCertificate);
    std::unique_ptr<QNetworkReply> accepted(manager.get(QNetworkRequest(url)));
    // Must come before the event loop runs the handshake. It excuses this one error for this one
    // certificate, taken from the refused attempt, and other errors would still end the
    // connection.
    accepted->ignoreSslErrors({QSslError(QSslError::SelfSignedCertificate, seen.first().certificate())});
    QTRY_VERIFY_WITH_TIMEOUT(accepted->isFinished(), 20000);
    QCOMPARE(accepted->error(), QNetworkReply::NoError);
    QCOMPARE(accepted->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

// Network requests need an event loop but no GUI, so this also runs without a display.
QTEST_GUILESS_MAIN(tst_SimServer)
#include "tst_SimServer.moc"
