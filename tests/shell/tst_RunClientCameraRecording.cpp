// The developer run with the camera editor's Recording tab, as a user works it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the desktop's IP Camera shortcut opens the camera list (every camera), a double
// click on "Back Door" opens its "Edit Camera" window, and the Recording left tab shows the
// recording page with the simulator's record (times, kept days and size, folder, share). The
// estimate button asks first; Yes sends the estimate to the simulator and the page shows the
// usage per day. The record profile and advanced pages follow. At scale 1 and 2; with
// VANTORY_SCREENSHOT_DIR set, the screen is saved on each page, with the question and after the
// estimate.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1 (as the camera editor's run finds them): the desktop's IP
// Camera shortcut, the list's fourth row ("Back Door"), the editor's Recording left tab and the
// Recording tab's sub-tabs, the recording page's estimate button and the question's Yes button.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kBackDoorRow(355, 351);
const QPoint kRecordingLeftTab(230, 210);
const QPoint kProfileTab(614, 97);
const QPoint kAdvancedTab(703, 97);
const QPoint kEstimateButton(485, 329);
const QPoint kYesButton(758, 384);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientCameraRecording : public QObject
{
    Q_OBJECT
private slots:
    void recordingTab_data();
    void recordingTab();
};

void TestRunClientCameraRecording::recordingTab_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientCameraRecording::recordingTab()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    QVERIFY(run.PassTutorial(watch));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                        ScreenWatch::kLoadSettleMs));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kBackDoorRow)); }, "the editor of Back Door",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY2(Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    const QImage device = XvfbDisplay::Grab(xvfb.Display(), screen);

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kRecordingLeftTab)); }, "the Recording tab",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-recording"));
    const QImage recording = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(device, recording), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEstimateButton)); }, "the estimate question",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-recording-question"));
    const QImage question = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(recording, question), run.Output().constData());
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kYesButton)); }, "the estimate",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-recording-estimate"));
    const QImage estimated = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(question, estimated), run.Output().constData());
    QVERIFY2(Changed(recording, estimated), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kProfileTab)); }, "the recording profile page",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-record-profile"));
    const QImage profile = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(estimated, profile), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kAdvancedTab)); }, "the recording advanced page",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-record-advanced"));
    QVERIFY2(Changed(profile, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_MAIN(TestRunClientCameraRecording)
#include "tst_RunClientCameraRecording.moc"
