// The frame rate a cell shows, from time stamps alone: a steady stream gives its rate at the end
// of each two-second span, jitter inside a span does not count, a time stamp that goes back
// starts over, and the rate is reported only when it changes.

#include <QtTest>

#include "player/FrameRateMeter.h"

class TestFrameRateMeter : public QObject
{
    Q_OBJECT
private slots:
    void rates_data();
    void rates();
    void reportsOnlyChanges();
};

void TestFrameRateMeter::rates_data()
{
    // The pictures' time stamps, each a step of the previous one's; the rate after the last.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("fps");
    const auto steady = [](int count, int step) { return QVector<int>(count, step).toList(); };
    QTest::newRow("25 fps over two seconds") << steady(50, 40) << 25;
    QTest::newRow("one picture short of the span: not yet") << steady(49, 40) << 0;
    QTest::newRow("10 fps") << steady(20, 100) << 10;
    QTest::newRow("1 fps, a span of 2 s") << steady(2, 1000) << 1;
    // A span's rate is its pictures over its length: jitter that evens out gives the rate.
    QList<int> jitter;
    for (int i = 0; i < 25; ++i) {
        jitter << 10 << 70;
    }
    QTest::newRow("25 fps with jitter") << jitter << 25;
    QList<int> back = steady(30, 40);
    back << -5000 << 40;
    QTest::newRow("time goes back: starts over") << back << 0;
    QList<int> restart = steady(10, 40);
    restart << -500;
    restart << steady(50, 40);
    QTest::newRow("after a restart, counted again") << restart << 25;
}

void TestFrameRateMeter::rates()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, fps);
    FrameRateMeter meter;
    qint64 pts = 100000;
    meter.Count(pts);
    for (int step : qAsConst(steps)) {
        pts += step;
        meter.Count(pts);
    }
    QCOMPARE(meter.Fps(), fps);
}

void TestFrameRateMeter::reportsOnlyChanges()
{
    FrameRateMeter meter;
    qint64 pts = 0;
    int reports = 0;
    const auto run = [&](int count, int step) {
        for (int i = 0; i < count; ++i) {
            reports += meter.Count(pts) ? 1 : 0;
            pts += step;
        }
    };
    run(151, 40);  // three spans at 25 fps
    QCOMPARE(meter.Fps(), 25);
    QCOMPARE(reports, 1);
    run(41, 50);  // a span at 20 fps
    QCOMPARE(meter.Fps(), 20);
    QCOMPARE(reports, 2);
    meter.Reset();
    QCOMPARE(meter.Fps(), 0);
    // After a reset the first picture starts a span; the same rate is news again.
    run(52, 50);
    QCOMPARE(meter.Fps(), 20);
    QCOMPARE(reports, 3);
}

QTEST_MAIN(TestFrameRateMeter)
#include "tst_FrameRateMeter.moc"
