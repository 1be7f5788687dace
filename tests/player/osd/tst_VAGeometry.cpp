// The analytics overlay's shared pieces: the three coordinate spaces with their rounding and
// clamping, the 3 px edit margin, segment crossings (shared ends, touching ends, collinear),
// edge lists, vertex overlap, the valid-place search for a dragged vertex, the event hold
// checker, result frames, and the mode, frame-id and percentage helpers.

#include <QtTest>

#include <limits>

#include "player/osd/VAGeometry.h"
#include "player/osd/VAResult.h"
#include "player/osd/VATimeEventChecker.h"
#include "tests/common/JournalCapture.h"
#include "widget/analytics/VAUtils.h"

// Feeds fixed tables of numbers to the geometry, result and helper functions and compares what
// comes back, with no widget or event loop involved. Most checks come as a pair of slots: Qt Test
// runs the one ending in _data first to fill a table, then calls its namesake once per row, where
// QFETCH reads the columns by name. Column names and types must therefore agree between the two.
// The two declarations here let point lists and margins travel through such a table. Nothing is
// kept between slots, so each can run alone.
Q_DECLARE_METATYPE(QVector<QPointF>)
Q_DECLARE_METATYPE(QMarginsF)

namespace tst_VAGeometry_ {

// The answer for "no such point", far outside the 0..10000 standard range. It also goes in as an
// argument: as the anchor of GetValidPoint it means that no distance limit applies.
const QPointF kInvalid(-5000, -5000);

Json::Value Parse(const char *text)
{
    // Only the value is handed back, not whether the parse worked, so the texts in the tables must
    // be valid JSON.
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

}  // namespace tst_VAGeometry_

using namespace tst_VAGeometry_;

class TestVAGeometry : public QObject
{
    Q_OBJECT
private slots:
    void pixelPoint_data()
    {
        // Columns have to be declared before the first row, and the values streamed into a row
        // must have exactly these types.
        QTest::addColumn<QPointF>("std");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("px");
        // 5000 of 10000 is half, so 800 x 450 gives (400, 225). In the next row 0.25 * 801 =
        // 200.25 goes down to 200 while the y value goes up.
        QTest::newRow("middle") << QPointF(5000, 5000) << QSize(800, 450) << QPointF(400, 225);
        // 0.25 * 450 = 112.5 rounds up.
        QTest::newRow("half rounds up") << QPointF(2500, 2500) << QSize(801, 450) << QPointF(200, 113);
        // 12000 is cut to 10000 and -300 to 0 before scaling. The upper limit maps to the full
        // width, 100, and not to the last pixel column, 99.
        QTest::newRow("beyond the standard range is clamped") << QPointF(12000, -300) << QSize(100, 100) << QPointF(100, 0);
    }
    void pixelPoint()
    {
        QFETCH(QPointF, std);
        QFETCH(QSize, size);
        QFETCH(QPointF, px);
        // Equality of QPointF only forgives tiny floating point differences, so an unrounded 112.5
        // would still fail against 113.
        QCOMPARE(GetPixelPoint(std, size), px);
    }

    void stdPoint_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QPointF>("std");
        QTest::newRow("ratio text") << "0.25" << "0.5" << QPointF(2500, 5000);
        // 1.5 would be 15000 and -0.2 would be -2000; each axis is cut to the nearer end of
        // 0..10000.
        QTest::newRow("clamped both ways") << "1.5" << "-0.2" << QPointF(10000, 0);
        QTest::newRow("unreadable is 0") << "abc" << "" << QPointF(0, 0);
        // Infinity is not treated as a very large number: it has to become 0 before the clamp,
        // which would otherwise turn it into 10000.
        QTest::newRow("not finite is 0") << "inf" << "nan" << QPointF(0, 0);
        // These values are finite, so unlike the row above they do go through the clamp and end at
        // the limits.
        QTest::newRow("huge") << "1e300" << "-1e300" << QPointF(10000, 0);
    }
    void stdPoint()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QPointF, std);
        QCOMPARE(GetStdPointFromString(x, y), std);
    }

    void ratioText()
    {
        // Always four decimals, x before y. One standard unit is 0.0001, so whole units lose
        // nothing when written as text.
        QCOMPARE(GetStringFromStdPoint(QPointF(0, 10000)), QStringLiteral("0.0000,1.0000"));
        QCOMPARE(GetStringFromStdPoint(QPointF(2500, 5000)), QStringLiteral("0.2500,0.5000"));
        // The axes are judged separately: the infinite x becomes 0 while y still gives 0.3 * 10000
        // = 3000.
        QCOMPARE(GetStdPointFromRatio(qMakePair(std::numeric_limits<double>::infinity(), 0.3)), QPointF(0, 3000));
    }

    void pointInRange_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<QMarginsF>("margins");
        QTest::addColumn<QPointF>("expected");
        // An empty range (10..5) gives its lower bound: the upper bound is applied first.
        QTest::newRow("empty range") << QPointF(5, 5) << QMarginsF(10, 0, 10, 0) << QPointF(10, 5);
        // On the 15 x 40 area the margins of 1 leave x in 1..14 and y in 1..39, so the point is
        // returned unchanged.
        QTest::newRow("inside") << QPointF(7, 8) << QMarginsF(1, 1, 1, 1) << QPointF(7, 8);
        // Margins are in the order left, top, right, bottom: x may be 2..15 - 4 = 11 and y 3..40 -
        // 5 = 35, hence (2, 35).
        QTest::newRow("below and above") << QPointF(-4, 40) << QMarginsF(2, 3, 4, 5) << QPointF(2, 35);
    }
    void pointInRange()
    {
        QFETCH(QPointF, p);
        QFETCH(QMarginsF, margins);
        QFETCH(QPointF, expected);
        // The fixed size is part of every row: the empty range comes from 15 - 10 = 5 lying below
        // the left margin of 10.
        QCOMPARE(GetPointInRange(p.x(), p.y(), QSize(15, 40), margins), expected);
    }

    void setPointMargin_data()
    {
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<bool>("moves");
        // The rows place the target on a 100 x 200 area, just short of and exactly at the margin.
        QTest::newRow("2.9 from the left") << QPointF(2.9, 50) << false;
        // The margin is inclusive: a distance of exactly 3 is accepted.
        QTest::newRow("3 from the left") << QPointF(3, 50) << true;
        // Measured from the size itself: 100 - 97 = 3 is just enough.
        QTest::newRow("3 from the right") << QPointF(97, 50) << true;
        // 200 - 197.1 = 2.9. One axis too close is enough to refuse the whole move, though x = 50
        // is well inside.
        QTest::newRow("2.9 from the bottom") << QPointF(50, 197.1) << false;
        // A search that found no place can pass its answer straight on; the point then stays where
        // it was.
        QTest::newRow("the invalid point") << kInvalid << false;
    }
    void setPointMargin()
    {
        QFETCH(QPointF, target);
        QFETCH(bool, moves);
        QPointF px(50, 100);
        QPointF std(5000, 5000);
        // The pixel and the standard point are two forms of one vertex, so they must change
        // together or not at all. Both start out as the middle of the area.
        SetPoint(px, std, target, QSize(100, 200));
        QCOMPARE(px, moves ? target : QPointF(50, 100));
        // For the target (3, 50) this expects (300, 2500): 3 of 100 and 50 of 200, in
        // ten-thousandths.
        QCOMPARE(std, moves ? GetStdPointFromPixel(target, QSize(100, 200)) : QPointF(5000, 5000));
    }

    void setPolygonMovesOnlyWhatFits()
    {
        QVector<QPointF> px{{10, 10}, {50, 50}};
        QVector<QPointF> std{{1000, 1000}, {5000, 5000}};
        // Each vertex is judged on its own: the first would land at x = 10 - 8 = 2, inside the 3
        // px margin, and stays, while the second moves from 50 to 42. The shape may therefore
        // change.
        SetPolygon(px, std, QPointF(-8, 0), QSize(100, 100));
        QCOMPARE(px, (QVector<QPointF>{{10, 10}, {42, 50}}));
        QCOMPARE(std[1], QPointF(4200, 5000));
    }

    void dragMargins()
    {
        // The vertices span x 10..60 and y 20..80. Each margin is the distance from the pointer to
        // that side of the shape plus 3: left 30 - 10 + 3 = 23, top 50 - 20 + 3 = 33, right 60 -
        // 30 + 3 = 33, bottom 80 - 50 + 3 = 33.
        const QMarginsF m = GetPolygonDraggableMargins({{10, 20}, {60, 80}, {30, 40}}, QPointF(30, 50));
        QCOMPARE(m, QMarginsF(23, 33, 33, 33));
        // Clamping the pointer with them keeps the leftmost vertex 3 px inside.
        QCOMPARE(GetPointInRange(0, 50, QSize(100, 100), m).x() - 20, 3.0);
    }

    void intersect_data()
    {
        QTest::addColumn<QPointF>("a1");
        QTest::addColumn<QPointF>("a2");
        QTest::addColumn<QPointF>("b1");
        QTest::addColumn<QPointF>("b2");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("crossing") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(10, 0) << QPointF(5, 5);
        // Neighbouring polygon edges always share an end, so a common end must not count as a
        // crossing, or every polygon would cross itself.
        QTest::newRow("shared end b1 = a2") << QPointF(0, 0) << QPointF(10, 0) << QPointF(10, 0) << QPointF(10, 10) << kInvalid;
        QTest::newRow("shared end b1 = a1") << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 0) << QPointF(0, 10) << kInvalid;
        // An end lying inside the other segment does count, unlike an end that both segments
        // share.
        QTest::newRow("touching at a1") << QPointF(5, 0) << QPointF(5, 10) << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 0);
        QTest::newRow("touching at b2") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 5) << QPointF(5, 0) << QPointF(5, 0);
        // The overlap is a stretch from 5 to 10 and not a single point, so no point is given.
        QTest::newRow("collinear overlap") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 0) << QPointF(15, 0) << kInvalid;
        QTest::newRow("parallel") << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 1) << QPointF(10, 1) << kInvalid;
        // The endless lines would meet at (20, 0), but the first segment stops at x = 10.
        QTest::newRow("apart") << QPointF(0, 0) << QPointF(10, 0) << QPointF(20, -5) << QPointF(20, 5) << kInvalid;
        // A segment without length gives no crossing, even though (3, 3) lies on the other one.
        QTest::newRow("degenerate") << QPointF(3, 3) << QPointF(3, 3) << QPointF(0, 0) << QPointF(9, 9) << kInvalid;
    }
    void intersect()
    {
        QFETCH(QPointF, a1);
        QFETCH(QPointF, a2);
        QFETCH(QPointF, b1);
        QFETCH(QPointF, b2);
        QFETCH(QPointF, expected);
        QCOMPARE(GetInterectPoint(a1, a2, b1, b2), expected);
    }

    // Zones a server can analyse are simple polygons: no edge crosses or touches another.
    void simplePolygon_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<bool>("simple");
        QTest::newRow("square") << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}} << true;
        // The vertex (5, 3) turns inwards. A concave outline is fine as long as its edges stay
        // apart.
        QTest::newRow("concave") << QVector<QPointF>{{0, 0}, {10, 0}, {5, 3}, {10, 10}, {0, 10}} << true;
        QTest::newRow("triangle") << QVector<QPointF>{{0, 0}, {10, 0}, {5, 8}} << true;
        // Edges 0-1 and 2-3 are the two diagonals and cross at (5, 5).
        QTest::newRow("bow tie") << QVector<QPointF>{{0, 0}, {10, 10}, {10, 0}, {0, 10}} << false;
        // The fourth vertex (5, 0) sits in the middle of edge 0-1, so touching without passing
        // through is refused too.
        QTest::newRow("a vertex on another edge") << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}
                                                  << false;
        // Vertices 1 and 3 are both (10, 0), so edges 1-2 and 2-3 cover the same line.
        QTest::newRow("two vertices on one place") << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {10, 0}} << false;
        // Edge 1-2 runs back over edge 0-1, and edge 2-3 then starts at (5, 0), inside edge 0-1.
        QTest::newRow("folding back") << QVector<QPointF>{{0, 0}, {10, 0}, {5, 0}, {5, 10}} << false;
        // Two points enclose no area, so fewer than three vertices is not a polygon here.
        QTest::newRow("a line") << QVector<QPointF>{{0, 0}, {10, 0}} << false;
        // Edge 3-4 runs along y = 5 from x = 12 to -2 and meets edge 1-2 at (10, 5).
        QTest::newRow("five points, last edge crossing the second")
            << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {12, 5}, {-2, 5}} << false;
    }
    void simplePolygon()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(bool, simple);
        QCOMPARE(IsSimplePolygon(points), simple);
    }

    void project()
    {
        // Start and end are the same place: there is no direction to project on, so the start is
        // returned.
        QCOMPARE(ProjectPoint(QPointF(2, 2), QPointF(2, 2), QPointF(9, 9), true), QPointF(2, 2));
        // The last argument decides whether the foot of the perpendicular, here (15, 0), is held
        // to the segment; the next call leaves it free.
        QCOMPARE(ProjectPoint(QPointF(0, 0), QPointF(10, 0), QPointF(15, 4), true), QPointF(10, 0));
        QCOMPARE(ProjectPoint(QPointF(0, 0), QPointF(10, 0), QPointF(15, 4), false), QPointF(15, 0));
        QCOMPARE(ProjectPoint(QPointF(0, 0), QPointF(10, 0), QPointF(-3, 4), true), QPointF(0, 0));
        QCOMPARE(ProjectPoint(QPointF(0, 0), QPointF(10, 0), QPointF(4, 4), true), QPointF(4, 0));
    }

    void lines_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        // The index of a vertex whose edges are left out, which is what a drag needs for the
        // vertex being moved; -1 leaves out none.
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("edges");
        const QVector<QPointF> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Vertex 0 also belongs to the closing edge 3-0, so two edges drop out.
        QTest::newRow("closed, skip 0") << square << 0 << true << "1-2 2-3";
        QTest::newRow("closed, skip 3") << square << 3 << true << "0-1 1-2";
        QTest::newRow("closed, all") << square << -1 << true << "0-1 1-2 2-3 3-0";
        QTest::newRow("open of 3, all") << QVector<QPointF>{{0, 0}, {1, 0}, {1, 1}} << -1 << false << "0-1 1-2";
        // An open line has no closing edge, so its last vertex takes only 2-3 with it.
        QTest::newRow("open, skip the last") << square << 3 << false << "0-1 1-2";
    }
    void lines()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(int, skip);
        QFETCH(bool, closed);
        QFETCH(QString, edges);
        QStringList got;
        // Each edge is named by the indices of its ends. Looking them up by position works because
        // no two points of a row are equal.
        for (const QLineF &l : GetLines(points, skip, closed)) {
            got << QStringLiteral("%1-%2").arg(points.indexOf(l.p1())).arg(points.indexOf(l.p2()));
        }
        QCOMPARE(got.join(QLatin1Char(' ')), edges);
    }

    void vertexOverlap_data()
    {
        QTest::addColumn<int>("idx");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("overlap");
        // Vertex 0 lies 5 px from the last vertex and far from vertex 1.
        QTest::newRow("open: 0 never meets the last") << 0 << false << false;
        // The closing edge makes the first and last vertices neighbours, and only neighbours are
        // compared.
        QTest::newRow("closed: 0 meets the last") << 0 << true << true;
        QTest::newRow("open: the last meets 0 never") << 3 << false << false;
        // (54, 3) is 4 px right of and 3 px below (50, 0), a distance of 5 px. The next row asks
        // the same from the other side.
        QTest::newRow("open: 2 on 1") << 2 << false << true;
        QTest::newRow("open: 1 on 2") << 1 << false << true;
        QTest::newRow("negative index") << -1 << true << false;
    }
    void vertexOverlap()
    {
        QFETCH(int, idx);
        QFETCH(bool, closed);
        QFETCH(bool, overlap);
        // Set up ahead of the call so that the line it logs is caught.
        JournalCapture journal;
        const QVector<QPointF> px{{0, 0}, {50, 0}, {54, 3}, {0, 5}};
        QCOMPARE(IsVertexOverlap(px, idx, closed), overlap);
        // Checks both ways: the message appears for the negative index and is absent for the valid
        // ones.
        QCOMPARE(journal.Contains(QStringLiteral("Invalid VertexIdx -1")), idx < 0);
    }

    void validPoint_data()
    {
        QTest::addColumn<QPointF>("candidate");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPointF>("expected");
        // Square 100..200; vertex 2 (200, 200) is dragged.
        QTest::newRow("no crossing keeps the candidate") << QPointF(220, 230) << kInvalid << QPointF(220, 230);
        // Across the edge 3-0 (x = 100): pushed 2 px back past it.
        QTest::newRow("across an edge is pushed back") << QPointF(90, 150) << kInvalid << QPointF(102, 150);
        // The place found would again be (102, 150), but that is about 110 px from (200, 200), so
        // the search gives up.
        QTest::newRow("pushed point too far from the anchor") << QPointF(90, 150) << QPointF(200, 200) << kInvalid;
        // On the crossed edge itself there is no side to push to.
        QTest::newRow("on the crossed edge") << QPointF(100, 150) << kInvalid << kInvalid;
    }
    void validPoint()
    {
        QFETCH(QPointF, candidate);
        QFETCH(QPointF, anchor);
        QFETCH(QPointF, expected);
        // Vertex 2 is tied to (200, 100) and (100, 200). With the candidate at (90, 150), the edge
        // from (200, 100) passes x = 100 at about y = 145 and so cuts edge 3-0.
        const QVector<QPointF> square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
        QCOMPARE(GetValidPoint(square, 2, candidate, true, anchor), expected);
    }

    void checker_data()
    {
        QTest::addColumn<int>("offFrame");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("active");
        QTest::newRow("within the hold") << 5900 << false << true;
        // The hold is inclusive: 6000 - 5000 = 1000 is not yet past it.
        QTest::newRow("at the end of the hold") << 6000 << false << true;
        QTest::newRow("past the hold") << 6001 << true << false;
        // A frame before the start means the video went back, which ends the event at once
        // whatever the hold.
        QTest::newRow("before the start") << 4000 << true << false;
    }
    void checker()
    {
        QFETCH(int, offFrame);
        QFETCH(bool, changed);
        QFETCH(bool, active);
        VATimeEventChecker c(1000);
        // The return value tells whether the state changed: off while already off gives false.
        QVERIFY(!c.SetActivate(4000, false));
        QVERIFY(c.SetActivate(5000, true));
        QCOMPARE(c.SetActivate(offFrame, false), changed);
        QCOMPARE(c.IsActive(), active);
        // Ending the event also sets its start back to 0.
        QCOMPARE(c.GetStart(), active ? 5000 : 0);
    }

    void checkerRestartsAndHostileIds()
    {
        VATimeEventChecker c(2000);
        QVERIFY(c.SetActivate(1000, true));
        QVERIFY(!c.SetActivate(2500, true));  // restarts the hold
        // 4400 - 2500 = 1900 is within the hold. Counted from the first start it would be 3400,
        // and the event would have ended.
        QVERIFY(!c.SetActivate(4400, false));
        QVERIFY(c.SetActivate(std::numeric_limits<int>::max(), false));
        // From the smallest to the largest int is 4294967295, which does not fit in an int, so the
        // elapsed time has to be worked out in a wider type.
        QVERIFY(c.SetActivate(std::numeric_limits<int>::min(), true));
        QVERIFY(c.SetActivate(std::numeric_limits<int>::max(), false));
    }

    void result_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<bool>("in");
        QTest::addColumn<bool>("out");
        // The flags come from the first entry of type 1 only: the second one's peopleOutChange is
        // ignored, so out stays false.
        QTest::newRow("object then count")
            << R"([{"type":0,"x":0.1},{"type":1,"peopleInChange":true},{"type":1,"peopleOutChange":true}])" << true
            << true << false;
        // The region flags count as entering and leaving just like the change flags.
        QTest::newRow("enter and exit regions") << R"([{"type":1,"peopleInEnterRegion":true,"peopleInExitRegion":true}])"
                                                << true << true << true;
        QTest::newRow("objects only") << R"([{"type":0},{}])" << false << false << false;
        // The type must be a number; the text "1" does not make this a counting entry.
        QTest::newRow("type of another kind") << R"([{"type":"1","peopleInChange":true}])" << false << false << false;
        QTest::newRow("no array") << R"({"type":1})" << false << false << false;
    }
    void result()
    {
        QFETCH(QString, list);
        QFETCH(bool, counting);
        QFETCH(bool, in);
        QFETCH(bool, out);
        // The temporary byte array lives until the end of this statement, long enough for Parse to
        // read it.
        const VAResult r(7, Parse(list.toUtf8().constData()));
        QCOMPARE(r.frameId, 7);
        QCOMPARE(r.peopleCounting, counting);
        QCOMPARE(r.peopleIn, in);
        QCOMPARE(r.peopleOut, out);
        // Holds in the "no array" row too, so users of a result can loop over the list without
        // checking its kind.
        QVERIFY(r.resultList.isArray());
        // Results are ordered by frame id: 3 comes before 7.
        QVERIFY(VAResult(3, Json::Value()) < r);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("view");
        // Runs one step past both ends: 0..3 are edit modes, 4..6 view modes, and -1 and 7 are
        // neither.
        for (int m = -1; m <= 7; ++m) {
            QTest::addRow("mode %d", m) << m << (m >= 0 && m <= 3) << (m >= 4 && m <= 6);
        }
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, edit);
        QFETCH(bool, view);
        QCOMPARE(VAUtils::IsEditPanelMode(static_cast<VA_PANEL_MODE>(mode)), edit);
        QCOMPARE(VAUtils::IsViewPanelMode(static_cast<VA_PANEL_MODE>(mode)), view);
    }

    void frameIdAndTypes()
    {
        // Ids are the remainder by 268435455, so that number itself wraps to 0, and 268435461
        // below gives 6.
        QCOMPARE(VAUtils::GetFrameId(268435455), 0);
        QCOMPARE(VAUtils::GetFrameId(268435456 + 5), 6);
        // A millisecond time needs 64 bits; the remainder is taken before narrowing, after which
        // it fits in an int.
        QCOMPARE(VAUtils::GetFrameId(1734500000123LL), int(1734500000123LL % 268435455));
        // The C++ remainder keeps the sign of its left side, so small negative times pass through
        // unchanged.
        QCOMPARE(VAUtils::GetFrameId(-500), -500);
        QVERIFY(VAUtils::IsPeopleCountingType(3) && VAUtils::IsPeopleCountingType(6));
        QVERIFY(!VAUtils::IsPeopleCountingType(0) && !VAUtils::IsPeopleCountingType(8));
    }

    void percent_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 25.0 << "25%";
        QTest::newRow("one decimal") << 3.14 << "3.1%";
        // Rounding comes before the choice of form: 7.96 becomes 8.0 and then drops its decimal.
        QTest::newRow("rounds to whole") << 7.96 << "8%";
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "0%";
    }
    void percent()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(VAUtils::GetPercentString(value, QStringLiteral("%")), text);
    }
};

// Starts only a core application, which is enough while nothing here creates a widget. The moc
// include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestVAGeometry)
#include "tst_VAGeometry.moc"
