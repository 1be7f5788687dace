// The analytics overlay of a player: the people-counting zone (export, hints, the flow chosen by
// the wedge a handle is dropped in, side-edge limits and refusals, the concave split, import
// errors, revert and dirty), its counters and counter panel (texts per mode, highlights by
// frame id, sizes, corners and room), and the overlay panel (modes per analyze type, live
// queueing with late and backward frames and jumps, recorded insertion, the synthetic first
// count, seeking back, the message filter, the live registration, live boxes taken off after a
// gap without results).

#include <QtTest>

#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>

#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementBoundingBox.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"
#include "player/osd/VAElementPeopleCount.h"
#include "player/osd/VASettingForm.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"

namespace tst_VAOverlay_ {

// Takes a QString so that texts built with arg() can be passed directly. Only the value is
// returned, so the texts must be valid JSON.
Json::Value Parse(const QString &text)
{
    Json::Value v;
    Json::Reader().parse(text.toStdString(), v);
    return v;
}

// A zone element on a bare 800 x 450 widget, as the panel would hold it.
struct Zone
{
    explicit Zone(QSize size = QSize(800, 450), bool live = true)
    {
        // The host gets its size before the element is built, because the zone's pixel positions
        // come from that size: x = 0.45 of 800 is 360.
        host.resize(size);
        element = new VAElementPeopleCount(&host, live);
        element->UpdateUIComponent();
    }
    QWidget host;
    VAElementPeopleCount *element;
};

// The player the panel reads: presentation time and status set by the test.
class FakeClock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    // Each getter hands back a plain field, so a test moves the video by assigning pts and then
    // calling SlotExtractLastResult itself.
    qint64 GetLastVideoOutPts() const override { return pts; }
    qint64 GetPlayerCurrentTime(qint64) const override { return current; }
    int GetPlayerStatus() const override { return status; }
    qint64 pts = 0;
    qint64 current = 0;
    // 1 is the playing state, in which results are accepted; the message filter test uses 2 for
    // paused.
    int status = 1;
};

// The zone is a standing rectangle, x 360..440 and y 135..315 on 800 x 450. Many expected numbers
// below rest on it, as they do on camera 12 and task 5. Its vertices run from the top left down,
// then right, then up, so edge 0 is the left side, 1 the bottom, 2 the right side and 3 the top.
QString CountingTask(int type = 6, int displayInfo = 1 | 2 | 32 | 128)
{
    return QStringLiteral(R"({"analyze_type": %1, "owner_crv_id": 0, "camera_id": 12, "id": 5,
        "people_region": "0.4500,0.3000,0.4500,0.7000,0.5500,0.7000,0.5500,0.3000",
        "people_enter": 0, "people_mode": 0, "people_display_info": %2, "name": "Lobby"})")
        .arg(type)
        .arg(displayInfo);
}

Json::Value Frame(int taskId, int frameId, const QString &items)
{
    // The items go in last, so a percent sign followed by a digit inside them would not be taken
    // for a placeholder.
    return Parse(QStringLiteral(R"({"taskId": %1, "frameId": %2, "analyzeTimeUs": 900, "result": %3})")
                     .arg(taskId)
                     .arg(frameId)
                     .arg(items));
}

QString Counts(int in, int out, bool inChange = false)
{
    // The third placeholder is not quoted: the words true and false must arrive as JSON booleans.
    return QStringLiteral(R"([{"type": 1, "peopleIn": %1, "peopleOut": %2, "peopleInChange": %3}])")
        .arg(in)
        .arg(out)
        .arg(inChange ? QStringLiteral("true") : QStringLiteral("false"));
}

void Send(QWidget &widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // The buttons held differ per event as they do in Qt: none are left after a release, while a
    // move, passed with NoButton, still reports the left button and so counts as a drag.
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button) | Qt::LeftButton,
                      Qt::NoModifier);
    // Delivered before the call returns, so the test can look at the panel right away.
    QApplication::sendEvent(&widget, &event);
}

QList<int> QueuedIds(const BorvOsdVideoAnalysisPanel &panel)
{
    // Keeps the queue's own order, so comparing with a list checks the sorting as well as the
    // content.
    QList<int> ids;
    for (const VAResult &r : panel.GetQueue()) {
        ids << r.frameId;
    }
    return ids;
}

// A live viewing panel of task 5 with a fake clock; registered only when register is true.
struct LivePanel
{
    explicit LivePanel(bool registered = true) : panel(nullptr)
    {
        panel.resize(800, 450);
        panel.SetVideoClock(&clock);
        // Import has to come before StartWebSocket, which needs the view mode and the camera and
        // task ids that the import sets.
        panel.Import(Parse(CountingTask()), false, -1);
        if (registered) {
            panel.StartWebSocket();
        }
    }
    // Declared before the panel and so destroyed after it, since the panel keeps a pointer to this
    // clock.
    FakeClock clock;
    BorvOsdVideoAnalysisPanel panel;
};

}  // namespace tst_VAOverlay_

using namespace tst_VAOverlay_;

// Each slot builds its own zone or panel; the notifier is the one object they share. Its handler
// count is compared with exact numbers, so a live panel must leave no registration behind when its
// slot ends.
class TestVAOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        // Has to exist before any panel goes live, since panels register their camera with it.
        VAWebSocketNotifier::CreateInstance();
    }
    void cleanupTestCase() { VAWebSocketNotifier::FreeInstance(); }

    // ---- zone -------------------------------------------------------------------------------

    void newZoneExport()
    {
        Zone z;
        // Nothing has been imported, so this is the default zone, the same rectangle that
        // CountingTask describes.
        const Json::Value out = z.element->Export();
        QCOMPARE(QString::fromStdString(out["people_region"].asString()),
                 QStringLiteral("0.4500,0.3000,0.4500,0.7000,0.5500,0.7000,0.5500,0.3000"));
        QCOMPARE(out["people_enter"].asInt(), 0);
        // The exit edge is always the one opposite the enter edge: (0 + 2) & 3 = 2.
        QCOMPARE(out["people_exit"].asInt(), 2);
        // Two label positions, x and y for each.
        QCOMPARE(QString::fromStdString(out["people_hint_pos"].asString()).split(QLatin1Char(',')).size(), 4);
    }

    void hintsOutsideTheZone()
    {
        Zone z;
        QCOMPARE(z.element->GetRotationSum(), 4);
        // Left edge x = 360 from y 135 to 315: its handle 20 px to the left of its middle.
        QCOMPARE(z.element->GetHintPoints()[0], QPointF(340, 225));
        // The right edge lies at x = 440, and its handle 20 px outside it at 460.
        QCOMPARE(z.element->GetHintPoints()[2], QPointF(460, 225));
        // The labels sit beside their handles, 15 px further out and 25 px along the edge.
        const QRectF enter = z.element->GetEnterLabelRect();
        QCOMPARE(enter.center(), QPointF(325, 200));
    }

    void arrowEdgeByPeopleMode_data()
    {
        // Modes 0 and 1 put the arrow on the enter edge; only mode 2 moves it to the exit edge.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("arrowEdge");
        QTest::newRow("both ways") << 0 << 0;
        QTest::newRow("entering") << 1 << 0;
        QTest::newRow("exiting only") << 2 << 2;
    }
    void arrowEdgeByPeopleMode()
    {
        QFETCH(int, mode);
        QFETCH(int, arrowEdge);
        Zone z;
        z.element->SetPeopleMode(mode);
        QCOMPARE(z.element->GetArrowCenter(), z.element->GetHintPoints()[arrowEdge]);
        const QVector<QPointF> handles = z.element->GetMovableHintPointVector();
        // (arrowEdge + 2) & 3 is the opposite edge: 0 gives 2, and 2 gives 4 & 3 = 0. Its plain
        // handle stays at the hint point.
        QCOMPARE(handles[(arrowEdge + 2) & 3], z.element->GetHintPoints()[(arrowEdge + 2) & 3]);
        // The side edges 1 and 3 have no handle; the invalid point keeps their places so that the
        // list can still be indexed by edge.
        QCOMPARE(handles[1], QPointF(-5000, -5000));
        QCOMPARE(handles[3], QPointF(-5000, -5000));
    }

    void dropArrowInWedge_data()
    {
        QTest::addColumn<QPointF>("drop");
        QTest::addColumn<int>("enter");
        QTest::addColumn<int>("exit");
        // Centre (400, 225); edge 1 is the bottom edge (y = 315).
        QTest::newRow("wedge of edge 1") << QPointF(400, 300) << 1 << 3;
        // Lines from the centre to the vertices cut the zone into one wedge per edge. (400, 150)
        // is straight above the centre, so the top edge 3 becomes the entrance and the bottom edge
        // the exit.
        QTest::newRow("wedge of edge 3") << QPointF(400, 150) << 3 << 1;
        // From the centre this is 20 right and 45 down, exactly on the line to vertex 2 at (440,
        // 315). It belongs to no wedge, so the flow does not change.
        QTest::newRow("on a wedge border") << QPointF(420, 270) << 0 << 2;
        QTest::newRow("back on its own edge") << QPointF(370, 225) << 0 << 2;
    }
    void dropArrowInWedge()
    {
        QFETCH(QPointF, drop);
        QFETCH(int, enter);
        QFETCH(int, exit);
        Zone z;
        // Handles can be grabbed only in an edit mode, so the mode is set before the press.
        z.element->SetMode(VA_PANEL_MODE_EDIT_PEOPLE_COUNTING);
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        z.element->MousePress(handled, cursor, z.element->GetArrowCenter(), false);
        QVERIFY(handled);
        QCOMPARE(cursor, CURSOR_POINTING_HAND);
        // 4 is the handle of edge 0. As the tests here show, 0..3 are the vertices, 9 is side edge
        // 1, -2 is the whole zone and -1 is nothing.
        QCOMPARE(z.element->GetPressedTarget(), 4);
        z.element->MouseMove(handled, cursor, drop);
        z.element->MouseRelease();
        QCOMPARE(z.element->GetEnterEdge(), enter);
        QCOMPARE(z.element->GetExitEdge(), exit);
        // Picking up the arrow and dropping it where the flow stays the same leaves nothing to
        // save.
        QCOMPARE(z.element->IsDirty(), enter != 0);
        QCOMPARE(z.element->GetPressedTarget(), -1);
    }

    void rightButtonAndKeysNotTaken()
    {
        Zone z;
        z.element->SetMode(VA_PANEL_MODE_EDIT_PEOPLE_COUNTING);
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // The last argument marks the right button. The point is a vertex that a left press would
        // grab.
        z.element->MousePress(handled, cursor, z.element->GetPixelVertices()[0], true);
        QVERIFY(!handled);
        // Delete is left unhandled because a counting zone has a fixed number of vertices.
        z.element->KeyPress(handled, Qt::Key_Delete);
        QVERIFY(!handled);
    }

    void vertexDragLimitedTo67px()
    {
        Zone z;
        z.element->SetMode(VA_PANEL_MODE_EDIT_PEOPLE_COUNTING);
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // Vertex 3 (440, 135) ends the exit edge (2 -> 3); its side edge runs to vertex 0 (360, 135).
        z.element->MousePress(handled, cursor, QPointF(440, 135), false);
        QCOMPARE(z.element->GetPressedTarget(), 3);
        z.element->MouseMove(handled, cursor, QPointF(600, 135));
        // The side edge from vertex 0 may be at most 67 px long, so x ends at 360 + 67 = 427. It
        // began at 80 px, so a pull to the right brings the vertex in from 440.
        QCOMPARE(z.element->GetPixelVertices()[3], QPointF(427, 135));
        z.element->MouseRelease();
        QVERIFY(z.element->IsDirty());
        // Gives back the positions as well as the clean state, even when the start itself was
        // beyond the limit that dragging applies.
        z.element->Revert();
        QVERIFY(!z.element->IsDirty());
        QCOMPARE(z.element->GetPixelVertices()[3], QPointF(440, 135));
    }

    void sideEdgeAcrossOppositeRefused()
    {
        Zone z;
        z.element->SetMode(VA_PANEL_MODE_EDIT_PEOPLE_COUNTING);
        // The opposite side edge slants: 3 (440, 100) to 0 (360, 135).
        Json::Value task = Parse(CountingTask());
        // 0.2222 * 450 = 99.99, which rounds to the 100 px used below.
        task["people_region"] = "0.4500,0.3000,0.4500,0.7000,0.5500,0.7000,0.5500,0.2222";
        z.element->Import(task, 0);
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // Side edge 1 is the bottom edge (360, 315) - (440, 315); grab its middle.
        z.element->MousePress(handled, cursor, QPointF(400, 315), false);
        // Side edges are numbered from 8, so the bottom edge 1 is 9.
        QCOMPARE(z.element->GetPressedTarget(), 9);
        // The pointer goes up by 65 px, and both ends of the edge follow it: 315 - 65 = 250.
        z.element->MouseMove(handled, cursor, QPointF(400, 250));
        QCOMPARE(z.element->GetPixelVertices()[1], QPointF(360, 250));
        QCOMPARE(z.element->GetPixelVertices()[2], QPointF(440, 250));
        // Across the opposite edge: refused whole, the edge stays at its last place.
        z.element->MouseMove(handled, cursor, QPointF(400, 120));
        QCOMPARE(z.element->GetPixelVertices()[1], QPointF(360, 250));
        QCOMPARE(z.element->GetPixelVertices()[2], QPointF(440, 250));
        z.element->MouseRelease();
    }

    void wholeZoneDragStaysInside()
    {
        Zone z(QSize(800, 450));
        z.element->SetMode(VA_PANEL_MODE_EDIT_PEOPLE_COUNTING);
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        z.element->MousePress(handled, cursor, QPointF(400, 225), false);
        // A press inside the zone, away from vertices, edges and handles, takes hold of the whole
        // shape.
        QCOMPARE(z.element->GetPressedTarget(), -2);
        z.element->MouseMove(handled, cursor, QPointF(-500, -500));
        // Dragged to the top-left corner: the shape stops 3 px inside.
        QCOMPARE(z.element->GetPixelVertices()[0], QPointF(3, 3));
        // The size survives the clamp: 3 + 80 = 83 and 3 + 180 = 183. Limiting each vertex by
        // itself would have squashed the zone.
        QCOMPARE(z.element->GetPixelVertices()[2], QPointF(83, 183));
    }

    void concaveZone()
    {
        Zone z;
        Json::Value task = Parse(CountingTask());
        // Vertex 2 pushed inwards past the diagonal 1-3: a reflex turn at vertex 2.
        task["people_region"] = "0.4000,0.3000,0.4000,0.7000,0.4500,0.5000,0.6000,0.3000";
        // In pixels the vertices are (320, 135), (320, 315), (360, 225) and (480, 135).
        z.element->SetMode(VA_PANEL_MODE_VIEW_PEOPLE_COUNTING);
        z.element->Import(task, 2);  // pass colouring
        QVERIFY(!z.element->IsConvexPolygon());
        QCOMPARE(z.element->GetExcellentAngleIdx(), 2);
        // The centre is the middle of the diagonal through the reflex vertex 2 and vertex 0.
        QCOMPARE(z.element->GetCenterPoint(), QPointF(340, 180));
        // Someone enters: the enter half (0, 1 and the diagonal) lights, the exit half does not.
        z.element->SetActivate(1000, true, false, false, false);
        QImage image(800, 450, QImage::Format_ARGB32);
        // Untouched pixels stay exactly black, which is what the checks below compare with.
        image.fill(Qt::black);
        QPainter painter(&image);
        z.element->DrawPreviewComponent(painter);
        // Painting has to end before the pixels are read.
        painter.end();
        // (330, 200) lies in the triangle of vertices 0, 1 and 2, and (400, 160) below in the
        // triangle of vertices 0, 2 and 3.
        const QColor enterHalf = image.pixelColor(330, 200);
        const QColor exitHalf = image.pixelColor(400, 160);
        QVERIFY(enterHalf != QColor(Qt::black));
        QVERIFY(exitHalf != QColor(Qt::black));
        QVERIFY(enterHalf != exitHalf);
        // Outside the outline, so neither half may spill over it.
        QCOMPARE(image.pixelColor(500, 300), QColor(Qt::black));
    }

    void importErrors()
    {
        JournalCapture journal;
        Zone z;
        Json::Value task = Parse(CountingTask());
        // Six numbers are only three vertices. The import then stops as a whole: the enter edge
        // and group flag that follow are not taken over either, and the default zone stays.
        task["people_region"] = "0.1,0.1,0.2,0.2,0.3,0.3";
        task["people_enter"] = 1;
        task["isGroupEnabled"] = true;
        z.element->Import(task, 32);
        QVERIFY(journal.Contains(QStringLiteral("Wrong number of vertexs in ppl")));
        QCOMPARE(z.element->GetEnterEdge(), 0);
        QVERIFY(!z.element->IsGroupEnabled());
        QCOMPARE(z.element->GetVertices()[0], QPointF(4500, 3000));

        task = Parse(CountingTask());
        // Edges are 0..3, so 7 is ignored and the enter edge stays 0.
        task["people_enter"] = 7;
        task["people_hint_pos"] = "0.1,0.2";
        task["people_region"] = 12;  // another type: missing
        z.element->Import(task, 32);
        QCOMPARE(z.element->GetEnterEdge(), 0);
        task["people_region"] = "0.1000,0.1000,0.1000,0.5000,0.3000,0.5000,0.3000,0.1000";
        // Far from the zone on purpose: label positions are worked out from the zone and not
        // believed from the task.
        task["people_hint_pos"] = "0.9,0.9,0.9,0.9";
        z.element->Import(task, 32);
        QCOMPARE(z.element->GetEnterEdge(), 0);
        // The good region is taken over: vertex 2 is (0.3, 0.5), or (3000, 5000) in standard
        // units.
        QCOMPARE(z.element->GetVertices()[2], QPointF(3000, 5000));
        // The labels follow the zone whatever the task said.
        QVERIFY(z.element->GetEnterLabelPos().x() < 1500);
    }

    // ---- counters ---------------------------------------------------------------------------

    void counterLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("staying");
        // While editing there are no counts to show, so the lines carry only their names.
        QTest::newRow("editing") << 1 << "Enter" << "Staying";
        QTest::newRow("viewing") << 5 << "Enter: 12" << "Staying: 0";
    }
    void counterLines()
    {
        QFETCH(int, mode);
        QFETCH(QString, enter);
        QFETCH(QString, staying);
        Zone z;
        z.element->SetMode(static_cast<VA_PANEL_MODE>(mode));
        z.element->SetPeopleMode(0);
        // Includes the bits of the group lines, so that only the group setting can keep those
        // hidden.
        z.element->SetDisplayInfo(32 | 128 | 256 | 512);
        // More people left than came in: 12 - 15 = -3, and the staying line shows 0 instead of a
        // negative number.
        z.element->SetPeopleCount(12, 15, 3, 1);
        z.element->UpdatePPL();
        QCOMPARE(z.element->GetItemText(1), enter);
        QCOMPARE(z.element->GetItemText(3), staying);
        // Items 4 to 7 are the group lines.
        for (int item = 4; item < 8; ++item) {
            QVERIFY2(!z.element->IsItemShown(item), "the group lines need an enabled group");
        }
        QVERIFY(z.element->IsItemShown(0) && z.element->IsItemShown(1) && z.element->IsItemShown(3));
    }

    void highlightHold()
    {
        Zone z;
        z.element->SetMode(VA_PANEL_MODE_VIEW_PEOPLE_COUNTING);
        // The first argument is the frame id, which serves as the clock of the highlight. The flag
        // after it is for entering, so item 1 lights and item 2 does not.
        z.element->SetActivate(1000, true, false, false, false);
        QVERIFY(z.element->IsHighlight(1));
        QVERIFY(!z.element->IsHighlight(2));
        // 1500 ms after the start with no new event, the line is still lit. At 3001 the 2000 ms
        // hold is over.
        z.element->SetActivate(2500, false, false, false, false);
        QVERIFY(z.element->IsHighlight(1));
        z.element->SetActivate(3001, false, false, false, false);
        QVERIFY(!z.element->IsHighlight(1));
        // Crowding is a lasting state without a frame id: it lights the staying line until it is
        // set otherwise.
        z.element->SetCrowed(true, false);
        QVERIFY(z.element->IsHighlight(3));
        QCOMPARE(z.element->GetHighlightColor(3), z.element->VaColor(SKIN_VIDEO_ANLYSIS::PANEL_STAY_COLOR));
        // A line that is not lit gets a fully transparent colour, so it can be painted without
        // asking first.
        QCOMPARE(z.element->GetHighlightColor(0).alpha(), 0);
    }

    void unchangedCountsEmitNothing()
    {
        Zone z;
        QSignalSpy spy(z.element, &VAElementPeopleCount::SigGrpPanelVisibleUpdated);
        // The counts already are 0, so setting them again must not announce a change. The jump
        // test further down counts shown frames by this signal and relies on that.
        z.element->SetPeopleCount(0, 0, 0, 0);
        QCOMPARE(spy.count(), 0);
        z.element->SetPeopleCount(1, 0, 0, 0);
        QCOMPARE(spy.count(), 1);
    }

    void panelRoom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("355 wide") << QSize(355, 400) << false;
        // 356 is the smallest width that has room for the counter panel; one pixel less hides it.
        QTest::newRow("356 wide") << QSize(356, 400) << true;
        // Staying only: 16 + 2 x 20 = 56 high, plus 8.
        QTest::newRow("63 high") << QSize(600, 63) << false;
        // 56 + 8 = 64 is the smallest height with room, so the limit itself still counts as
        // enough.
        QTest::newRow("64 high") << QSize(600, 64) << true;
    }
    void panelRoom()
    {
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        Zone z(size);
        z.element->SetMode(VA_PANEL_MODE_VIEW_PEOPLE_COUNTING);
        // Attached before the display info is set, because that call works out the layout and
        // sends the signal.
        QSignalSpy spy(z.element, &VAElementPeopleCount::SigGrpPanelVisibleUpdated);
        z.element->SetDisplayInfo(128);
        // The title and the staying line make two lines of 20 px, plus 16 px of padding.
        QCOMPARE(z.element->GetPanelRect().height(), 56.0);
        QCOMPARE(z.element->IsPanelVisible(), shown);
        // The first argument of the signal is the visibility, and it must agree with what the
        // element itself reports.
        QCOMPARE(spy.last().at(0).toBool(), shown);
    }

    void panelWidthBounds()
    {
        Zone z(QSize(600, 400));
        z.element->SetMode(VA_PANEL_MODE_VIEW_PEOPLE_COUNTING);
        z.element->SetDisplayInfo(32 | 128);
        z.element->SetPeopleMode(0);
        z.element->SetPeopleGrpText(QStringLiteral("A"), QString());
        // A short group name does not shrink the panel below 124 px.
        QCOMPARE(z.element->GetPanelRect().width(), 124.0);
        z.element->SetPeopleGrpText(QString(60, QLatin1Char('W')), QString());
        // Sixty wide letters stop at 200 px, so a long group name cannot cover the video.
        QCOMPARE(z.element->GetPanelRect().width(), 200.0);
    }

    void panelCorners_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPointF>("topLeft");
        // Staying only: 124 x 56 on 800 x 450.
        QTest::newRow("top right") << 0 << QPointF(670, 4);
        QTest::newRow("bottom right") << 1 << QPointF(670, 390);
        QTest::newRow("top left") << 2 << QPointF(6, 4);
        QTest::newRow("bottom left") << 3 << QPointF(6, 390);
    }
    void panelCorners()
    {
        QFETCH(int, position);
        QFETCH(QPointF, topLeft);
        Zone z;
        z.element->SetDisplayInfo(128);
        z.element->SetPeopleGrpPos(position);
        QCOMPARE(z.element->GetPanelRect().topLeft(), topLeft);
        JournalCapture journal;
        // Only 0..3 name a corner. Another value is logged, and the panel stays in the corner it
        // had.
        z.element->SetPeopleGrpPos(5);
        QVERIFY(journal.Contains(QStringLiteral("People Couting Position is out of range")));
        QCOMPARE(z.element->GetPanelRect().topLeft(), topLeft);
    }

    // ---- panel ------------------------------------------------------------------------------

    void modesPerAnalyzeType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("visibleElement");
        // Each edit mode has its view mode 4 higher: 0 and 4, 1 and 5, 2 and 6. The last column is
        // the index of the one zone element that is shown.
        QTest::newRow("object detection") << 0 << false << 4 << 1;
        QTest::newRow("deep motion, edited") << 1 << true << 0 << 1;
        QTest::newRow("wall mount") << 3 << false << 5 << 0;
        QTest::newRow("ceiling mount, edited") << 6 << true << 1 << 0;
        QTest::newRow("intrusion") << 8 << false << 6 << 2;
        QTest::newRow("intrusion, edited") << 8 << true << 2 << 2;
        // A type that is not known is treated like object detection.
        QTest::newRow("unknown") << 42 << false << 4 << 1;
    }
    void modesPerAnalyzeType()
    {
        QFETCH(int, type);
        QFETCH(bool, edit);
        QFETCH(int, mode);
        QFETCH(int, visibleElement);
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.UpdateVAElementVisibility(type, edit);
        QCOMPARE(int(panel.GetPanelMode()), mode);
        // Exactly one of the four elements may be visible, so each is checked, not just the
        // expected one.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel.GetElements()[i]->IsVisible(), i == visibleElement);
        }
        // Viewing lets clicks through to the video below; editing takes them.
        QCOMPARE(panel.testAttribute(Qt::WA_TransparentForMouseEvents), !edit);
        // Object detection and deep motion share this element, and the flag tells them apart.
        QCOMPARE(panel.GetMultiRegionElement()->IsMotionDetection(), type == 1);
        // The object size element comes on top of whatever the type chose, so it must show for
        // every row.
        panel.ShowObjectSizeEdit();
        QVERIFY(panel.GetObjSizeElement()->IsVisible());
    }

    void importDisplayInfo_data()
    {
        QTest::addColumn<int>("displayInfo");
        QTest::addColumn<bool>("boxes");
        // -1 stands for "use what the task says", here display info 1, the bit for the boxes. The
        // 0 in the next row is a real value and replaces the task's own.
        QTest::newRow("from the task") << -1 << true;
        QTest::newRow("given 0") << 0 << false;
    }
    void importDisplayInfo()
    {
        QFETCH(int, displayInfo);
        QFETCH(bool, boxes);
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.Import(Parse(CountingTask(6, 1)), false, displayInfo);
        QCOMPARE(panel.GetBoundingBoxElement()->IsVisible(), boxes);
        QCOMPARE(panel.GetTaskId(), 5);
        QCOMPARE(panel.GetCrvCameraIdPair(), qMakePair(0, 12));
        // Importing alone does not register for live results; that takes StartWebSocket.
        QVERIFY(!panel.IsLive());
    }

    void startNeedsViewModeAndIds()
    {
        JournalCapture journal;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.Import(Parse(CountingTask()), true, -1);
        // The panel is in edit mode, so this does nothing, and that is no error: no message may be
        // logged.
        panel.StartWebSocket();
        QVERIFY(!panel.IsLive());
        QVERIFY(!journal.Contains(QStringLiteral("Invalid Parameter")));
        Json::Value task = Parse(CountingTask());
        // A camera id of 0 is invalid, while an owner id of 0 is accepted, as the live tests show.
        task["camera_id"] = 0;
        panel.Import(task, false, -1);
        panel.StartWebSocket();
        QVERIFY(!panel.IsLive());
        QVERIFY(journal.Contains(QStringLiteral("Invalid Parameter CrvId [0], CameId [0], TaskId [5]")));
    }

    void liveRegistrationSharedAndStopped()
    {
        LivePanel a;
        LivePanel b;
        VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
        QVERIFY(a.panel.IsLive() && b.panel.IsLive());
        // Both panels watch the same camera, so they share one handler. It is kept per pair of
        // owner id and camera id.
        QCOMPARE(notifier->GetResultHandlerCount(), 1);
        VAWebSocketHandler *handler = notifier->GetResultHandler(qMakePair(0, 12));
        QVERIFY(handler);
        QVERIFY(handler->GetUrl().endsWith(QStringLiteral("/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=12")));
        // A later import makes the ids invalid; stopping still ends the registration.
        Json::Value task = Parse(CountingTask());
        task["camera_id"] = 0;
        a.panel.Import(task, false, -1);
        // The panel must leave with the pair it registered under. Using its current ids, now (0,
        // 0), would leave the old registration in place.
        a.panel.SlotStopWebSocket();
        QVERIFY(!a.panel.IsLive());
        QVERIFY(!a.panel.IsResultTimerActive());
        // Panel b still uses the handler, so it may only go when the last user has left.
        QCOMPARE(notifier->GetResultHandlerCount(), 1);
        // Emitted by hand in place of a message from the server: the stopped panel must stay empty
        // while the other one queues the frame.
        emit handler->SigNewMsg(Frame(5, 100, Counts(1, 0)));
        QCOMPARE(a.panel.GetQueueSize(), 0);
        QCOMPARE(b.panel.GetQueueSize(), 1);
        b.panel.Import(Parse(CountingTask()), true, -1);  // editing stops live results
        QVERIFY(!b.panel.IsLive());
        QCOMPARE(notifier->GetResultHandlerCount(), 0);
    }

    void messageFilter_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("queued");
        QTest::newRow("own task, playing") << R"({"taskId": 5, "frameId": 100, "result": []})" << 1 << true;
        QTest::newRow("another task") << R"({"taskId": 6, "frameId": 100, "result": []})" << 1 << false;
        QTest::newRow("no task id") << R"({"frameId": 100, "result": []})" << 1 << false;
        // The id must be a number; "5" as text is refused even though it reads the same.
        QTest::newRow("task id as text") << R"({"taskId": "5", "frameId": 100, "result": []})" << 1 << false;
        // While paused the video does not reach new frames, so they are not collected.
        QTest::newRow("paused") << R"({"taskId": 5, "frameId": 100, "result": []})" << 2 << false;
    }
    void messageFilter()
    {
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(bool, queued);
        // Not registered: the slot is called directly, so the filter alone decides.
        LivePanel live(false);
        live.clock.status = status;
        live.panel.SlotWebSocketUpdate(Parse(message));
        QCOMPARE(live.panel.GetQueueSize(), queued ? 1 : 0);
    }

    void liveQueueing()
    {
        LivePanel live;
        // The tick makes 500 the place of the video. The ids 1000 and 1100 that follow lie ahead
        // of it and have to wait in the queue.
        live.clock.pts = 500;
        live.panel.SlotExtractLastResult();
        live.panel.AddReulstFromWebSocket(Frame(5, 1000, Counts(1, 0)));
        live.panel.AddReulstFromWebSocket(Frame(5, 1100, Counts(2, 0)));
        QCOMPARE(QueuedIds(live.panel), (QList<int>{1000, 1100}));
        // Going back while 1100 is queued empties the queue first.
        live.panel.AddReulstFromWebSocket(Frame(5, 900, Counts(3, 0)));
        QCOMPARE(QueuedIds(live.panel), (QList<int>{900}));
        // Late: the video already reached 950, so 800 is shown at once and not queued.
        live.clock.pts = 950;
        live.panel.SlotExtractLastResult();
        // 900 is due at 950, so its count of 3 is shown and it leaves the queue; live results are
        // not kept.
        QCOMPARE(live.panel.GetPeopleCountElement()->GetPeopleIn(), 3);
        QCOMPARE(live.panel.GetQueueSize(), 0);
        // 800 was due before the current place. Queued, it would only be shown at the next tick,
        // so it goes to the overlay right away.
        live.panel.AddReulstFromWebSocket(Frame(5, 800, Counts(7, 0)));
        QCOMPARE(live.panel.GetPeopleCountElement()->GetPeopleIn(), 7);
        QCOMPARE(live.panel.GetQueueSize(), 0);
        QVERIFY(live.panel.IsResultTimerActive());
    }

    void liveJumpDropsUnshown()
    {
        LivePanel live;
        live.clock.pts = 1000;
        live.panel.SlotExtractLastResult();
        for (int id : {1500, 2500, 3900, 4100, 5900, 6100}) {
            // Each frame carries its own id as the count, so the count on show tells which frame
            // was shown last.
            live.panel.AddReulstFromWebSocket(Frame(5, id, Counts(id, 0)));
        }
        // Attached after queueing, so that only what the tick shows is counted.
        QSignalSpy spy(live.panel.GetPeopleCountElement(), &VAElementPeopleCount::SigGrpPanelVisibleUpdated);
        live.clock.pts = 6000;  // 5 s ahead: what lies before 4000 goes unshown
        // The limit is 6000 - 2000 = 4000: 1500, 2500 and 3900 are dropped, 4100 and 5900 are
        // shown in order, and 6100 is still to come.
        live.panel.SlotExtractLastResult();
        QCOMPARE(spy.count(), 2);  // 4100 and 5900 shown, one count change each
        QCOMPARE(live.panel.GetPeopleCountElement()->GetPeopleIn(), 5900);
        QCOMPARE(QueuedIds(live.panel), (QList<int>{6100}));
    }

    // A live box stays only while frames of its task keep coming: kStaleMs after the last one
    // (on the analytics clock) it is taken off, and the next frame brings the overlay back.
    void liveBoxGoesAfterAGap()
    {
        ManualVAClock vaClock;
        // Installed before the panel exists, so that all the times it takes come from the manual
        // clock.
        VAClock::SetInstance(&vaClock);
        // Placed between the clock and the panel on purpose. Locals are destroyed in reverse, so
        // the panel goes first, then the clock is uninstalled, and only then does it disappear.
        auto restore = qScopeGuard([] { VAClock::SetInstance(nullptr); });
        LivePanel live;
        const QString box = QStringLiteral(R"([{"type": 0, "x": 0.1, "y": 0.1, "width": 0.2, "height": 0.2, "colorId": 1}])");
        VAElementBoundingBox *boxes = live.panel.GetBoundingBoxElement();
        live.clock.pts = 1000;
        live.panel.SlotWebSocketUpdate(Frame(5, 1000, box));
        live.panel.SlotExtractLastResult();
        QCOMPARE(boxes->GetBoxes().size(), 1);
        // One millisecond short of the limit. The frame that follows starts the wait anew,
        // otherwise the next advance would already be too much.
        vaClock.Advance(BorvOsdVideoAnalysisPanel::kStaleMs - 1);
        live.panel.SlotWebSocketUpdate(Frame(5, 1040, box));
        vaClock.Advance(BorvOsdVideoAnalysisPanel::kStaleMs - 1);
        // Another task's frame keeps nothing alive.
        live.panel.SlotWebSocketUpdate(Frame(6, 1080, box));
        QCOMPARE(boxes->GetBoxes().size(), 1);
        QVERIFY(!live.panel.IsResultStale());
        // The last frame of task 5 is now exactly kStaleMs old, and that already counts as stale.
        vaClock.Advance(1);
        QVERIFY(live.panel.IsResultStale());
        QVERIFY(boxes->GetBoxes().isEmpty() && !boxes->IsActive());
        // The frame of 1040 was still waiting for the video. It is thrown away too, or the next
        // tick would bring an old box back.
        QCOMPARE(live.panel.GetQueueSize(), 0);
        // Connected but silent: no reconnecting note.
        QVERIFY(!live.panel.IsReconnecting());
        live.clock.pts = 5000;
        live.panel.SlotWebSocketUpdate(Frame(5, 5000, box));
        live.panel.SlotExtractLastResult();
        // A new frame of the task is enough to recover; the panel does not have to register again.
        QVERIFY(!live.panel.IsResultStale());
        QCOMPARE(boxes->GetBoxes().size(), 1);
        live.panel.SlotStopWebSocket();
    }

    void recordedInsertionAndSynthetic()
    {
        BorvOsdVideoAnalysisPanel panel(nullptr);
        FakeClock clock;
        panel.SetVideoClock(&clock);
        panel.Import(Parse(CountingTask()), false, -1);
        // Out of order and with frame id 3000 twice, so the import has to sort, and equal ids have
        // to keep their order.
        const Json::Value list = Parse(QStringLiteral(R"([
            {"frameId": 3000, "result": [{"type": 1, "peopleIn": 5, "peopleOut": 2, "peopleInChange": true}]},
            {"frameId": 1000, "result": [{"type": 0, "x": 0.1, "y": 0.1, "width": 0.2, "height": 0.2, "colorId": 1}]},
            {"frameId": 3000, "result": [{"type": 1, "peopleIn": 6, "peopleOut": 2}]},
            {"frameId": 2000, "result": []}])"));
        // 1500 is the frame id at which the recording starts, which is player time 0.
        panel.ImportResult(list, 1500);
        // The synthetic first count goes first, at min(start frame id, first frame id) = 1500.
        QCOMPARE(QueuedIds(panel), (QList<int>{1000, 1500, 2000, 3000, 3000}));
        // The first count, at 3000, says 5 in with a change on entry, so one person came in at
        // that moment and the count before it was 4. Nobody left, so the out count stays 2.
        QCOMPARE(JsonIn(panel.GetQueue()[1].resultList[0], "peopleIn", 0), 4);
        QCOMPARE(JsonIn(panel.GetQueue()[1].resultList[0], "peopleOut", 0), 2);
        // The last of the two results with id 3000 is the one listed later, so its 6 is what stays
        // on show.
        QCOMPARE(JsonIn(panel.GetQueue()[4].resultList[0], "peopleIn", 0), 6);
        QVERIFY(panel.IsResultTimerActive());

        // Player time 0 is frame 1500: the box at 1000 and the synthetic count are shown.
        clock.pts = 0;
        panel.SlotExtractLastResult();
        QCOMPARE(panel.GetPeopleCountElement()->GetPeopleIn(), 4);
        // Player time 1600 is frame 3100, past both results of 3000.
        clock.pts = 1600;
        panel.SlotExtractLastResult();
        QCOMPARE(panel.GetPeopleCountElement()->GetPeopleIn(), 6);
        // Unlike live results, these are kept after being shown, because the viewer may go back.
        QCOMPARE(panel.GetQueueSize(), 5);  // recorded results stay
        // Seeking back (to frame 1600) replays from 2000 ms before the new place.
        clock.pts = 100;
        panel.SlotExtractLastResult();
        QCOMPARE(panel.GetPeopleCountElement()->GetPeopleIn(), 4);
        // The count of 1500 is shown after the box of 1000 and has no object in it, so the box
        // list ends up empty.
        QCOMPARE(panel.GetBoundingBoxElement()->GetBoxes().size(), 0);
        QVERIFY(panel.GetBoundingBoxElement()->IsActive());  // the box of 1000 holds until 2000
    }

    void oneFrameActivatesAll()
    {
        LivePanel live;
        // Bypasses the queue: one result holds an object, a count and an entry of type 9, which
        // has to be passed over without harm to the others.
        live.panel.UpdateOsdInfo(VAResult(
            4000, Parse(QStringLiteral(R"([{"type": 0, "x": 0.5, "y": 0.5, "width": 0.1, "height": 0.1, "colorId": 2},
                {"type": 1, "peopleIn": 1, "peopleOut": 0, "peopleInChange": true, "peopleUIReachStayMax": true},
                {"type": 9}])"))));
        QCOMPARE(live.panel.GetBoundingBoxElement()->GetBoxes().size(), 1);
        QCOMPARE(live.panel.GetBoundingBoxElement()->GetBoxes()[0].colorId, 2);
        // The box is kept in the list with its colour id, but the colour for id 2 is fully
        // transparent.
        QCOMPARE(live.panel.GetBoundingBoxElement()->GetBoundingBoxColor(2).alpha(), 0);
        QVERIFY(live.panel.GetBoundingBoxElement()->IsActive());
        QVERIFY(live.panel.GetIntrusionElement()->IsActive());
        QVERIFY(live.panel.GetPeopleCountElement()->IsInActive());
        QVERIFY(live.panel.GetPeopleCountElement()->GetStayLimit());
        // Stopping ends all the highlights at once and does not wait for their hold times.
        live.panel.SlotStopWebSocket();
        QVERIFY(!live.panel.GetBoundingBoxElement()->IsActive());
        QVERIFY(!live.panel.GetIntrusionElement()->IsActive());
        QVERIFY(!live.panel.GetPeopleCountElement()->IsInActive());
    }

    // The task's settings form, bound to the overlay: its combos and display field drive it.
    void settingFormDrivesOverlay()
    {
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.resize(800, 450);
        panel.Import(Parse(CountingTask()), true, -1);
        VASettingForm form(nullptr, false);
        // The same task with a region count slipped in ahead of its name, as the form reads that
        // field too.
        form.Import(Parse(CountingTask().replace(QStringLiteral("\"name\""), QStringLiteral("\"det_region_cnt\": 1, \"name\""))));
        // Bound after both sides were imported, so that the checks below see only changes made
        // through the form.
        panel.BindSettingForm(&form);
        // 2 is exiting only, which puts the arrow on the exit edge.
        form.GetPeopleModeCombo()->SelectByData(2, -1);
        QVERIFY(panel.GetPeopleCountElement()->IsArrowOnLeave());
        // Attached late, so that just the change of corner is counted.
        QSignalSpy spy(&panel, &BorvOsdVideoAnalysisPanel::SigGrpPanelVisibleUpdated);
        form.GetPositionCombo()->SelectByData(2, -1);
        QCOMPARE(spy.count(), 1);
        // The second argument of the signal is the panel's rectangle: position 2 is the top left
        // corner, 6 px in and 4 px down.
        QCOMPARE(spy.last().at(1).value<QRectF>().topLeft(), QPointF(6, 4));
        form.GetDisplayInfoField()->SetMode(QList<int>());
        // Sent by hand, as if the user had confirmed the empty choice; with no display bits left,
        // the boxes have to go.
        emit form.GetDisplayInfoField()->SigActivated();
        QVERIFY(!panel.GetBoundingBoxElement()->IsVisible());
    }

    // A deep-motion task's zone type and mode reach the overlay's zones.
    void settingFormDrivesZones()
    {
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.resize(800, 450);
        const Json::Value task = Parse(QStringLiteral(
            R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 1, "owner_crv_id": 0, "camera_id": 12, "id": 6})"));
        // The same task goes to both the panel and the form, so they start out with equal zones.
        panel.Import(task, true, -1);
        VASettingForm form(nullptr, false);
        form.Import(task);
        panel.BindSettingForm(&form);
        form.GetRegionModeCombo()->SelectByData(2, -1);
        // The task asked for one region, so the 2 can only have come from the form.
        QCOMPARE(panel.GetMultiRegionElement()->GetRegionCount(), 2);
        form.GetRegionTypeCombo()->SelectByData(int(VA_REGION_EXCLUSIVE), -1);
        QCOMPARE(int(panel.GetMultiRegionElement()->GetRegionType()), int(VA_REGION_EXCLUSIVE));
        // A change of type may also change the number of regions, so the form's own count is the
        // measure here and not a fixed number.
        QCOMPARE(panel.GetMultiRegionElement()->GetRegionCount(), form.GetRegionCount());
        form.GetRegionCountCombo()->SelectByData(3, -1);
        QCOMPARE(panel.GetMultiRegionElement()->GetRegionCount(), 3);
    }

    void panelMouseEditsTheZone()
    {
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.resize(800, 450);
        panel.Import(Parse(CountingTask()), true, -1);
        // The middle of the zone, so the press takes hold of the whole shape and the move shifts
        // it by (20, 20).
        Send(panel, QEvent::MouseButtonPress, QPoint(400, 225), Qt::LeftButton);
        Send(panel, QEvent::MouseMove, QPoint(420, 245), Qt::NoButton);
        // Checked while the button is still down, when the drag decides the cursor.
        QCOMPARE(panel.GetCursorType(), CURSOR_POINTING_HAND);
        Send(panel, QEvent::MouseButtonRelease, QPoint(420, 245), Qt::LeftButton);
        // From (360, 135) by the distance of the drag. This shows that the panel passes the mouse
        // on to its visible element.
        QCOMPARE(panel.GetPeopleCountElement()->GetPixelVertices()[0], QPointF(380, 155));
        QVERIFY(panel.GetRevertableGroup().IsDirty());
        const Json::Value out = panel.Export();
        // 380 / 800 = 0.4750 and 155 / 450 = 0.3444. The first 13 characters are exactly vertex 0.
        QCOMPARE(QString::fromStdString(out["people_region"].asString()).left(13), QStringLiteral("0.4750,0.3444"));
        // Goes through the group and not the element, so it also checks that the zone is a member
        // of it.
        panel.GetRevertableGroup().Revert();
        QVERIFY(!panel.GetRevertableGroup().IsDirty());
    }
};

// Real widgets and painting need a full application, so the variant without a GUI would not do
// here.
QTEST_MAIN(TestVAOverlay)
#include "tst_VAOverlay.moc"
