// The repaint timer's ticks: at least BorvVideoOutTimer::kIntervalMs apart, and never later than
// that after the last one (a picture after a quiet spell is painted at the next pass of the loop);
// while frames keep coming, each tick that took waiting frames sets the next, and the frames on
// their way wait for it without an event of their own.
#include <QtTest>

#include <thread>

#include "media/FrameMailbox.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutIf.h"
#include "player/BorvVideoOutTimer.h"

namespace {
qint64 g_nowUs = 0;

qint64 FakeNow()
{
    return g_nowUs;
}

class FakeVideoOut : public BorvVideoOutIf
{
public:
    void UpdateBackupVideoFrame() override {}
    void RepaintVideoOut() override { ++repaints; }
    BorvVideoOutBase *GetGpuRenderer() const override { return nullptr; }

    int repaints = 0;
};

// A cell's frame owner: records the frames it is handed and registers the cell for the tick, as
// a cell that paints its pictures as they come does.
class CellOwner : public GlobalInfoOwner
{
public:
    CellOwner(BorvVideoOutTimer &timer, FakeVideoOut &cell) : m_timer(timer), m_cell(cell) {}
    void ModuleReady(MODULE_ID) override {}
    void ModuleUnReg(MODULE_ID, int) override {}
    void ThreadChg(int) override {}
    void CheckCreateModuleSts(int) override {}
    void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) override
    {
        received << frame->m_pts;
        m_timer.RegVideoOut(&m_cell);
    }

    QList<qint64> received;

private:
    BorvVideoOutTimer &m_timer;
    FakeVideoOut &m_cell;
};

// Posts a frame that may wait for the tick from a thread of its own, as a decoding thread does.
void PostFrame(GlobalInfoBase &context, qint64 pts)
{
    std::thread poster([&context, pts] {
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
        frame->m_pts = pts;
        frame->m_valid = true;
        context.SetFramesMayWait(true);
        context.DisplayVideoFrame(frame);
    });
    poster.join();
}

// The timer's single shot, fired by hand: only the test's steps move it (never the event loop,
// which could fire a real one on a slow machine at another step).
void Tick(BorvVideoOutTimer &timer)
{
    QVERIFY(timer.isActive());
    timer.stop();
    timer.SlotPaintVideoOut();
}
}  // namespace

class TestBorvVideoOutTimer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nextTickCountsFromTheLast_data();
    void nextTickCountsFromTheLast();
    void framesOnTheirWayWaitForTheNextTick();
};

void TestBorvVideoOutTimer::init()
{
    g_nowUs = 1000000;
    BorvVideoOutTimer::SetNowSource(&FakeNow);
}

void TestBorvVideoOutTimer::cleanup()
{
    BorvVideoOutTimer::SetNowSource(nullptr);
}

void TestBorvVideoOutTimer::nextTickCountsFromTheLast_data()
{
    QTest::addColumn<int>("sinceTickUs");
    QTest::addColumn<int>("waitMs");
    const int intervalUs = BorvVideoOutTimer::kIntervalMs * 1000;
    QTest::newRow("at the tick: the whole interval") << 0 << BorvVideoOutTimer::kIntervalMs;
    QTest::newRow("5 ms after: the rest of the interval") << 5000 << BorvVideoOutTimer::kIntervalMs - 5;
    QTest::newRow("5.9 ms after: the rest rounded up") << 5900 << BorvVideoOutTimer::kIntervalMs - 5;
    QTest::newRow("just short of the interval: 1 ms") << intervalUs - 100 << 1;
    QTest::newRow("a whole interval after: at once") << intervalUs << 0;
    QTest::newRow("after a quiet spell: at once") << 500000 << 0;
}

void TestBorvVideoOutTimer::nextTickCountsFromTheLast()
{
    QFETCH(int, sinceTickUs);
    QFETCH(int, waitMs);
    BorvVideoOutTimer timer;
    FakeVideoOut first;
    FakeVideoOut second;
    // No tick yet: the first picture is painted at once.
    timer.RegVideoOut(&first);
    QCOMPARE(timer.interval(), 0);
    QTRY_COMPARE(first.repaints, 1);
    QVERIFY(!timer.isActive());
    g_nowUs += sinceTickUs;
    timer.RegVideoOut(&second);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), waitMs);
    // A later registration before the tick joins it and moves it nowhere.
    g_nowUs += 3000;
    timer.RegVideoOut(&first);
    QCOMPARE(timer.interval(), waitMs);
    // The tick comes by itself and paints both.
    QTRY_COMPARE(second.repaints, 1);
    QCOMPARE(first.repaints, 2);
    QVERIFY(!timer.isActive());
}

void TestBorvVideoOutTimer::framesOnTheirWayWaitForTheNextTick()
{
    BorvVideoOutTimer timer;
    FakeVideoOut cell;
    CellOwner owner(timer, cell);
    GlobalInfoBase context(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    timer.RegVideoOut(&cell);
    Tick(timer);
    // A tick that took no waiting frame sets none: the next frame comes through the event loop
    // (posted events only: no timer of the loop fires) and sets the tick.
    QVERIFY(!timer.isActive());
    QVERIFY(!FrameMailbox::IsHolding());
    g_nowUs += 5000;
    PostFrame(context, 1);
    QCOMPARE(FrameMailbox::Waiting(), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(owner.received, QList<qint64>{1});
    QCOMPARE(timer.interval(), BorvVideoOutTimer::kIntervalMs - 5);
    QVERIFY(FrameMailbox::IsHolding());
    // Frames coming while the tick is due wait for it; the tick that takes them sets the next a
    // whole interval after itself, and the frames after it wait for that one in turn.
    for (qint64 pts = 2; pts <= 4; ++pts) {
        PostFrame(context, pts);
        QCOMPARE(FrameMailbox::Waiting(), 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(owner.received.size(), int(pts) - 1);
        g_nowUs += BorvVideoOutTimer::kIntervalMs * 1000;
        Tick(timer);
        QCOMPARE(owner.received.last(), pts);
        QCOMPARE(cell.repaints, int(pts));
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), BorvVideoOutTimer::kIntervalMs);
        QVERIFY(FrameMailbox::IsHolding());
    }
    // A tick with nothing waiting and nothing to paint ends the run: frames come as they are
    // posted again.
    g_nowUs += BorvVideoOutTimer::kIntervalMs * 1000;
    Tick(timer);
    QCOMPARE(cell.repaints, 4);
    QVERIFY(!timer.isActive());
    QVERIFY(!FrameMailbox::IsHolding());
    PostFrame(context, 5);
    QCOMPARE(FrameMailbox::Waiting(), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(owner.received, (QList<qint64>{1, 2, 3, 4, 5}));
    QVERIFY(timer.isActive());
}

QTEST_GUILESS_MAIN(TestBorvVideoOutTimer)
#include "tst_BorvVideoOutTimer.moc"
