// The developer run with the snapshots, as a user works them through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Snapshot opens the snapshots app on its list, which shows the simulator's
// snapshots with their thumbnails; its Advanced tab shows the host's settings with the storage
// folder's path; then Live View is opened from its desktop shortcut, the first cell's snapshot
// button is clicked and the preview shows the picture over the cell, with its buttons while the
// pointer is over it. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as
// snapshot-list, snapshot-advanced and snapshot-preview PNGs there.
#include <QColor>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// The simulator makes the thumbnails with ffmpeg the first time the list asks.
constexpr int kListTimeoutMs = 120000;
constexpr int kLiveVideoTimeoutMs = 60000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1: an empty point of the taskbar, the main menu button and
// the menu's Snapshot icon, the snapshots window's first row thumbnail, its Advanced tab and the
// folder path line of that tab; Live View's desktop shortcut (left of the snapshots window), the
// first cell's video, its snapshot button while the pointer is over the cell, and the preview
// that then shows in the cell's upper right part.
const QPoint kEmptyTaskbar(640, 20);
const QPoint kMainMenuButton(66, 19);
const QPoint kSnapshotIcon(259, 289);
const QRect kFirstThumbnail(312, 248, 56, 36);
const QPoint kAdvancedTab(194, 158);
const QRect kFolderPathLine(250, 459, 120, 10);
const QPoint kLiveViewShortcut(88, 107);
const QPoint kFirstCellCentre(565, 243);
const QRect kFirstCellVideo(340, 100, 420, 240);
const QPoint kSnapshotButton(461, 342);
const QPoint kPreviewCentre(627, 189);
const QRect kPreviewButtons(475, 265, 80, 22);

// The share of an image's pixels that are vivid colours (the simulator's pictures), not the
// window's grey or a dark mask.
// The share of dark pixels (text drawn on the window's light grey).
double DarkShare(const QImage &image)
{
    if (image.isNull()) {
        return 0;
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += QColor(image.pixel(x, y)).value() < 110 ? 1 : 0;
        }
    }
    return double(dark) / (image.width() * image.height());
}

// A user's click: the pointer rests over the place first and the button is held a moment, as a
// hand does.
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
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(rect.topLeft()), rect.size() * scale));
    };
    QTest::qWait(1500);  // the desktop paints
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));

    // The main menu's Snapshot: the list with the simulator's thumbnails.
    QVERIFY(RunClientSession::Press(at(kMainMenuButton)));
    // The menu slides open: its Snapshot icon (vivid blue) answers once it has settled, and the
    // menu closes when the app opens. A busy machine may drop the first click, as a user sees it.
    const QRect icon(kSnapshotIcon - QPoint(20, 20), QSize(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(icon), 150, 100) > 0.3, kLiveVideoTimeoutMs);
    QTest::qWait(1000);
    for (int attempt = 0; attempt < 3 && RunClientSession::VividShare(grab(icon), 150, 100) > 0.3; ++attempt) {
        QVERIFY(RunClientSession::Press(at(kSnapshotIcon)));
        QTest::qWait(3000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstThumbnail), 150, 100) > 0.3, kListTimeoutMs);
    QTest::qWait(1000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("snapshot-list%1.png").arg(suffix));

    // The Advanced tab: the settings with the storage folder's path written out.
    QVERIFY(RunClientSession::Press(at(kAdvancedTab)));
    QTest::qWait(2000);  // the page builds and asks for its settings
    QTRY_VERIFY_WITH_TIMEOUT(DarkShare(grab(kFolderPathLine)) > 0.05, kListTimeoutMs);
    QTest::qWait(1000);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("snapshot-advanced%1.png").arg(suffix));

    // Live View's first cell: its snapshot button shows the preview over the video.
    QVERIFY(RunClientSession::Press(at(kLiveViewShortcut)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstCellVideo), 150, 100) > 0.5, kLiveVideoTimeoutMs);
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre)));
    QTest::qWait(500);
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre) + QPoint(5, 5)));
    QTest::qWait(1000);  // the cell's tool bar shows
    const QImage beforePreview = grab(kPreviewButtons);
    QVERIFY(RunClientSession::Press(at(kSnapshotButton)));
    QTest::qWait(1500);
    QVERIFY(XvfbDisplay::MovePointer(at(kPreviewCentre) - QPoint(5, 5)));
    QTest::qWait(300);
    QVERIFY(XvfbDisplay::MovePointer(at(kPreviewCentre)));
    // The preview's button bar (dark) along its bottom edge while the pointer is over it.
    QTRY_VERIFY_WITH_TIMEOUT(grab(kPreviewButtons) != beforePreview && DarkShare(grab(kPreviewButtons)) > 0.3,
                             kLiveVideoTimeoutMs);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("snapshot-preview%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientSnapshots)
#include "tst_RunClientSnapshots.moc"
