// The developer run with the camera editor, as a user works it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the desktop's IP Camera shortcut opens the camera list (filtered by its badge: the filter is
// cleared), a double click on the ONVIF camera "Back Door" opens the "Edit Camera" window with
// its device page (the simulator's record), and Test Connection brings the camera's snapshot; the
// "Video" tab shows the camera's three streams, the "Advanced" tab its paired speaker among the
// host's speakers, and the "Live View Settings" tab its streaming
// page switched on events, whose event menu opens below its button, and the live view advanced
// page beside it.
// A second run filters the list by the keyword "custom" for the user-defined camera "Custom Stream" (an RTSP
// stream with its account in the stream path), opens its editor (source type, stream path with its prefix, no
// account rows, the button reading "Test Connection") and tests it: the stream is probed, the camera tested
// and its snapshot shown. A third run selects "Parking Lot", which has an audio output, and opens Two Way
// Audio from the Applications tab: the window loads the camera's gain list and says whether it can talk.
// At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the camera list, the editor,
// the tested editor, its video and advanced tabs, its streaming page, the open event menu, the live view
// advanced page and the two-way audio window.
#include <QProcess>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's IP Camera shortcut (the third of the first
// column), an empty point of the taskbar, the camera list's filter-clearing cross, its fourth row
// (camera 5, "Back Door"), the editor's Test Connection button and snapshot frame, its "Video"
// and "Advanced" tabs, its "Live View Settings" left tab and the streaming page's event button.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kEmptyTaskbar(640, 20);
const QPoint kClearFilter(1242, 129);
const QPoint kBackDoorRow(355, 351);
const QPoint kTestButton(911, 300);
const QRect kSnapshotFrame(797, 138, 230, 125);
const QPoint kVideoTab(528, 97);
const QPoint kAdvancedTab(611, 97);
const QPoint kLiveviewLeftTab(230, 161);
const QPoint kEventButton(628, 348);
// The "Live View Settings" tab's "Advanced" sub-tab.
const QPoint kLiveviewAdvancedTab(533, 97);
// The camera list's search field (which opens the filter), the filter's keyword check box, field
// and OK button, and the list's first row.
const QPoint kSearchField(1160, 89);
const QPoint kKeywordCheck(697, 348);
const QPoint kKeywordField(820, 373);
const QPoint kFilterOk(959, 409);
const QPoint kFirstRow(355, 147);
constexpr int kTutorialClicks = 5;
// The list's second row (camera 2, "Parking Lot", which has an audio output).
const QPoint kParkingLotRow(355, 215);
// The Applications tab's "Two Way Audio" icon for a camera with PTZ and an audio output.
const QPoint kTwoWayAudioIcon(378, 599);

// Whether two grabs of the same place differ: something opened or closed there.
bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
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

private:
    // Signs in at the scale, clicks the tutorial through and opens IP Camera from the desktop
    // with the list's filter cleared; origin is the desktop's top left.
    void OpenCameraList(XvfbDisplay &xvfb, RunClientSession &run, int scale, QPoint &origin);
};

void TestRunClientCameraEdit::OpenCameraList(XvfbDisplay &xvfb, RunClientSession &run, int scale,
                                             QPoint &origin)
{
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    QTest::qWait(1500);
    origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));
    const QRect screen(QPoint(0, 0), QSize(1280, 1024) * scale);
    const QImage desktopShot = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(XvfbDisplay::Click(at(kIpCameraShortcut)));
    QTest::qWait(5000);
    QVERIFY(XvfbDisplay::Click(at(kClearFilter)));
    QTest::qWait(4000);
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
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen(QPoint(0, 0), QSize(1280, 1024) * scale);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-list%1.png").arg(suffix));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);

    QVERIFY(XvfbDisplay::DoubleClick(at(kBackDoorRow)));
    QTest::qWait(8000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit%1.png").arg(suffix));
    QVERIFY2(Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    const QRect frame(at(kSnapshotFrame.topLeft()), kSnapshotFrame.size() * scale);
    const QImage placeholder = XvfbDisplay::Grab(xvfb.Display(), frame);
    QVERIFY(XvfbDisplay::Click(at(kTestButton)));
    // Waited for, not timed: the test and the snapshot are two requests to the simulator.
    QTRY_VERIFY_WITH_TIMEOUT(Changed(placeholder, XvfbDisplay::Grab(xvfb.Display(), frame)), 20000);
    QTest::qWait(500);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit-tested%1.png").arg(suffix));

    const QImage tested = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(XvfbDisplay::Click(at(kVideoTab)));
    QTest::qWait(2000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit-video%1.png").arg(suffix));
    const QImage video = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(tested, video), run.Output().constData());

    // The paired speaker (the host's disabled "Hall speaker", marked) as the speaker commands
    // filled it from the source list.
    QVERIFY(XvfbDisplay::Click(at(kAdvancedTab)));
    QTest::qWait(2000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit-advanced%1.png").arg(suffix));
    QVERIFY2(Changed(video, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    QVERIFY(XvfbDisplay::Click(at(kLiveviewLeftTab)));
    QTest::qWait(2000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit-streaming%1.png").arg(suffix));
    const QImage streaming = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(video, streaming), run.Output().constData());

    QVERIFY(XvfbDisplay::Click(at(kEventButton)));
    QTest::qWait(1500);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("camera-edit-events%1.png").arg(suffix));
    QVERIFY2(Changed(streaming, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    // The menu closed, the live view advanced page: the camera's multicast and buffering.
    QVERIFY(XvfbDisplay::PressKey("Escape"));
    QTest::qWait(500);
    QVERIFY(XvfbDisplay::Click(at(kLiveviewAdvancedTab)));
    QTest::qWait(2000);
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("camera-edit-liveview-advanced%1.png").arg(suffix));
    QVERIFY2(Changed(streaming, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCameraEdit::userDefinedCameraTested()
{
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen(QPoint(0, 0), QSize(1280, 1024) * scale);
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(XvfbDisplay::Click(at(kSearchField)));
    QTest::qWait(1500);
    QVERIFY(XvfbDisplay::Click(at(kKeywordCheck)));
    QTest::qWait(500);
    QVERIFY(XvfbDisplay::Click(at(kKeywordField)));
    QTest::qWait(500);
    for (const char *key : {"c", "u", "s", "t", "o", "m"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QTest::qWait(500);
    QVERIFY(XvfbDisplay::Click(at(kFilterOk)));
    QTest::qWait(3000);
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("camera-list-user-defined%1.png").arg(suffix));
    const QImage found = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, found), run.Output().constData());

    QVERIFY(XvfbDisplay::DoubleClick(at(kFirstRow)));
    QTest::qWait(8000);
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("camera-edit-user-defined%1.png").arg(suffix));
    QVERIFY2(Changed(found, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());

    const QRect frame(at(kSnapshotFrame.topLeft()), kSnapshotFrame.size() * scale);
    const QImage placeholder = XvfbDisplay::Grab(xvfb.Display(), frame);
    QVERIFY(XvfbDisplay::Click(at(kTestButton)));
    // The probe of the stream, the camera test and the snapshot: three requests, waited for.
    QTRY_VERIFY_WITH_TIMEOUT(Changed(placeholder, XvfbDisplay::Grab(xvfb.Display(), frame)), 20000);
    QTest::qWait(500);
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("camera-edit-user-defined-tested%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}



// Two-way audio from the camera list: "Parking Lot" selected, the Applications tab's two-way
// audio icon opens its window, which loads the camera's gain list and starts talking.
void TestRunClientCameraEdit::twoWayAudioFromTheCameraList()
{
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    QVERIFY(XvfbDisplay::Click(at(kParkingLotRow)));
    QTest::qWait(2000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("two-way-audio-list%1.png").arg(suffix));
    const QRect screen(QPoint(0, 0), QSize(1280, 1024) * scale);
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(XvfbDisplay::Click(at(kTwoWayAudioIcon)));
    QTest::qWait(5000);
    QVERIFY2(Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("two-way-audio%1.png").arg(suffix));
}

QTEST_GUILESS_MAIN(TestRunClientCameraEdit)
#include "tst_RunClientCameraEdit.moc"
