// The request path's connections send a POST without waiting for an ACK: a loopback server
// (plain or TLS) records, for each request, when its header and its body arrived, whether they
// came in one read, and whether the client's end of the connection had TCP_NODELAY set when the
// header came. On a kept-alive connection every POST must leave in one segment or with
// TCP_NODELAY (else Nagle holds the body until the server's delayed ACK of the header, about
// 40 ms). The option goes only on connections to the server's address and port: another host's
// connection to the same port keeps Nagle on, and does not have the name looked up on every
// answer.

#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <QtTest>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

#include "tests/common/TestCertificates.h"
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

// A listening socket whose connections speak TLS with the given certificate and key (none:
// plain TCP).
class TlsServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        addPendingConnection(socket);
        socket->startServerEncryption();
    }
};

// HTTP/1.1 server on 127.0.0.1 answering every request with "{}" on a kept-alive connection;
// over TLS when given a certificate and its key.
class RecordingServer : public QObject
{
public:
    RecordingServer(const QSslCertificate &certificate, const QSslKey &key)
    {
        m_server.certificate = certificate;
        m_server.key = key;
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

    TlsServer m_server;
    QElapsedTimer m_clock;
    QHash<QTcpSocket *, Pending> m_pending;
    int m_reads = 0;
};

// Two loopback listeners on one port, at 127.0.0.1 and 127.0.0.2, each with a client
// connected: two hosts' servers with the same port.
struct TwoHosts
{
    QTcpServer first;
    QTcpServer second;
    QTcpSocket toFirst;
    QTcpSocket toSecond;

    bool Connect()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            first.close();
            if (first.listen(QHostAddress::LocalHost) &&
                second.listen(QHostAddress(QStringLiteral("127.0.0.2")), first.serverPort())) {
                break;
            }
        }
        if (!second.isListening()) {
            return false;
        }
        toFirst.connectToHost(QHostAddress::LocalHost, first.serverPort());
        toSecond.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), second.serverPort());
        return toFirst.waitForConnected(5000) && toSecond.waitForConnected(5000) &&
               first.waitForNewConnection(5000) && second.waitForNewConnection(5000);
    }
    quint16 Port() const { return first.serverPort(); }
    int FirstFd() const { return int(toFirst.socketDescriptor()); }
    int SecondFd() const { return int(toSecond.socketDescriptor()); }
};

}  // namespace

class tst_LowDelaySockets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void postOnKeptAliveConnection_data();
    void postOnKeptAliveConnection();
    void applyLeavesOtherPeersAlone_data();
    void applyLeavesOtherPeersAlone();
    void nameMatchesItsAddressesOnly();

private:
    TestCertificates m_certs;
};

void tst_LowDelaySockets::initTestCase()
{
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    m_certs.TrustCa();
}

void tst_LowDelaySockets::postOnKeptAliveConnection_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("host");
    QTest::newRow("sign-in sized body") << 80 << false << "127.0.0.1";
    QTest::newRow("body of several writes") << 40000 << false << "127.0.0.1";
    QTest::newRow("server by name") << 80 << false << "localhost";
    QTest::newRow("TLS, sign-in sized body") << 80 << true << "127.0.0.1";
    QTest::newRow("TLS, body of several writes") << 40000 << true << "127.0.0.1";
    QTest::newRow("TLS, server by name") << 80 << true << "localhost";
}

void tst_LowDelaySockets::postOnKeptAliveConnection()
{
    QFETCH(int, bodySize);
    QFETCH(bool, tls);
    QFETCH(QString, host);
    QSslKey key;
    if (tls) {
        QFile file(m_certs.KeyPath(QLatin1String(TestCertificates::kCaSigned)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        key = QSslKey(file.readAll(), QSsl::Rsa);
        QVERIFY(!key.isNull());
    }
    RecordingServer server(tls ? m_certs.Certificate(QLatin1String(TestCertificates::kCaSigned)) : QSslCertificate(),
                           key);
    QVERIFY(server.Port() != 0);
    BorvNetworkMgr manager(nullptr, true);
    const QUrl url(QStringLiteral("%1://%2:%3/webapi/entry.cgi")
                       .arg(tls ? QStringLiteral("https") : QStringLiteral("http"), host)
                       .arg(server.Port()));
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

void tst_LowDelaySockets::applyLeavesOtherPeersAlone_data()
{
    // The peer to apply to, as an address and the listeners' port plus an offset, and which
    // of the two connections get the option.
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("portOffset");
    QTest::addColumn<bool>("firstSet");
    QTest::addColumn<bool>("secondSet");
    QTest::newRow("another port") << "127.0.0.1" << 1 << false << false;
    QTest::newRow("a third host, same port") << "127.0.0.3" << 0 << false << false;
    QTest::newRow("the first server") << "127.0.0.1" << 0 << true << false;
    QTest::newRow("the first server, IPv4-mapped") << "::ffff:127.0.0.1" << 0 << true << false;
    QTest::newRow("the second server") << "127.0.0.2" << 0 << false << true;
}

void tst_LowDelaySockets::applyLeavesOtherPeersAlone()
{
    QFETCH(QString, address);
    QFETCH(int, portOffset);
    QFETCH(bool, firstSet);
    QFETCH(bool, secondSet);
    TwoHosts hosts;
    QVERIFY(hosts.Connect());
    QVERIFY(!LowDelaySockets::IsLowDelay(hosts.FirstFd()));
    QVERIFY(!LowDelaySockets::IsLowDelay(hosts.SecondFd()));
    const LowDelaySockets::Peer peer{QHostAddress(address), quint16(hosts.Port() + portOffset)};
    QCOMPARE(LowDelaySockets::Apply({peer}), int(firstSet) + int(secondSet));
    QCOMPARE(LowDelaySockets::IsLowDelay(hosts.FirstFd()), firstSet);
    QCOMPARE(LowDelaySockets::IsLowDelay(hosts.SecondFd()), secondSet);
    // Already set: nothing more to do.
    QCOMPARE(LowDelaySockets::Apply({peer}), 0);
}

void tst_LowDelaySockets::nameMatchesItsAddressesOnly()
{
    // A request to a name: the connection to the name's address gets the option once the
    // name is known, another host's connection to the same port never.
    TwoHosts hosts;
    QVERIFY(hosts.Connect());
    const QList<QHostAddress> addresses = QHostInfo::fromName(QStringLiteral("localhost")).addresses();
    if (!addresses.contains(QHostAddress(QHostAddress::LocalHost))) {
        QSKIP("localhost is not 127.0.0.1 here");
    }
    LowDelaySockets lowDelay;
    const LowDelaySockets::Endpoint endpoint{QStringLiteral("localhost"), hosts.Port()};
    lowDelay.Prepare(endpoint);
    lowDelay.ApplyTo({endpoint});
    QTRY_VERIFY_WITH_TIMEOUT(LowDelaySockets::IsLowDelay(hosts.FirstFd()), 5000);
    QVERIFY(!LowDelaySockets::IsLowDelay(hosts.SecondFd()));
    // Known now: a later connection is matched at once.
    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, hosts.Port());
    QVERIFY(again.waitForConnected(5000));
    QVERIFY(!LowDelaySockets::IsLowDelay(int(again.socketDescriptor())));
    lowDelay.ApplyTo({endpoint});
    QVERIFY(LowDelaySockets::IsLowDelay(int(again.socketDescriptor())));
    QVERIFY(!LowDelaySockets::IsLowDelay(hosts.SecondFd()));
    // The other host's connection waits on every answer: a socket that matched spares the
    // look-up, and without one the name is not looked up again so soon.
    QCOMPARE(lowDelay.LookUpCount(), 1);
    for (int i = 0; i < 3; ++i) {
        lowDelay.ApplyTo({endpoint});
        QCoreApplication::processEvents();
    }
    QCOMPARE(lowDelay.LookUpCount(), 1);
    QVERIFY(!LowDelaySockets::IsLowDelay(hosts.SecondFd()));
}

QTEST_GUILESS_MAIN(tst_LowDelaySockets)
#include "tst_LowDelaySockets.moc"
