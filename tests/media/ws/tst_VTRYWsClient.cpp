// The websocket stream client's queue without a connection: the time window of the flow
// control (frames let in while the queue spans less than 600 ms, frames without time let in
// at once and restarting the window), the speed adaptation of recorded playback against an
// injected clock, the waits ended by abort and by a speed change, and the frames handed to a
// sink in the stead of a reader that waits for them.
#include <QtTest>

#include <memory>
#include <thread>

#include "WorkerJob.h"
#include "media/ws/VTRYWsClient.h"
#include "media/ws/WsPackageData.h"

namespace tst_VTRYWsClient_ {

std::atomic<qint64> g_now{1000000};
qint64 Now()
{
    return g_now.load();
}

WsPackageData Frame(qint64 msec)
{
    WsPackageData package;
    package.data = QByteArray("frame");
    package.offset = 0;
    package.msec = msec;
    return package;
}

}  // namespace tst_VTRYWsClient_

using namespace tst_VTRYWsClient_;

class tst_VTRYWsClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void speedTarget_data();
    void speedTarget();
    void windowHoldsUntilFrameTaken();
    void untimedFramesRestartWindow();
    void takenInOrder();
    void speedAdaptation();
    void controlDisabledSendsNothing();
    void abortEndsWaits();
    void speedChangeEndsWaitForData();
    void disconnectionEndsWaits();
    void sinkTakesFramesOfAWaitingReader_data();
    void sinkTakesFramesOfAWaitingReader();
    void readerHeldWhileSinkDelivers();
    void deliveriesCountAsData();
};

void tst_VTRYWsClient::initTestCase()
{
    VTRYWsClient::SetNowSource(&Now);
}

void tst_VTRYWsClient::cleanupTestCase()
{
    VTRYWsClient::SetNowSource(nullptr);
}

void tst_VTRYWsClient::speedTarget_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<float>("target");
    QTest::newRow("queue ran dry") << true << qint64(0) << 1.2f;
    QTest::newRow("nothing spanned") << false << qint64(0) << 1.0f;
    QTest::newRow("300 ms") << false << qint64(300) << 1.0f;
    QTest::newRow("301 ms") << false << qint64(301) << 0.8f;
    QTest::newRow("900 ms") << false << qint64(900) << 0.8f;
}

void tst_VTRYWsClient::speedTarget()
{
    QFETCH(bool, empty);
    QFETCH(qint64, span);
    QFETCH(float, target);
    QCOMPARE(VTRYWsClient::SpeedTarget(empty, span), target);
}

void tst_VTRYWsClient::windowHoldsUntilFrameTaken()
{
    VTRYWsClient client{QString(), QString()};
    std::atomic<int> services{0};
    auto service = [&] { ++services; };
    // Frames 40 ms apart: the 16 frames up to 600 ms after the first are let in.
    for (int i = 0; i < 16; ++i)
        QVERIFY(client.Enqueue(Frame(5000 + 40 * i), service));
    QCOMPARE(client.QueuedCount(), 16);
    // Frames let in at once leave the socket's writes to the worker's event loop.
    QCOMPARE(services.load(), 0);
    WorkerJob held([&] { return client.Enqueue(Frame(5000 + 40 * 16), service) ? 1 : 0; });
    // The worker waits for room, its event loop stopped; its wait loop still serves the
    // socket's writes, before the first wait and after each.
    QTRY_VERIFY(services.load() >= 2);
    QVERIFY(!held.done);
    QCOMPARE(client.QueuedCount(), 16);
    QCOMPARE(client.GetData().msec, qint64(5000));
    QTRY_VERIFY(held.done.load());
    QCOMPARE(held.result.load(), 1);
    QCOMPARE(client.QueuedCount(), 16);
}

void tst_VTRYWsClient::untimedFramesRestartWindow()
{
    VTRYWsClient client{QString(), QString()};
    for (int i = 0; i < 16; ++i)
        QVERIFY(client.Enqueue(Frame(5000 + 40 * i), {}));
    // Full by time, but a frame without time goes in at once and restarts the window: the
    // next 16 timed frames go in without waiting.
    QVERIFY(client.Enqueue(Frame(0), {}));
    for (int i = 0; i < 16; ++i)
        QVERIFY(client.Enqueue(Frame(9000 + 40 * i), {}));
    QCOMPARE(client.QueuedCount(), 33);
    WorkerJob held([&] { return client.Enqueue(Frame(9000 + 40 * 16), {}) ? 1 : 0; });
    client.Abort();
    QTRY_VERIFY(held.done.load());
    QCOMPARE(held.result.load(), 0);
}

void tst_VTRYWsClient::takenInOrder()
{
    VTRYWsClient client{QString(), QString()};
    for (qint64 msec : {100, 140, 0, 180})
        QVERIFY(client.Enqueue(Frame(msec), {}));
    QList<qint64> taken;
    for (int i = 0; i < 4; ++i)
        taken << client.GetData().msec;
    QCOMPARE(taken, (QList<qint64>{100, 140, 0, 180}));
    // Not connected and nothing queued: the wait ends at once with an empty package.
    const WsPackageData none = client.GetData();
    QVERIFY(none.IsEmpty());
    QCOMPARE(none.offset, 0);
    QCOMPARE(none.msec, qint64(0));
}

void tst_VTRYWsClient::speedAdaptation()
{
    VTRYWsClient client{QString(), QString()};
    client.EnableControl(true);
    g_now = 1000000;
    client.UpdateControl(2000, false);
    QCOMPARE(client.RequestedSpeed(), 2000);
    QVERIFY(!client.RequestedPause());
    // The queue ran dry for more than 250 ms: ask for 1.2 times the speed.
    g_now += 251;
    QVERIFY(!client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 2400);
    // Re-evaluated at most every 250 ms, counted from the last evaluation.
    QVERIFY(client.Enqueue(Frame(10000), {}));
    QVERIFY(client.Enqueue(Frame(10400), {}));
    g_now += 250;
    QVERIFY(client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 2400);
    // More than 300 ms queued: 0.8.
    g_now += 1;
    QVERIFY(client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 1600);
    // 300 ms or less: normal speed.
    QCOMPARE(client.GetData().msec, qint64(10000));
    QVERIFY(client.Enqueue(Frame(10700), {}));
    g_now += 251;
    QVERIFY(client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 2000);
    // The same speed and pause again change nothing; a pause resets the factor.
    client.UpdateControl(2000, false);
    QCOMPARE(client.RequestedSpeed(), 2000);
    client.GetData();
    client.GetData();
    g_now += 251;
    QVERIFY(!client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 2400);
    client.UpdateControl(2000, true);
    QCOMPARE(client.RequestedSpeed(), 2000);
    QVERIFY(client.RequestedPause());
    QVERIFY(client.IsPause());
}

void tst_VTRYWsClient::controlDisabledSendsNothing()
{
    VTRYWsClient client{QString(), QString()};
    client.UpdateControl(500, true);
    QCOMPARE(client.GetSpeed(), 500);
    QVERIFY(client.IsPause());
    QCOMPARE(client.RequestedSpeed(), 1000);
    QVERIFY(!client.RequestedPause());
    g_now += 1000;
    QVERIFY(!client.WaitForData());
    QCOMPARE(client.RequestedSpeed(), 1000);
}

void tst_VTRYWsClient::abortEndsWaits()
{
    VTRYWsClient client{QString(), QString()};
    for (int i = 0; i < 16; ++i)
        QVERIFY(client.Enqueue(Frame(5000 + 40 * i), {}));
    WorkerJob held([&] { return client.Enqueue(Frame(6000), {}) ? 1 : 0; });
    client.Abort();
    QTRY_VERIFY(held.done.load());
    QCOMPARE(held.result.load(), 0);
    QCOMPARE(client.QueuedCount(), 16);
    // Once aborted nothing more goes in, and a connection is not attempted.
    QVERIFY(!client.Enqueue(Frame(0), {}));
    QCOMPARE(client.SendRequest(), 3);
}

void tst_VTRYWsClient::speedChangeEndsWaitForData()
{
    VTRYWsClient client{QString(), QString()};
    // A connected client with nothing queued waits (in slices of the injected clock, which
    // stands still here) until the rate change ends the wait.
    client.SetConnected(true);
    WorkerJob wait([&] { return client.WaitForData() ? 1 : 0; });
    client.SetSpeedChanged(true);
    QTRY_VERIFY(wait.done.load());
    QCOMPARE(wait.result.load(), 0);
    QVERIFY(client.IsSpeedChanged());
}

void tst_VTRYWsClient::disconnectionEndsWaits()
{
    VTRYWsClient client{QString(), QString()};
    client.SetConnected(true);
    QVERIFY(client.Enqueue(Frame(1), {}));
    // A disconnection ends the waits; what is queued can still be taken.
    client.SetConnected(false);
    QVERIFY(client.WaitForData());
    QCOMPARE(client.GetData().msec, qint64(1));
    QVERIFY(!client.WaitForData());
    QVERIFY(!client.WaitForConnected());
}

void tst_VTRYWsClient::sinkTakesFramesOfAWaitingReader_data()
{
    QTest::addColumn<bool>("readerWaits");
    QTest::addColumn<bool>("queuedBefore");
    QTest::addColumn<bool>("sinkTakes");
    QTest::addColumn<int>("sunk");
    QTest::addColumn<QList<qint64>>("taken");
    // The reader sleeps on: the frame went to the sink, nothing is queued.
    QTest::newRow("reader waits") << true << false << true << 1 << QList<qint64>{};
    QTest::newRow("reader busy") << false << false << true << 0 << QList<qint64>{200};
    QTest::newRow("sink refuses") << true << false << false << 1 << QList<qint64>{200};
}

void tst_VTRYWsClient::sinkTakesFramesOfAWaitingReader()
{
    QFETCH(bool, readerWaits);
    QFETCH(bool, queuedBefore);
    QFETCH(bool, sinkTakes);
    QFETCH(int, sunk);
    QFETCH(QList<qint64>, taken);
    VTRYWsClient client{QString(), QString()};
    client.SetConnected(true);
    std::atomic<int> calls{0};
    client.SetSink([&](const WsPackageData &package) {
        ++calls;
        return sinkTakes && package.msec == 200;
    });
    if (queuedBefore)
        QVERIFY(client.Enqueue(Frame(100), {}));
    std::unique_ptr<WorkerJob> wait;
    if (readerWaits) {
        wait.reset(new WorkerJob([&] { return client.WaitForData() ? 1 : 0; }));
        QTRY_VERIFY(client.IsReaderWaiting());
    }
    QVERIFY(client.Enqueue(Frame(200), {}));
    QCOMPARE(calls.load(), sunk);
    if (wait) {
        if (taken.isEmpty()) {
            // Still waiting: a disconnection ends it with nothing queued.
            QVERIFY(!wait->done);
            client.SetConnected(false);
        }
        QTRY_VERIFY(wait->done.load());
        QCOMPARE(wait->result.load(), taken.isEmpty() ? 0 : 1);
    }
    QList<qint64> got;
    while (client.QueuedCount() > 0)
        got << client.GetData().msec;
    QCOMPARE(got, taken);
}

void tst_VTRYWsClient::readerHeldWhileSinkDelivers()
{
    // A reader that is to stop waiting (here an abort) does not go on while the sink still acts
    // for it.
    VTRYWsClient client{QString(), QString()};
    client.SetConnected(true);
    std::atomic<bool> inSink{false};
    std::atomic<bool> release{false};
    client.SetSink([&](const WsPackageData &) {
        inSink = true;
        while (!release)
            std::this_thread::yield();
        return true;
    });
    WorkerJob wait([&] { return client.WaitForData() ? 1 : 0; });
    QTRY_VERIFY(client.IsReaderWaiting());
    WorkerJob deliver([&] { return client.Enqueue(Frame(40), {}) ? 1 : 0; });
    QTRY_VERIFY(inSink.load());
    client.Abort();
    QTRY_VERIFY(client.IsReaderHeld());
    QVERIFY(!wait.done);
    release = true;
    QTRY_VERIFY(wait.done.load());
    QCOMPARE(wait.result.load(), 0);
    QTRY_VERIFY(deliver.done.load());
    QCOMPARE(deliver.result.load(), 1);
}

void tst_VTRYWsClient::deliveriesCountAsData()
{
    // The 15 s without data that end a wait count from the last frame the sink took.
    VTRYWsClient client{QString(), QString()};
    client.SetConnected(true);
    client.SetSink([](const WsPackageData &) { return true; });
    WorkerJob wait([&] { return client.WaitForData() ? 1 : 0; });
    QTRY_VERIFY(client.IsReaderWaiting());
    g_now += 10000;
    QVERIFY(client.Enqueue(Frame(40), {}));
    g_now += 10000;
    // Woken (here by a control change), the reader finds 10 s since the last frame, 20 s since
    // it began, and sleeps on.
    client.EnableControl(true);
    const int sleeps = client.ReaderSleeps();
    client.SyncControl();
    QTRY_VERIFY(client.ReaderSleeps() > sleeps);
    QVERIFY(!wait.done);
    g_now += 5001;
    QTRY_VERIFY(wait.done.load());
    QCOMPARE(wait.result.load(), 0);
}

QTEST_GUILESS_MAIN(tst_VTRYWsClient)
#include "tst_VTRYWsClient.moc"
