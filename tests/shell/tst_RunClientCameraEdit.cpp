// The developer run with the camera editor, as a user works it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the desktop's IP Camera shortcut opens the camera list (every camera, no filter), a double click on the ONVIF camera "Back Door" opens the "Edit Camera" window with
// its device page (the simulator's record), and Test Connection brings the camera's snapshot; the
// "Video" tab shows the camera's three streams, the "Advanced" tab its paired speaker among the
// host's speakers, and the "Live View Settings" tab its streaming
// page switched on events, whose event menu opens below its button, and the live view advanced
// page beside it.
// A second run filters the list by the keyword "custom" for the user-defined camera "Custom Stream" (an RTSP
// stream with its account in the stream path), opens its editor (source type, stream path with its prefix, no
// account rows, the button reading "Test Connection") and tests it: the stream is probed, the camera tested
// and its snapshot shown. A third run selects "Parking Lot", which has an audio output, and opens Two Way
// Audio from the Applications tab: the window loads the camera's gain list and talks. The run has a
// private sound server whose default input is a steady tone, so the talk is heard: the simulator's
// upload sink receives the camera's talk channel with that sound in it (skipped without PulseAudio).
// A fourth run presses the device page's camera search button: the camera search dialog opens over the
// editor and lists the cameras the simulator's network search finds across its polls. A fifth selects
// "Lobby", which has two digital inputs and an output, and opens I/O Port from the Applications tab:
// the window shows its "Digital Input" and "Digital Output" tabs. A sixth opens "Lobby", a model of the
// model database, filled from its capability, and picks the next model of its brand: the editor asks
// whether to reset the camera's settings before it fetches anything; its video and advanced pages
// show the model's audio formats and codec optimization first.
// A seventh opens "Parking Lot"'s editor on its Optimization tab: the General page (the recording
// server as time server, forced daily, the time stamp) and, after "Sync Now", the time the
// simulator set; then the Advanced page with its orientation and forced restart.
// At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the camera list, the editor,
// the tested editor, its Recording tab's schedule page and open detection menu, its video and advanced
// tabs, its streaming page, the open event menu, the live view advanced page and the two-way audio
// window, the camera search dialog, the I/O port window, Lobby's editor and its model question.
#include <QProcess>
#include <QStringList>
#include <QtTest>

#include "ToneMicrophone.h"
#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

#include <functional>

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's IP Camera shortcut (the third of the first
// column), the camera list's fourth row (camera 5, "Back Door"), the editor's Test Connection
// button and snapshot frame, its "Video" and "Advanced" tabs, its "Live View Settings" left tab
// and the streaming page's event button.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kBackDoorRow(355, 351);
const QPoint kTestButton(911, 300);
const QRect kSnapshotFrame(797, 138, 230, 125);
const QPoint kVideoTab(528, 97);
const QPoint kAdvancedTab(611, 97);
const QPoint kLiveviewLeftTab(230, 161);
const QPoint kEventButton(628, 348);
// The device page's camera search button, right of the IP address.
const QPoint kCamSearchButton(756, 180);
// The Recording left tab, its "Schedule" sub-tab, that page's "Customize 1" legend entry and the first custom
// type's detection button.
const QPoint kDeviceLeftTab(230, 111);
const QPoint kScheduleTab(533, 97);
const QPoint kRecordingLeftTab(230, 210);
const QPoint kCustom1Legend(442, 177);
const QPoint kDetectionButton(662, 213);
// The "Live View Settings" tab's "Advanced" sub-tab.
const QPoint kLiveviewAdvancedTab(533, 97);
// The camera list's search field (which opens the filter), the filter's keyword check box, field
// and OK button, and the list's first row.
const QPoint kSearchField(1160, 89);
const QPoint kKeywordCheck(697, 348);
const QPoint kKeywordField(820, 373);
const QPoint kFilterOk(959, 409);
const QPoint kFirstRow(355, 147);
// The list's second row (camera 2, "Parking Lot", which has an audio output).
const QPoint kParkingLotRow(355, 215);
// The Applications tab's "Two Way Audio" icon for a camera with PTZ and an audio output.
const QPoint kTwoWayAudioIcon(378, 599);
// For "Lobby" (the first row, no PTZ and no audio output) the tab shows Live View Analytics and then
// I/O Port.
const QPoint kIoPortIcon(378, 599);
// The device page's camera model list (the brand's models) and the "Information" tab.
const QPoint kInformationTab(437, 97);
const QPoint kIpField(639, 179);
const QPoint kModelBox(655, 284);
// The Optimization left tab (Intercom is hidden for a camera that is none), "Sync Now" on its
// General page and its "Advanced" sub-tab.
const QPoint kOptimizationLeftTab(230, 260);
const QPoint kSyncNowButton(439, 282);
const QPoint kOptimizationAdvancedTab(520, 97);
// The taskbar's second app slot, where an opened app window's icon shows (vivid) beside IP Camera's.
const QRect kSecondTaskbarSlot(200, 8, 24, 24);

constexpr int kTalkTimeoutMs = 60000;

// What the signed-in desktop loads before it stands still; what the camera list loads as it
// opens (its filter data and the first cameras' snapshots) and after a filter; what every camera's
// editor loads as it opens (the camera and its shares) with what Back Door's
// remote capability and Lobby's and Parking Lot's model capability add (Parking Lot's inputs and
// outputs are asked for when its I/O Port tab first shows); what the two-way audio window asks
// before it talks; the camera search's start
// and its three polls; the I/O port window's inputs and outputs. A step is done once the
// simulator answered these calls and the screen rests for the usual settle.
const QStringList kCameraEditDesktopLoads = {
    QStringLiteral("Layout.List"), QStringLiteral("Camera.List"), QStringLiteral("TaskQueue.List"),
    QStringLiteral("SnapShot.GetSetting"), QStringLiteral("Camera.GetStmKey")};
const QStringList kCameraListLoads = {
    QStringLiteral("Camera.EnumFilterData"), QStringLiteral("Camera.CountByCategory"),
    QStringLiteral("Camera.List"),           QStringLiteral("Camera.List"),
    QStringLiteral("Camera.GetSnapshot"),    QStringLiteral("Camera.GetSnapshot"),
    QStringLiteral("Camera.GetSnapshot")};
const QStringList kFilteredListLoads = {QStringLiteral("Camera.CountByCategory"),
                                        QStringLiteral("Camera.List"), QStringLiteral("Camera.GetSnapshot")};
// The editor opens with its device page alone: the camera and its shares; the event settings and
// audio patterns are asked for when their tabs first show.
const QStringList kCameraEditorLoads = {QStringLiteral("Camera.GetInfo"), QStringLiteral("Share.ListRecShare")};
const QStringList kBackDoorLoads = kCameraEditorLoads + QStringList{QStringLiteral("CameraCap.CamCapRemote")};
// A camera of a preloaded model opens on the preloaded capability: nothing more is asked.
const QStringList kLobbyLoads = kCameraEditorLoads;
const QStringList kIoPorts = {QStringLiteral("Camera.Event.DIEnum"), QStringLiteral("DigitalOutput.Enum"),
                              QStringLiteral("DigitalOutput.PollState")};
const QStringList kParkingLotLoads = kLobbyLoads;
const QStringList kTwoWayAudioLoads = {QStringLiteral("AudioOut.EnumSetting"),
                                       QStringLiteral("AudioOut.CheckOccupied")};
const QStringList kCameraSearch = {
    QStringLiteral("Camera.Search.Start"), QStringLiteral("Camera.Search.GetInfo"),
    QStringLiteral("Camera.Search.GetInfo"), QStringLiteral("Camera.Search.GetInfo")};

// Whether two grabs of the same place differ: something opened or closed there.
bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

// The whole screen at the scale, and waits on it for a click's result: the screen changed from
// `before` and came to rest within the settle time (a window that fills in from its requests
// once the simulator answered them: CameraEditLoaded).
QRect CameraEditScreen(int scale)
{
    return QRect(QPoint(0, 0), RunClientScreen::kSize * scale);
}
QImage CameraEditGrab(const RunClientScreen &xvfb, int scale)
{
    return ScreenWatch::Grab(xvfb.Display(), CameraEditScreen(scale));
}
bool CameraEditShown(const RunClientScreen &xvfb, int scale, const QImage &before, const char *what,
                     int settleMs = ScreenWatch::kSettleMs)
{
    return ScreenWatch::AwaitChange(xvfb.Display(), CameraEditScreen(scale), before, QString::fromUtf8(what),
                                    settleMs);
}
bool CameraEditStill(const RunClientScreen &xvfb, int scale, const char *what,
                     int settleMs = ScreenWatch::kSettleMs)
{
    return ScreenWatch::AwaitStill(xvfb.Display(), CameraEditScreen(scale), QString::fromUtf8(what),
                                   settleMs);
}
// Does the step and waits until the simulator answered the calls it makes, then for the screen
// changed from `before` and at rest.
bool CameraEditLoaded(const RunClientScreen &xvfb, int scale, RunClientSession &run, const QImage &before,
                      const std::function<bool()> &step, const QStringList &calls, const char *what)
{
    const int mark = run.SimCallMark();
    return step() && run.AwaitSimAnswered(mark, calls, QString::fromUtf8(what)) &&
           CameraEditShown(xvfb, scale, before, what);
}

}  // namespace

class TestRunClientCameraEdit : public QObject
{
    Q_OBJECT
private slots:
    void editorOpenedFromTheCameraList_data();
    void editorOpenedFromTheCameraList();
    void userDefinedCameraTested_data() { editorOpenedFromTheCameraList_data(); }
    void userDefinedCameraTested();
    void twoWayAudioFromTheCameraList_data() { editorOpenedFromTheCameraList_data(); }
    void twoWayAudioFromTheCameraList();
    void searchDialogFromTheDevicePage_data() { editorOpenedFromTheCameraList_data(); }
    void searchDialogFromTheDevicePage();
    void ioPortFromTheCameraList_data() { editorOpenedFromTheCameraList_data(); }
    void ioPortFromTheCameraList();
    void modelQuestionOverTheEditor_data() { editorOpenedFromTheCameraList_data(); }
    void modelQuestionOverTheEditor();
    void optimizationTabOfAListedCamera_data() { editorOpenedFromTheCameraList_data(); }
    void optimizationTabOfAListedCamera();

private:
    // Signs in at the scale, clicks the tutorial through and opens IP Camera from the desktop
    // (every camera listed); origin is the desktop's top left.
    void OpenCameraList(RunClientScreen &xvfb, RunClientSession &run, int scale, QPoint &origin);
};

void TestRunClientCameraEdit::OpenCameraList(RunClientScreen &xvfb, RunClientSession &run, int scale,
                                             QPoint &origin)
{
    // The simulator's call log tells when a window has filled in.
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    QVERIFY(run.AwaitSimAnswered(0, kCameraEditDesktopLoads, QStringLiteral("the desktop's loads")));
    QVERIFY(CameraEditStill(xvfb, scale, "the desktop and its tutorial drawn"));
    origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    QVERIFY(
        run.ClickThroughTutorial(RunClientSession::kEmptyTaskbar, scale, RunClientSession::kTutorialClicks));
    const QRect screen = xvfb.Whole();
    const QImage desktopShot = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, desktopShot, [&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); },
        kCameraListLoads, "the camera list, every camera"));
    QVERIFY2(Changed(desktopShot, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
}

void TestRunClientCameraEdit::editorOpenedFromTheCameraList_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientCameraEdit::editorOpenedFromTheCameraList()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    xvfb.Shot(QStringLiteral("camera-list"));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);

    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, list, [&] { return XvfbDisplay::DoubleClick(at(kBackDoorRow)); }, kBackDoorLoads,
        "the editor of Back Door"));
    xvfb.Shot(QStringLiteral("camera-edit"));
    QVERIFY2(Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    const QRect frame(at(kSnapshotFrame.topLeft()), kSnapshotFrame.size() * scale);
    const QImage placeholder = XvfbDisplay::Grab(xvfb.Display(), frame);
    QVERIFY(XvfbDisplay::Click(at(kTestButton)));
    // Waited for, not timed: the test and the snapshot are two requests to the simulator.
    QTRY_VERIFY_WITH_TIMEOUT(Changed(placeholder, XvfbDisplay::Grab(xvfb.Display(), frame)), 20000);
    QVERIFY(CameraEditStill(xvfb, scale, "the tested editor"));
    xvfb.Shot(QStringLiteral("camera-edit-tested"));

    const QImage tested = XvfbDisplay::Grab(xvfb.Display(), screen);

    // The Recording tab's Schedule page with the simulator's week; customized 1 chosen in the
    // legend shows its detection and input buttons, and the detection menu opens below its button.
    QVERIFY(XvfbDisplay::Click(at(kRecordingLeftTab)));
    QVERIFY(CameraEditShown(xvfb, scale, tested, "the Recording tab"));
    // The Recording tab opens on its first sub-tab: the Schedule page is its second.
    const QImage recording = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kScheduleTab)));
    QVERIFY(CameraEditShown(xvfb, scale, recording, "the Schedule page"));
    xvfb.Shot(QStringLiteral("camera-edit-schedule"));
    const QImage schedule = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(tested, schedule), run.Output().constData());
    QVERIFY(XvfbDisplay::Click(at(kCustom1Legend)));
    QVERIFY(CameraEditShown(xvfb, scale, schedule, "the customized type's buttons"));
    const QImage custom = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kDetectionButton)));
    QVERIFY(CameraEditShown(xvfb, scale, custom, "the detection menu"));
    xvfb.Shot(QStringLiteral("camera-edit-schedule-menu"));
    const QImage menu = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(schedule, menu), run.Output().constData());
    // Back to the device pages (the schedule is unchanged: nothing asks to leave).
    QVERIFY(XvfbDisplay::Click(at(kDetectionButton)));
    QVERIFY(CameraEditShown(xvfb, scale, menu, "the detection menu closed"));
    const QImage closed = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kDeviceLeftTab)));
    QVERIFY(CameraEditShown(xvfb, scale, closed, "the device pages"));

    const QImage device = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kVideoTab)));
    QVERIFY(CameraEditShown(xvfb, scale, device, "the Video tab"));
    xvfb.Shot(QStringLiteral("camera-edit-video"));
    const QImage video = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(tested, video), run.Output().constData());

    // The paired speaker (the host's disabled "Hall speaker", marked) as the speaker commands
    // filled it from the source list.
    QVERIFY(XvfbDisplay::Click(at(kAdvancedTab)));
    QVERIFY(CameraEditShown(xvfb, scale, video, "the Advanced tab"));
    xvfb.Shot(QStringLiteral("camera-edit-advanced"));
    const QImage advanced = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(video, advanced), run.Output().constData());

    QVERIFY(XvfbDisplay::Click(at(kLiveviewLeftTab)));
    QVERIFY(CameraEditShown(xvfb, scale, advanced, "the Live View Settings tab"));
    xvfb.Shot(QStringLiteral("camera-edit-streaming"));
    const QImage streaming = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(video, streaming), run.Output().constData());

    QVERIFY(XvfbDisplay::Click(at(kEventButton)));
    QVERIFY(CameraEditShown(xvfb, scale, streaming, "the event menu"));
    xvfb.Shot(QStringLiteral("camera-edit-events"));
    const QImage events = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(streaming, events), run.Output().constData());

    // The menu closed, the live view advanced page: the camera's multicast and buffering. The
    // menu is a panel of the editor, not a window: Escape leaves it open, and the press on the
    // tab, outside it, closes it and reaches the tab.
    QVERIFY(XvfbDisplay::PressKey("Escape"));
    QVERIFY(XvfbDisplay::Click(at(kLiveviewAdvancedTab)));
    QVERIFY(CameraEditShown(xvfb, scale, events, "the live view advanced page"));
    xvfb.Shot(QStringLiteral("camera-edit-liveview-advanced"));
    QVERIFY2(Changed(streaming, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCameraEdit::userDefinedCameraTested()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(XvfbDisplay::Click(at(kSearchField)));
    QVERIFY(CameraEditShown(xvfb, scale, list, "the camera list's filter"));
    const QImage filter = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kKeywordCheck)));
    QVERIFY(CameraEditShown(xvfb, scale, filter, "the keyword check box checked"));
    // The field takes the keys at once: the server delivers the click and the keys in order.
    QVERIFY(XvfbDisplay::Click(at(kKeywordField)));
    const QImage checked = CameraEditGrab(xvfb, scale);
    for (const char *key : {"c", "u", "s", "t", "o", "m"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(CameraEditShown(xvfb, scale, checked, "the keyword typed"));
    const QImage typed = CameraEditGrab(xvfb, scale);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, typed, [&] { return XvfbDisplay::Click(at(kFilterOk)); }, kFilteredListLoads,
        "the filtered camera list"));
    xvfb.Shot(QStringLiteral("camera-list-user-defined"));
    const QImage found = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, found), run.Output().constData());

    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, found, [&] { return XvfbDisplay::DoubleClick(at(kFirstRow)); }, kCameraEditorLoads,
        "the editor of Custom Stream"));
    xvfb.Shot(QStringLiteral("camera-edit-user-defined"));
    QVERIFY2(Changed(found, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    const QRect frame(at(kSnapshotFrame.topLeft()), kSnapshotFrame.size() * scale);
    const QImage placeholder = XvfbDisplay::Grab(xvfb.Display(), frame);
    QVERIFY(XvfbDisplay::Click(at(kTestButton)));
    // The probe of the stream, the camera test and the snapshot: three requests, waited for.
    QTRY_VERIFY_WITH_TIMEOUT(Changed(placeholder, XvfbDisplay::Grab(xvfb.Display(), frame)), 20000);
    QVERIFY(CameraEditStill(xvfb, scale, "the tested editor of Custom Stream"));
    xvfb.Shot(QStringLiteral("camera-edit-user-defined-tested"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}



// Two-way audio from the camera list: "Parking Lot" selected, the Applications tab's two-way
// audio icon opens its window, which loads the camera's gain list and talks: the microphone's
// tone arrives at the simulator's talk sink for camera 2.
void TestRunClientCameraEdit::twoWayAudioFromTheCameraList()
{
    QFETCH(int, scale);
    if (!ToneMicrophone::Available()) {
        QSKIP("no PulseAudio here: the run has no microphone to talk with");
    }
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    ToneMicrophone microphone;
    QVERIFY2(microphone.Start(), qPrintable(microphone.Error()));
    RunClientSession run;
    run.SetSimTestMode(true);
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QImage unselected = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kParkingLotRow)));
    QVERIFY(CameraEditShown(xvfb, scale, unselected, "Parking Lot selected"));
    xvfb.Shot(QStringLiteral("two-way-audio-list"));
    const QRect screen = xvfb.Whole();
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, list, [&] { return XvfbDisplay::Click(at(kTwoWayAudioIcon)); }, kTwoWayAudioLoads,
        "the two-way audio window"));
    QVERIFY2(Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    // A second of talk (8000 stereo mu-law frames of two bytes) carrying the tone.
    int bytes = 0;
    double level = 0;
    auto heard = [&] {
        level = ToneMicrophone::TalkLevel(run.SimControl(QStringLiteral("audio/uploads")), 2, &bytes);
        return bytes >= 16000 && level > ToneMicrophone::kHeardLevel;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(heard(), qPrintable(QStringLiteral("%1 bytes of talk at level %2").arg(bytes).arg(level)),
                              kTalkTimeoutMs);
    xvfb.Shot(QStringLiteral("two-way-audio"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

// The I/O port window from the camera list: "Lobby" selected, the Applications tab's I/O Port icon
// opens its window with a tab for its inputs and one for its output.
void TestRunClientCameraEdit::ioPortFromTheCameraList()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QImage unselected = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kFirstRow)));
    QVERIFY(CameraEditShown(xvfb, scale, unselected, "Lobby selected"));
    xvfb.Shot(QStringLiteral("io-port-list"));
    const QRect screen = xvfb.Whole();
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    auto slot = [&] {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(kSecondTaskbarSlot.topLeft()), kSecondTaskbarSlot.size() * scale));
    };
    QVERIFY(RunClientSession::VividShare(slot(), 150, 100) < 0.3);
    const int mark = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(at(kIoPortIcon)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(slot(), 150, 100) > 0.3 &&
                                 Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)),
                             30000);
    QVERIFY(run.AwaitSimAnswered(mark, kIoPorts, QStringLiteral("the I/O port window's ports")));
    QVERIFY(CameraEditStill(xvfb, scale, "the I/O port window filled"));
    xvfb.Shot(QStringLiteral("io-port"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCameraEdit::searchDialogFromTheDevicePage()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    const QImage list = CameraEditGrab(xvfb, scale);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, list, [&] { return XvfbDisplay::DoubleClick(at(kBackDoorRow)); }, kBackDoorLoads,
        "the editor of Back Door"));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    // The search runs over three polls a second apart: done once the simulator answered the
    // last and the list rests.
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, editor, [&] { return XvfbDisplay::Click(at(kCamSearchButton)); }, kCameraSearch,
        "the camera search's found cameras"));
    xvfb.Shot(QStringLiteral("camera-search"));
    QVERIFY2(Changed(editor, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
}

void TestRunClientCameraEdit::modelQuestionOverTheEditor()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, list, [&] { return XvfbDisplay::DoubleClick(at(kFirstRow)); }, kLobbyLoads,
        "the editor of Lobby"));
    xvfb.Shot(QStringLiteral("camera-edit-lobby"));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, editor), run.Output().constData());
    // The simulator's record of Lobby has no address: one typed, so that the page can be left.
    // The field takes the keys at once: the server delivers the click and the keys in order.
    QVERIFY(XvfbDisplay::Click(at(kIpField)));
    for (const char *key : {"1", "0", "period", "0", "period", "0", "period", "1", "1"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(CameraEditShown(xvfb, scale, editor, "the address typed"));
    // Its video page with the model's audio formats and its advanced page with the codec
    // optimization the model offers, then back to the device page.
    const QImage typed = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kVideoTab)));
    QVERIFY(CameraEditShown(xvfb, scale, typed, "Lobby's Video tab"));
    xvfb.Shot(QStringLiteral("camera-edit-lobby-video"));
    const QImage video = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kAdvancedTab)));
    QVERIFY(CameraEditShown(xvfb, scale, video, "Lobby's Advanced tab"));
    xvfb.Shot(QStringLiteral("camera-edit-lobby-advanced"));
    const QImage advanced = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(editor, advanced), run.Output().constData());
    QVERIFY(XvfbDisplay::Click(at(kInformationTab)));
    QVERIFY(CameraEditShown(xvfb, scale, advanced, "Lobby's Information tab"));

    // The next model of the brand. The model box is editable: the click puts the caret in its
    // text, Down picks the next model at once and the question shows over the editor; Return
    // leaves it shown.
    const QImage information = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::Click(at(kModelBox)));
    QVERIFY(CameraEditShown(xvfb, scale, information, "the model box focused"));
    const QImage focused = CameraEditGrab(xvfb, scale);
    QVERIFY(XvfbDisplay::PressKey("Down"));
    QVERIFY(CameraEditShown(xvfb, scale, focused, "the model question"));
    QVERIFY(XvfbDisplay::PressKey("Return"));
    QVERIFY(CameraEditStill(xvfb, scale, "the model question after Return"));
    xvfb.Shot(QStringLiteral("camera-edit-model-question"));
    QVERIFY2(Changed(editor, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCameraEdit::optimizationTabOfAListedCamera()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(CameraEditLoaded(
        xvfb, scale, run, list, [&] { return XvfbDisplay::DoubleClick(at(kParkingLotRow)); },
        kParkingLotLoads, "the editor of Parking Lot"));
    const QImage device = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, device), run.Output().constData());

    QVERIFY(XvfbDisplay::Click(at(kOptimizationLeftTab)));
    QVERIFY(CameraEditShown(xvfb, scale, device, "the Optimization tab"));
    xvfb.Shot(QStringLiteral("camera-edit-optimization"));
    const QImage general = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(device, general), run.Output().constData());

    // The simulator's answer shows beside the button.
    const int mark = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(at(kSyncNowButton)));
    QTRY_VERIFY_WITH_TIMEOUT(Changed(general, XvfbDisplay::Grab(xvfb.Display(), screen)), 20000);
    QVERIFY(run.AwaitSimAnswered(mark, {QStringLiteral("Camera.ForceSyncTime")},
                                 QStringLiteral("the time synced")));
    QVERIFY(CameraEditStill(xvfb, scale, "the simulator's time shown"));
    xvfb.Shot(QStringLiteral("camera-edit-optimization-synced"));
    const QImage synced = XvfbDisplay::Grab(xvfb.Display(), screen);

    QVERIFY(XvfbDisplay::Click(at(kOptimizationAdvancedTab)));
    QVERIFY(CameraEditShown(xvfb, scale, synced, "the Optimization tab's Advanced page"));
    xvfb.Shot(QStringLiteral("camera-edit-optimization-advanced"));
    QVERIFY2(Changed(synced, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientCameraEdit)
#include "tst_RunClientCameraEdit.moc"
