// Certificates against the simulator's TLS front (test CA and self-signed certificates made
// at test time, swapped mid-session): the network manager's accepted-certificate rule (accept,
// swap, other host, trusted CA, fixed pack), the HTTPS probe, the certificate-change check of
// sockets, and the push websocket over TLS.

#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QWebSocket>
#include <QtTest>

#include "TestWebApiContext.h"

#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/HttpsConnChecker.h"
#include "webapi/SslUtils.h"
#include "webapi/TlsDefaults.h"
#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketUtils.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

// Each TLS test follows one pattern: Present tells the simulator which certificate to serve,
// Accept stores the one the user is taken to have accepted, and then a manager, probe or socket
// connects and its outcome is compared with the row. All tests share one simulator and one TLS
// port, both set up in initTestCase, while the accepted pack lives in the global
// TestWebApiContext. init empties that pack before each test, so a test has to accept its
// certificate itself. The certificate served is simulator state too, which is why the tests that
// reach the TLS front call Present before they connect.
class tst_TlsCertificates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void managerAcceptsOnlyTheAcceptedCertificate_data();
    void managerAcceptsOnlyTheAcceptedCertificate();
    void managerForgetsPackAfterSwapAndSignOut();
    void managerFollowsTheNextSession_data();
    void managerFollowsTheNextSession();
    void probe_data();
    void probe();
    void probeOfClosedPort();
    void probeOfSilentServer();
    void certChangedCheck_data();
    void certChangedCheck();
    void pushSocketOverTls_data();
    void pushSocketOverTls();
    void configuredSocket_data();
    void configuredSocket();
    void threadManagersTakeThePack();
    void defaultsForEveryConnection();

private:
    bool Present(const QString &name);
    void Accept(const QString &name, const QString &host = QStringLiteral("127.0.0.1"));
    QNetworkReply::NetworkError Fetch(BorvNetworkMgr &manager, const QString &host);

    SimServer m_sim;
    TestCertificates m_certs;
    // Port of the simulator's TLS front, known only after initTestCase has started it. Swapping
    // certificates keeps the port, so hosts and ports stay equal across a swap and only the
    // certificate differs.
    int m_tlsPort = 0;
};

// Creates the certificates first, because both the CA trust and the TLS front need them. The front
// starts with self-a.
void tst_TlsCertificates::initTestCase()
{
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    // Makes ca-signed pass ordinary verification, while self-a and self-b still raise TLS errors
    // that only an accepted pack can settle.
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    Json::Value body(Json::objectValue);
    body["cert"] = m_certs.CertPath(TestCertificates::kSelfA).toStdString();
    body["key"] = m_certs.KeyPath(TestCertificates::kSelfA).toStdString();
    QByteArray reply;
    int status = 0;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/tls/start"),
                       QByteArray::fromStdString(VTRYJson::Write(body)), &status, &reply));
    // The simulator chooses the port and returns it under data.port. A reply without it reads as
    // 0, which the next check turns into a failed set-up instead of puzzling connection errors
    // later.
    m_tlsPort = ParseJson(reply)["data"]["port"].asInt();
    QVERIFY(m_tlsPort > 0);
}

void tst_TlsCertificates::init()
{
    QVERIFY(m_sim.Reset());
    // An empty pack means nothing is accepted. Without this, a certificate accepted by one row
    // would still count in the next.
    TestWebApiContext::Get()->SetCertificate(SslCertificatePack());
}

void tst_TlsCertificates::cleanupTestCase()
{
    WebSocketNotifier::FreeInstance();
    m_sim.Stop();
}

// Swaps the certificate served by the running TLS front. Returns true only when the call went
// through and the simulator answered 200, so callers wrap it in QVERIFY. A connection already open
// keeps the certificate of its own handshake; the swap shows on the next one.
bool tst_TlsCertificates::Present(const QString &name)
{
    Json::Value body(Json::objectValue);
    body["cert"] = m_certs.CertPath(name).toStdString();
    body["key"] = m_certs.KeyPath(name).toStdString();
    int status = 0;
    return m_sim.Call("POST", QStringLiteral("/__sim/tls/swap"),
                      QByteArray::fromStdString(VTRYJson::Write(body)), &status, nullptr) &&
           status == 200;
}

void tst_TlsCertificates::Accept(const QString &name, const QString &host)
{
    SslCertificatePack pack;
    if (!name.isEmpty()) {
        pack.host = host;
        pack.SetCertificate(m_certs.Certificate(name));
    }
    TestWebApiContext::Get()->SetCertificate(pack);
}

// Runs one GET to its end and returns its error, so that a test can treat a request as a plain
// call. The wait spins the event loop of the calling thread, which lets threadManagersTakeThePack
// use it from a worker as well.
QNetworkReply::NetworkError tst_TlsCertificates::Fetch(BorvNetworkMgr &manager, const QString &host)
{
    QNetworkRequest request(QUrl(QStringLiteral("https://%1:%2/sim/net/headers").arg(host).arg(m_tlsPort)));
    QNetworkReply *reply = manager.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // On a timeout the abort gives the reply a cancel error, which differs from both NoError and
    // SslHandshakeFailedError, so a hang can't pass for either expected outcome.
    if (!reply->isFinished() && !finished.wait(kWaitMs)) {
        reply->abort();
    }
    const QNetworkReply::NetworkError error = reply->error();
    // A reply without an error but with another body is turned into an error, so NoError also
    // vouches that the simulator's own answer arrived.
    if (error == QNetworkReply::NoError && reply->readAll() != "ok") {
        delete reply;
        return QNetworkReply::UnknownContentError;
    }
    delete reply;
    return error;
}

void tst_TlsCertificates::managerAcceptsOnlyTheAcceptedCertificate_data()
{
    QTest::addColumn<QString>("presented");
    QTest::addColumn<QString>("accepted");  // empty: no pack
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("fixedPack");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("changed");
    QTest::newRow("accepted self-signed") << "self-a"
                                          << "self-a"
                                          << "127.0.0.1" << false << true << false;
    QTest::newRow("swapped certificate") << "self-b"
                                         << "self-a"
                                         << "127.0.0.1" << false << false << true;
    QTest::newRow("other host keeps its TLS error") << "self-a"
                                                    << "self-a"
                                                    << "localhost" << false << false << false;
    QTest::newRow("nothing accepted") << "self-a"
                                      << ""
                                      << "127.0.0.1" << false << false << false;
    // The pack names a different certificate and host, yet the request succeeds: a certificate
    // from a trusted CA verifies without the pack.
    QTest::newRow("trusted CA, other host") << "ca-signed"
                                            << "self-a"
                                            << "localhost" << false << true << false;
    QTest::newRow("trusted CA, no pack") << "ca-signed"
                                         << ""
                                         << "127.0.0.1" << false << true << false;
    QTest::newRow("fixed pack accepted") << "self-a"
                                         << "self-a"
                                         << "127.0.0.1" << true << true << false;
    QTest::newRow("fixed pack swapped") << "self-b"
                                        << "self-a"
                                        << "127.0.0.1" << true << false << true;
}

// Checks two separate answers for each row: whether the request passes, and whether the manager
// reports a changed certificate. For "swapped certificate" that is a handshake error with one
// signal, for "nothing accepted" the same error with none.
void tst_TlsCertificates::managerAcceptsOnlyTheAcceptedCertificate()
{
    QFETCH(QString, presented);
    QFETCH(QString, accepted);
    QFETCH(QString, host);
    QFETCH(bool, fixedPack);
    QFETCH(bool, ok);
    QFETCH(bool, changed);
    QVERIFY(Present(presented));
    BorvNetworkMgr manager(nullptr, fixedPack);
    if (fixedPack) {
        // A fixed-pack manager never reads the global info.
        Accept(QString());
        SslCertificatePack pack;
        pack.host = QStringLiteral("127.0.0.1");
        pack.SetCertificate(m_certs.Certificate(accepted));
        manager.SetSslCertificate(pack);
    } else {
        Accept(accepted);
    }
    QSignalSpy certChanged(&manager, &BorvNetworkMgr::SigSslCertChanged);
    const QNetworkReply::NetworkError error = Fetch(manager, host);
    QCOMPARE(error == QNetworkReply::NoError, ok);
    if (!ok) {
        // Names the exact error, so a refused connection or a timeout doesn't count as a
        // certificate being turned down.
        QCOMPARE(error, QNetworkReply::SslHandshakeFailedError);
    }
    QCOMPARE(certChanged.count(), changed ? 1 : 0);
}

// Follows one manager through a swap and a new sign-in. The expected signal counts run 1, 2, 2:
// one for each of the two refused requests, and none for the request after self-b is accepted.
void tst_TlsCertificates::managerForgetsPackAfterSwapAndSignOut()
{
    BorvNetworkMgr manager(nullptr, false);
    QVERIFY(Present(QStringLiteral("self-a")));
    Accept(QStringLiteral("self-a"));
    QCOMPARE(Fetch(manager, QStringLiteral("127.0.0.1")), QNetworkReply::NoError);
    // The server presents another certificate mid-session: refused and reported.
    QVERIFY(Present(QStringLiteral("self-b")));
    // A connection kept alive from the first request would need no new handshake and would hide
    // the swap, so the cache is cleared before the next request.
    manager.SlotClearAccessCache();
    QSignalSpy certChanged(&manager, &BorvNetworkMgr::SigSslCertChanged);
    QCOMPARE(Fetch(manager, QStringLiteral("127.0.0.1")), QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(certChanged.count(), 1);
    // The manager emptied its pack and reads the global info again: still the old one.
    QCOMPARE(Fetch(manager, QStringLiteral("127.0.0.1")), QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(certChanged.count(), 2);
    // Next sign-in accepts the new certificate; after sign-out the manager takes it afresh.
    manager.SlotClearCert();
    Accept(QStringLiteral("self-b"));
    // Needs no further cache clearing: both handshakes with self-b failed, so there is no open
    // connection to reuse.
    QCOMPARE(Fetch(manager, QStringLiteral("127.0.0.1")), QNetworkReply::NoError);
    QCOMPARE(certChanged.count(), 2);
    QVERIFY(Present(QStringLiteral("self-a")));
}

// Each row would come out differently if the manager kept self-a from the session before. With
// nothing accepted, or self-a accepted for localhost, the request would wrongly pass; with self-b
// accepted, it would fail and report a change. The last row checks that accepting the same
// certificate again still works. No row expects a change report.
void tst_TlsCertificates::managerFollowsTheNextSession_data()
{
    QTest::addColumn<QString>("presented");  // by the server in the next session
    QTest::addColumn<QString>("accepted");   // in the next session; empty: nothing
    QTest::addColumn<QString>("acceptedHost");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing accepted after reset") << "self-a"
                                                  << ""
                                                  << "127.0.0.1" << false << false;
    QTest::newRow("new certificate accepted") << "self-b"
                                              << "self-b"
                                              << "127.0.0.1" << true << false;
    QTest::newRow("accepted for another host") << "self-a"
                                               << "self-a"
                                               << "localhost" << false << false;
    QTest::newRow("same certificate accepted again") << "self-a"
                                                     << "self-a"
                                                     << "127.0.0.1" << true << false;
}

void tst_TlsCertificates::managerFollowsTheNextSession()
{
    // A worker's manager outlives the session: after the stores are reset and the next
    // sign-in accepts (or does not accept) a certificate, the manager must judge by that
    // and never by what the previous session accepted.
    QFETCH(QString, presented);
    QFETCH(QString, accepted);
    QFETCH(QString, acceptedHost);
    QFETCH(bool, ok);
    QFETCH(bool, changed);
    BorvNetworkMgr manager(nullptr, false);
    QVERIFY(Present(QStringLiteral("self-a")));
    Accept(QStringLiteral("self-a"));
    QCOMPARE(Fetch(manager, QStringLiteral("127.0.0.1")), QNetworkReply::NoError);
    // Only the context is reset; unlike in managerForgetsPackAfterSwapAndSignOut, SlotClearCert
    // isn't called. The manager has to notice the new session on its own.
    TestWebApiContext::Get()->Reset();
    QVERIFY(Present(presented));
    Accept(accepted, acceptedHost);
    // Forces a new handshake. Otherwise the connection opened in the first session could carry the
    // request and no certificate would be judged.
    manager.SlotClearAccessCache();
    QSignalSpy certChanged(&manager, &BorvNetworkMgr::SigSslCertChanged);
    const QNetworkReply::NetworkError error = Fetch(manager, QStringLiteral("127.0.0.1"));
    QCOMPARE(error, ok ? QNetworkReply::NoError : QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(certChanged.count(), changed ? 1 : 0);
    QVERIFY(Present(QStringLiteral("self-a")));
}

// The previous certificate matters only where normal verification fails: the CA row passes
// although self-b was accepted before, while the self-signed rows pass only if the same
// certificate was. The result travels as an int and is cast back to the enum in the test.
void tst_TlsCertificates::probe_data()
{
    QTest::addColumn<QString>("presented");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("result");
    QTest::newRow("trusted CA") << "ca-signed"
                                << "self-b" << int(HttpsConnChecker::CR_NORMAL);
    QTest::newRow("self-signed, accepted before") << "self-a"
                                                  << "self-a" << int(HttpsConnChecker::CR_NORMAL);
    QTest::newRow("self-signed, none accepted") << "self-a"
                                                << "" << int(HttpsConnChecker::CR_SSL_ERROR);
    QTest::newRow("self-signed, another accepted") << "self-b"
                                                   << "self-a" << int(HttpsConnChecker::CR_SSL_ERROR);
}

// Runs one probe and checks its whole life: idle, running once started, one result, idle again.
// The result has to arrive through the event loop, since IsRunning is checked right after the
// start and the wait begins only then.
void tst_TlsCertificates::probe()
{
    QFETCH(QString, presented);
    QFETCH(QString, previous);
    QFETCH(int, result);
    QVERIFY(Present(presented));
    HttpsConnChecker checker(nullptr);
    QVERIFY(!checker.IsRunning());
    if (!previous.isEmpty()) {
        checker.SetPrevCertificate(m_certs.Certificate(previous));
    }
    QSignalSpy done(&checker, &HttpsConnChecker::SigCheckDone);
    checker.CheckSslConnection(QStringLiteral("127.0.0.1"), m_tlsPort);
    QVERIFY(checker.IsRunning());
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).value<HttpsConnChecker::CHECK_RESULT>(),
             HttpsConnChecker::CHECK_RESULT(result));
    QVERIFY(!checker.IsRunning());
    // Holds for the refused rows too: the probe keeps the server's certificate even when its
    // result is CR_SSL_ERROR.
    QCOMPARE(checker.GetPeerCertification(), m_certs.Certificate(presented));
    // One more round of events gives a second SigCheckDone, such as one from a late socket error,
    // the chance to show up before the count is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
}

void tst_TlsCertificates::probeOfClosedPort()
{
    // Listening and closing again yields a port number that was free a moment ago and that nothing
    // listens on now, so the connection is refused before any TLS starts. The probe must tell this
    // from a certificate problem.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    HttpsConnChecker checker(nullptr);
    QSignalSpy done(&checker, &HttpsConnChecker::SigCheckDone);
    checker.CheckSslConnection(QStringLiteral("127.0.0.1"), port);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.at(0).at(0).value<HttpsConnChecker::CHECK_RESULT>(), HttpsConnChecker::CR_NON_SSL_ERROR);
    QVERIFY(!checker.IsRunning());
}

void tst_TlsCertificates::probeOfSilentServer()
{
    // A server that takes the connection and never answers the handshake: the probe ends
    // as a failed connection instead of waiting for ever.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    HttpsConnChecker checker(nullptr);
    // Has to stay below kWaitMs, so that the probe's own timeout ends the test and not the spy's.
    checker.SetTimeoutMs(50);
    QSignalSpy done(&checker, &HttpsConnChecker::SigCheckDone);
    checker.CheckSslConnection(QStringLiteral("127.0.0.1"), server.serverPort());
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).value<HttpsConnChecker::CHECK_RESULT>(), HttpsConnChecker::CR_NON_SSL_ERROR);
    QVERIFY(!checker.IsRunning());
    // The handshake never got as far as a certificate, so there is none to hand out.
    QVERIFY(checker.GetPeerCertification().isNull());
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
}

// Two answers that don't mirror each other: "changed" is what the check returns, "connects"
// whether the socket gets through. Both "no pack" and "accepted certificate" return false, yet
// only the second connects.
void tst_TlsCertificates::certChangedCheck_data()
{
    QTest::addColumn<QString>("presented");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("connects");
    QTest::newRow("no pack") << "self-a"
                             << ""
                             << "127.0.0.1" << false << false;
    QTest::newRow("accepted certificate") << "self-a"
                                          << "self-a"
                                          << "127.0.0.1" << false << true;
    QTest::newRow("changed certificate") << "self-b"
                                         << "self-a"
                                         << "127.0.0.1" << true << false;
    QTest::newRow("other host keeps its errors") << "self-b"
                                                 << "self-a"
                                                 << "localhost" << false << false;
}

// Drives SslUtils::CheckCertChanged from a bare socket's sslErrors signal. Every row presents a
// self-signed certificate, so the signal comes each time.
void tst_TlsCertificates::certChangedCheck()
{
    QFETCH(QString, presented);
    QFETCH(QString, accepted);
    QFETCH(QString, host);
    QFETCH(bool, changed);
    QFETCH(bool, connects);
    QVERIFY(Present(presented));
    Accept(accepted);
    QSslSocket socket;
    QList<bool> answers;
    connect(&socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
            [&](const QList<QSslError> &errors) {
                // The check does more than answer: nothing else here tells the socket to ignore
                // its errors, so the accepted row can connect only because the check does so. It
                // must run inside this handler, as the socket decides right after the signal
                // whether to go on.
                answers << SslUtils::CheckCertChanged(errors, host, &socket);
            });
    QSignalSpy encrypted(&socket, &QSslSocket::encrypted);
    QSignalSpy failed(&socket, &QAbstractSocket::errorOccurred);
    socket.connectToHostEncrypted(host, static_cast<quint16>(m_tlsPort));
    // Waits for either outcome, so a refused row ends at its error instead of using up the whole
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!encrypted.isEmpty() || !failed.isEmpty(), kWaitMs);
    // Comparing the whole list also proves that the check ran exactly once.
    QCOMPARE(answers, QList<bool>{changed});
    QCOMPARE(!encrypted.isEmpty(), connects);
}

void tst_TlsCertificates::pushSocketOverTls_data()
{
    QTest::addColumn<QString>("presented");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("connects");
    QTest::newRow("accepted certificate") << "self-a"
                                          << "127.0.0.1" << true;
    QTest::newRow("swapped certificate") << "self-b"
                                         << "127.0.0.1" << false;
    QTest::newRow("other host") << "self-a"
                                << "localhost" << false;
}

void tst_TlsCertificates::pushSocketOverTls()
{
    QFETCH(QString, presented);
    QFETCH(QString, host);
    QFETCH(bool, connects);
    int status = 0;
    // Registers the session at the simulator before the socket connects. The sid has to equal the
    // one put into the connection info below, so that a refused connection can be blamed on TLS
    // and not on an unknown session.
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/push/session"), R"({"sid":"sid-tls","token":""})",
                       &status, nullptr));
    QVERIFY(Present(presented));
    Accept(QStringLiteral("self-a"));
    WebSocketNotifier notifier(nullptr, false);
    BorvConnectionInfo info;
    info.connection.host = host;
    info.connection.port = m_tlsPort;
    info.connection.https = true;
    info.session.sid = QStringLiteral("sid-tls");
    notifier.Activate(info);
    WebSocketHandler *handler = notifier.GetHandler();
    // The https flag of the connection info must lead to wss; over plain ws the certificate rows
    // would prove nothing.
    QCOMPARE(handler->GetSocket()->requestUrl().scheme(), QStringLiteral("wss"));
    QSignalSpy up(handler, &WebSocketHandler::SigConnected);
    QSignalSpy lost(handler, &WebSocketHandler::SigDisconnected);
    // A refused certificate shows up as SigDisconnected without a SigConnected before it.
    QTRY_VERIFY_WITH_TIMEOUT(!up.isEmpty() || !lost.isEmpty(), kWaitMs);
    QCOMPARE(!up.isEmpty(), connects);
    notifier.DeActivate();
}

void tst_TlsCertificates::configuredSocket_data()
{
    pushSocketOverTls_data();
}

// Here "connects" means that TLS gets through, not that the websocket opens, because the test
// registers no session for the upgrade.
void tst_TlsCertificates::configuredSocket()
{
    // Any websocket of the client (media, transactions, analytics) gets the accepted-
    // certificate check through WebSocketUtils::Configure alone.
    QFETCH(QString, presented);
    QFETCH(QString, host);
    QFETCH(bool, connects);
    QVERIFY(Present(presented));
    Accept(QStringLiteral("self-a"));
    QWebSocket socket;
    // Comes before open, since the TLS settings have to be in place when the handshake begins.
    WebSocketUtils::Configure(&socket);
    QCOMPARE(socket.sslConfiguration().protocol(), QSsl::TlsV1_2OrLater);
    QCOMPARE(socket.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    QSignalSpy up(&socket, &QWebSocket::connected);
    QSignalSpy failed(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
    socket.open(QUrl(QStringLiteral("wss://%1:%2/vtry_message_task/").arg(host).arg(m_tlsPort)));
    QTRY_VERIFY_WITH_TIMEOUT(!up.isEmpty() || !failed.isEmpty(), kWaitMs);
    // The simulator refuses the upgrade (no session): a verified connection still reports
    // a handshake error of the websocket, not a TLS one.
    const bool tlsFailed = !failed.isEmpty() && failed.at(0).at(0).value<QAbstractSocket::SocketError>() ==
                                                    QAbstractSocket::SslHandshakeFailedError;
    // For "accepted certificate" the socket fails with an error other than the TLS one, so
    // tlsFailed is false and matches connects = true. For "swapped certificate" the handshake
    // error makes it true.
    QCOMPARE(!tlsFailed, connects);
    socket.abort();
}

// Each new thread gets its manager from GetThreadInstance and has to find the global pack without
// being handed it. Two threads run in turn, so the second also shows that the first one's end
// leaves nothing behind that breaks the next.
void tst_TlsCertificates::threadManagersTakeThePack()
{
    QVERIFY(Present(QStringLiteral("self-a")));
    Accept(QStringLiteral("self-a"));
    QList<QNetworkReply::NetworkError> errors;
    for (int i = 0; i < 2; ++i) {
        QThread *thread = QThread::create([this, &errors]() {
            BorvNetworkMgr *manager = BorvNetworkMgr::GetThreadInstance();
            // The list needs no lock: the next thread starts, and the final compare reads, only
            // after this thread has finished.
            errors << Fetch(*manager, QStringLiteral("127.0.0.1"));
        });
        thread->start();
        // Waits with the event loop running, so calls that the worker may queue to the main thread
        // are still served. The thread is deleted only once it has finished, as Qt demands.
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), kWaitMs);
        delete thread;
    }
    QCOMPARE(errors, (QList<QNetworkReply::NetworkError>{QNetworkReply::NoError, QNetworkReply::NoError}));
}

void tst_TlsCertificates::defaultsForEveryConnection()
{
    // Set up by whichever thread comes first, the other waiting for it: afterwards every TLS
    // connection of the process (a bare socket, a request) asks for TLS 1.2 or later and verifies
    // its peer.
    QThread *other = QThread::create([] { TlsDefaults::Wait(); });
    other->start();
    TlsDefaults::Wait();
    // Both calls have returned by now, whichever thread did the set-up, so the checks below can't
    // run ahead of it.
    QVERIFY(other->wait(kWaitMs));
    delete other;
    QSslSocket socket;
    QCOMPARE(socket.sslConfiguration().protocol(), QSsl::TlsV1_2OrLater);
    QCOMPARE(socket.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    // A request that was given no TLS settings of its own reports the process-wide defaults, which
    // is how it shows what ordinary requests will use.
    const QSslConfiguration request = QNetworkRequest().sslConfiguration();
    QCOMPARE(request.protocol(), QSsl::TlsV1_2OrLater);
    QCOMPARE(request.peerVerifyMode(), QSslSocket::VerifyPeer);
}

QTEST_MAIN(tst_TlsCertificates)
#include "tst_TlsCertificates.moc"
