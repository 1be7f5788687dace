// The turns a long list's rows go in by: the first turn's rows at once, then a turn a pass of the
// event loop until the last, no turn waiting after it; a newer load stops the older one's next
// turn; a list taking the turns itself gets the rest at once and leaves none waiting.

#include <QCoreApplication>
#include <QtTest>

#include <algorithm>

#include "widget/itemview/RowsByTurns.h"

namespace {

// A list of `count` rows that records the rows each of its turns put in.
class TurnList : public QObject
{
public:
    explicit TurnList(int perTurn) : turns(this, perTurn, [this] { Turn(); }) {}

    void Load(int count, int tag = 0)
    {
        m_tag = tag;
        turns.Start(count);
        Turn();
    }

    void Turn()
    {
        const int begin = turns.Next();
        const int end = turns.TurnEnd();
        put << QString::number(m_tag) + QLatin1Char(':') + QString::number(begin) + QLatin1Char('-') +
                   QString::number(end);
        if (!turns.NextTurn(end)) {
            ++done;
        }
    }

    // Passes of the event loop until no turn waits (bounded: a turn that keeps asking fails).
    int RunTurns()
    {
        int passes = 0;
        while (turns.IsWaiting() && passes < 100) {
            QCoreApplication::processEvents();
            ++passes;
        }
        return passes;
    }

    RowsByTurns turns;
    QStringList put;
    int done = 0;

private:
    int m_tag = 0;
};

}  // namespace

class tst_RowsByTurns : public QObject
{
    Q_OBJECT

private slots:
    void TurnsOfALoad_data();
    void TurnsOfALoad();
    void NewerLoadStopsTheOlder();
    void RestAtOnce();
    void GrownLoadGoesOn_data();
    void GrownLoadGoesOn();
};

void tst_RowsByTurns::TurnsOfALoad_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perTurn");
    QTest::addColumn<QStringList>("put");

    QTest::newRow("no rows") << 0 << 3 << QStringList{"0:0-0"};
    QTest::newRow("fewer than a turn") << 2 << 3 << QStringList{"0:0-2"};
    QTest::newRow("one turn exactly") << 3 << 3 << QStringList{"0:0-3"};
    QTest::newRow("a part turn last") << 7 << 3 << QStringList{"0:0-3", "0:3-6", "0:6-7"};
    QTest::newRow("whole turns") << 9 << 3 << QStringList{"0:0-3", "0:3-6", "0:6-9"};
}

void tst_RowsByTurns::TurnsOfALoad()
{
    QFETCH(int, count);
    QFETCH(int, perTurn);
    QFETCH(QStringList, put);

    TurnList list(perTurn);
    list.Load(count);
    // The first turn in the load's own pass.
    QCOMPARE(list.put, put.mid(0, 1));
    QCOMPARE(list.turns.IsWaiting(), put.size() > 1);
    list.RunTurns();
    QCOMPARE(list.put, put);
    QCOMPARE(list.done, 1);
    QVERIFY(!list.turns.IsWaiting());
    QCOMPARE(list.turns.Next(), count);
}

void tst_RowsByTurns::NewerLoadStopsTheOlder()
{
    TurnList list(3);
    // The second load comes with the first's second turn waiting: that turn never comes, nor
    // any after it.
    list.Load(10, 1);
    list.Load(5, 2);
    list.RunTurns();
    QCOMPARE(list.put, (QStringList{"1:0-3", "2:0-3", "2:3-5"}));
    QCOMPARE(list.done, 1);
    list.Load(10, 1);
    list.Load(2, 2);
    QCOMPARE(list.RunTurns(), 0);
    QCOMPARE(list.put.mid(3), (QStringList{"1:0-3", "2:0-2"}));
    QCOMPARE(list.done, 2);

    list.Load(10, 3);
    list.turns.Stop();
    QCOMPARE(list.RunTurns(), 0);
    QCOMPARE(list.put.last(), QStringLiteral("3:0-3"));
}

void tst_RowsByTurns::RestAtOnce()
{
    TurnList list(3);
    list.Load(8);
    for (int turn = 0; turn < 10 && list.turns.IsWaiting(); ++turn) {
        list.Turn();
    }
    QVERIFY(!list.turns.IsWaiting());
    QCOMPARE(list.put, (QStringList{"0:0-3", "0:3-6", "0:6-8"}));
    QCOMPARE(list.done, 1);
    // No turn left over for the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(list.put.size(), 3);
    QCOMPARE(list.done, 1);
}

void tst_RowsByTurns::GrownLoadGoesOn_data()
{
    QTest::addColumn<int>("turnsBefore");
    QTest::addColumn<int>("grownTo");
    QTest::addColumn<QStringList>("put");

    // A load of 5 rows, 3 a turn, grown once its first turn is in (its second turn waiting), or
    // once all 5 are in (no turn waiting: the list takes the next turn itself, as a reply's rest
    // arriving does); a smaller count changes nothing.
    QTest::newRow("grown mid-way")
        << 0 << 11 << QStringList{"0:0-3", "0:3-6", "0:6-9", "0:9-11"};
    QTest::newRow("grown after the last turn")
        << 1 << 11 << QStringList{"0:0-3", "0:3-5", "0:5-8", "0:8-11"};
    QTest::newRow("not shrunk") << 0 << 2 << QStringList{"0:0-3", "0:3-5"};
}

void tst_RowsByTurns::GrownLoadGoesOn()
{
    QFETCH(int, turnsBefore);
    QFETCH(int, grownTo);
    QFETCH(QStringList, put);

    TurnList list(3);
    list.Load(5);
    if (turnsBefore > 0) {
        list.RunTurns();
        QCOMPARE(list.done, 1);
        list.turns.Grow(grownTo);
        list.Turn();
    } else {
        list.turns.Grow(grownTo);
    }
    list.RunTurns();
    QCOMPARE(list.put, put);
    QVERIFY(!list.turns.IsWaiting());
    QCOMPARE(list.turns.Next(), std::max(5, grownTo));
}

QTEST_MAIN(tst_RowsByTurns)
#include "tst_RowsByTurns.moc"
