// The request path's connections send a POST without waiting for an ACK: a loopback server
// records, for each request, when its header and its body arrived, whether they came in one
// read, and whether the client's end of the connection had TCP_NODELAY set when the header
// came. On a kept-alive connection every POST must leave in one segment or with TCP_NODELAY
// (else Nagle holds the body until the server's delayed ACK of the header, about 40 ms).

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <QtTest>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

#include "webapi/BorvNetworkMgr.h"
#include "webapi/LowDelaySockets.h"

namespace {

// The descriptor of this process's TCP socket bound to localPort; -1 when there is none.
int FindByLocalPort(quint16 localPort)
{
    int found = -1;
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return -1;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        int protocol = 0;
        socklen_t protocolLength = sizeof(protocol);
        if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9' &&
            ::getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &protocolLength) == 0 &&
            protocol == IPPROTO_TCP && ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == localPort) {
            found = fd;
        }
    }
    ::closedir(dir);
    return found;
}

struct Arrival
{
    quint16 clientPort = 0;
    bool oneRead = false;        // header and whole body came in the same read
    bool clientNoDelay = false;  // the client's socket had TCP_NODELAY when the header came
    double gapMs = 0;            // from the header's arrival to the body's end
};

// HTTP/1.1 server on 127.0.0.1 answering every request with "{}" on a kept-alive connection.
class RecordingServer : public QObject
{
public:
    RecordingServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnRead(socket); });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
        m_clock.start();
    }
    quint16 Port() const { return m_server.serverPort(); }
    QList<Arrival> arrivals;

private:
    struct Pending
    {
        QByteArray data;
        int headerEnd = -1;
        int bodyLength = 0;
        int headerRead = -1;
        qint64 headerNs = 0;
        Arrival arrival;
    };

    void OnRead(QTcpSocket *socket)
    {
        Pending &p = m_pending[socket];
        ++m_reads;
        p.data += socket->readAll();
        if (p.headerEnd < 0) {
            p.headerEnd = p.data.indexOf("\r\n\r\n");
            if (p.headerEnd < 0) {
                return;
            }
            p.headerEnd += 4;
            p.headerRead = m_reads;
            p.headerNs = m_clock.nsecsElapsed();
            p.arrival = Arrival();
            p.arrival.clientPort = socket->peerPort();
            const int fd = FindByLocalPort(socket->peerPort());
            p.arrival.clientNoDelay = fd >= 0 && LowDelaySockets::IsLowDelay(fd);
            for (const QByteArray &line : p.data.left(p.headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:")) {
                    p.bodyLength = line.mid(15).trimmed().toInt();
                }
            }
        }
        if (p.data.size() < p.headerEnd + p.bodyLength) {
            return;
        }
        p.arrival.oneRead = p.headerRead == m_reads;
        p.arrival.gapMs = (m_clock.nsecsElapsed() - p.headerNs) / 1e6;
        arrivals.append(p.arrival);
        p.data.remove(0, p.headerEnd + p.bodyLength);
        p.headerEnd = -1;
        p.bodyLength = 0;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    }

    QTcpServer m_server;
    QElapsedTimer m_clock;
    QHash<QTcpSocket *, Pending> m_pending;
    int m_reads = 0;
};

}  // namespace

class tst_LowDelaySockets : public QObject
{
    Q_OBJECT
private slots:
    void postOnKeptAliveConnection_data();
    void postOnKeptAliveConnection();
    void applyLeavesOtherPeersAlone();
};

void tst_LowDelaySockets::postOnKeptAliveConnection_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::newRow("sign-in sized body") << 80;
    QTest::newRow("body of several writes") << 40000;
}

void tst_LowDelaySockets::postOnKeptAliveConnection()
{
    QFETCH(int, bodySize);
    RecordingServer server;
    QVERIFY(server.Port() != 0);
    BorvNetworkMgr manager(nullptr, true);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/entry.cgi").arg(server.Port()));
    const int kRequests = 4;
    for (int i = 0; i < kRequests; ++i) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = manager.post(request, QByteArray(bodySize, 'a' + i));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("{}"));
        reply->deleteLater();
    }
    QCOMPARE(server.arrivals.size(), kRequests);
    for (int i = 1; i < kRequests; ++i) {
        const Arrival &a = server.arrivals.at(i);
        // The same connection as the first request: the case that stalled.
        QCOMPARE(a.clientPort, server.arrivals.at(0).clientPort);
        QVERIFY2(a.oneRead || a.clientNoDelay,
                 qPrintable(QStringLiteral("request %1: body %2 ms after the header, in another read, "
                                           "without TCP_NODELAY")
                                .arg(i)
                                .arg(a.gapMs)));
    }
}

void tst_LowDelaySockets::applyLeavesOtherPeersAlone()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(listener.waitForNewConnection(5000));
    const int fd = int(client.socketDescriptor());
    QVERIFY(!LowDelaySockets::IsLowDelay(fd));
    // Another server's port: this connection keeps Nagle on.
    QCOMPARE(LowDelaySockets::Apply({quint16(listener.serverPort() + 1)}), 0);
    QVERIFY(!LowDelaySockets::IsLowDelay(fd));
    QCOMPARE(LowDelaySockets::Apply({listener.serverPort()}), 1);
    QVERIFY(LowDelaySockets::IsLowDelay(fd));
    // Already set: nothing more to do.
    QCOMPARE(LowDelaySockets::Apply({listener.serverPort()}), 0);
}

QTEST_GUILESS_MAIN(tst_LowDelaySockets)
#include "tst_LowDelaySockets.moc"
