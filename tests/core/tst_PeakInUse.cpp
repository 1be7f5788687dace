// How many a pool keeps after a burst: the most in use over a window and the one before, answered
// at the first take past a window only, a window timed from the first take the pool ever makes.
#include <QtTest>

#include "core/PeakInUse.h"

class tst_PeakInUse : public QObject
{
    Q_OBJECT
private slots:
    void keepsThePeakOfTwoWindows_data();
    void keepsThePeakOfTwoWindows();
};

void tst_PeakInUse::keepsThePeakOfTwoWindows_data()
{
    // Each take: its time, the count in use before it (one more after it) and Turn's answer.
    QTest::addColumn<QVector<int>>("timesMs");
    QTest::addColumn<QVector<int>>("inUse");
    QTest::addColumn<QVector<int>>("keep");
    QTest::newRow("a burst of 4 kept two windows, then steady's 2")
        << QVector<int>{0, 10, 20, 30, 1000, 1040, 2000, 2040, 3000}
        << QVector<int>{0, 1, 2, 3, 1, 1, 1, 1, 1} << QVector<int>{-1, -1, -1, -1, 4, -1, 4, -1, 2};
    QTest::newRow("a peak of 3 that one window misses is kept")
        << QVector<int>{0, 500, 1000, 1500, 2000, 3000} << QVector<int>{2, 2, 1, 1, 2, 2}
        << QVector<int>{-1, -1, 3, -1, 3, 3};
    QTest::newRow("the first take starts the window, whatever the clock reads")
        << QVector<int>{7000, 7500, 8000, 8900} << QVector<int>{0, 3, 1, 1} << QVector<int>{-1, -1, 4, -1};
}

void tst_PeakInUse::keepsThePeakOfTwoWindows()
{
    QFETCH(QVector<int>, timesMs);
    QFETCH(QVector<int>, inUse);
    QFETCH(QVector<int>, keep);
    PeakInUse peak;
    QVector<int> answers;
    for (int i = 0; i < timesMs.size(); ++i) {
        answers << peak.Turn(int64_t(timesMs[i]) * 1000, inUse[i]);
        peak.Note(inUse[i] + 1);
    }
    QCOMPARE(answers, keep);
}

QTEST_GUILESS_MAIN(tst_PeakInUse)
#include "tst_PeakInUse.moc"
