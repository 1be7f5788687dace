// The engine's blocking socket: line reading through the line cache, reads that meet a peer's
// close, a new connection after a peer closed, a refused connection, an abort from another
// thread, the bounded wait of a stalled read (which does not wake its thread meanwhile), connection attempts against a late TLS accept,
// and the certificate check against the accepted certificate (sim's TLS fronts).
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <thread>

#include "RawServer.h"
#include "SimTls.h"
#include "media/net/VTRYSocket.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"

namespace tst_VTRYSocket_ {

// How often the calling thread has gone to sleep and been woken (its voluntary switches).
int ThreadWakeUps()
{
    // /proc/thread-self is the Linux entry of whichever thread opens it, so both readings of a
    // comparison must be taken on the thread under test. The result is -1 when the file or the
    // counter is missing, and a caller has to rule that out before subtracting.
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The prefix is 24 characters long, the offset used to cut out the number. The
        // nonvoluntary counter does not match, because its line begins with "non".
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toInt();
    }
    return -1;
}

// Counts the calls of its slot (the window that signs the user out, in the client).
class CertReceiver : public QObject
{
    Q_OBJECT
public:
    // The test reads this straight after BuildConnect without running an event loop of its own, so
    // the slot must have been called by then.
    int calls = 0;
public slots:
    void SlotLogoutForSslError() { ++calls; }
};

// The lambda keeps its own copy of the bytes, because the handler runs after this function has
// returned.
RawServer::Handler SendThenClose(const QByteArray &bytes)
{
    return [bytes](int fd) { RawServer::Send(fd, bytes); };
}

}  // namespace tst_VTRYSocket_

using namespace tst_VTRYSocket_;

// The plain cases each script a RawServer of their own, while the TLS cases share the simulator
// and the certificates prepared in initTestCase. What one case leaves in GlobalStore or in the
// static receiver of VTRYSocket reaches the next, so such state has to be set or cleared
// explicitly.
class tst_VTRYSocket : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsLines_data();
    void readsLines();
    void headThenBody_data();
    void headThenBody();
    void peerClosesMidRead();
    void reconnectsAfterPeerClose();
    void refusedConnection();
    void abortEndsBlockedRead();
    void stalledReadTimesOut();
    void lateTlsAccept();
    void certificateCheck_data();
    void certificateCheck();
    void foreignThreadCannotConnect();
    void writeWithoutData();

private:
    SimServer m_sim;
    TestCertificates m_certs;
};

void tst_VTRYSocket::initTestCase()
{
    // The certificates come first, since TrustCa and every later TLS front draw on them. A failure
    // here makes Qt Test skip the cases.
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    // The request path reads the accepted certificate through the stores.
    GlobalStore::InitGlobalStore();
    // lateTlsAccept and the last row of certificateCheck present a certificate signed by this CA
    // without storing an accepted one, so they can connect only because of this call.
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
}

void tst_VTRYSocket::cleanupTestCase()
{
    // Both settings outlive a single socket. A failed check in certificateCheck returns before its
    // own reset, so the receiver is cleared here as well.
    GlobalStore::GetGlobalInfo()->SetCertificate(SslCertificatePack());
    VTRYSocket::SetCertChangedReceiver(nullptr, nullptr);
    m_sim.Stop();
}

void tst_VTRYSocket::readsLines_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<QByteArray>>("texts");
    // Results hold the return value of each successive read and texts what the buffer then
    // contains. The line end is in neither: 18 counts "Content-Type: text" without CR LF.
    QTest::newRow("18 characters, CR LF")
        << QByteArray("Content-Type: text\r\nnext\r\n") << 2048 << QList<int>{18, 4}
        << QList<QByteArray>{"Content-Type: text", "next"};
    QTest::newRow("empty line") << QByteArray("\r\nafter\r\n") << 2048 << QList<int>{0, 5}
                                << QList<QByteArray>{"", "after"};
    QTest::newRow("LF alone ends a line")
        << QByteArray("one\ntwo\n") << 2048 << QList<int>{3, 3} << QList<QByteArray>{"one", "two"};
    // The byte after a CR is swallowed unread, which is how CR LF counts as one line end. Here the
    // X disappears and "two" starts the next line.
    QTest::newRow("CR drops the byte after it")
        << QByteArray("one\rXtwo\n") << 2048 << QList<int>{3, 3} << QList<QByteArray>{"one", "two"};
    // A buffer of 8 has room for 7 characters and the terminator. The read consumes and counts
    // "abcdefgh", returns 8 and leaves "abcdefg"; the next read goes on at "ij". A return value
    // equal to the buffer size therefore marks a cut line.
    QTest::newRow("too long: cut, rest is the next line")
        << QByteArray("abcdefghij\r\n") << 8 << QList<int>{8, 2} << QList<QByteArray>{"abcdefg", "ij"};
    // A last line without its end is not a line: the close makes the read fail.
    QTest::newRow("closed before the line end")
        << QByteArray("tail") << 2048 << QList<int>{-1} << QList<QByteArray>{""};
}

void tst_VTRYSocket::readsLines()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, bufferSize);
    QFETCH(QList<int>, results);
    QFETCH(QList<QByteArray>, texts);
    RawServer server;
    server.Push(SendThenClose(stream));
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    QCOMPARE(socket.BuildConnect(), 0);
    // The filler has no zero byte, so a read that forgot to terminate the text would show up as
    // trailing z characters in the comparison.
    QByteArray buffer(bufferSize, 'z');
    for (int i = 0; i < results.size(); ++i) {
        QCOMPARE(socket.ReadToLineEnd(buffer.data(), bufferSize, false), results[i]);
        // After a failed read the buffer is not examined; the empty text in that row only keeps
        // the two lists the same length.
        if (results[i] >= 0)
            QCOMPARE(QByteArray(buffer.constData()), texts[i]);
    }
}

void tst_VTRYSocket::headThenBody_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::newRow("body inside the line cache") << 1000;
    QTest::newRow("body across the cache") << 6000;
    QTest::newRow("large body, read direct") << 300000;
}

void tst_VTRYSocket::headThenBody()
{
    QFETCH(int, bodySize);
    QByteArray body(bodySize, '\0');
    // Since 7 is odd, 256 consecutive bytes take 256 different values, and i / 256 shifts the next
    // run by one: byte 0 is 0 and byte 256 is 1. A piece repeated or lost at a distance of 256
    // bytes is thus noticed too.
    for (int i = 0; i < bodySize; ++i)
        body[i] = static_cast<char>(i * 7 + i / 256);
    RawServer server;
    server.Push(SendThenClose("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(bodySize) +
                              "\r\n\r\n" + body));
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    QCOMPARE(socket.BuildConnect(), 0);
    char line[2048];
    QCOMPARE(socket.ReadToLineEnd(line, sizeof(line), false), 15);
    // "Content-Length: " takes 16 characters and the digits follow, so a body of 6000 gives 20.
    QCOMPARE(socket.ReadToLineEnd(line, sizeof(line), false), 16 + QByteArray::number(bodySize).size());
    // The empty line returns 0, which is a success and not the end of the stream. The byte after
    // it is the first of the body, and the cache may already hold it.
    QCOMPARE(socket.ReadToLineEnd(line, sizeof(line), false), 0);
    QByteArray got(bodySize, 'x');
    // In two reads, so that the second starts inside what the cache holds.
    const int first = bodySize / 3;
    // ReadData has to gather the full count however the bytes arrive, partly from the cache and
    // partly from the socket. For 1000 bytes the two reads take 333 and 667.
    QCOMPARE(socket.ReadData(got.data(), first, false), first);
    QCOMPARE(socket.ReadData(got.data() + first, bodySize - first, false), bodySize - first);
    QCOMPARE(got, body);
}

void tst_VTRYSocket::peerClosesMidRead()
{
    JournalCapture journal;
    RawServer server;
    server.Push(SendThenClose(QByteArray(50, 'a')));
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    QCOMPARE(socket.BuildConnect(), 0);
    char buf[100];
    // Bytes that came before the close are delivered as a short count. Only the next read, with
    // nothing left to hand out, reports -1.
    QCOMPARE(socket.ReadData(buf, 100, false), 50);
    QCOMPARE(socket.ReadData(buf, 100, false), -1);
    QVERIFY(journal.Contains("Reach the socket end with QAbstractSocket::UnconnectedState."));
    // A close by the peer must stay distinguishable from Abort, which bars the object from
    // connecting again.
    QVERIFY(!socket.IsAbortCalled());
}

void tst_VTRYSocket::reconnectsAfterPeerClose()
{
    // An HTTP/1.0 server closes after each answer; the same object asks it again.
    RawServer server;
    // The request is read before the answer goes out, because closing a TCP socket with unread
    // input can send a reset that discards the answer on its way.
    server.Push([&server](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, "first\r\n");
    });
    server.Push([&server](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, "second\r\n");
    });
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    char line[64];
    for (const QByteArray &expected : {QByteArray("first"), QByteArray("second")}) {
        QCOMPARE(socket.BuildConnect(), 0);
        QCOMPARE(socket.WriteData("GET / HTTP/1.0\r\n\r\n", 18), 18);
        QCOMPARE(socket.ReadToLineEnd(line, sizeof(line), false), expected.size());
        QCOMPARE(QByteArray(line), expected);
        // Reading on meets the close (a socket error of this connection only).
        QCOMPARE(socket.ReadData(line, 10, false), -1);
    }
    // Two accepted connections show that the second BuildConnect opened a new one instead of
    // keeping the one that had ended.
    QCOMPARE(server.Accepted(), 2);
}

void tst_VTRYSocket::refusedConnection()
{
    VTRYSocket socket(QStringLiteral("127.0.0.1"), RawServer::ClosedPort(), false, 30, 0);
    QElapsedTimer clock;
    clock.start();
    // The value 4 is also expected after an abort, for a rejected certificate and from a foreign
    // thread, so it does not tell the cause. That is why the abort flag is checked separately.
    QCOMPARE(socket.BuildConnect(), 4);
    // The refusal ends the attempts at once rather than after five waits.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!socket.IsAbortCalled());
    clock.restart();
    // A refusal must not use the object up: a second call tries again and fails just as quickly.
    QCOMPARE(socket.BuildConnect(), 4);
    QVERIFY(clock.elapsed() < 1000);
}

void tst_VTRYSocket::abortEndsBlockedRead()
{
    RawServer server;
    // The peer sends nothing and holds the connection open, so the read has neither data nor a
    // close to return on.
    server.Push([&server](int fd) { server.WaitClose(fd); });
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    QCOMPARE(socket.BuildConnect(), 0);
    std::thread stopper([&socket] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        socket.Abort();
    });
    QElapsedTimer clock;
    clock.start();
    char buf[16];
    QCOMPARE(socket.ReadData(buf, sizeof(buf), false), -1);
    stopper.join();
    // The abort wakes the wait itself (200 ms in), not the end of a one-second slice.
    QVERIFY2(clock.elapsed() < 900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(socket.IsAbortCalled());
    // An abort is lasting. The server has not gone away, yet the same object refuses to connect
    // from now on.
    QCOMPARE(socket.BuildConnect(), 4);
}

void tst_VTRYSocket::stalledReadTimesOut()
{
    JournalCapture journal;
    RawServer server;
    server.Push([&server](int fd) {
        RawServer::Send(fd, "ab");
        server.WaitClose(fd);
    });
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    socket.SetReadTimeoutMs(3500);
    QCOMPARE(socket.BuildConnect(), 0);
    QElapsedTimer clock;
    clock.start();
    char buf[16];
    // Taken after BuildConnect, so that sleeps during the connection set-up do not count towards
    // the limit below.
    const int wakeUps = ThreadWakeUps();
    QVERIFY(wakeUps >= 0);
    // A time-out hands over what has arrived, here "ab", rather than turning it into -1.
    QCOMPARE(socket.ReadData(buf, sizeof(buf), false), 2);
    QVERIFY2(clock.elapsed() >= 3400 && clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(journal.Contains("Wait data Timeout."));
    // The two bytes and the time-out: a wait that woke every second to look for an abort
    // would have woken four times more.
    QVERIFY2(ThreadWakeUps() - wakeUps <= 3, qPrintable(QString::number(ThreadWakeUps() - wakeUps)));
}

void tst_VTRYSocket::lateTlsAccept()
{
    const int port =
        SimTls::StartFront(m_sim, m_certs, TestCertificates::kCaSigned, SimTls::kLateFront, 2500);
    QVERIFY(port > 0);
    VTRYSocket socket(QStringLiteral("127.0.0.1"), port, true, 30, 0);
    QElapsedTimer clock;
    clock.start();
    // Attempts of 1 s and 2 s start before the server accepts; the third (3 s) gets through.
    QCOMPARE(socket.BuildConnect(), 0);
    // This is the wait granted to the attempt that succeeded, not the time spent. The failed waits
    // of 1 s and 2 s add up to 3000 ms before that attempt starts, hence the floor of 2900 below
    // with a little room for timers.
    QCOMPARE(socket.GetBuildConnectMs(), 3000);
    QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
    // Calling again while connected succeeds and leaves the recorded wait as it was.
    QCOMPARE(socket.BuildConnect(), 0);
    QCOMPARE(socket.GetBuildConnectMs(), 3000);
}

void tst_VTRYSocket::certificateCheck_data()
{
    QTest::addColumn<QString>("presented");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("changed");
    QTest::newRow("the accepted certificate") << "self-a"
                                              << "self-a"
                                              << "127.0.0.1" << 0 << 0;
    // A change is reported only when the host is the one stored with the accepted certificate and
    // the certificate differs. The connection fails as well.
    QTest::newRow("another certificate on the signed-in host") << "self-b"
                                                               << "self-a"
                                                               << "127.0.0.1" << 4 << 1;
    // The exception belongs to the host name as stored, not to the machine it leads to. The same
    // certificate under "localhost" is refused, and without a change report.
    QTest::newRow("another host gets no exception") << "self-a"
                                                    << "self-a"
                                                    << "localhost" << 4 << 0;
    QTest::newRow("a certificate of the trusted CA") << "ca-signed"
                                                     << ""
                                                     << "127.0.0.1" << 0 << 0;
}

void tst_VTRYSocket::certificateCheck()
{
    QFETCH(QString, presented);
    QFETCH(QString, accepted);
    QFETCH(QString, host);
    QFETCH(int, result);
    QFETCH(int, changed);
    const int port = SimTls::StartFront(m_sim, m_certs, presented);
    QVERIFY(port > 0);
    SslCertificatePack pack;
    if (!accepted.isEmpty()) {
        pack.host = QStringLiteral("127.0.0.1");
        pack.SetCertificate(m_certs.Certificate(accepted));
    }
    // For the row without an accepted certificate the pack is empty, which also removes the
    // exception that the previous row stored. It has to be in place before BuildConnect checks the
    // peer.
    GlobalStore::GetGlobalInfo()->SetCertificate(pack);
    CertReceiver receiver;
    VTRYSocket::SetCertChangedReceiver(&receiver, SLOT(SlotLogoutForSslError()));
    VTRYSocket socket(host, port, true, 30, 0);
    QSignalSpy spy(&socket, &VTRYSocket::SigSslCertChanged);
    QCOMPARE(socket.BuildConnect(), result);
    QCOMPARE(spy.count(), changed);
    QCOMPARE(receiver.calls, changed);
    // The receiver is a local object and the registration is static, so it is withdrawn before the
    // receiver goes out of scope.
    VTRYSocket::SetCertChangedReceiver(nullptr, nullptr);
}

void tst_VTRYSocket::foreignThreadCannotConnect()
{
    RawServer server;
    VTRYSocket socket(QStringLiteral("127.0.0.1"), server.Port(), false, 30, 0);
    int result = -1;
    // The socket belongs to the thread that created it. From another thread BuildConnect returns 4
    // without reaching the server, as the accept count of 0 confirms.
    std::thread other([&] { result = socket.BuildConnect(); });
    other.join();
    QCOMPARE(result, 4);
    QCOMPARE(server.Accepted(), 0);
}

void tst_VTRYSocket::writeWithoutData()
{
    VTRYSocket socket(QStringLiteral("127.0.0.1"), 1, false, 30, 0);
    // No connection is made in this case. A null pointer with a length and a length of zero must
    // both give -1, not a count of 0.
    QCOMPARE(socket.WriteData(nullptr, 5), -1);
    QCOMPARE(socket.WriteData("x", 0), -1);
}

// This main creates a QCoreApplication, which Qt's event handling needs, but no GUI.
QTEST_GUILESS_MAIN(tst_VTRYSocket)
#include "tst_VTRYSocket.moc"
