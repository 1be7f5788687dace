// The part of the picture a zoomed cell shows: a level keeps the rectangle's centre and sizes it
// in quarters of the picture, a move in widget pixels moves it by the picture units they cover,
// and a rectangle pushed past an edge comes back inside at its size.

#include <QtTest>

#include "player/DigitalZoomRect.h"

class TestDigitalZoomRect : public QObject
{
    Q_OBJECT
private slots:
    void levels_data();
    void levels();
    void moves_data();
    void moves();
    void sameLevelChangesNothing();
};

void TestDigitalZoomRect::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QRect>("crop");
    QTest::newRow("5: four fifths about the centre") << 5 << QRect(QPoint(410, 410), QPoint(3685, 3685));
    QTest::newRow("8: half") << 8 << QRect(QPoint(1024, 1024), QPoint(3071, 3071));
    QTest::newRow("16: a quarter") << 16 << QRect(QPoint(1536, 1536), QPoint(2559, 2559));
    QTest::newRow("64: a sixteenth") << 64 << QRect(QPoint(1920, 1920), QPoint(2175, 2175));
}

void TestDigitalZoomRect::levels()
{
    QFETCH(int, level);
    QFETCH(QRect, crop);
    DigitalZoomRect zoom;
    QCOMPARE(zoom.Crop(), QRect(QPoint(0, 0), QPoint(4095, 4095)));
    QVERIFY(zoom.SetLevel(level));
    QCOMPARE(zoom.Level(), level);
    QCOMPARE(zoom.Crop(), crop);
    // Back at the lowest level the whole picture shows again.
    QVERIFY(zoom.SetLevel(DigitalZoomRect::kLevelMin));
    QCOMPARE(zoom.Crop(), QRect(QPoint(0, 0), QPoint(4095, 4095)));
}

void TestDigitalZoomRect::moves_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRect>("crop");
    // At level 8 the rectangle is 2048 units wide: 100 px of a 400 px widget are 512 units.
    QTest::newRow("right and down") << 8 << QPoint(100, 50) << QSize(400, 200)
                                    << QRect(QPoint(1536, 1536), QPoint(3583, 3583));
    QTest::newRow("past the left edge: back inside") << 8 << QPoint(-400, 0) << QSize(400, 200)
                                                     << QRect(QPoint(0, 1024), QPoint(2047, 3071));
    QTest::newRow("past the bottom edge: back inside") << 8 << QPoint(0, 1000) << QSize(400, 200)
                                                       << QRect(QPoint(1024, 2048), QPoint(3071, 4095));
    QTest::newRow("the whole picture cannot move") << 4 << QPoint(50, 50) << QSize(400, 200)
                                                   << QRect(QPoint(0, 0), QPoint(4095, 4095));
    QTest::newRow("an empty widget counts as one pixel") << 16 << QPoint(0, 1) << QSize(0, 0)
                                                         << QRect(QPoint(1536, 2560), QPoint(2559, 3583));
}

void TestDigitalZoomRect::moves()
{
    QFETCH(int, level);
    QFETCH(QPoint, move);
    QFETCH(QSize, widget);
    QFETCH(QRect, crop);
    DigitalZoomRect zoom;
    zoom.SetLevel(level);
    const QSize size = zoom.Crop().size();
    QVERIFY(zoom.Move(move, widget));
    zoom.Fit();
    QCOMPARE(zoom.Crop(), crop);
    QCOMPARE(zoom.Crop().size(), size);
    QVERIFY(!zoom.Move(QPoint(0, 0), widget));
}

void TestDigitalZoomRect::sameLevelChangesNothing()
{
    DigitalZoomRect zoom;
    QVERIFY(!zoom.SetLevel(DigitalZoomRect::kLevelMin));
    zoom.SetLevel(8);
    zoom.Move(QPoint(100, 0), QSize(400, 400));
    const QRect moved = zoom.Crop();
    QVERIFY(!zoom.SetLevel(8));
    QCOMPARE(zoom.Crop(), moved);
    // A new level keeps the moved centre.
    QVERIFY(zoom.SetLevel(16));
    QCOMPARE(zoom.Crop().center(), moved.center());
}

QTEST_MAIN(TestDigitalZoomRect)
#include "tst_DigitalZoomRect.moc"
