// The developer run with the Edit Camera window's "Event Detection" tab, as a user works it
// through a private X server: scripts/run-client.sh signs in to the simulator, the first-run
// tutorial is clicked through, the desktop's IP Camera shortcut opens the camera list (every
// camera), a double click on the ONVIF camera "Back Door" opens the editor, and its "Event Detection" left tab loads
// the camera's motion settings and plays the camera beside a level bar that follows the
// simulator's detection-value stream (the bar's column changes between two grabs); its "ACAP
// VMD", "Audio", "Tampering" and "PIR" sub-tabs then show the camera's motion-detection
// application, audio, tampering and PIR settings with the player moved beside them, and "Advanced
// Event" lists its other applications, where "Edit Live View" of the line application opens the
// display-area window with the player, which loads the application's flags and closes again. Back on "Motion", "Edit detection area" opens the grid editor over the camera's snapshot
// (closed again unchanged); with the camera's own detection chosen, its settings no longer kept
// and saved, the same button opens the rectangle window, which lists the camera's regions of
// interest. At scale 1 and 2; with VANTORY_SCREENSHOT_DIR set the screen is saved with the tab, a
// moment later with the bar moved, with each of the four sub-tabs, the applications page, the
// display-area window and each area editor.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

Json::Value VTRYJsonParsed(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Places in the main dialog at scale 1 (as in the camera editor's run): the desktop's IP Camera
// shortcut, the camera list's fourth row (camera 5, "Back Door"), the editor's "Event Detection"
// left tab and the level bar's column.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kBackDoorRow(355, 351);
const QPoint kEventLeftTab(230, 260);
const QRect kLevelBar(721, 135, 12, 230);
// The player beside the pages (its level bar, its video and their frame), which plays while the
// tab shows, and the player in the display-area window.
const QRect kTabPlayer(712, 128, 430, 260);
const QRect kAreaWindowPlayer(540, 200, 422, 262);
// The "ACAP VMD", "Audio", "Tampering", "PIR" and "Advanced Event" sub-tabs of the tab, and the
// left column of the sub-pages' settings.
const QPoint kVmdSubTab(512, 97);
const QPoint kAudioSubTab(598, 97);
const QPoint kTamperingSubTab(684, 97);
const QPoint kPirSubTab(763, 97);
const QPoint kAppsSubTab(909, 97);
// The applications page's first row ("Crossline") and its "Edit Live View" button.
const QPoint kCrosslineRow(474, 206);
const QPoint kEditLiveView(439, 142);
// The display-area window's "Close" button.
const QPoint kDisplayAreaClose(904, 539);
const QRect kSettingsColumn(383, 130, 318, 200);
// The "Motion" sub-tab, its detection source box and its "Edit detection area" button.
const QPoint kMotionSubTab(421, 97);
const QPoint kSourceCombo(616, 146);
const QPoint kEditArea(926, 400);
// The grid editor's header close button.
const QPoint kGridEditorClose(1007, 106);
// A part of the motion page's settings that the editor covers while it is open (no video in it).
const QRect kUnderEditor(250, 117, 440, 440);
// The camera editor's "Save": a changed detection source is saved before its area is edited.
const QPoint kEditorSave(1109, 634);
// The "Keep original camera settings" box of the camera's own detection (its area is edited
// only with the box clear).
const QPoint kKeepBox(393, 185);
const char kBackDoorApps[] = R"({"apps": {"key": "host:5", "list": [
    {"vendor": "AXIS", "idx": 0, "application": "VMD3", "installed": "yes", "asEvent": true,
     "liveViewEdit": "include_area,detected_area", "showAreaFlag": 1, "configurationPage": "local/vmd3/"},
    {"vendor": "AXIS", "idx": 4, "application": "VMD4", "installed": "no", "firmwareVersion": "7.10"},
    {"vendor": "AXIS", "idx": 2, "application": "Crossline", "version": "1.4", "installed": "yes",
     "supported": "yes", "asEvent": true, "liveViewEdit": "monitor_line,detected_line", "showAreaFlag": 3},
    {"vendor": "AXIS", "idx": 5, "application": "Heatmap", "version": "", "installed": "yes", "supported": "no"}]}})";

}  // namespace

class TestRunClientEventDetection : public QObject
{
    Q_OBJECT
private slots:
    void eventDetectionTabPlays_data();
    void eventDetectionTabPlays();
};

void TestRunClientEventDetection::eventDetectionTabPlays_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientEventDetection::eventDetectionTabPlays()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    // The camera keeps regions of interest of its own (its snapshot is a JPEG of its stream's size).
    QVERIFY(!run.SimControl(QStringLiteral("camevent"),
                            VTRYJsonParsed(R"({"md": {"key": "host:5", "camRoi": {"type": 1, "regionNumMax": 4}}})"))
                 .isNull());
    // Its applications: the camera's own motion detection (VMD3 used, VMD4 not installed), a line
    // application and one without a display area.
    QVERIFY(!run.SimControl(QStringLiteral("camevent/apps"), VTRYJsonParsed(kBackDoorApps)).isNull());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto on = [&](const QRect &rect) { return QRect(at(rect.topLeft()), rect.size() * scale); };
    auto click = [&](const QPoint &point) {
        return [&at, point] { return XvfbDisplay::Click(at(point)); };
    };
    // Whether the camera's simulator received a call of the method (the test control's log).
    auto called = [&run](const char *control, const char *method) {
        const Json::Value calls = run.SimControl(QString::fromLatin1(control))["calls"];
        for (const Json::Value &call : calls) {
            if (call["method"].asString() == method && call["key"].asString() == "host:5")
                return true;
        }
        return false;
    };
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    // Once the tab shows, its player plays beside the pages; then the display-area window's too.
    const ScreenWatch playing = watch.LeavingOut({on(kTabPlayer)});
    const ScreenWatch bothPlaying = watch.LeavingOut({on(kTabPlayer), on(kAreaWindowPlayer)});
    QVERIFY(run.PassTutorial(watch));
    QVERIFY(watch.After(click(kIpCameraShortcut), "the camera list, every camera", ScreenWatch::kLoadSettleMs));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kBackDoorRow)); }, "the editor of Back Door",
                        ScreenWatch::kLoadSettleMs));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    xvfb.Shot(QStringLiteral("event-detection-editor"));
    QVERIFY2(list != editor, run.Output().constData());

    QVERIFY(playing.After(click(kEventLeftTab), "the Event Detection tab", ScreenWatch::kLoadSettleMs));
    // The camera's picture (vivid) in the player.
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), on(kTabPlayer))) > 0.5,
                             20000);
    xvfb.Shot(QStringLiteral("event-detection"));
    const QImage tab = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(tab != editor, run.Output().constData());
    // The bar follows the stream: its column changes while the page stands still.
    const QRect bar(at(kLevelBar.topLeft()), kLevelBar.size() * scale);
    const QImage first = XvfbDisplay::Grab(xvfb.Display(), bar);
    QTRY_VERIFY_WITH_TIMEOUT(first != XvfbDisplay::Grab(xvfb.Display(), bar), 20000);
    xvfb.Shot(QStringLiteral("event-detection-moved"));

    // Each sub-tab shows settings of its own: the column changes with every switch.
    const QRect column(at(kSettingsColumn.topLeft()), kSettingsColumn.size() * scale);
    QImage before = XvfbDisplay::Grab(xvfb.Display(), column);
    const struct
    {
        QPoint tab;
        const char *name;
    } subTabs[] = {{kVmdSubTab, "vmd"}, {kAudioSubTab, "audio"}, {kTamperingSubTab, "tampering"}, {kPirSubTab, "pir"}};
    for (const auto &subTab : subTabs) {
        QVERIFY(XvfbDisplay::Click(at(subTab.tab)));
        QTRY_VERIFY_WITH_TIMEOUT(before != XvfbDisplay::Grab(xvfb.Display(), column), 10000);
        QVERIFY(playing.Still("the sub-tab's settings", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("event-detection-%1").arg(QLatin1String(subTab.name)));
        // The player came along: its bar follows the sub-tab's detection of the camera.
        const QImage barNow = XvfbDisplay::Grab(xvfb.Display(), bar);
        QTRY_VERIFY_WITH_TIMEOUT(barNow != XvfbDisplay::Grab(xvfb.Display(), bar), 20000);
        before = XvfbDisplay::Grab(xvfb.Display(), column);
    }

    // The applications page lists the camera's applications (not its motion detection).
    QVERIFY(XvfbDisplay::Click(at(kAppsSubTab)));
    QTRY_VERIFY_WITH_TIMEOUT(before != XvfbDisplay::Grab(xvfb.Display(), column), 10000);
    QVERIFY(playing.Still("the applications listed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("event-detection-applications"));
    // The line application's display-area window takes the player and loads its flags.
    QVERIFY(playing.After(click(kCrosslineRow), "Crossline selected"));
    QVERIFY(XvfbDisplay::Click(at(kEditLiveView)));
    QTRY_VERIFY_WITH_TIMEOUT(called("camevent", "AppEnum"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), on(kAreaWindowPlayer))) > 0.5, 20000);
    QVERIFY(bothPlaying.Still("the display-area window's flags", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("event-detection-display-area"));
    // Closed unchanged, the player goes back to the tab.
    QVERIFY(bothPlaying.After(click(kDisplayAreaClose), "the display-area window closed"));

    // "Edit detection area" of the server's detection: the grid editor over the camera's snapshot.
    QVERIFY(playing.After(click(kMotionSubTab), "the Motion page", ScreenWatch::kLoadSettleMs));
    const QRect under(at(kUnderEditor.topLeft()), kUnderEditor.size() * scale);
    const QImage motion = XvfbDisplay::Grab(xvfb.Display(), under);
    QVERIFY(playing.After(click(kEditArea), "the grid editor over the snapshot", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("event-detection-grid-editor"));
    QVERIFY2(motion != XvfbDisplay::Grab(xvfb.Display(), under), run.Output().constData());
    QVERIFY(run.SimControl(QStringLiteral("camdetail/state"))["snapshots"]["host:5"].asInt() >= 1);
    // Unchanged, it closes at once.
    QVERIFY(XvfbDisplay::Click(at(kGridEditorClose)));
    QTRY_VERIFY_WITH_TIMEOUT(motion == XvfbDisplay::Grab(xvfb.Display(), under), 10000);

    // The camera's own detection: the rectangle window lists the camera's regions of interest.
    QVERIFY(playing.After(click(kSourceCombo), "the source list"));
    QVERIFY(playing.After([] { return XvfbDisplay::PressKey("Up") && XvfbDisplay::PressKey("Return"); },
                          "the camera's own detection", ScreenWatch::kLoadSettleMs));
    QVERIFY(playing.After(click(kKeepBox), "the Keep box cleared"));
    QVERIFY(XvfbDisplay::Click(at(kEditorSave)));
    QTRY_VERIFY_WITH_TIMEOUT(called("camevent", "MDParamSave"), 10000);
    QVERIFY(playing.Still("the settings saved", ScreenWatch::kLoadSettleMs));
    QVERIFY(playing.After(click(kEditArea), "the rectangle window", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("event-detection-roi-window"));
    QTRY_VERIFY_WITH_TIMEOUT(called("camroi", "RoiListPoll"), 10000);
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_MAIN(TestRunClientEventDetection)
#include "tst_RunClientEventDetection.moc"
