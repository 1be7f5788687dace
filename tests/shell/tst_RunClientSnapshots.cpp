// The developer run with the snapshots, as a user works them through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Snapshot (found by its search box) opens the snapshots app on its list, which shows the
// simulator's snapshots with their thumbnails; its Advanced tab shows the host's settings with the storage
// folder's path; then Live View is opened from its desktop shortcut, the first cell's snapshot
// button is clicked and the preview shows the picture over the cell, with its buttons while the
// pointer is over it. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as
// snapshot-list, snapshot-advanced and snapshot-preview PNGs there.
#include <QColor>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// The simulator makes the thumbnails with ffmpeg the first time the list asks.
constexpr int kListTimeoutMs = 120000;
constexpr int kLiveVideoTimeoutMs = 60000;

// Places in the main dialog at scale 1: the snapshots window's first row thumbnail, its Advanced
// tab and the folder path line of that tab; Live View's desktop shortcut (left of the snapshots
// window), the first cell's video, its snapshot button while the pointer is over the cell, and the
// preview that then shows in the cell's upper right part.
const QRect kFirstThumbnail(312, 248, 56, 36);
const QPoint kAdvancedTab(195, 98);
const QPoint kSnapshotClose(978, 68);
const QRect kFolderPathLine(250, 399, 120, 10);
const QPoint kLiveViewShortcut(88, 107);
const QPoint kFirstCellCentre(565, 243);
const QRect kFirstCellVideo(340, 100, 420, 240);
const QPoint kSnapshotButton(461, 342);
const QPoint kPreviewCentre(627, 189);
const QRect kPreviewButtons(475, 265, 80, 22);

// A strip of the first cell's tool bar, dark over the cell's lighter video while it shows.
const QRect kCellToolBar(330, 330, 160, 20);

}  // namespace

class TestRunClientSnapshots : public QObject
{
    Q_OBJECT
private slots:
    void snapshotsAppAndPreviewOnTheSignedInDesktop_data();
    void snapshotsAppAndPreviewOnTheSignedInDesktop();
};

void TestRunClientSnapshots::snapshotsAppAndPreviewOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientSnapshots::snapshotsAppAndPreviewOnTheSignedInDesktop()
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
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));

    // The main menu's Snapshot, found by its search box: the list with the simulator's thumbnails.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Snapshot")));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstThumbnail), 150, 100) > 0.3, kListTimeoutMs);
    QVERIFY(screen.Still("the thumbnails", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("snapshot-list"));

    // The Advanced tab: the settings with the storage folder's path written out.
    QVERIFY(screen.After(press(kAdvancedTab), "the Advanced tab"));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::DarkShare(grab(kFolderPathLine)) > 0.05, kListTimeoutMs);
    QVERIFY(screen.Still("the Advanced tab's settings", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("snapshot-advanced"));

    // The window opens as tall as the desktop allows, over the Live View shortcut: it is closed.
    QVERIFY(screen.After(press(kSnapshotClose), "the snapshots window closed", ScreenWatch::kLoadSettleMs));

    // Live View's first cell: its snapshot button shows the preview over the video.
    QVERIFY(RunClientSession::Press(at(kLiveViewShortcut)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstCellVideo), 150, 100) > 0.5, kLiveVideoTimeoutMs);
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre)));
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre) + QPoint(5, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::DarkShare(grab(kCellToolBar)) > 0.5, kLiveVideoTimeoutMs);
    const QImage beforePreview = grab(kPreviewButtons);
    QVERIFY(RunClientSession::Press(at(kSnapshotButton)));
    // The preview's button bar (dark) along its bottom edge while the pointer is over it: the
    // pointer moves there and on within it until the preview has shown under it.
    int nudge = 0;
    QTRY_VERIFY_WITH_TIMEOUT(XvfbDisplay::MovePointer(at(kPreviewCentre) - QPoint(5, 5) * (++nudge % 2)) &&
                                 grab(kPreviewButtons) != beforePreview &&
                                 RunClientSession::DarkShare(grab(kPreviewButtons)) > 0.3,
                             kLiveVideoTimeoutMs);
    xvfb.Shot(QStringLiteral("snapshot-preview"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientSnapshots)
#include "tst_RunClientSnapshots.moc"
