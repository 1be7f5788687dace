// Outlines of dewarped fisheye subregions on the source picture: which border cells are taken,
// how nearly straight runs are thinned, how points are kept inside the view, hit tests and the
// selection that survives a recomputation for the same region.

#include <QImage>
#include <QtTest>

#include <cmath>

#include "player/imgproc/FisheyeRegionPolygon.h"
#include "player/imgproc/FisheyeSubregionPolygon.h"
#include "store/FisheyeRegionInfo.h"

typedef QList<int> Indices;
typedef QVector<QPointF> Points;
Q_DECLARE_METATYPE(Points)

namespace {

// A map that remembers which cells were read; cell n lies at (n, n * n) so that no three
// sampled points are collinear.
struct RecordingMap
{
    mutable Indices read;
    mutable Point2D cell;
    const Point2D &operator[](int n) const
    {
        read.append(n);
        cell = Point2D{static_cast<float>(n), static_cast<float>(n) * n};
        return cell;
    }
};

// A map of a rectangle: cell (c, r) of a columns x rows map at origin + (c, r) * step.
QVector<Point2D> GridMap(int columns, int rows, QPointF origin, float step)
{
    QVector<Point2D> map(columns * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            map[r * columns + c] = Point2D{static_cast<float>(origin.x() + c * step),
                                           static_cast<float>(origin.y() + r * step)};
        }
    }
    return map;
}

FisheyeParameter Lens()
{
    FisheyeParameter p;
    p.valid = true;
    p.radiusFactor = 1.0;
    p.regionLimit = 0.9;
    return p;
}

// A ceiling-mounted region of rectilinear subregions 64 x 48 pixels at the given positions.
FisheyeRegionInfo Region(int id, const QList<QPoint> &positions)
{
    FisheyeRegionInfo region;
    region.id = id;
    region.param = Lens();
    region.mountType = 0;
    region.type = 4;
    for (const QPoint &p : positions) {
        FisheyeSubregionInfo sub(5, p.x(), p.y(), 25);
        sub.rect = QRect(0, 0, 64, 48);
        region.subregions << sub;
    }
    return region;
}

const QSize kSource(640, 480);
const QPoint kCentre(320, 240);

}  // namespace

class tst_FisheyeRegionPolygon : public QObject
{
    Q_OBJECT
private slots:
    void borderCells_data();
    void borderCells();
    void simplify_data();
    void simplify();
    void clampedIntoView_data();
    void clampedIntoView();
    void hitTestAndDraw();
    void overlappingOutlinesSelectLowerIndex();
    void selectionSurvivesSameRegion();
    void singleViewShowsOneOutline();
    void emptySourceClears();
};

void tst_FisheyeRegionPolygon::borderCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Indices>("read");
    // Top edge left to right, right edge down, bottom edge right to left, left edge up; every
    // tenth cell of an edge and its last one.
    QTest::newRow("95 wide: top edge 0..90 and 94") << 95 << 1
        << Indices{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 94, 94, 94, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0};
    QTest::newRow("12 x 12") << 12 << 12
        << Indices{0, 10, 11, 11, 131, 143, 143, 142, 132, 132, 120, 0};
    QTest::newRow("one cell") << 1 << 1 << Indices{0, 0, 0, 0};
    QTest::newRow("no cells") << 0 << 5 << Indices{};
}

void tst_FisheyeRegionPolygon::borderCells()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(Indices, read);
    RecordingMap map;
    FisheyeSubregionPolygon polygon;
    polygon.AddPoint(map, columns, rows, QSize(100000, 100000));
    QCOMPARE(map.read, read);
}

void tst_FisheyeRegionPolygon::simplify_data()
{
    QTest::addColumn<Points>("in");
    QTest::addColumn<Points>("out");
    const double oneDegree = std::tan(M_PI / 180.0) * 100;
    const double thirdDegree = std::tan(M_PI / 540.0) * 100;
    QTest::newRow("three on a line keep their ends")
        << Points{{0, 0}, {100, 0}, {200, 0}} << Points{{0, 0}, {200, 0}};
    QTest::newRow("a bend of one degree stays")
        << Points{{0, 0}, {100, oneDegree}, {200, 0}} << Points{{0, 0}, {100, oneDegree}, {200, 0}};
    QTest::newRow("a bend under half a degree goes")
        << Points{{0, 0}, {100, thirdDegree}, {200, 0}} << Points{{0, 0}, {200, 0}};
    QTest::newRow("a corner stays")
        << Points{{0, 0}, {100, 0}, {100, 100}} << Points{{0, 0}, {100, 0}, {100, 100}};
    QTest::newRow("a long straight run shrinks to its ends")
        << Points{{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}, {10, 40}} << Points{{0, 0}, {0, 40}, {10, 40}};
    QTest::newRow("two points stay") << Points{{0, 0}, {5, 5}} << Points{{0, 0}, {5, 5}};
}

void tst_FisheyeRegionPolygon::simplify()
{
    QFETCH(Points, in);
    QFETCH(Points, out);
    FisheyeSubregionPolygon::Simplify(in);
    QCOMPARE(in.size(), out.size());
    for (int i = 0; i < in.size(); ++i) {
        QVERIFY2(qAbs(in[i].x() - out[i].x()) < 1e-4 && qAbs(in[i].y() - out[i].y()) < 1e-4,
                 qPrintable(QStringLiteral("point %1").arg(i)));
    }
}

void tst_FisheyeRegionPolygon::clampedIntoView_data()
{
    QTest::addColumn<QPointF>("cell");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QPointF>("drawn");
    QTest::newRow("x 0 drawn at 1") << QPointF(0, 300) << 1.0f << QPointF(1, 300);
    QTest::newRow("x 700 on a 640 view drawn at 638") << QPointF(700, 300) << 1.0f << QPointF(638, 300);
    QTest::newRow("negative y drawn at 1") << QPointF(300, -20) << 1.0f << QPointF(300, 1);
    QTest::newRow("below the bottom of a half-size view") << QPointF(200, 479) << 0.5f << QPointF(100, 238);
    QTest::newRow("inside stays") << QPointF(320, 240) << 0.5f << QPointF(160, 120);
}

void tst_FisheyeRegionPolygon::clampedIntoView()
{
    QFETCH(QPointF, cell);
    QFETCH(float, scale);
    QFETCH(QPointF, drawn);
    const Point2D map[] = {{static_cast<float>(cell.x()), static_cast<float>(cell.y())}};
    const Point2D *plain = map;
    FisheyeSubregionPolygon polygon;
    polygon.SetScale(scale, scale);
    polygon.AddPoint(plain, 1, 1, kSource);
    QVERIFY(!polygon.IsEmpty());
    QCOMPARE(polygon.GetPoints().first(), drawn);
}

void tst_FisheyeRegionPolygon::hitTestAndDraw()
{
    // A 101 x 101 map covering the source square (100, 100)..(300, 300), shown at half size.
    const QVector<Point2D> map = GridMap(101, 101, QPointF(100, 100), 2);
    FisheyeSubregionPolygon polygon;
    polygon.SetScale(0.5f, 0.5f);
    polygon.AddPoint(map.constData(), 101, 101, kSource);
    QCOMPARE(polygon.GetPoints().size(), 5);  // the four corners, the first again at the end
    QVERIFY(polygon.IsWithinSubregionPolygon(QPoint(100, 100)));
    QVERIFY(polygon.IsWithinSubregionPolygon(QPoint(55, 145)));
    QVERIFY(!polygon.IsWithinSubregionPolygon(QPoint(20, 20)));
    QVERIFY(!polygon.IsWithinSubregionPolygon(QPoint(160, 100)));

    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::black);
    polygon.Draw(&image, Qt::red);
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::black));  // only the outline when unselected
    QCOMPARE(image.pixelColor(100, 50).red(), 255);           // on the top edge
    polygon.SetSelected(true);
    polygon.Draw(&image, Qt::red);
    const QColor inside = image.pixelColor(100, 100);
    QVERIFY2(inside.red() > 100 && inside.red() < 160, qPrintable(inside.name()));  // half-transparent fill
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::black));
}

void tst_FisheyeRegionPolygon::overlappingOutlinesSelectLowerIndex()
{
    FisheyeRegionInfo region = Region(7, {QPoint(500, 500), QPoint(500, 500), QPoint(200, 200)});
    FisheyeRegionPolygon outlines(false);
    outlines.CalRegionPolygon(region, kSource, kSource);
    QCOMPARE(outlines.GetPolygons().size(), 3);
    QCOMPARE(outlines.GetCurSelected(), -1);
    QVERIFY(outlines.IsWithinRegionPolygon(kCentre));
    // The outline-only maps stay with the subregions for the next computation.
    QVERIFY(region.subregions[0].posMap && !region.subregions[0].posMapReady);

    outlines.SetSelected(kCentre);
    QCOMPARE(outlines.GetCurSelected(), 0);
    QVERIFY(outlines.GetPolygons()[0].IsSelected());
    QVERIFY(!outlines.GetPolygons()[1].IsSelected());
    QVERIFY(outlines.IsSelected());

    // A point outside every outline leaves nothing selected.
    outlines.SetSelected(QPoint(2, 2));
    QCOMPARE(outlines.GetCurSelected(), -1);
    QVERIFY(!outlines.IsSelected());
}

void tst_FisheyeRegionPolygon::selectionSurvivesSameRegion()
{
    FisheyeRegionInfo region = Region(7, {QPoint(500, 500), QPoint(300, 500), QPoint(500, 300)});
    FisheyeRegionPolygon outlines(false);
    outlines.CalRegionPolygon(region, kSource, kSource);
    outlines.SetSelected(2);
    QCOMPARE(outlines.GetCurSelected(), 2);

    // The view grew: same region, the selection stays.
    outlines.CalRegionPolygon(region, kSource, QSize(1280, 960));
    QVERIFY(outlines.GetPolygons()[2].IsSelected());
    QVERIFY(!outlines.GetPolygons()[0].IsSelected());
    QVERIFY(outlines.IsWithinRegionPolygon(kCentre * 2));

    // Another region: reset.
    FisheyeRegionInfo other = Region(8, {QPoint(500, 500), QPoint(300, 500), QPoint(500, 300)});
    outlines.CalRegionPolygon(other, kSource, kSource);
    QCOMPARE(outlines.GetCurSelected(), -1);
    QVERIFY(!outlines.IsSelected());

    outlines.SetVisibleSelected();
    QCOMPARE(outlines.GetCurSelected(), 0);
    QVERIFY(outlines.GetPolygons()[0].IsSelected());
}

void tst_FisheyeRegionPolygon::singleViewShowsOneOutline()
{
    FisheyeRegionInfo region = Region(3, {QPoint(500, 500), QPoint(500, 500)});
    FisheyeRegionPolygon outlines(true);
    outlines.CalRegionPolygon(region, kSource, kSource);
    QCOMPARE(outlines.GetVisibleIndexList(), Indices{0});
    outlines.SetVisibleIdx(1);
    QCOMPARE(outlines.GetVisibleIndexList(), Indices{1});
    outlines.SetVisibleIdx(5);  // out of range: ignored
    QCOMPARE(outlines.GetVisibleIndexList(), Indices{1});

    // The hidden outline 0 lies under the same point; only the visible one is hit.
    outlines.SetSelected(kCentre);
    QCOMPARE(outlines.GetCurSelected(), 1);
    outlines.SetSelected(0);
    QCOMPARE(outlines.GetCurSelected(), -1);
    QVERIFY(!outlines.IsSelected());
}

void tst_FisheyeRegionPolygon::emptySourceClears()
{
    FisheyeRegionInfo region = Region(3, {QPoint(500, 500)});
    FisheyeRegionPolygon outlines(false);
    outlines.CalRegionPolygon(region, kSource, kSource);
    QCOMPARE(outlines.GetPolygons().size(), 1);
    outlines.CalRegionPolygon(region, QSize(0, 480), kSource);
    QVERIFY(outlines.GetPolygons().isEmpty());
    QVERIFY(!outlines.IsWithinRegionPolygon(kCentre));
    outlines.ClearSelected();  // nothing to clear: no change
    QVERIFY(outlines.GetVisibleIndexList().isEmpty());
}

QTEST_MAIN(tst_FisheyeRegionPolygon)
#include "tst_FisheyeRegionPolygon.moc"
