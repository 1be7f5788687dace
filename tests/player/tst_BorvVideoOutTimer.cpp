// The repaint timer's ticks: at least BorvVideoOutTimer::kIntervalMs apart, and never later than
// that after the last one (a picture after a quiet spell is painted at the next pass of the loop).
#include <QtTest>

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
}  // namespace

class TestBorvVideoOutTimer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nextTickCountsFromTheLast_data();
    void nextTickCountsFromTheLast();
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

QTEST_GUILESS_MAIN(TestBorvVideoOutTimer)
#include "tst_BorvVideoOutTimer.moc"
