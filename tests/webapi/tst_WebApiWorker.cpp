// A request worker on the caller's own thread (the stand-alone form that downloads use):
// aborting its record from that thread, the chunks it hands over in download mode, the reply it
// frees itself once done, and the request line it writes to the journal.

#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApi.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketNotifier.h"

namespace {

// Hexadecimal modulus of a fresh RSA key, as a server publishes it; empty on failure.
QString MakeModulusHex()
{
    EVP_PKEY *key = EVP_RSA_gen(1024u);
    BIGNUM *n = nullptr;
    QString hex;
    if (key && EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) == 1) {
        char *text = BN_bn2hex(n);
        hex = QString::fromLatin1(text);
        OPENSSL_free(text);
        BN_free(n);
    }
    EVP_PKEY_free(key);
    return hex;
}

}  // namespace

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_WebApiWorker : public QObject
{
    Q_OBJECT
public:
    // Raw reply handler of the records under test: counts its calls.
    void RawBack(QByteArray, QNetworkReply::NetworkError, QList<QPair<QByteArray, QByteArray>>,
                 QSharedPointer<Destructible>)
    {
        ++m_callbacks;
    }

private slots:
    void abortOnTheWorkersThread_data();
    void abortOnTheWorkersThread();
    void downloadChunksCarryBytes_data();
    void downloadChunksCarryBytes();
    void finishedReplyFreedByItsWorker_data();
    void finishedReplyFreedByItsWorker();
    void sendLineHidesSecrets_data();
    void sendLineHidesSecrets();
    void unparsedTextHidesSecrets_data();
    void unparsedTextHidesSecrets();
    void getLineHidesSecrets_data();
    void getLineHidesSecrets();

private:
    BorvConnectionInfo Destination(const QTcpServer &server) const;

    int m_callbacks = 0;
};

BorvConnectionInfo tst_WebApiWorker::Destination(const QTcpServer &server) const
{
    BorvConnectionInfo destination;
    destination.connection.host = QStringLiteral("127.0.0.1");
    destination.connection.port = server.serverPort();
    return destination;
}

void tst_WebApiWorker::abortOnTheWorkersThread_data()
{
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("getRequest");
    QTest::newRow("progress worker, web-API call") << true << false;
    QTest::newRow("progress worker, GET request") << true << true;
    QTest::newRow("plain worker, web-API call") << false << false;
}

void tst_WebApiWorker::abortOnTheWorkersThread()
{
    // The server takes the connection and never answers: only the abort ends the request.
    // Aborting on the thread the reply lives on must neither lock up nor run the callback,
    // and the worker reports its end once.
    QFETCH(bool, progress);
    QFETCH(bool, getRequest);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    m_callbacks = 0;
    BorvWebApi worker(nullptr, progress);
    worker.SlotSetDestinationInfo(Destination(server));
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<tst_WebApiWorker>(this, &tst_WebApiWorker::RawBack));
    QSharedPointer<WebApiInfo> info;
    if (getRequest) {
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/file.cgi").arg(server.serverPort()));
        info.reset(new WebApiInfo(QNetworkRequest(url), {}, callback));
    } else {
        info.reset(new WebApiInfo(QStringLiteral("BORV.Vantory.File"), QStringLiteral("Download"), 1, 0,
                                  ParseJsonOk(QStringLiteral(R"({"path":"/a"})")), {}, callback, {}, nullptr,
                                  BorvWebApi::REDIRECT_NONE));
    }
    QSignalSpy finished(&worker, &BorvWebApi::SigFinished);
    QSignalSpy connected(&server, &QTcpServer::newConnection);
    worker.SlotSendWebApi(info);
    QVERIFY(info->GetNetWorkReply());
    QVERIFY(connected.wait(kWaitMs));
    info->Abort();
    QVERIFY(!info->IsLive());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_callbacks, 0);
    info->SetNetWorkReply(nullptr);
}

void tst_WebApiWorker::downloadChunksCarryBytes_data()
{
    QTest::addColumn<QByteArrayList>("parts");
    QTest::addColumn<bool>("withLength");
    QTest::newRow("one write, length announced") << QByteArrayList{"0123456789"} << true;
    QTest::newRow("three writes, length announced")
        << QByteArrayList{QByteArray(3000, 'a'), QByteArray(5, 'b'), QByteArray(70000, 'c')} << true;
    QTest::newRow("three writes, body until the end of the connection")
        << QByteArrayList{QByteArray(10, 'a'), QByteArray(20000, 'b'), QByteArray(1, 'c')} << false;
}

void tst_WebApiWorker::downloadChunksCarryBytes()
{
    // Download mode hands the body over as it becomes readable and at Qt's progress reports,
    // which also come (once more at the end) when readyRead has taken every byte: every chunk
    // carries bytes, and the count reported with it is the sum of the chunks so far.
    QFETCH(QByteArrayList, parts);
    QFETCH(bool, withLength);
    const QByteArray body = parts.join();
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server, parts, body, withLength] {
        QTcpSocket *socket = server.nextPendingConnection();
        auto request = QSharedPointer<QByteArray>::create();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, request, parts, body, withLength] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n") || socket->property("answered").toBool()) {
                return;
            }
            socket->setProperty("answered", true);
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            head += withLength ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
                               : QByteArray("Connection: close\r\n");
            socket->write(head + "\r\n");
            // Each part in a write of its own, a turn of the event loop apart.
            for (int i = 0; i < parts.size(); ++i) {
                QTimer::singleShot(20 * (i + 1), socket, [socket, part = parts.at(i)] {
                    socket->write(part);
                    socket->flush();
                });
            }
            if (!withLength) {
                QTimer::singleShot(20 * (parts.size() + 1), socket, [socket] { socket->disconnectFromHost(); });
            }
        });
    });
    BorvWebApi worker(nullptr, true);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/file.cgi").arg(server.serverPort()));
    QSharedPointer<WebApiInfo> info(new WebApiInfo(QNetworkRequest(url), {}, {}));
    QSignalSpy chunks(&worker, &BorvWebApi::SigRequestProgress);
    QSignalSpy finished(&worker, &BorvWebApi::SigFinished);
    worker.SlotSendWebApi(info);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::NoError);
    QByteArray received;
    for (const QList<QVariant> &chunk : qAsConst(chunks)) {
        const QByteArray data = chunk.at(0).toByteArray();
        QVERIFY2(!data.isEmpty(), qPrintable(QStringLiteral("empty chunk after %1 bytes").arg(received.size())));
        received += data;
        QCOMPARE(chunk.at(1).toLongLong(), qint64(received.size()));
        if (withLength) {
            QCOMPARE(chunk.at(2).toLongLong(), qint64(body.size()));
        }
    }
    QCOMPARE(received, body);
    info->SetNetWorkReply(nullptr);
}

void tst_WebApiWorker::finishedReplyFreedByItsWorker_data()
{
    QTest::addColumn<bool>("getRequest");
    QTest::newRow("GET request, no callback") << true;
    QTest::newRow("web-API call, raw callback") << false;
}

void tst_WebApiWorker::finishedReplyFreedByItsWorker()
{
    // A finished request's reply goes on the worker's own thread, in the worker's turn: its record
    // (which the caller's thread may hold on) lets go of it at once, and nothing is left for the
    // record's last holder to post back to that thread.
    QFETCH(bool, getRequest);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().isEmpty() && !socket->property("answered").toBool()) {
                socket->setProperty("answered", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
                              "{\"success\":true}");
            }
        });
    });
    m_callbacks = 0;
    BorvWebApi worker(nullptr, false);
    worker.SlotSetDestinationInfo(Destination(server));
    QSharedPointer<WebApiInfo> info;
    if (getRequest) {
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/entry.cgi").arg(server.serverPort()));
        info.reset(new WebApiInfo(QNetworkRequest(url), {}, {}));
    } else {
        info.reset(new WebApiInfo(QStringLiteral("BORV.Core.System.Utilization"), QStringLiteral("get"), 1, 0,
                                  Json::Value(), {},
                                  QSharedPointer<BorvWebApiCallback>(new RawReplyCallbackAdapter<tst_WebApiWorker>(
                                      this, &tst_WebApiWorker::RawBack)),
                                  {}, nullptr, BorvWebApi::REDIRECT_NONE));
    }
    QSignalSpy finished(&worker, &BorvWebApi::SigFinished);
    worker.SlotSendWebApi(info);
    const QPointer<QNetworkReply> reply = info->GetNetWorkReply();
    QVERIFY(reply);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::NoError);
    QVERIFY(!info->GetNetWorkReply());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!reply);
    if (!getRequest) {
        QTRY_COMPARE_WITH_TIMEOUT(m_callbacks, 1, kWaitMs);
    }
}

void tst_WebApiWorker::sendLineHidesSecrets_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<bool>("encrypted");  // "passwd" travels encrypted
    QTest::newRow("host, top-level password") << 0 << R"({"account":"admin","password":"pw-top-1"})"
                                              << "pw-top-1" << false;
    QTest::newRow("host, nested passwd") << 0 << R"({"user":{"name":"ann","passwd":"pw-nested-2"}})"
                                         << "pw-nested-2" << false;
    QTest::newRow("host, token in a list") << 0 << R"({"list":[{"id":1,"token":"tok-list-3"}]})"
                                           << "tok-list-3" << false;
    QTest::newRow("redirected password") << 5 << R"({"account":"admin","password":"pw-redirect-4"})"
                                         << "pw-redirect-4" << false;
    QTest::newRow("redirected nested sid") << 5 << R"({"session":{"sid":"sid-redirect-5"}})"
                                           << "sid-redirect-5" << false;
    QTest::newRow("host, encrypted passwd") << 0 << R"({"account":"admin","passwd":"pw-enc-6"})"
                                            << "pw-enc-6" << true;
    QTest::newRow("redirected, encrypted passwd") << 5 << R"({"account":"admin","passwd":"pw-enc-7"})"
                                                  << "pw-enc-7" << true;
}

void tst_WebApiWorker::sendLineHidesSecrets()
{
    // The request line of the journal (written at the most verbose level) shows the call's
    // parameters but never a secret among them, however deep it sits in the call.
    QFETCH(int, serverId);
    QFETCH(QString, params);
    QFETCH(QString, secret);
    QFETCH(bool, encrypted);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    JournalCapture journal;
    BorvWebApi worker(nullptr, false);
    worker.SlotSetDestinationInfo(Destination(server));
    const QList<std::string> encNames = encrypted ? QList<std::string>{"passwd"} : QList<std::string>();
    QSharedPointer<WebApiInfo> info(new WebApiInfo(QStringLiteral("BORV.Vantory.Auth"),
                                                   QStringLiteral("Check"), 1, serverId, ParseJsonOk(params),
                                                   {}, {}, encNames, nullptr, BorvWebApi::REDIRECT_NONE));
    if (encrypted) {
        Json::Value encInfo(Json::objectValue);
        encInfo["public_key"] = MakeModulusHex().toStdString();
        encInfo["cipherkey"] = "__cIpHeRtExT";
        encInfo["ciphertoken"] = "client_time";
        encInfo["server_time"] = 1700000000;
        info->SetEncInfo(encInfo);
    }
    worker.SlotSendWebApi(info);
    QVERIFY(info->GetNetWorkReply());
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Send webapi: url=")), kWaitMs);
    const QString lines = journal.Lines().join(QLatin1Char('\n'));
    QVERIFY2(!journal.Contains(secret), qPrintable(lines));
    if (encrypted) {
        // The cipher text is named, never shown.
        QVERIFY2(journal.Contains(QStringLiteral(R"("__cIpHeRtExT":"***")")), qPrintable(lines));
    }
    info->Abort();
}

void tst_WebApiWorker::unparsedTextHidesSecrets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("kept");  // text around the secret that stays readable
    QTest::newRow("cut after a session id") << R"({"success":true,"data":{"sid":"sid-cut-1","account":"ann")"
                                            << "sid-cut-1"
                                            << "account";
    QTest::newRow("cut inside a token") << R"({"data":{"authToken":"tok-cut-2)"
                                        << "tok-cut-2"
                                        << "data";
    QTest::newRow("blanks around the colon") << R"({"Password" :  "pw-blank-3", oops})"
                                             << "pw-blank-3"
                                             << "oops";
    QTest::newRow("cookie among others") << R"({"name":"n","cookie":"ck-4","x":})"
                                         << "ck-4"
                                         << "name";
    // Names are compared as the parser would read them: escapes decoded.
    QTest::newRow("escaped name") << R"({"user":"u","pass\u0077ord":"pw-esc-5",)"
                                  << "pw-esc-5"
                                  << "user";
    QTest::newRow("escaped upper-case name") << R"({"\u0054OKEN":"tok-esc-6","n":1)"
                                             << "tok-esc-6"
                                             << "\"n\"";
    QTest::newRow("short password name") << R"({"user":"u","pwd":"pw-short-7")"
                                         << "pw-short-7"
                                         << "user";
    QTest::newRow("session id") << R"({"sessionId":"sess-8","x":[)"
                                << "sess-8"
                                << "\"x\"";
}

void tst_WebApiWorker::unparsedTextHidesSecrets()
{
    // A reply or push message that is not JSON goes to the journal as text for diagnosis, but
    // a secret member in it is hidden all the same.
    QFETCH(QString, text);
    QFETCH(QString, secret);
    QFETCH(QString, kept);
    JournalCapture journal;
    Json::Value out;
    QCOMPARE(BorvWebApi::ParseReply(text.toUtf8(), out), 400);
    WebSocketNotifier notifier(nullptr, false);
    WebSocketHandler handler(&notifier);
    QSignalSpy updates(&notifier, &WebSocketNotifier::SigWebsocketUpdate);
    handler.SlotMessageReceived(text);
    QCOMPARE(updates.count(), 0);
    const QString lines = journal.Lines().join(QLatin1Char('\n'));
    QCOMPARE(lines.count(QStringLiteral("Failed to parse json. ")), 2);
    QVERIFY2(!lines.contains(secret), qPrintable(lines));
    QVERIFY2(lines.contains(kept), qPrintable(lines));
}

void tst_WebApiWorker::getLineHidesSecrets_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("secret");
    QTest::newRow("cipher text of encrypted parameters") << "account=admin&__cIpHeRtExT=Q2lwaGVy%2Bdext"
                                                         << "Q2lwaGVy";
    QTest::newRow("cipher text, other spelling") << "account=admin&cipherText=Q2lwaGVy%2Bdext"
                                                 << "Q2lwaGVy";
    QTest::newRow("password in clear") << "account=admin&passwd=pw-get-1"
                                       << "pw-get-1";
}

void tst_WebApiWorker::getLineHidesSecrets()
{
    // A GET request (the encrypted calls of the parameter encryption helper travel this way)
    // is logged with its query, but without the secrets and the cipher text in it.
    QFETCH(QString, query);
    QFETCH(QString, secret);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    JournalCapture journal;
    BorvWebApi worker(nullptr, false);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/entry.cgi?api=BORV.Vantory.Auth&%2")
                       .arg(server.serverPort())
                       .arg(query));
    QSharedPointer<WebApiInfo> info(new WebApiInfo(QNetworkRequest(url), {}, {}));
    worker.SlotSendWebApi(info);
    QVERIFY(info->GetNetWorkReply());
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Send get: url=")), kWaitMs);
    const QString lines = journal.Lines().join(QLatin1Char('\n'));
    QVERIFY2(!lines.contains(secret), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("account=admin")), qPrintable(lines));
    info->Abort();
}

QTEST_MAIN(tst_WebApiWorker)
#include "tst_WebApiWorker.moc"
