// The developer run with the time-lapse app window, as a user opens it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through and the main menu's Smart Time Lapse (found by its search box) opens the window, whose Task tab
// lists the simulator's tasks by status as card rows (the abnormal ones with their red state text); Add opens
// the wizard, whose steps are walked through (Cancel then asks before the typed name is lost, and Yes closes
// it), and a row's Edit opens its editor, whose tabs are shown; the Recording tab lists the tasks' recordings
// with their thumbnails, and Play opens the first one in the time-lapse player. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen is saved as timelapse-menu, timelapse-list,
// timelapse-wizard-general, -settings, -storage and -leave, timelapse-editor-general, -settings and -storage,
// timelapse-recordings and timelapse-player PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the time-lapse window (it opens at the size its rows need), from its top left corner: Add,
// Edit, the first row and the Recording tab; on that tab Play (where Add is on the Task tab) and
// the thumbnail of its first row.
const QPoint kAddButton(46, 93);
const QPoint kEditButton(107, 93);
const QPoint kFirstRow(452, 151);
const QPoint kRecordingTab(132, 48);
const QPoint kPlayButton(46, 93);
const QRect kFirstThumbnail(260, 121, 40, 30);
// The red state text of the "Roof" row (its camera deleted), the sixth row.
const QRect kAbnormalState(360, 473, 80, 10);
// The wizard and the editor open at the window's corner; from there, in the wizard: the task
// name, Next and Cancel, and the Yes of the question Cancel asks, centred over the wizard.
const QPoint kWizardName(248, 145);
const QPoint kWizardNext(639, 574);
const QPoint kWizardCancel(729, 574);
const QPoint kLeaveYes(468, 334);
// In the editor: its Settings and Storage tabs and Close.
const QPoint kEditorSettingsTab(147, 47);
const QPoint kEditorStorageTab(234, 47);
const QPoint kEditorClose(729, 574);

}  // namespace

class TestRunClientTimeLapse : public QObject
{
    Q_OBJECT
private slots:
    void timeLapseWindowOnTheSignedInDesktop_data();
    void timeLapseWindowOnTheSignedInDesktop();
};

void TestRunClientTimeLapse::timeLapseWindowOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientTimeLapse::timeLapseWindowOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    // Places in the window, once it is found.
    QPoint corner;
    auto press = [&](const QPoint &point) {
        return [&at, &corner, point] { return RunClientSession::Press(at(corner + point)); };
    };
    auto in = [&corner](const QRect &rect) { return rect.translated(corner); };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);

    // The menu's Smart Time Lapse, found by its search box.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Lapse"),
                                 xvfb.ShotName(QStringLiteral("timelapse-menu"))));
    // The window is what changed below the taskbar since the desktop stood empty; it lists the
    // host's tasks as the cache loaded them at sign-in.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QRect changed = RunClientSession::ChangedRect(empty, grab(below));
                     corner = below.topLeft() + changed.topLeft() / scale;
                     return changed.width() > 600 * scale && changed.height() > 400 * scale &&
                            RunClientSession::VividShare(grab(in(kAbnormalState))) > 0.05;
                 },
                 kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.Still("the tasks listed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-list"));
    // The wizard's three steps: a name lets the first one pass.
    QVERIFY(screen.After(press(kAddButton), "the wizard's general step", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-wizard-general"));
    QVERIFY(RunClientSession::Press(at(corner + kWizardName)));
    for (const char *key : {"r", "o", "o", "f"}) {
        QVERIFY(XvfbDisplay::PressKey(key));
        QTest::qWait(60);
    }
    QVERIFY(screen.After(press(kWizardNext), "the wizard's settings step", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-wizard-settings"));
    QVERIFY(screen.After(press(kWizardNext), "the wizard's storage step", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-wizard-storage"));
    // The name typed on the first step is a change: Cancel asks before it is thrown away, and
    // Yes closes the wizard.
    QVERIFY(screen.After(press(kWizardCancel), "the leave question", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-wizard-leave"));
    QVERIFY(screen.After(press(kLeaveYes), "the wizard closed", ScreenWatch::kLoadSettleMs));
    // The first row's editor.
    QVERIFY(screen.After(press(kFirstRow), "the first task selected"));
    QVERIFY(screen.After(press(kEditButton), "the task's editor", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-editor-general"));
    QVERIFY(screen.After(press(kEditorSettingsTab), "the editor's settings tab", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-editor-settings"));
    QVERIFY(screen.After(press(kEditorStorageTab), "the editor's storage tab", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-editor-storage"));
    QVERIFY(screen.After(press(kEditorClose), "the editor closed", ScreenWatch::kLoadSettleMs));
    // The recordings of the tasks, each row with its thumbnail; Play opens the first one.
    QVERIFY(RunClientSession::Press(at(corner + kRecordingTab)));
    QVERIFY2(QTest::qWaitFor([&] { return RunClientSession::VividShare(grab(in(kFirstThumbnail))) > 0.05; },
                             kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.Still("the recordings' thumbnails", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("timelapse-recordings"));
    QVERIFY(RunClientSession::Press(at(corner + kPlayButton)));
    // Kept: the player shows the recording playing, so the screen does not come to rest; the
    // pause is for its first seconds of pictures.
    QTest::qWait(6000);
    xvfb.Shot(QStringLiteral("timelapse-player"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientTimeLapse)
#include "tst_RunClientTimeLapse.moc"
