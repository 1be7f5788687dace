// Addresses of the push websocket and of the other websockets of a server: the same host
// forms as the request path (a name, IPv4, IPv6 in brackets).

#include <QUrl>
#include <QtTest>

#include "TestWebApiContext.h"

#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketUtils.h"

// Checks that one host, port and TLS flag give the same websocket address by two routes. Each row
// of hostForms_data first goes to WebSocketHandler::MakeUrl in a BorvConnectionInfo, then into the
// shared TestWebApiContext, whose connection shows in what WebSocketUtils::GetSchemeIpPath
// returns. The context must be set before that second call.
class tst_WebSocketUrls : public QObject
{
    Q_OBJECT
private slots:
    void hostForms_data();
    void hostForms();
};

void tst_WebSocketUrls::hostForms_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("pushUrl");
    QTest::addColumn<QString>("urlHost");  // the host that the URL names, fully decoded
    QTest::newRow("IPv4") << "192.168.1.20" << false << "ws://192.168.1.20:5000/vtry_message_task/"
                          << "192.168.1.20";
    QTest::newRow("name over TLS") << "nvr.example.test" << true
                                   << "wss://nvr.example.test:5000/vtry_message_task/"
                                   << "nvr.example.test";
    // The host goes in bare and must come out in brackets, since the colons of fd00::20 would
    // otherwise run into the :5000 of the port. QUrl::host gives it back without brackets, so
    // urlHost has none.
    QTest::newRow("IPv6") << "fd00::20" << false << "ws://[fd00::20]:5000/vtry_message_task/"
                          << "fd00::20";
    QTest::newRow("IPv6 over TLS") << "2001:db8::7" << true << "wss://[2001:db8::7]:5000/vtry_message_task/"
                                   << "2001:db8::7";
}

void tst_WebSocketUrls::hostForms()
{
    QFETCH(QString, host);
    QFETCH(bool, https);
    QFETCH(QString, pushUrl);
    QFETCH(QString, urlHost);
    BorvConnectionInfo info;
    info.connection.host = host;
    info.connection.port = 5000;
    info.connection.https = https;
    const QString text = WebSocketHandler::MakeUrl(info);
    QCOMPARE(text, pushUrl);
    const QUrl url(text);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.host(QUrl::FullyDecoded), urlHost);
    QCOMPARE(url.port(), 5000);

    // Each row replaces the connection in the shared context, so no row depends on the one before.
    TestWebApiContext::Get()->SetConnectionInfo(host, 5000, QString(), https);
    const QUrl root(WebSocketUtils::GetSchemeIpPath(0) + QStringLiteral("/vtry_message_task/"));
    QCOMPARE(root.toString(), pushUrl);
    QCOMPARE(root.host(QUrl::FullyDecoded), urlHost);
}

QTEST_MAIN(tst_WebSocketUrls)
#include "tst_WebSocketUrls.moc"
