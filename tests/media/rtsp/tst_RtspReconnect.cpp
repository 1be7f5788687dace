// How the RTSP demuxer comes back to a camera: the transports a connection round tries, the
// pause between attempts (on an injected clock) and that a stop ends the pause at once.
#include <QtTest>
#include <atomic>
#include <thread>

#include "media/rtsp/DemuxRtsp.h"
#include "media/rtsp/RtspBackoff.h"
#include "media/rtsp/RtspSession.h"

namespace {

std::atomic<qint64> g_fakeNow{1000000};
std::atomic<int> g_reads{0};

qint64 FakeNow()
{
    ++g_reads;
    return g_fakeNow.load();
}

}  // namespace

class tst_RtspReconnect : public QObject
{
    Q_OBJECT
private slots:
    void transportOrder_data();
    void transportOrder();
    void nextTransport();
    void backoffDelays_data();
    void backoffDelays();
    void backoffWaitsOnTheClock();
    void stopEndsTheWait();
};

void tst_RtspReconnect::transportOrder_data()
{
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("tunnelPort");
    QTest::addColumn<QVector<int>>("order");
    QTest::newRow("automatic, first round") << 4 << 0 << 8080 << QVector<int>{1, 2, 3};
    QTest::newRow("automatic without tunnel port") << 4 << 0 << 0 << QVector<int>{1, 2};
    QTest::newRow("automatic after TCP delivered") << 4 << 2 << 8080 << QVector<int>{2, 1, 3};
    QTest::newRow("automatic after the tunnel delivered") << 4 << 3 << 8080 << QVector<int>{3, 1, 2};
    QTest::newRow("automatic, UDP delivered") << 4 << 1 << 0 << QVector<int>{1, 2};
    QTest::newRow("automatic, tunnel preferred without port") << 4 << 3 << 0 << QVector<int>{1, 2};
    QTest::newRow("fixed UDP") << 1 << 2 << 8080 << QVector<int>{1};
    QTest::newRow("fixed TCP") << 2 << 0 << 0 << QVector<int>{2};
    QTest::newRow("fixed tunnel") << 3 << 1 << 8080 << QVector<int>{3};
    QTest::newRow("fixed tunnel without port") << 3 << 0 << 0 << QVector<int>{3};
    QTest::newRow("none") << 0 << 0 << 8080 << QVector<int>{2};
}

void tst_RtspReconnect::transportOrder()
{
    QFETCH(int, configured);
    QFETCH(int, preferred);
    QFETCH(int, tunnelPort);
    QFETCH(QVector<int>, order);
    QCOMPARE(DemuxRtsp::TransportOrder(configured, preferred, tunnelPort), order);
}

void tst_RtspReconnect::nextTransport()
{
    // A session that stays silent hands the first place to the next transport.
    QCOMPARE(DemuxRtsp::NextTransport(RTSP_TRANSPORT_UDP), int(RTSP_TRANSPORT_TCP));
    QCOMPARE(DemuxRtsp::NextTransport(RTSP_TRANSPORT_TCP), int(RTSP_TRANSPORT_HTTP));
    QCOMPARE(DemuxRtsp::NextTransport(RTSP_TRANSPORT_HTTP), int(RTSP_TRANSPORT_UDP));
    QCOMPARE(DemuxRtsp::NextTransport(RTSP_TRANSPORT_NONE), int(RTSP_TRANSPORT_UDP));
}

void tst_RtspReconnect::backoffDelays_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("delay");
    QTest::newRow("none failed") << 0 << qint64(0);
    QTest::newRow("first") << 1 << qint64(500);
    QTest::newRow("second") << 2 << qint64(1000);
    QTest::newRow("third") << 3 << qint64(2000);
    QTest::newRow("fifth") << 5 << qint64(8000);
    QTest::newRow("sixth, capped") << 6 << qint64(10000);
    QTest::newRow("many") << 1000 << qint64(10000);
    QTest::newRow("negative") << -3 << qint64(0);
}

void tst_RtspReconnect::backoffDelays()
{
    QFETCH(int, failures);
    QFETCH(qint64, delay);
    QCOMPARE(RtspBackoff::DelayMs(failures), delay);
}

void tst_RtspReconnect::backoffWaitsOnTheClock()
{
    RtspBackoff backoff;
    backoff.SetNowSource(&FakeNow);
    QVERIFY(backoff.Wait(0));  // nothing failed: no pause
    std::atomic<int> result{-1};
    g_reads = 0;
    std::thread waiter([&] { result = backoff.Wait(4) ? 1 : 0; });  // 4 s on the clock
    QTRY_VERIFY(g_reads.load() > 0);  // the wait has read the clock: it ends at +4000
    g_fakeNow += 3999;
    // The clock is what counts: the wait looks at it again, a millisecond short, and goes on.
    const int reads = g_reads;
    QTRY_VERIFY(g_reads.load() > reads + 1);
    QCOMPARE(result.load(), -1);
    g_fakeNow += 1;
    QTRY_COMPARE_WITH_TIMEOUT(result.load(), 1, 2000);
    waiter.join();
}

void tst_RtspReconnect::stopEndsTheWait()
{
    RtspBackoff backoff;
    backoff.SetNowSource(&FakeNow);
    std::atomic<int> result{-1};
    QElapsedTimer timer;
    timer.start();
    g_reads = 0;
    std::thread waiter([&] { result = backoff.Wait(50) ? 1 : 0; });
    QTRY_VERIFY(g_reads.load() > 0);  // waiting on the clock
    backoff.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(result.load(), 0, 1000);
    QVERIFY(timer.elapsed() < 1000);
    waiter.join();
    // Final: later pauses end at once.
    QVERIFY(!backoff.Wait(1));
}

QTEST_MAIN(tst_RtspReconnect)
#include "tst_RtspReconnect.moc"
