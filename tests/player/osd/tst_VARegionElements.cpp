// The region, fence and object-size shapes of the analytics overlay: vertex insertion (the
// closing edge, the panel's border), deletion limits, drops on a neighbour, the Delete key,
// zone priorities, deep-motion labels, zone colours, export and all-or-nothing import; the
// fence's vertex limits, hint sides and flipping, target numbering, the trigger hold and import
// range; the object size's clamping and rounding, corner resizes at both area limits, the
// top-left index and the size signal. Each shape sits on a bare widget as the panel holds it.

#include <QtTest>

#include <QSignalSpy>

#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"
#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"

namespace tst_VARegionElements_ {

// The parser's success flag is not passed on, so callers must hand in well-formed JSON text; bad
// text would only show up as a failed check further on.
Json::Value Parse(const QString &text)
{
    Json::Value v;
    Json::Reader().parse(text.toStdString(), v);
    return v;
}

// Puts one shape on a widget that is never shown and feeds it mouse events directly, so no real
// window or cursor is involved. Positions are widget pixels; the shapes keep their own points in
// units of 1/10000 of the frame, so on the default 800 x 450 widget the point (1000, 9000) is
// pixel (80, 405).
template <class Element>
struct Host
{
    explicit Host(QSize size = QSize(800, 450))
    {
        // The size has to be set before the shape is built and updated, because pixel positions
        // are derived from it; every pixel literal in the tests relies on this.
        widget.resize(size);
        element = new Element(&widget);
        element->UpdateUIComponent();
    }
    // Returns only whether the shape claimed the press. False does not mean that nothing happened:
    // deleting a vertex by right press and flipping a fence hint both change the shape and still
    // return false.
    bool Press(const QPointF &p, bool right = false)
    {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        element->MousePress(handled, cursor, p, right);
        return handled;
    }
    // Serves both hovering and dragging; which one it is depends on whether an earlier Press left
    // a target held. Nothing is let go until a test calls MouseRelease itself.
    bool Move(const QPointF &p)
    {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        element->MouseMove(handled, cursor, p);
        return handled;
    }
    QWidget widget;
    Element *element;
};

// Default zones, edited, one zone counted unless said otherwise.
struct Regions : Host<VAElementMuitiRegion>
{
    // The region type is deliberately left alone and so stays at its initial -1, which the colour
    // and import tests check.
    explicit Regions(int count = 1)
    {
        element->SetMode(VA_PANEL_MODE_EDIT_MULTI_REGION);
        element->SetRegionCount(count);
        // Builds the standard zones. The commit after it makes them the state that Revert returns
        // to and clears the dirty flag, so a later IsDirty reports only what the test did.
        element->UpdateStdPoint();
        element->CommitChange();
    }
};

// Starts from the built-in fence of three vertices, (240,270) (400,225) (560,270) in pixels, with
// direction 0. No commit is needed for Revert to come back to it.
struct Fence : Host<VAElementIntrusionDetection>
{
    Fence() { element->SetMode(VA_PANEL_MODE_EDIT_INTRUSION); }
};

// Builds n fence vertices as a zigzag: x grows by 0.05 from 0.05 and y alternates between 0.6 and
// 0.4. Points(2) gives "0.0500,0.6000,0.1000,0.4000". Even 19 points end at x = 0.95, inside the
// frame, so such a line can only be refused for its count.
QString Points(int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i) {
        parts << QStringLiteral("%1,%2").arg(0.05 + i * 0.05, 0, 'f', 4).arg(i % 2 ? 0.4 : 0.6, 0, 'f', 4);
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace tst_VARegionElements_

using namespace tst_VARegionElements_;

// Qt Test runs the private slots in the order they are declared and calls each slot once for every
// row of the slot of the same name ending in _data. Each test builds its own shape, so none
// depends on what another left behind.
class TestVARegionElements : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test skips all the other tests, so they can rely on the
    // environment being set up.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // ---- regions ----------------------------------------------------------------------------

    void regionInsertion_data()
    {
        // A new vertex takes the index of the edge's end point: the left edge runs from vertex 0
        // to vertex 1, so the new one becomes 1 and the rest move up. The closing edge runs from 3
        // back to 0, and its new vertex becomes 0 rather than 4.
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<int>("index");
        // Zone 0 in pixels: (80,405) (80,45) (720,45) (720,405).
        QTest::newRow("left edge") << QPointF(80, 200) << 1;
        QTest::newRow("top edge") << QPointF(400, 47) << 2;
        QTest::newRow("right edge") << QPointF(718, 300) << 3;
        QTest::newRow("closing edge goes first") << QPointF(400, 405) << 0;
    }
    void regionInsertion()
    {
        QFETCH(QPointF, press);
        QFETCH(int, index);
        Regions r;
        QVERIFY(r.Press(press));
        const QVector<QPointF> &px = r.element->GetPixelZone(0);
        // The pixel list and the stored list must grow together, since both are addressed by the
        // same index.
        QCOMPARE(px.size(), 5);
        QCOMPARE(r.element->GetZone(0).size(), 5);
        QCOMPARE(r.element->GetPressedZone(), 0);
        // The new vertex is held at once, so the same press can go straight on into a drag.
        QCOMPARE(r.element->GetPressedTarget(), index);
        // On the edge, at the projection of the press.
        QVERIFY(VAGeometry::Dist2(px[index], press) <= 4.0);
        QVERIFY(r.element->IsDirty());
    }

    // A zone imported onto the frame's border: an edge press there inserts at the nearest place
    // 3 px inside, not at the origin.
    void regionInsertionAtTheBorder()
    {
        Regions r;
        // Zone 0 covers the whole frame, so its left edge lies at x = 0, outside the 3 px margin
        // that points are kept within.
        r.element->Import(Parse(QStringLiteral(R"({"det_region": "0,1,0,0,1,0,1,1;0.2,0.8,0.2,0.2,0.8,0.2;0.3,0.7,0.3,0.3,0.7,0.3", "region_type": 0, "det_region_cnt": 1})")), 0);
        QVERIFY(r.Press(QPointF(0, 200)));
        const QVector<QPointF> &px = r.element->GetPixelZone(0);
        QCOMPARE(px.size(), 5);
        QCOMPARE(px[1], QPointF(3, 200));
        // The stored point is derived from the clamped pixel and rounded to whole units: 3 / 800
        // gives 37.5, stored as 38, and 200 / 450 gives 4444.4, stored as 4444.
        QCOMPARE(r.element->GetZone(0)[1], QPointF(38, 4444));
    }

    void regionDeletionLimits()
    {
        Regions r;
        // Right press on a vertex of the square removes it and takes nothing.
        QVERIFY(!r.Press(QPointF(720, 45), true));
        QCOMPARE(r.element->GetZone(0).size(), 3);
        QCOMPARE(r.element->GetPressedTarget(), -1);
        // A triangle keeps its vertices.
        QVERIFY(!r.Press(QPointF(80, 45), true));
        QCOMPARE(r.element->GetZone(0).size(), 3);
        // Right press on an edge does nothing and falls through.
        QVERIFY(!r.Press(QPointF(80, 200), true));
        QCOMPARE(r.element->GetZone(0).size(), 3);
    }

    void regionDropOnNeighbour()
    {
        Regions r;
        QVERIFY(r.Press(QPointF(80, 45)));
        QVERIFY(r.Move(QPointF(80, 300)));
        // (82,401) is about 4.5 px from vertex 0 at (80,405). While the button is down the vertex
        // stays where it was dragged, with no snapping; the removal happens only in MouseRelease.
        QVERIFY(r.Move(QPointF(82, 401)));
        QCOMPARE(r.element->GetPixelZone(0)[1], QPointF(82, 401));
        r.element->MouseRelease();
        QCOMPARE(r.element->GetZone(0).size(), 3);
        QCOMPARE(r.element->GetPressedTarget(), -1);

        // Not close enough: kept.
        Regions s;
        QVERIFY(s.Press(QPointF(80, 45)));
        // 15 px away from the same neighbour, so the release leaves all four vertices.
        QVERIFY(s.Move(QPointF(80, 390)));
        s.element->MouseRelease();
        QCOMPARE(s.element->GetZone(0).size(), 4);
    }

    void regionDeleteKey()
    {
        Regions r;
        bool handled = false;
        // With no vertex held the key is left unclaimed, so it can still serve someone else.
        r.element->KeyPress(handled, Qt::Key_Delete);
        QVERIFY(!handled);
        QCOMPARE(r.element->GetZone(0).size(), 4);

        // The press is not followed by a release, because the key acts on the vertex being held.
        // Escape neither claims the event nor drops that vertex, so Delete still finds it.
        QVERIFY(r.Press(QPointF(720, 405)));
        r.element->KeyPress(handled, Qt::Key_Escape);
        QVERIFY(!handled);
        r.element->KeyPress(handled, Qt::Key_Delete);
        QVERIFY(handled);
        QCOMPARE(r.element->GetZone(0).size(), 3);
        QCOMPARE(r.element->GetPressedTarget(), -1);
        // The zone has to be cleared along with the target, or a later event would go on working
        // with a zone whose vertex has gone.
        QCOMPARE(r.element->GetPressedZone(), -1);
    }

    // Inside two zones the lower one is grabbed; with two zones counted the third is neither hit
    // nor lost.
    void regionPriorityAndCount()
    {
        Regions r(2);
        // The centre of the frame lies inside all three nested standard zones. The lowest index
        // wins, although zone 1 is the smaller of the two counted ones.
        QVERIFY(r.Press(QPointF(400, 225)));
        QCOMPARE(r.element->GetPressedZone(), 0);
        QCOMPARE(r.element->GetPressedTarget(), int(VAElementMuitiRegion::kInside));
        r.element->MouseRelease();
        // Zone 2's vertex (240,135) is nothing while two zones count.
        QCOMPARE(r.element->GetNearestPointPair(QPointF(240, 135)).zone, -1);
        r.element->SetRegionCount(3);
        // Zone 2 starts at 0.3 of the frame, which puts its vertex 1 at (240,135). Raising the
        // count brings it back in place, so lowering the count only hides zones and does not
        // discard their points.
        QCOMPARE(r.element->GetNearestPointPair(QPointF(240, 135)), (VAElementMuitiRegion::RegionVertexPair{2, 1}));
        // Three is the upper limit: asking for four leaves the count at 3.
        r.element->SetRegionCount(4);
        QCOMPARE(r.element->GetRegionCount(), 3);
    }

    void regionDrag()
    {
        Regions r;
        QVERIFY(r.Press(QPointF(400, 225)));
        // A move of -100 would put the left side at -20, so the whole zone moves by only -77: 80
        // becomes 3 and 720 becomes 643. Its width stays 640; the side that hits the margin is not
        // squashed.
        QVERIFY(r.Move(QPointF(300, 225)));
        QCOMPARE(r.element->GetPixelZone(0)[0], QPointF(3, 405));  // stopped by the 3 px margin
        QCOMPARE(r.element->GetPixelZone(0)[2], QPointF(643, 45));
        r.element->MouseRelease();
        // Goes back to the state committed by the Regions constructor, which also makes the shape
        // clean again.
        r.element->Revert();
        QCOMPARE(r.element->GetPixelZone(0)[0], QPointF(80, 405));
        QVERIFY(!r.element->IsDirty());
    }

    void regionLabels_data()
    {
        // The first row meets every condition: deep motion on, inclusive type, more than one zone
        // and mode 0. Each other row breaks one of them, and that alone must switch the labels
        // off.
        QTest::addColumn<bool>("md");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("labels");
        QTest::newRow("deep motion, inclusive, two") << true << 0 << 2 << 0 << true;
        QTest::newRow("viewing") << true << 0 << 2 << 4 << false;
        QTest::newRow("one zone") << true << 0 << 1 << 0 << false;
        QTest::newRow("exclusive") << true << 1 << 3 << 0 << false;
        QTest::newRow("not deep motion") << false << 0 << 3 << 0 << false;
    }
    void regionLabels()
    {
        QFETCH(bool, md);
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(int, mode);
        QFETCH(bool, labels);
        Regions r;
        // The mode is set last and replaces the edit mode that the constructor chose.
        r.element->SetMdMode(md);
        r.element->SetRegionType(static_cast<VA_REGION_TYPE>(type));
        r.element->SetRegionCount(count);
        r.element->SetMode(static_cast<VA_PANEL_MODE>(mode));
        QCOMPARE(r.element->IsDrawRegionId(), labels);
    }

    // The label sits left of and below the rightmost (then lowest) vertex, and moves right or
    // up where the panel has no room.
    void regionLabelPlace()
    {
        Regions r;
        r.element->SetMdMode(true);
        // Deep motion has different standard zones, so they must be rebuilt after SetMdMode; the
        // constructor built the ordinary ones.
        r.element->UpdateStdPoint();  // zone 0: (80,225) (80,405) (720,405) (720,225)
        const QRectF rect = r.element->RegionIdRect(0, QStringLiteral("Central"));
        QVERIFY(rect.right() < 720);
        // (720,405) and (720,225) are equally far right, and the lower one is chosen. The label
        // starts 6 px below it.
        QCOMPARE(rect.top(), 405.0 + 6);
        QCOMPARE(rect.height(), 22.0);
        // The rightmost vertex is now 0.002 of 800 = 1.6 px from the left, which becomes 2 in
        // whole pixels. There is no room to its left, so the label starts 6 px to its right
        // instead, still 6 px below y = 90.
        r.element->Import(Parse(QStringLiteral(R"({"det_region": "0.001,0.1,0.001,0.2,0.002,0.2;0.2,0.8,0.2,0.2,0.8,0.2;0.3,0.7,0.3,0.3,0.7,0.3"})")), 0);
        const QRectF left = r.element->RegionIdRect(0, QStringLiteral("Central"));
        QCOMPARE(left.left(), 2.0 + 6);
        QCOMPARE(left.top(), 90.0 + 6);
    }

    void regionColours()
    {
        JournalCapture journal;
        Regions r;
        // A new shape has type -1, for which there is no colour yet.
        QVERIFY(!r.element->GetRegionColor().isValid());
        r.element->SetRegionType(VA_REGION_EXCLUSIVE);
        QCOMPARE(r.element->GetRegionColor(), VAElementBase::VaColor(SKIN_VIDEO_ANLYSIS::REGION_MR_EXCLUDE_COLOR));
        r.element->SetRegionType(VA_REGION_INCLUSIVE);
        const QColor inclusive = VAElementBase::VaColor(SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR);
        QCOMPARE(r.element->GetRegionColor(), inclusive);
        QVERIFY(inclusive != VAElementBase::VaColor(SKIN_VIDEO_ANLYSIS::REGION_MR_EXCLUDE_COLOR));
        // An unknown type is stored as given, but the colour stays the inclusive one set just
        // before and the journal gets a line about it.
        r.element->SetRegionType(static_cast<VA_REGION_TYPE>(2));
        QCOMPARE(int(r.element->GetRegionType()), 2);
        QCOMPARE(r.element->GetRegionColor(), inclusive);
        QVERIFY(journal.Contains(QStringLiteral("Unsupport Region Type")));
    }

    void regionExport()
    {
        Regions r;
        // Only one zone is counted here, yet all three are written, so an export keeps the hidden
        // zones too. Each vertex is an x,y pair of frame fractions with four decimals, and zones
        // are separated by semicolons.
        QCOMPARE(QString::fromStdString(r.element->Export()["det_region"].asString()),
                 QStringLiteral("0.1000,0.9000,0.1000,0.1000,0.9000,0.1000,0.9000,0.9000;"
                                "0.2000,0.8000,0.2000,0.2000,0.8000,0.2000,0.8000,0.8000;"
                                "0.3000,0.7000,0.3000,0.3000,0.7000,0.3000,0.7000,0.7000"));
    }

    void regionImport_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("error");
        QTest::newRow("two zones") << QStringLiteral("0.1,0.1,0.2,0.1,0.2,0.2;0.5,0.5,0.6,0.5,0.6,0.6")
                                   << QStringLiteral("Wrong number of regions in json");
        QTest::newRow("four zones") << QStringLiteral("0,0,1,0,1,1;0,0,1,0,1,1;0,0,1,0,1,1;0,0,1,0,1,1")
                                    << QStringLiteral("Wrong number of regions in json");
        // Two points make a line, not a zone. The index in the message counts from 0, so the
        // second zone is [1].
        QTest::newRow("second zone a line")
            << QStringLiteral("0.1,0.1,0.2,0.1,0.2,0.2;0.5,0.5,0.6,0.6;0.3,0.3,0.4,0.3,0.4,0.4")
            << QStringLiteral("Insufficent number of vertexs in region [1]");
        // Five numbers give only two whole points; the odd last number does not count as a vertex.
        QTest::newRow("last zone short")
            << QStringLiteral("0.1,0.1,0.2,0.1,0.2,0.2;0.5,0.5,0.6,0.5,0.6,0.6;0.3,0.3,0.4,0.3,0.4")
            << QStringLiteral("Insufficent number of vertexs in region [2]");
        // An empty zone between two semicolons and a trailing comma are skipped, so this still
        // reads as three zones of three points.
        QTest::newRow("good") << QStringLiteral("0.1,0.1,0.2,0.1,0.2,0.2;;0.5,0.5,0.6,0.5,0.6,0.6;0.3,0.3,0.4,0.3,0.4,0.4,")
                              << QString();
    }
    void regionImport()
    {
        QFETCH(QString, region);
        QFETCH(QString, error);
        JournalCapture journal;
        Regions r;
        // Taken before the import so that a refused one can be compared zone by zone, in stored
        // units as well as in pixels.
        const QVector<QVector<QPointF>> before = r.element->GetRegions();
        const QVector<QPointF> pxBefore = r.element->GetPixelZone(0);
        Json::Value task(Json::objectValue);
        task["det_region"] = region.toStdString();
        task["region_type"] = 1;
        task["det_region_cnt"] = 3;
        // The second argument is a set of display flags; with 4 and 8 both given, an accepted
        // import ends with the area and the border shown.
        r.element->Import(task, 4 | 8);
        // A row without an error text is the one that must be accepted; there the geometry, type,
        // count and display flags all take effect.
        if (error.isEmpty()) {
            QCOMPARE(r.element->GetZone(0).size(), 3);
            QCOMPARE(r.element->GetZone(0)[1], QPointF(2000, 1000));
            QCOMPARE(r.element->GetPixelZone(0)[1], QPointF(160, 45));
            QCOMPARE(r.element->GetRegionCount(), 3);
            QCOMPARE(r.element->GetRegionType(), VA_REGION_EXCLUSIVE);
            QVERIFY(r.element->IsAreaShown() && r.element->IsBorderShown());
            return;
        }
        QVERIFY(journal.Contains(error));
        // Nothing applied: every zone as before, on screen too, and neither type nor count.
        QCOMPARE(r.element->GetRegions(), before);
        QCOMPARE(r.element->GetPixelZone(0), pxBefore);
        QCOMPARE(r.element->GetRegionCount(), 1);
        QCOMPARE(int(r.element->GetRegionType()), -1);
        QVERIFY(!r.element->IsDirty());
    }

    // ---- fence ------------------------------------------------------------------------------

    void fenceDefault()
    {
        Fence f;
        const Json::Value out = f.element->Export();
        QCOMPARE(QString::fromStdString(out["fence_line"].asString()), QStringLiteral("0.3000,0.6000,0.5000,0.5000,0.7000,0.6000"));
        QCOMPARE(out["fence_dir_flag"].asInt(), 0);
        // There is one hint per segment, so always one fewer than the vertices, and the list is
        // filled even with direction 0.
        QCOMPARE(f.element->GetHintPoints().size(), 2);
    }

    void fenceTargets_data()
    {
        // Targets share one number range: vertices first, then segments, then hints. With three
        // vertices these are 0 to 2, 3 to 4 and 5 to 6, and -1 is a miss. The ranges shift
        // whenever a vertex is added or removed.
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("target");
        // (240,270) (400,225) (560,270); hints 4 px off the segment middles.
        QTest::newRow("vertex 1") << 1 << QPointF(402, 226) << 1;
        // A quarter of the way along the segment, x = 240 + 40 and y = 270 - 11.25, so neither a
        // vertex nor the hint at the middle is in reach.
        QTest::newRow("segment 0") << 1 << QPointF(280, 258.75) << 3;
        QTest::newRow("segment 1") << 1 << QPointF(520, 258.75) << 4;
        // The middle of a segment is in reach of both the segment and its hint, and the hint wins.
        // With direction 3 hints cannot be hit, so the same point gives the segment.
        QTest::newRow("hint 0") << 1 << QPointF(320, 247.5) << 5;
        QTest::newRow("hint 1") << 2 << QPointF(480, 247.5) << 6;
        QTest::newRow("both ways: the segment") << 3 << QPointF(320, 247.5) << 3;
        QTest::newRow("nothing") << 1 << QPointF(100, 100) << -1;
    }
    void fenceTargets()
    {
        QFETCH(int, direction);
        QFETCH(QPointF, point);
        QFETCH(int, target);
        Fence f;
        f.element->SetFenceDirection(direction);
        QCOMPARE(f.element->GetNearestElement(point), target);
    }

    void fenceHintFlip()
    {
        Fence f;
        f.element->SetFenceDirection(1);
        const QPointF middle(320, 247.5);
        QVERIFY(f.element->GetHintPoints()[0].y() < middle.y());
        // The flip happens on the press itself, which is reported as unhandled and holds nothing,
        // so no drag follows. Direction 1 becomes 2, and all hints change sides together: y grows
        // downwards, so they go from above the line to below it.
        QVERIFY(!f.Press(f.element->GetHintPoints()[0]));
        QCOMPARE(f.element->GetFenceDirection(), 2);
        QVERIFY(f.element->GetHintPoints()[0].y() > middle.y());
        QVERIFY(f.element->GetHintPoints()[1].y() > middle.y());
        QCOMPARE(f.element->GetPressedTarget(), -1);
        // A right press on a hint does nothing.
        QVERIFY(!f.Press(f.element->GetHintPoints()[0], true));
        QCOMPARE(f.element->GetFenceDirection(), 2);
        f.element->SetFenceDirection(3);
        const QPointF hint = f.element->GetHintPoints()[0];
        // Direction 3 has no other side to flip to. The press result is left unchecked, as the
        // segment behind the hint may answer it.
        f.Press(hint);
        QCOMPARE(f.element->GetFenceDirection(), 3);
    }

    void fenceVertexLimits()
    {
        JournalCapture journal;
        Fence f;
        Json::Value task(Json::objectValue);
        task["fence_line"] = Points(18).toStdString();
        task["fence_dir_flag"] = 1;
        f.element->Import(task, 16);
        QCOMPARE(f.element->GetVertices().size(), 18);
        QCOMPARE(f.element->GetHintPoints().size(), 17);
        const QPointF a = f.element->GetPixelVertices()[3];
        const QPointF b = f.element->GetPixelVertices()[4];
        // At 0.3 of the segment the point is about 30 px from the nearer vertex and 20 px from the
        // middle, so only the segment itself could be hit.
        const QPointF onSegment = a + (b - a) * 0.3;
        // At 18 vertices the segments stop being targets, so the press finds nothing to insert
        // into. AddVertex refuses on its own as well, returning -1 for a direct call.
        QCOMPARE(f.element->GetNearestElement(onSegment), -1);
        QVERIFY(!f.Press(onSegment));
        QCOMPARE(f.element->AddVertex(3, onSegment), -1);
        QCOMPARE(f.element->GetVertices().size(), 18);

        // Down to two by right presses; the last two stay.
        Fence g;
        QVERIFY(!g.Press(QPointF(400, 225), true));
        QCOMPARE(g.element->GetVertices().size(), 2);
        QCOMPARE(g.element->GetHintPoints().size(), 1);
        // The merged segment's hint lies off its new middle.
        const QPointF mid = (g.element->GetPixelVertices()[0] + g.element->GetPixelVertices()[1]) / 2;
        // Without the middle vertex the fence runs level from (240,270) to (560,270), with its
        // middle at (400,270). The hint stands 4 px off it, a squared distance of 16, and straight
        // above or below, hence the equal x.
        QVERIFY(VAGeometry::Dist2(g.element->GetHintPoints()[0], mid) < 20);
        QCOMPARE(g.element->GetHintPoints()[0].x(), mid.x());
        QVERIFY(!g.Press(QPointF(240, 270), true));
        QCOMPARE(g.element->GetVertices().size(), 2);
    }

    void fenceInsertAndDelete()
    {
        Fence f;
        QVERIFY(f.Press(QPointF(280, 258.75)));
        // The vertex added to segment 0 gets index 1 and is held, which is why the Delete key can
        // remove it without another press.
        QCOMPARE(f.element->GetPressedTarget(), 1);
        QCOMPARE(f.element->GetVertices().size(), 4);
        QCOMPARE(f.element->GetHintPoints().size(), 3);
        bool handled = false;
        f.element->KeyPress(handled, Qt::Key_Delete);
        QVERIFY(handled);
        QCOMPARE(f.element->GetVertices().size(), 3);
        handled = false;
        // The first Delete also let go of the target, so a second one finds nothing to remove. The
        // flag is reset by hand because KeyPress does not have to write it when it does nothing.
        f.element->KeyPress(handled, Qt::Key_Delete);
        QVERIFY(!handled);

        // Dropped within 6 px of a neighbour: removed on release; the ends compare with one
        // neighbour only.
        QVERIFY(f.Press(QPointF(240, 270)));
        // (398,228) is about 3.6 px from vertex 1 at (400,225), so the release removes the dragged
        // end vertex.
        QVERIFY(f.Move(QPointF(398, 228)));
        f.element->MouseRelease();
        QCOMPARE(f.element->GetVertices().size(), 2);
        QVERIFY(f.element->IsDirty());
        f.element->Revert();
        // Revert undoes the insertion, the deletion and the drop together, back to the fence as it
        // was built.
        QCOMPARE(f.element->GetVertices().size(), 3);
        QCOMPARE(f.element->GetPixelVertices()[0], QPointF(240, 270));
    }

    // A fence imported onto the frame's border: a press on that part inserts 3 px inside.
    void fenceInsertionAtTheBorder()
    {
        Fence f;
        // Direction 3 keeps the hints out of play, so the press on the vertical line can only meet
        // the segment.
        f.element->Import(Parse(QStringLiteral(R"({"fence_line": "0,0.2,0,0.8", "fence_dir_flag": 3})")), 16);
        QVERIFY(f.Press(QPointF(0, 200)));
        QCOMPARE(f.element->GetPixelVertices()[1], QPointF(3, 200));
    }

    void fenceActivation()
    {
        Fence f;
        f.element->SetActivate(5000, true);
        QVERIFY(f.element->IsActive());
        // The hold lasts 600 from the last trigger, with the end included: a trigger at 5000 still
        // counts at 5600 and no longer at 5601. Calls with false in between do not extend it.
        f.element->SetActivate(5500, false);
        QVERIFY(f.element->IsActive());
        f.element->SetActivate(5600, false);
        QVERIFY(f.element->IsActive());
        f.element->SetActivate(5601, false);
        QVERIFY(!f.element->IsActive());
        f.element->SetActivate(7000, true);
        // Only 1 before the trigger, yet it ends the hold at once; otherwise a jump backwards
        // would leave the fence lit until the old time came round again.
        f.element->SetActivate(6999, false);  // the stream went back
        QVERIFY(!f.element->IsActive());
        f.element->SetActivate(8000, true);
        f.element->Reset();
        QVERIFY(!f.element->IsActive());
    }

    void fenceImport_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        QTest::newRow("one point") << Points(1) << -1;
        QTest::newRow("two") << Points(2) << 2;
        QTest::newRow("two and a stray number") << Points(2) + QStringLiteral(",0.5") << 2;
        QTest::newRow("eighteen") << Points(18) << 18;
        QTest::newRow("nineteen") << Points(19) << -1;
        // A null string stands for a missing key: the test then leaves fence_line out of the task,
        // and the import reports it as out of range like a wrong count.
        QTest::newRow("absent") << QString() << -1;
    }
    void fenceImport()
    {
        QFETCH(QString, line);
        QFETCH(int, count);
        JournalCapture journal;
        Fence f;
        Json::Value task(Json::objectValue);
        if (!line.isNull()) {
            task["fence_line"] = line.toStdString();
        }
        task["fence_dir_flag"] = 2;
        f.element->Import(task, 16);
        if (count < 0) {
            QVERIFY(journal.Contains(QStringLiteral("is out of range")));
            QCOMPARE(f.element->GetVertices().size(), 3);
            // The task carried direction 2 and display flag 16, so these checks show that a
            // refused line keeps the rest of the task from being applied too.
            QCOMPARE(f.element->GetFenceDirection(), 0);
            QVERIFY(!f.element->IsFenceShown());
            return;
        }
        QCOMPARE(f.element->GetVertices().size(), count);
        QCOMPARE(f.element->GetHintPoints().size(), count - 1);
        QCOMPARE(f.element->GetFenceDirection(), 2);
        QVERIFY(f.element->IsFenceShown());
    }

    void fenceImportWithoutDirection()
    {
        JournalCapture journal;
        Fence f;
        f.element->SetFenceDirection(3);
        f.element->Import(Parse(QStringLiteral(R"({"fence_line": "0.1,0.1,0.9,0.9"})")), 0);
        QVERIFY(journal.Contains(QStringLiteral("Invalid Direction Flag")));
        // Unlike a bad line, a missing direction does not refuse the import: the new vertices are
        // taken and the earlier direction stays.
        QCOMPARE(f.element->GetFenceDirection(), 3);
        QCOMPARE(f.element->GetVertices().size(), 2);
    }

    // ---- object size ------------------------------------------------------------------------

    void objectSizeClamp_data()
    {
        // Sizes are percentages of the frame's area, kept between 0.2 and 25 and rounded to one
        // decimal. A NaN compares false with everything, so it needs its own path to end at the
        // lower limit.
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("above") << 30.0 << 25.0;
        QTest::newRow("below") << 0.1 << 0.2;
        QTest::newRow("two decimals") << 3.14 << 3.1;
        QTest::newRow("half up") << 0.25 << 0.3;
        QTest::newRow("not a number") << qQNaN() << 0.2;
    }
    void objectSizeClamp()
    {
        QFETCH(double, typed);
        QFETCH(double, size);
        Host<VAElementObjSize> h;
        QSignalSpy spy(h.element, &VAElementObjSize::SigObjectSizeChanged);
        h.element->SetOjbectSize(typed);
        QCOMPARE(h.element->GetObjectSize(), size);
        // A size set from code sends no signal; only mouse moves do, so a control that listens and
        // sets sizes does not trigger itself.
        QCOMPARE(spy.count(), 0);
        // The rectangle has the size's area, its bottom-left corner at (15 %, 85 %).
        const QVector<QPointF> &c = h.element->GetCorners();
        // Both sides take the same share of the frame, the square root of the area's share: 25 %
        // gives 0.5, or 5000 units. Corners are rounded to whole units, hence the tolerance of 1.
        const double e = std::sqrt(size / 100.0) * 10000;
        QVERIFY(std::fabs((c[2].x() - c[0].x()) - e) <= 1.0);
        QCOMPARE(c[3], QPointF(1500, 8500));
    }

    void objectSizeNew()
    {
        Host<VAElementObjSize> h;
        QCOMPARE(h.element->GetObjectSize(), 25.0);
        // The corners run clockwise from the top left. On 800 x 450 that puts corner 0 at
        // (120,158) and corner 2 at (520,383), the positions pressed in the tests below.
        QCOMPARE(h.element->GetCorners(),
                 (QVector<QPointF>{{1500, 3500}, {6500, 3500}, {6500, 8500}, {1500, 8500}}));
        QCOMPARE(h.element->GetLeftTopIndex(), 0);
        h.element->SetMode(VA_PANEL_MODE_VIEW_MULTI_REGION);
        QVERIFY(!h.element->IsVisible());
        h.element->SetMode(VA_PANEL_MODE_EDIT_OBJECT_SIZE);
        QVERIFY(h.element->IsVisible());
    }

    // Beyond 25 % the corner keeps the rectangle's proportions at exactly the largest area.
    void objectSizeLargest()
    {
        Host<VAElementObjSize> h;
        QSignalSpy spy(h.element, &VAElementObjSize::SigObjectSizeChanged);
        QVERIFY(h.Press(QPointF(520, 383)));
        QVERIFY(h.Move(QPointF(700, 440)));
        const QVector<QPointF> &px = h.element->GetPixelCorners();
        const QPointF d = px[2] - px[0];
        // From the fixed corner the drag asks for 580 x 282 = 163560 px, over the limit of a
        // quarter of the frame, 90000. Both sides are scaled by the same factor to about 430 x
        // 209. The result is not rounded to pixels, so the tight tolerances hold.
        QVERIFY(std::fabs(d.x() * d.y() - h.element->GetMaxArea()) < 1e-6);
        QVERIFY(std::fabs(d.x() / d.y() - 580.0 / 282.0) < 1e-9);
        QCOMPARE(h.element->GetObjectSize(), 25.0);
        // The neighbours follow; the corners now run the other way round.
        QCOMPARE(px[3], QPointF(px[2].x(), px[0].y()));
        QCOMPARE(px[1], QPointF(px[0].x(), px[2].y()));
        QCOMPARE(spy.count(), 1);
        QVERIFY(h.Move(QPointF(690, 430)));
        // The signal is sent for each dragging move, even when the size stays at 25.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toDouble(), 25.0);
    }

    // Onto the opposite corner: 2 px wide, as high as the smallest area needs.
    void objectSizeSmallest()
    {
        Host<VAElementObjSize> h(QSize(400, 1000));
        QVERIFY(h.Press(QPointF(260, 850)));
        QVERIFY(h.Move(QPointF(60, 350)));
        const QVector<QPointF> &px = h.element->GetPixelCorners();
        // The smallest area is 0.2 % of 400 x 1000 = 800 px, so a width of 2 needs a height of
        // 400: from (60,350) to (62,750).
        QCOMPARE(px[2], QPointF(62, 750));
        QCOMPARE(px[3], QPointF(62, 350));
        QCOMPARE(px[1], QPointF(60, 750));
        QCOMPARE(h.element->GetObjectSize(), 0.2);
        QCOMPARE(h.element->GetLeftTopIndex(), 0);
    }

    void objectSizeTopLeft()
    {
        Host<VAElementObjSize> h;
        QVERIFY(h.Press(QPointF(120, 158)));
        // Corner 0 is dragged past the fixed corner 2, which thereby becomes the top left one. The
        // indices stay with their corners; only the top-left index changes.
        QVERIFY(h.Move(QPointF(600, 420)));
        QCOMPARE(h.element->GetLeftTopIndex(), 2);
        const QVector<QPointF> &px = h.element->GetPixelCorners();
        QCOMPARE(px[2], QPointF(520, 383));
        QCOMPARE(h.element->GetObjectSize(), 0.8);  // 80 x 37 of 800 x 450
        // A new size rebuilds the rectangle round the new top-left corner.
        h.element->MouseRelease();
        h.element->SetOjbectSize(4);
        // 4 % gives sides of 2000 units above the fixed bottom-left point (1500,8500). Corner 2
        // remains the top left, so the bottom left is now corner 1 instead of 3.
        QCOMPARE(h.element->GetCorners()[2], QPointF(1500, 6500));
        QCOMPARE(h.element->GetCorners()[1], QPointF(1500, 8500));
    }

    void objectSizeInput()
    {
        Host<VAElementObjSize> h;
        QSignalSpy spy(h.element, &VAElementObjSize::SigObjectSizeChanged);
        QVERIFY(!h.Press(QPointF(120, 158), true));
        QCOMPARE(h.element->GetPressedTarget(), -1);
        QVERIFY(!h.Move(QPointF(60, 60)));
        // With nothing held this is only hovering: inside the rectangle it is claimed and reported
        // as target -2, outside it is not claimed.
        QVERIFY(h.Move(QPointF(300, 300)));
        QCOMPARE(h.element->GetHoverTarget(), -2);
        QVERIFY(h.Press(QPointF(300, 300)));
        QVERIFY(h.Move(QPointF(310, 290)));
        QCOMPARE(h.element->GetPixelCorners()[0], QPointF(130, 148));
        // The hovering moves sent nothing; the one signal comes from the drag, although moving the
        // whole rectangle leaves its size at 25.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(h.element->GetObjectSize(), 25.0);
    }
};

// The class is declared in a source file rather than a header, so moc's output has to be included
// here, after the class definition.
QTEST_MAIN(TestVARegionElements)
#include "tst_VARegionElements.moc"
