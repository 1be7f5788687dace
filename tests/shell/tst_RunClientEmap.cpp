// The developer run with the e-map viewer, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator (its test control open), the first-run tutorial
// is clicked through, the desktop's Live View shortcut opens Live View, its layout list is set to
// "Door I/O" (the layout with an e-map), and the Layouts box's e-map button opens the viewer on
// that map ("Site": a sub-map, a camera and an I/O output); a press on the sub-map walks into
// "Hall" inside the viewer, and the simulator's door push turns a door's icon from grey to
// coloured on a map given a door; a press on the door then opens its preview window. Then the
// main menu's E-Map (found by its search box) opens the e-map app with the simulator's maps, a double click
// on the first map opens its editor with the map, and Cancel without a change closes it. At scale 1 and 2.
// With VANTORY_SCREENSHOT_DIR set, the screen is saved as emap-viewer, emap-viewer-submap,
// emap-viewer-door, emap-viewer-door-preview, emap-list and emap-editor PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the main dialog at scale 1: the desktop's Live View shortcut, Live View's layout list
// and its e-map button.
const QPoint kLiveViewShortcut(88, 107);
const QPoint kLayoutList(160, 340);
const QPoint kEmapButton(88, 378);
const QRect kClock(0, 580, 210, 80);
const QRect kLeftColumn(0, 40, 300, 530);
const QRect kViewer(320, 140, 640, 420);
// Where the viewer opens (centred below the taskbar at 640 x 420), and from its top left corner the sub-map
// item "Hall" of "Site" and, left of the sign in the middle of the door's icon, a strip of the icon's round
// badge (grey while the door is disabled, coloured once it is usable).
const QPoint kHallItem(172, 148);
const QRect kDoorDot(306, 234, 6, 8);
const QPoint kDoorIcon(318, 238);
// The taskbar's height; from the top left corner of the e-map app's window (it opens at the size
// its rows need), its first map's row; from the bottom right corner of the map editor (it opens
// at that corner, moved up as far as the desktop needs), its Cancel button.
const QPoint kFirstMap(243, 150);
const QPoint kEditorCancel(-70, -23);

}  // namespace

class TestRunClientEmap : public QObject
{
    Q_OBJECT
private slots:
    void viewerFromTheLiveView_data();
    void viewerFromTheLiveView();
};

void TestRunClientEmap::viewerFromTheLiveView_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientEmap::viewerFromTheLiveView()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch desktop = xvfb.Watch();
    QVERIFY(run.PassTutorial(desktop));
    // Live View's clock ticks: left out of what must stand still.
    const ScreenWatch screen(xvfb.Display(), xvfb.Whole(),
                             {QRect(at(kClock.topLeft()), kClock.size() * scale)});

    // Live View, its Layouts box open from its opening, and the layout with an e-map chosen by
    // its first letter. Its left column stands still while the default layout's video plays.
    const ScreenWatch column(xvfb.Display(), QRect(at(kLeftColumn.topLeft()), kLeftColumn.size() * scale));
    QVERIFY(column.After([&] { return XvfbDisplay::Click(at(kLiveViewShortcut)); }, "Live View's left column",
                         ScreenWatch::kLoadSettleMs));
    QVERIFY(column.After([&] { return XvfbDisplay::Click(at(kLayoutList)); }, "the layout list open"));
    QVERIFY(column.After([] { return XvfbDisplay::PressKeys({"D", "Return"}); }, "Door I/O chosen"));
    QVERIFY(screen.Still("the Door I/O layout shown", ScreenWatch::kLoadSettleMs));
    // The e-map button: the viewer opens over Live View with the layout's map, centred below the
    // taskbar at its opening size.
    const QImage before = grab(kViewer);
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kEmapButton)); }, "the e-map viewer",
                         ScreenWatch::kLoadSettleMs));
    const QRect window = kViewer;
    QVERIFY(RunClientSession::ChangedRect(before, grab(window)).width() > window.width() * scale / 2);
    xvfb.Shot(QStringLiteral("emap-viewer"));
    const QImage site = grab(window);

    // The sub-map "Hall", walked into inside the viewer.
    QVERIFY(screen.After([&] { return RunClientSession::Press(at(window.topLeft() + kHallItem)); },
                         "the sub-map shown", ScreenWatch::kLoadSettleMs));
    QVERIFY2(grab(window) != site, qPrintable(QStringLiteral("the viewer at %1,%2 %3x%4")
                                                  .arg(window.x())
                                                  .arg(window.y())
                                                  .arg(window.width())
                                                  .arg(window.height())));
    xvfb.Shot(QStringLiteral("emap-viewer-submap"));

    // A door on the shown map: grey until the server pushes its state, green once it is usable.
    Json::Value change;
    change["id"] = 2;
    change["name"] = "Hall";
    change["image"]["width"] = 320;
    change["image"]["height"] = 240;
    change["image"]["rooms"].append(Json::Value(Json::arrayValue));
    for (int v : {10, 10, 300, 220}) {
        change["image"]["rooms"][0].append(v);
    }
    Json::Value door;
    door["type"] = 2;
    door["crvId"] = 0;
    door["uniqueId"] = 31;
    door["id"] = 31;
    door["name"] = "Main door";
    door["status"] = 65536;  // disabled until the door reports
    door["x"] = door["iconCenterX"] = 160;
    door["y"] = door["iconCenterY"] = 120;
    change["item"].append(door);
    change["push"] = true;
    QVERIFY(!run.SimControl(QStringLiteral("emap/change"), change).isNull());
    QVERIFY(screen.Still("the map with its door", ScreenWatch::kLoadSettleMs));
    const QRect dot(window.topLeft() + kDoorDot.topLeft(), kDoorDot.size());
    QVERIFY(RunClientSession::VividShare(grab(dot)) < 0.2);
    Json::Value status;
    status["doorStatus"].append(Json::Value(Json::objectValue));
    status["doorStatus"][0]["id"] = 31;
    status["doorStatus"][0]["status"] = 1;
    QVERIFY(!run.SimControl(QStringLiteral("emap/door"), status).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(dot)) > 0.5, kWindowTimeoutMs);
    xvfb.Shot(QStringLiteral("emap-viewer-door"));

    // The door, usable now, opens its preview window on a press in the viewer.
    const QImage whole = screen.Grab();
    QVERIFY(screen.After([&] { return RunClientSession::Press(at(window.topLeft() + kDoorIcon)); },
                         "the door's preview", ScreenWatch::kLoadSettleMs));
    const QRect opened = RunClientSession::ChangedRect(whole, screen.Grab());
    QVERIFY2(opened.width() > 200 * scale && opened.height() > 150 * scale,
             qPrintable(QStringLiteral("changed %1x%2").arg(opened.width()).arg(opened.height())));
    xvfb.Shot(QStringLiteral("emap-viewer-door-preview"));

    // The e-map app from the main menu, found by its search box: its list of the server's maps.
    const QImage desktopShown = screen.Grab();
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("E-Map")));
    QVERIFY(screen.Still("the maps listed", ScreenWatch::kLoadSettleMs));
    // The window is what changed below the taskbar (where its icon came).
    const QRect lower(0, origin.y() + RunClientSession::kTaskbarHeight * scale, desktopShown.width(),
                      desktopShown.height() - origin.y() - RunClientSession::kTaskbarHeight * scale);
    const QRect app = RunClientSession::ChangedRect(desktopShown.copy(lower), screen.Grab().copy(lower))
                          .translated(lower.topLeft());
    QVERIFY2(app.width() > 600 * scale && app.height() > 400 * scale,
             qPrintable(QStringLiteral("changed %1x%2").arg(app.width()).arg(app.height())));
    const QPoint appCorner = (app.topLeft() - origin) / scale;
    const QRect listPlace(appCorner, app.size() / scale);
    xvfb.Shot(QStringLiteral("emap-list"));

    // A double click on the first map: its editor, with the map and its items, over the list.
    const QImage list = grab(listPlace);
    const QImage underEditor = screen.Grab();
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(appCorner + kFirstMap)); },
                         "the map's editor", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.Still("the editor loaded", ScreenWatch::kLoadSettleMs));
    // What changed below the taskbar: the editor, and above it the list's header, which the editor
    // left inactive.
    const QRect editor = RunClientSession::ChangedRect(underEditor.copy(lower), screen.Grab().copy(lower))
                             .translated(lower.topLeft());
    QVERIFY2(editor.width() > 600 * scale && editor.height() > 500 * scale,
             qPrintable(QStringLiteral("changed %1x%2").arg(editor.width()).arg(editor.height())));
    xvfb.Shot(QStringLiteral("emap-editor"));
    // Nothing changed: Cancel closes it at once, and the list shows as it was.
    QVERIFY(screen.After(
        [&] { return RunClientSession::Press(editor.bottomRight() + QPoint(1, 1) + kEditorCancel * scale); },
        "the editor closed", ScreenWatch::kLoadSettleMs));
    QVERIFY(RunClientSession::ChangedRect(list, grab(listPlace)).isNull());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientEmap)
#include "tst_RunClientEmap.moc"
