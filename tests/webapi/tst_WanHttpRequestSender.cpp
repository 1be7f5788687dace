// The blocking WAN sender against the simulator: redirect chains (11 followed, the 12th a
// failure), relative targets, redirects that are not followed (self, other scheme), NUL in
// bodies, raw headers, POST through redirects, a server that never answers, peer
// verification over TLS, sends from a worker thread, and the proxy modes through the
// simulator's forward proxy.

#include <QNetworkProxy>
#include <QThread>
#include <QTimer>

#include <QtTest>
#include <atomic>

#include "TestWebApiContext.h"

#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "webapi/WanHttpRequestSender.h"

using TestSupport::ParseJson;

// Drives the sender's blocking GET and POST calls at one simulator that the whole class shares,
// with a TLS listener and a forward proxy started beside its plain HTTP port. Data rows name a
// simulator page, and the tests compare the return value, the reply text and the final URL with
// what the row expects. The proxy settings and Qt's application proxy are process-wide, so init
// and cleanup put them back around each row. Tests that read the simulator's log count on init's
// Reset to start from an empty one.
class tst_WanHttpRequestSender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void get_data();
    void get();
    void postFollowsRedirects();
    void rawHeadersAndContentType();
    void serverThatNeverAnswers();
    void failureKeepsEarlierResults();
    void peerVerification_data();
    void peerVerification();
    void sendOnWorkerThread();
    void cancelFromAnotherThread();
    void proxyModes_data();
    void proxyModes();

private:
    // Covers the plain HTTP port only; tests over TLS or through the proxy build their URLs from
    // another port or host name.
    QString Url(const QString &path) const { return m_sim.BaseUrl() + path; }

    SimServer m_sim;
    TestCertificates m_certs;
    // Both ports come from the simulator's replies in initTestCase; 0 means no listener was
    // started.
    int m_tlsPort = 0;
    int m_proxyPort = 0;
};

void tst_WanHttpRequestSender::initTestCase()
{
    // The certificate files have to exist before the tls/start call below hands their paths to the
    // simulator.
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    Json::Value body(Json::objectValue);
    body["cert"] = m_certs.CertPath(TestCertificates::kSelfB).toStdString();
    body["key"] = m_certs.KeyPath(TestCertificates::kSelfB).toStdString();
    QByteArray reply;
    int status = 0;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/tls/start"),
                       QByteArray::fromStdString(VTRYJson::Write(body)), &status, &reply));
    m_tlsPort = ParseJson(reply)["data"]["port"].asInt();
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/proxy/start"), QByteArray(), &status, &reply));
    m_proxyPort = ParseJson(reply)["data"]["port"].asInt();
    // A reply without a port reads as 0. Failing here makes Qt Test skip all test functions
    // instead of letting the TLS and proxy ones fail later for an unclear reason.
    QVERIFY(m_tlsPort > 0 && m_proxyPort > 0);
}

void tst_WanHttpRequestSender::init()
{
    QVERIFY(m_sim.Reset());
    // The settings are static and outlive any sender, so a proxy left by one row would carry the
    // traffic of the next.
    WanHttpRequestSender::SetProxySettings(WanProxySettings());
}

void tst_WanHttpRequestSender::cleanup()
{
    WanHttpRequestSender::SetProxySettings(WanProxySettings());
    // Qt's application proxy is a second global besides the sender's settings: proxyModes finds it
    // changed after new settings and a new sender, so it is cleared on its own.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void tst_WanHttpRequestSender::cleanupTestCase()
{
    m_sim.Stop();
}

void tst_WanHttpRequestSender::get_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    // Where the sender stopped, checked for failing rows as well.
    QTest::addColumn<QString>("finalPath");
    QTest::newRow("no redirect") << "/sim/net/chain?n=0" << true << "end"
                                 << "/sim/net/chain?n=0";
    // chain?n=K redirects to n=K-1 until n=0 answers "end", so n=11 takes exactly the eleven
    // redirects that are allowed.
    QTest::newRow("eleven relative redirects followed") << "/sim/net/chain?n=11" << true << "end"
                                                        << "/sim/net/chain?n=0";
    // Eleven redirects lead from n=12 down to n=1. The page at n=1 answers with the twelfth, which
    // is refused, so the final URL stays at n=1 and not at n=0.
    QTest::newRow("twelfth redirect fails") << "/sim/net/chain?n=12" << false << ""
                                            << "/sim/net/chain?n=1";
    // A redirect that is not followed is a failure, never a success with the 3xx body.
    QTest::newRow("redirect to itself") << "/sim/net/self" << false << ""
                                        << "/sim/net/self";
    // The reply text ends at the first NUL of the body, yet the call counts as a success.
    QTest::newRow("body cut at NUL") << "/sim/net/nul" << true << "before"
                                     << "/sim/net/nul";
    QTest::newRow("HTTP error") << "/sim/net/missing" << false << ""
                                << "/sim/net/missing";
}

void tst_WanHttpRequestSender::get()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(QString, finalPath);
    WanHttpRequestSender sender;
    // A value that no page returns: it shows whether a failing call overwrites or clears the
    // caller's string, which must stay as it was.
    QString reply = QStringLiteral("untouched");
    QCOMPARE(sender.SendHttpGetWithBlock(Url(path), reply), ok);
    QCOMPARE(reply, ok ? text : QStringLiteral("untouched"));
    QCOMPARE(sender.GetFinalUrl(), Url(finalPath));
}

void tst_WanHttpRequestSender::postFollowsRedirects()
{
    WanHttpRequestSender sender;
    QString reply;
    QVERIFY(sender.SendHttpPostWithBlock(Url(QStringLiteral("/sim/net/chain?n=2")),
                                         QStringLiteral(R"({"q":"é"})"), reply));
    // The last page puts the body it received after "end", so the text shows that the body
    // survived both redirects and that the non-ASCII letter came back intact.
    QCOMPARE(reply, QStringLiteral(R"(end{"q":"é"})"));
    int posts = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        posts += entry["method"].asString() == "POST" ? 1 : 0;
    }
    // The method is kept at each hop: n=2, n=1 and n=0 get one POST each. A sender that changed to
    // GET after a redirect would leave only one.
    QCOMPARE(posts, 3);
}

void tst_WanHttpRequestSender::rawHeadersAndContentType()
{
    WanHttpRequestSender sender;
    QString reply;
    QVERIFY(sender.SendHttpGetWithBlock(Url(QStringLiteral("/sim/net/headers")), reply));
    QCOMPARE(sender.GetRawHeader("X-Vantory-Port"), QByteArray("5001"));
    // The lookup is case-sensitive, unlike HTTP header names themselves, so callers must spell a
    // name as the server sent it. A name that is not found gives a null array.
    QVERIFY(sender.GetRawHeader("x-vantory-port").isNull());
    QVERIFY(sender.GetRawHeader("X-Missing").isNull());
    bool contentType = false;
    // Kept in a named value because the loop below runs over a part of it; a part of a temporary
    // would be gone before the first pass.
    const Json::Value log = m_sim.Log();
    for (const Json::Value &header : log[0]["headers"]) {
        // The form content type goes out even with this GET, which has no body.
        contentType = contentType || (header[0].asString() == "Content-Type" &&
                                      header[1].asString() == "application/x-www-form-urlencoded");
    }
    QVERIFY(contentType);
}

void tst_WanHttpRequestSender::serverThatNeverAnswers()
{
    WanHttpRequestSender sender;
    // The page never replies, so this time-out is what ends the blocking call.
    sender.SetTimeoutMs(200);
    QSignalSpy finished(&sender, &WanHttpRequestSender::SigFinished);
    QString reply;
    QVERIFY(!sender.SendHttpGetWithBlock(Url(QStringLiteral("/sim/net/hang")), reply));
    // A time-out reports the end once too, and has done so by the time the blocking call returns.
    QCOMPARE(finished.count(), 1);
}

void tst_WanHttpRequestSender::failureKeepsEarlierResults()
{
    WanHttpRequestSender sender;
    QString reply;
    QVERIFY(sender.SendHttpGetWithBlock(Url(QStringLiteral("/sim/net/headers")), reply));
    // The failed call leaves both the reply string and the stored headers of the call before it,
    // so only the return value tells a caller whether they are new.
    QVERIFY(!sender.SendHttpGetWithBlock(Url(QStringLiteral("/sim/net/missing")), reply));
    QCOMPARE(reply, QStringLiteral("ok"));
    QCOMPARE(sender.GetRawHeader("X-Vantory-Port"), QByteArray("5001"));
    // The sender can be used again.
    QVERIFY(sender.SendHttpGetWithBlock(Url(QStringLiteral("/sim/net/nul")), reply));
    QCOMPARE(reply, QStringLiteral("before"));
}

void tst_WanHttpRequestSender::peerVerification_data()
{
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("ok");
    QTest::newRow("verified: self-signed refused") << true << false;
    QTest::newRow("verification off") << false << true;
}

void tst_WanHttpRequestSender::peerVerification()
{
    QFETCH(bool, verify);
    QFETCH(bool, ok);
    // The context is shared, so a default-made pack replaces whatever certificate it held; the
    // verifying row must not be decided by an earlier one.
    TestWebApiContext::Get()->SetCertificate(SslCertificatePack());
    WanHttpRequestSender sender;
    sender.SetVerifyPeer(verify);
    QString reply;
    // With n=1 the first request and the redirected one both go over TLS, so the verify setting
    // has to hold for both.
    QCOMPARE(sender.SendHttpGetWithBlock(
                 QStringLiteral("https://127.0.0.1:%1/sim/net/chain?n=1").arg(m_tlsPort), reply),
             ok);
    if (ok) {
        QCOMPARE(reply, QStringLiteral("end"));
    }
    // An http page that redirects to https is not followed: a failure.
    WanHttpRequestSender plain;
    // Verification is off so that the self-signed certificate cannot be the cause of the failure;
    // the change of scheme is what remains.
    plain.SetVerifyPeer(false);
    const QString target = QStringLiteral("https://127.0.0.1:%1/sim/net/chain?n=0").arg(m_tlsPort);
    QVERIFY(!plain.SendHttpGetWithBlock(
        Url(QStringLiteral("/sim/net/scheme?to=") + QString::fromLatin1(QUrl::toPercentEncoding(target))),
        reply));
}

void tst_WanHttpRequestSender::sendOnWorkerThread()
{
    bool ok = false;
    QString reply;
    QString finalUrl;
    const QString url = Url(QStringLiteral("/sim/net/chain?n=3"));
    // The sender is created inside the thread function and so belongs to the thread whose event
    // loop it runs while it blocks.
    QThread *thread = QThread::create([&]() {
        WanHttpRequestSender sender;
        ok = sender.SendHttpGetWithBlock(url, reply);
        finalUrl = sender.GetFinalUrl();
    });
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
    delete thread;
    // The results are shared without a lock, which works because they are read only after the
    // thread has finished.
    QVERIFY(ok);
    QCOMPARE(reply, QStringLiteral("end"));
    QCOMPARE(finalUrl, Url(QStringLiteral("/sim/net/chain?n=0")));
}

void tst_WanHttpRequestSender::cancelFromAnotherThread()
{
    // The sender waits on a worker thread; the GUI thread cancels through a queued signal,
    // which the sender's local event loop delivers.
    QObject canceller;
    // Starts as true, so the check at the end proves that the send returned and reported a
    // failure.
    bool ok = true;
    QThread *thread = QThread::create([&]() {
        WanHttpRequestSender sender;
        // Ten minutes, far beyond the 20 s waits below, so a time-out cannot pass for the cancel.
        sender.SetTimeoutMs(600000);
        // objectNameChanged serves as a ready-made signal: setObjectName below emits it because
        // the name really changes. The connection is made before the send, so it exists once the
        // log shows the request.
        QObject::connect(&canceller, &QObject::objectNameChanged, &sender,
                         &WanHttpRequestSender::SigAbortRequest, Qt::QueuedConnection);
        QString reply;
        ok = sender.SendHttpGetWithBlock(m_sim.BaseUrl() + QStringLiteral("/sim/net/hang"), reply);
    });
    thread->start();
    // Cancel once the request has reached the simulator.
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.Log().size() == 1u, 20000);
    canceller.setObjectName(QStringLiteral("cancel"));
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
    delete thread;
    QVERIFY(!ok);
}

void tst_WanHttpRequestSender::proxyModes_data()
{
    // The value for WanProxySettings::type: 0 for none, 1 for the system's proxy, 2 for the one
    // entered by hand.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("viaProxy");
    QTest::addColumn<int>("proxyType");
    QTest::newRow("no proxy") << 0 << false << int(QNetworkProxy::NoProxy);
    QTest::newRow("manual") << 2 << true << int(QNetworkProxy::HttpProxy);
    // Auto-detection with no HTTP proxy in the platform's list goes direct.
    QTest::newRow("system without HTTP entry") << 1 << false << int(QNetworkProxy::NoProxy);
}

void tst_WanHttpRequestSender::proxyModes()
{
    QFETCH(int, type);
    QFETCH(bool, viaProxy);
    QFETCH(int, proxyType);
    // The system's proxy may be read from these variables, and one set on the machine running the
    // test would change the "system" row.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    // All rows get the same complete settings, so types 0 and 1 also show that the address and
    // login are ignored unless the type is manual.
    WanProxySettings settings;
    settings.type = type;
    settings.ip = QStringLiteral("127.0.0.1");
    settings.port = m_proxyPort;
    settings.authEnabled = true;
    settings.userName = QStringLiteral("proxy-user");
    settings.password = QStringLiteral("proxy-pass");
    WanHttpRequestSender::SetProxySettings(settings);
    QByteArray before;
    int status = 0;
    // The proxy's log is compared by its growth, so entries of earlier rows do not matter.
    QVERIFY(m_sim.Call("GET", QStringLiteral("/__sim/proxy/log"), QByteArray(), &status, &before));
    WanHttpRequestSender sender;
    QCOMPARE(int(QNetworkProxy::applicationProxy().type()), proxyType);
    if (proxyType == QNetworkProxy::HttpProxy) {
        QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(m_proxyPort));
        QCOMPARE(QNetworkProxy::applicationProxy().user(), QStringLiteral("proxy-user"));
    }
    // A client sends loopback addresses past any proxy: through the proxy the simulator is
    // reached by a name that only the proxy resolves.
    const QString url = viaProxy
                            ? QStringLiteral("http://vantory.sim.test:%1/sim/net/headers").arg(m_sim.Port())
                            : Url(QStringLiteral("/sim/net/headers"));
    QString reply;
    QVERIFY(sender.SendHttpGetWithBlock(url, reply));
    QCOMPARE(reply, QStringLiteral("ok"));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QByteArray after;
    QVERIFY(m_sim.Call("GET", QStringLiteral("/__sim/proxy/log"), QByteArray(), &status, &after));
    const int added = int(ParseJson(after)["data"].size() - ParseJson(before)["data"].size());
    QCOMPARE(added, viaProxy ? 1 : 0);
    if (viaProxy) {
        const Json::Value log = ParseJson(after)["data"];
        // The proxy logs the absolute URL it was asked for, so the newest entry must be this very
        // request.
        QCOMPARE(QString::fromStdString(log[log.size() - 1].asString()), url);
    }
}

QTEST_MAIN(tst_WanHttpRequestSender)
#include "tst_WanHttpRequestSender.moc"
