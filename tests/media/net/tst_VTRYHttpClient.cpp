// The engine's raw HTTP client: request lines and the Host header, the status and header
// verdicts (with the head's byte cap), refused control characters, credentials only in answer
// to a challenge (Digest fields from a real auth-param reading, nonce count counted up), the
// ranged GET and the endless upload; then Basic and Digest against the simulator over http and
// https, with no credential in the journal.
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

#include "RawServer.h"
#include "SimTls.h"
#include "media/net/VTRYHttpClient.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"

namespace tst_VTRYHttpClient_ {

typedef QMap<QByteArray, QByteArray> Fields;

QByteArray Md5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// The name=value fields of an "Authorization: Digest ..." line of a request head.
Fields DigestFields(const QByteArray &head)
{
    Fields out;
    const int start = head.indexOf("Authorization: Digest ");
    if (start < 0)
        return out;
    const QByteArray line = head.mid(start + 22, head.indexOf("\r\n", start) - start - 22);
    static const QRegularExpression field(
        QStringLiteral("([a-z]+)=(?:\"((?:[^\"\\\\]|\\\\.)*)\"|([^,\\s]*))"));
    auto it = field.globalMatch(QString::fromUtf8(line));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
        value.replace(QRegularExpression(QStringLiteral("\\\\(.)")), QStringLiteral("\\1"));
        out[m.captured(1).toUtf8()] = value.toUtf8();
        if (!m.captured(2).isNull())
            out[m.captured(1).toUtf8() + ".quoted"] = "1";
    }
    return out;
}

// Answers one request with `response` after reading its head.
RawServer::Handler Answer(RawServer &server, const QByteArray &response)
{
    return [&server, response](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, response);
    };
}

QByteArray Challenge401(const QList<QByteArray> &challenges)
{
    QByteArray head = "HTTP/1.0 401 Unauthorized\r\n";
    for (const QByteArray &c : challenges)
        head += "WWW-Authenticate: " + c + "\r\n";
    return head + "Content-Length: 0\r\n\r\n";
}

const QByteArray kOk = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nok";
const char kPath[] = "/cgi/stream?channel=1";

}  // namespace tst_VTRYHttpClient_

using namespace tst_VTRYHttpClient_;

class tst_VTRYHttpClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestLines_data();
    void requestLines();
    void hostHeader_data();
    void hostHeader();
    void responseVerdict_data();
    void responseVerdict();
    void stateBeforeRequest();
    void refusesControlCharacters_data();
    void refusesControlCharacters();
    void digestAnswer_data();
    void digestAnswer();
    void basicOnlyOnBasicChallenge();
    void noCredentialsNoSecondRequest();
    void nonceCountCountsUp();
    void newNonceIsAnsweredAgain();
    void rangedRequest();
    void upload();
    void authAgainstSimulator_data();
    void authAgainstSimulator();

private:
    SimServer m_sim;
    TestCertificates m_certs;
    int m_tlsPort = 0;
};

void tst_VTRYHttpClient::initTestCase()
{
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_tlsPort = SimTls::StartFront(m_sim, m_certs, TestCertificates::kCaSigned);
    QVERIFY(m_tlsPort > 0);
}

void tst_VTRYHttpClient::cleanupTestCase()
{
    m_sim.Stop();
}

void tst_VTRYHttpClient::requestLines_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("expected");  // %PORT% stands for the server's port
    QTest::newRow("double slash, query kept")
        << QByteArray("//live/stream?x=1") << QByteArray() << QByteArray()
        << QByteArray(
               "GET /live/stream?x=1 HTTP/1.0\r\n"
               "Host: 127.0.0.1:%PORT%\r\n\r\n");
    QTest::newRow("cookie") << QByteArray("/a") << QByteArray("id=s1; vnt_dual_auth=d") << QByteArray()
                            << QByteArray(
                                   "GET /a HTTP/1.0\r\nHost: 127.0.0.1:%PORT%\r\n"
                                   "Cookie: id=s1; vnt_dual_auth=d\r\n\r\n");
    QTest::newRow("credentials wait for a challenge")
        << QByteArray("a") << QByteArray() << QByteArray("admin")
        << QByteArray("GET /a HTTP/1.0\r\nHost: 127.0.0.1:%PORT%\r\n\r\n");
}

void tst_VTRYHttpClient::requestLines()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, cookie);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, expected);
    RawServer server;
    server.Push(Answer(server, kOk));
    VTRYHttpClient client("127.0.0.1", server.Port(), path.toStdString(), false, user.toStdString(),
                          user.isEmpty() ? "" : "secret", cookie.toStdString(), 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 0);
    QCOMPARE(status, 200);
    expected.replace("%PORT%", QByteArray::number(server.Port()));
    QCOMPARE(server.Received().value(0), expected);
}

void tst_VTRYHttpClient::hostHeader_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("80 plain") << 80 << false << QByteArray("cam.local");
    QTest::newRow("443 TLS") << 443 << true << QByteArray("cam.local");
    QTest::newRow("443 plain") << 443 << false << QByteArray("cam.local:443");
    QTest::newRow("80 TLS") << 80 << true << QByteArray("cam.local:80");
    QTest::newRow("8080") << 8080 << false << QByteArray("cam.local:8080");
}

void tst_VTRYHttpClient::hostHeader()
{
    QFETCH(int, port);
    QFETCH(bool, secure);
    VTRYHttpClient client("cam.local", port, "/", secure, "", "", "", 30, 0, false);
    QTEST(client.HostValue(), "host");
}

void tst_VTRYHttpClient::responseVerdict_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");  // empty: not asked
    QTest::addColumn<QByteArray>("body");         // read after an accepted head
    QTest::newRow("206") << QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Length: 5\r\n\r\nabcde") << 0
                         << 206 << QByteArray() << QByteArray("abcde");
    QTest::newRow("401") << QByteArray("HTTP/1.0 401 Unauthorized\r\n\r\n") << 4 << 401 << QByteArray()
                         << QByteArray();
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n") << 5 << 500
                         << QByteArray() << QByteArray();
    QTest::newRow("not HTTP/1.x") << QByteArray("ICY 200 OK\r\n\r\n") << 5 << 0 << QByteArray()
                                  << QByteArray();
    QTest::newRow("no status code") << QByteArray("HTTP/1.1\r\n\r\n") << 3 << 0 << QByteArray()
                                    << QByteArray();
    QTest::newRow("two content types: first kept")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\ncontent-type: text/html\r\n\r\nx") << 0
        << 200 << QByteArray(" image/jpeg") << QByteArray("x");
    QTest::newRow("header without name")
        << QByteArray("HTTP/1.0 200 OK\r\n: nameless\r\n\r\n") << 1 << 200 << QByteArray() << QByteArray();
    QTest::newRow("length without value") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length:\r\n\r\n") << 1
                                          << 200 << QByteArray() << QByteArray();
    QByteArray many = "HTTP/1.0 200 OK\r\n";
    for (int i = 0; i < 40; ++i)
        many += "X-Header-" + QByteArray::number(i) + ": v\r\n";
    QTest::newRow("40 header lines stay out of the body")
        << many + "\r\nbody" << 0 << 200 << QByteArray() << QByteArray("body");
    QByteArray huge = "HTTP/1.0 200 OK\r\n";
    for (int i = 0; i < 100; ++i)
        huge += "X-Big: " + QByteArray(1000, 'b') + "\r\n";
    QTest::newRow("head above the byte cap") << huge + "\r\nbody" << 1 << 200 << QByteArray() << QByteArray();
}

void tst_VTRYHttpClient::responseVerdict()
{
    QFETCH(QByteArray, response);
    QFETCH(int, result);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    RawServer server;
    server.Push(Answer(server, response));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "", "", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    int httpStatus = -1;
    QCOMPARE(client.CheckResponse(httpStatus), result);
    QCOMPARE(httpStatus, status);
    if (!contentType.isEmpty()) {
        std::string value;
        QCOMPARE(client.GetHttpContent(HTTP_CONTENT_TYPE, value), 0);
        QCOMPARE(QByteArray::fromStdString(value), contentType);
    }
    if (!body.isEmpty()) {
        QByteArray got(body.size(), '\0');
        QCOMPARE(client.ReadData(got.data(), got.size()), body.size());
        QCOMPARE(got, body);
    }
}

void tst_VTRYHttpClient::stateBeforeRequest()
{
    RawServer server;
    server.Push(Answer(server, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nx"));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "", "", "", 30, 0, false);
    std::string value;
    char buf[4];
    QCOMPARE(client.GetHttpContent(HTTP_CONTENT_LENGTH, value), 1);
    QCOMPARE(client.ReadData(buf, 1), -1);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 1);
    QCOMPARE(client.SendRequest(), 0);
    QCOMPARE(client.GetHttpContent(HTTP_CONTENT_LENGTH, value), 6);
    QCOMPARE(client.GetHttpContent(7, value), 2);
}

void tst_VTRYHttpClient::refusesControlCharacters_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<QByteArray>("user");
    QTest::newRow("path with CR LF") << QByteArray("127.0.0.1") << QByteArray("/a\r\nX-Injected: 1")
                                     << QByteArray() << QByteArray();
    QTest::newRow("cookie with LF") << QByteArray("127.0.0.1") << QByteArray("/a") << QByteArray("id=1\nX: y")
                                    << QByteArray();
    QTest::newRow("user with NUL") << QByteArray("127.0.0.1") << QByteArray("/a") << QByteArray()
                                   << QByteArray("ad\0min", 6);
    QTest::newRow("host with CR") << QByteArray("127.0.0.1\rX") << QByteArray("/a") << QByteArray()
                                  << QByteArray();
}

void tst_VTRYHttpClient::refusesControlCharacters()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, cookie);
    QFETCH(QByteArray, user);
    RawServer server;
    server.Push(Answer(server, kOk));
    VTRYHttpClient client(host.toStdString(), server.Port(), path.toStdString(), false, user.toStdString(),
                          "pw", cookie.toStdString(), 30, 0, false);
    QCOMPARE(client.SendRequest(), 3);
    QCOMPARE(client.SendFileRequest(0), 3);
    QCOMPARE(client.OpenRawDataUpload(), 3);
    // A request of the test's own after them: the server takes connections in order, so once
    // this one is answered it has had any that the refused ones made.
    VTRYHttpClient marker("127.0.0.1", server.Port(), "/marker", false, "", "pw", "", 30, 0, false);
    QCOMPARE(marker.SendRequest(), 0);
    QCOMPARE(server.Accepted(), 1);
    QVERIFY(server.Received().value(0).contains("/marker"));
}

void tst_VTRYHttpClient::digestAnswer_data()
{
    QTest::addColumn<QList<QByteArray>>("challenges");
    QTest::addColumn<QByteArray>("realm");
    QTest::addColumn<QByteArray>("nonce");
    QTest::addColumn<QByteArray>("qop");  // what the answer names; empty: no qop, nc, cnonce
    QTest::newRow("qop auth") << QList<QByteArray>{"Digest realm=\"cam\", nonce=\"n1\", qop=\"auth\", opaque=\"op\", "
                                                   "algorithm=MD5"}
                              << QByteArray("cam") << QByteArray("n1") << QByteArray("auth");
    QTest::newRow("qop list prefers auth")
        << QList<QByteArray>{"Digest realm=\"cam\", nonce=\"n2\", qop=\"auth-int,auth\""} << QByteArray("cam")
        << QByteArray("n2") << QByteArray("auth");
    QTest::newRow("auth-int only")
        << QList<QByteArray>{"Digest realm=\"cam\", nonce=\"n3\", qop=\"auth-int\""} << QByteArray("cam")
        << QByteArray("n3") << QByteArray("auth-int");
    QTest::newRow("no qop") << QList<QByteArray>{"Digest realm=\"cam\", nonce=\"n4\""} << QByteArray("cam")
                            << QByteArray("n4") << QByteArray();
    QTest::newRow("a name holding another name") << QList<QByteArray>{"Digest realm=\"cam\", cnonce=\"trap\", "
                                                                      "nonce=\"real\", qop=auth"}
                                                 << QByteArray("cam") << QByteArray("real") << QByteArray("auth");
    QTest::newRow("comma and escaped quote inside values")
        << QList<QByteArray>{"Digest realm=\"a, \\\"b\\\"\", nonce=\"n5\""} << QByteArray("a, \"b\"")
        << QByteArray("n5") << QByteArray();
    QTest::newRow("Basic and Digest in one header")
        << QList<QByteArray>{"Basic realm=\"x\", Digest realm=\"y\", nonce=\"z\", qop=\"auth\""}
        << QByteArray("y") << QByteArray("z") << QByteArray("auth");
    QTest::newRow("Digest preferred over an earlier Basic")
        << QList<QByteArray>{"Basic realm=\"x\"", "Digest realm=\"d\", nonce=\"n6\""} << QByteArray("d")
        << QByteArray("n6") << QByteArray();
}

void tst_VTRYHttpClient::digestAnswer()
{
    QFETCH(QList<QByteArray>, challenges);
    QFETCH(QByteArray, realm);
    QFETCH(QByteArray, nonce);
    QFETCH(QByteArray, qop);
    RawServer server;
    server.Push(Answer(server, Challenge401(challenges)));
    server.Push(Answer(server, kOk));
    VTRYHttpClient client("127.0.0.1", server.Port(), kPath, false, "admin", "pässword", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 0);
    QCOMPARE(server.Accepted(), 2);
    QVERIFY(!server.Received().value(0).contains("Authorization"));
    const QByteArray head = server.Received().value(1);
    QVERIFY(!head.contains("Basic"));
    const Fields f = DigestFields(head);
    QCOMPARE(f.value("username"), QByteArray("admin"));
    QCOMPARE(f.value("realm"), realm);
    QCOMPARE(f.value("nonce"), nonce);
    QCOMPARE(f.value("uri"), QByteArray(kPath));
    QCOMPARE(f.value("qop"), qop);
    const QByteArray ha1 = Md5Hex("admin:" + realm + ":" + QString::fromUtf8("pässword").toUtf8());
    if (qop.isEmpty()) {
        QVERIFY(!f.contains("nc") && !f.contains("cnonce"));
        QCOMPARE(f.value("response"), Md5Hex(ha1 + ":" + nonce + ":" + Md5Hex("GET:" + QByteArray(kPath))));
    } else {
        QCOMPARE(f.value("nc"), QByteArray("00000001"));
        QVERIFY(!f.contains("nc.quoted") && !f.contains("qop.quoted") && f.contains("cnonce.quoted"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(f.value("cnonce")).hasMatch());
        const QByteArray ha2 = qop == "auth-int" ? Md5Hex("GET:" + QByteArray(kPath) + ":" + Md5Hex(""))
                                                 : Md5Hex("GET:" + QByteArray(kPath));
        QCOMPARE(f.value("response"),
                 Md5Hex(ha1 + ":" + nonce + ":00000001:" + f.value("cnonce") + ":" + qop + ":" + ha2));
    }
}

void tst_VTRYHttpClient::basicOnlyOnBasicChallenge()
{
    RawServer server;
    server.Push(Answer(server, Challenge401({"Basic realm=\"cam\""})));
    server.Push(Answer(server, kOk));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "user", "pass", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 0);
    QVERIFY(!server.Received().value(0).contains("Authorization"));
    QVERIFY(server.Received().value(1).contains("\r\nAuthorization: Basic dXNlcjpwYXNz\r\n"));
}

void tst_VTRYHttpClient::noCredentialsNoSecondRequest()
{
    RawServer server;
    server.Push(Answer(server, Challenge401({"Digest realm=\"cam\", nonce=\"n\""})));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "", "", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 4);
    QCOMPARE(status, 401);
    QCOMPARE(server.Accepted(), 1);
}

void tst_VTRYHttpClient::nonceCountCountsUp()
{
    RawServer server;
    server.Push(Answer(server, Challenge401({"Digest realm=\"cam\", nonce=\"n\", qop=\"auth\""})));
    server.Push(Answer(server, kOk));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "u", "p", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    QCOMPARE(client.SendRequest(), 0);
    QCOMPARE(client.SendRequest(), 0);
    QCOMPARE(server.Accepted(), 4);
    const Fields second = DigestFields(server.Received().value(2));
    const Fields third = DigestFields(server.Received().value(3));
    QCOMPARE(second.value("nonce"), QByteArray("n"));
    QCOMPARE(second.value("nc"), QByteArray("00000002"));
    QCOMPARE(third.value("nc"), QByteArray("00000003"));
}

void tst_VTRYHttpClient::newNonceIsAnsweredAgain()
{
    RawServer server;
    server.Push(Answer(server, Challenge401({"Digest realm=\"cam\", nonce=\"old\", qop=\"auth\""})));
    server.Push(Answer(server, kOk));
    server.Push(
        Answer(server, Challenge401({"Digest realm=\"cam\", nonce=\"new\", qop=\"auth\", stale=true"})));
    server.Push(Answer(server, kOk));
    VTRYHttpClient client("127.0.0.1", server.Port(), "/", false, "u", "p", "", 30, 0, false);
    QCOMPARE(client.SendRequest(), 0);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 0);
    QCOMPARE(server.Accepted(), 4);
    const Fields last = DigestFields(server.Received().value(3));
    QCOMPARE(last.value("nonce"), QByteArray("new"));
    QCOMPARE(last.value("nc"), QByteArray("00000001"));
}

void tst_VTRYHttpClient::rangedRequest()
{
    VTRYHttpClient client("127.0.0.1", m_sim.Port(), "/sim/media/file?size=5000", false, "", "", "id=abc", 30,
                          0, false);
    QCOMPARE(client.SendFileRequest(1000), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), 0);
    QCOMPARE(status, 206);
    std::string length;
    QCOMPARE(client.GetHttpContent(HTTP_CONTENT_LENGTH, length), 0);
    QCOMPARE(QByteArray::fromStdString(length).trimmed(), QByteArray("4000"));
    QByteArray body(4000, '\0');
    QCOMPARE(client.ReadData(body.data(), body.size()), 4000);
    for (int i = 0; i < body.size(); ++i)
        QCOMPARE(static_cast<unsigned char>(body[i]), static_cast<unsigned char>((1000 + i) % 251));
    const Json::Value log = m_sim.Log();
    const Json::Value &entry = log[log.size() - 1];
    bool range = false;
    for (const Json::Value &header : entry["headers"])
        range = range || (header[0].asString() == "Range" && header[1].asString() == "bytes=1000-");
    QVERIFY(range);
    QCOMPARE(QString::fromStdString(entry["cookies"]["id"].asString()), QStringLiteral("abc"));
}

void tst_VTRYHttpClient::upload()
{
    RawServer server;
    QByteArray received;
    server.Push([&server](int fd) {
        server.ReadRequest(fd);
        server.ReadSome(fd, 1000, 3000);
    });
    VTRYHttpClient client("127.0.0.1", server.Port(), "/webapi/AudioOut?method=SetupChannel", false, "", "",
                          "id=abc", 30, 0, false);
    QCOMPARE(client.OpenRawDataUpload(), 0);
    QCOMPARE(client.WriteData("\x01\x02\x03", 3), 3);
    QTRY_COMPARE_WITH_TIMEOUT(server.Received().value(0).endsWith("\x01\x02\x03"), true, 5000);
    const QByteArray head = server.Received().value(0);
    const QByteArray port = QByteArray::number(server.Port());
    QCOMPARE(head,
             "POST /webapi/AudioOut?method=SetupChannel HTTP/1.1\r\n"
             "Host: 127.0.0.1:" +
                 port +
                 "\r\n"
                 "Cookie: id=abc\r\n"
                 "Content-Type: multipart/form-data; boundary=----LMXXXXHDMultiPartBdry\r\n"
                 "Content-Length: 4294967296\r\n"
                 "Cache-Control :no-cache\r\n"
                 "Connection: keep-alive\r\n"
                 "\r\n"
                 "------LMXXXXHDMultiPartBdry\r\n"
                 "Content-Disposition: form-data; name=\"file1\"; filename=\"fake.txt\"\r\n"
                 "Content-Type: application/octet-stream\r\n\r\n\x01\x02\x03");
}

void tst_VTRYHttpClient::authAgainstSimulator_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("result");
    for (const bool secure : {false, true}) {
        const char *scheme = secure ? "https" : "http";
        QTest::addRow("%s basic", scheme) << secure << QByteArray("auth=basic") << QByteArray("Secr3t!") << 0;
        QTest::addRow("%s digest qop auth", scheme)
            << secure << QByteArray("auth=digest&qop=auth") << QByteArray("Secr3t!") << 0;
        QTest::addRow("%s digest qop list", scheme)
            << secure << QByteArray("auth=digest&qop=list") << QByteArray("Secr3t!") << 0;
        QTest::addRow("%s digest without qop", scheme)
            << secure << QByteArray("auth=digest&qop=none") << QByteArray("Secr3t!") << 0;
        QTest::addRow("%s both offered", scheme)
            << secure << QByteArray("auth=both") << QByteArray("Secr3t!") << 0;
        QTest::addRow("%s wrong password", scheme)
            << secure << QByteArray("auth=digest") << QByteArray("Wr0ng!") << 4;
    }
}

void tst_VTRYHttpClient::authAgainstSimulator()
{
    QFETCH(bool, secure);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, password);
    QFETCH(int, result);
    JournalCapture journal;
    const QByteArray path = "/sim/media/multipart?frames=1&user=camuser&pass=Secr3t!&" + query;
    VTRYHttpClient client("127.0.0.1", secure ? m_tlsPort : m_sim.Port(), path.toStdString(), secure,
                          "camuser", password.toStdString(), "", 30, 0, true);
    QCOMPARE(client.SendRequest(), 0);
    int status = 0;
    QCOMPARE(client.CheckResponse(status), result);
    QCOMPARE(status, result == 0 ? 200 : 401);
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QString::fromUtf8(password)), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("Authorization")), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(tst_VTRYHttpClient)
#include "tst_VTRYHttpClient.moc"
