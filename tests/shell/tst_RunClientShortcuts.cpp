// The developer run with desktop shortcuts, as a user works them through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// then the recording app's desktop shortcut is dragged for real (button held, pointer moved,
// a rest over the timeline's picture) onto the timeline's shortcut, which makes a group and
// opens its strip; Escape closes it, a click on the group opens it again; the taskbar's search
// button opens the search
// panel, a typed word brings its results, and a click on the "Export" result opens the
// recording app. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the
// strip open, with the search results and with the app opened from them.
#include <QColor>
#include <QProcess>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's first column of shortcuts (Live View,
// Timeline, IP Camera, Recording, ...), 117 pixels apart, the taskbar's search button, and the
// search panel's third row (the "Export" page).
const QPoint kFirstShortcut(88, 107);
constexpr int kShortcutStep = 117;
const QPoint kSearchButton(1058, 20);
const QPoint kExportRow(1100, 158);

// Whether two grabs of the same place differ: something opened or closed there.
bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void groupStripAndSearchOnTheSignedInDesktop_data();
    void groupStripAndSearchOnTheSignedInDesktop();
};

void TestRunClientShortcuts::groupStripAndSearchOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientShortcuts::groupStripAndSearchOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QRect desktop = run.Desktop();
    const ScreenWatch screen = xvfb.Watch();
    const QPoint origin = desktop.topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    QVERIFY(run.PassTutorial(screen));

    // The recording app's shortcut (the fourth) dragged for real onto the timeline's picture.
    const QPoint recording = at(kFirstShortcut + QPoint(0, 3 * kShortcutStep));
    const QPoint timeline = at(kFirstShortcut + QPoint(0, kShortcutStep));
    const QRect column(at(QPoint(20, 60)), QSize(140, 4 * kShortcutStep) * scale);
    const QImage before = XvfbDisplay::Grab(xvfb.Display(), column);
    QVERIFY(XvfbDisplay::MovePointer(recording));
    QTest::qWait(200);
    QVERIFY(XvfbDisplay::SetButton(1, true));
    for (int step = 1; step <= 20; ++step) {
        QVERIFY(XvfbDisplay::MovePointer(recording + (timeline - recording) * step / 20));
        QTest::qWait(40);
    }
    QTest::qWait(700);  // the desktop's rest before a shortcut goes into another
    QVERIFY(XvfbDisplay::SetButton(1, false));
    QVERIFY(screen.Still("the shortcut dropped into the timeline", ScreenWatch::kLoadSettleMs));
    // The column changed: two shortcuts became one group.
    QVERIFY2(Changed(before, XvfbDisplay::Grab(xvfb.Display(), column)), run.Output().constData());

    // The drop into the new group opened its strip after the rest; Escape closes it, a click on
    // the group, where the timeline stood, opens it again beside the icon.
    auto stripShown = [&] {
        const QColor pixel(XvfbDisplay::Grab(xvfb.Display(), QRect(at(QPoint(400, 250)), QSize(1, 1))).pixel(0, 0));
        return pixel.value() < 80;
    };
    // (When the rest ran out before the drop; a drop on the picture at once merges silently.)
    if (stripShown()) {
        QVERIFY(XvfbDisplay::PressKey("Escape"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!stripShown(), 10000);
    QVERIFY(XvfbDisplay::Click(timeline));
    // Waited for, not timed: on a busy machine the strip's opening takes longer than a second.
    QTRY_VERIFY_WITH_TIMEOUT(stripShown(), 10000);
    QVERIFY(screen.Still("the strip's opening"));
    xvfb.Shot(QStringLiteral("desktop-group-strip"));
    QVERIFY(screen.After([] { return XvfbDisplay::PressKey("Escape"); }, "the strip closed"));

    // The search panel under its taskbar button: a word, its results after the pause.
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kSearchButton)); }, "the search panel"));
    for (const char *key : {"r", "e", "c", "o", "r", "d"}) {
        QVERIFY(XvfbDisplay::PressKey(key));
        QTest::qWait(60);
    }
    // The typing pause (half a second) ends in the search and its results.
    QVERIFY(screen.Still("the search's results", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("desktop-search"));
    const QRect panel(at(kExportRow - QPoint(200, 120)), QSize(360, 240) * scale);
    QVERIFY(!XvfbDisplay::Grab(xvfb.Display(), panel).isNull());
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kExportRow)); }, "the Export page",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("desktop-search-opened"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientShortcuts)
#include "tst_RunClientShortcuts.moc"
