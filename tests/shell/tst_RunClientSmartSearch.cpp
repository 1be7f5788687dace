// The developer run with the smart-search window, as a user works it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Smart Search (found by its search box) opens the window on the host's first camera ("Aisle
// Search", whose recordings of today the simulator made an hour before) with the paused picture shown under
// the zone grid, a zone is dragged over it, the search runs to its end and the result list shows the hits. At
// scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the menu, the window with its
// zone, the finished search and its list.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

constexpr int kSearchTimeoutMs = 180000;

// Places in the main dialog at scale 1 (the window opens maximised in it): the window's playback
// cell, the corners of the zone dragged over it (the middle of the picture, where the simulator's
// box shows), its search button, an empty point of its button bar, the result list's button, the OK
// of the message that ends the search, and the strip the result list takes.
const QRect kCell(283, 103, 994, 504);
const QPoint kZoneFrom(481, 204);
const QPoint kZoneTo(878, 506);
const QPoint kSearchButton(387, 633);
const QPoint kResultsButton(1238, 633);
const QPoint kEmptyButtonBar(700, 633);
const QPoint kMessageOk(640, 374);
const QRect kResultsStrip(1090, 80, 180, 520);
const QRect kSearchButtonArea(367, 613, 40, 40);

// The share of an image's pixels that are vivid colours (the menu's green icon), not the grey
// or dark of what lies under the menu.
// A user's click: the pointer rests over the place first and the button is held a moment.
}  // namespace

class TestRunClientSmartSearch : public QObject
{
    Q_OBJECT
private slots:
    void searchOnTheSignedInDesktop_data();
    void searchOnTheSignedInDesktop();
};

void TestRunClientSmartSearch::searchOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientSmartSearch::searchOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    auto shot = [&](const char *name) {
        xvfb.Shot(QStringLiteral("smartsearch-%1").arg(QLatin1String(name)));
    };

    // The main menu's Smart Search, found by its search box: the window paused on today's first recording.
    QVERIFY2(run.OpenFromMainMenu(screen, QStringLiteral("Smart Search"),
                                  xvfb.ShotName(QStringLiteral("smartsearch-menu"))),
             run.Output().constData());
    // The camera, month and day are read and the first picture shown.
    QVERIFY(screen.Still("the window's first picture", ScreenWatch::kLoadSettleMs));
    shot("opened");
    // The paused recording shows under the zone grid: the cell is not the bare background
    // (#525659) of a mask laid over it.
    const QImage cell = grab(kCell);
    qint64 bare = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb pixel = cell.pixel(x, y);
            bare += qAbs(qRed(pixel) - 0x52) <= 4 && qAbs(qGreen(pixel) - 0x56) <= 4 && qAbs(qBlue(pixel) - 0x59) <= 4;
        }
    }
    QVERIFY2(bare < qint64(cell.width()) * cell.height() / 4, "the cell shows the mask's background, not the picture");

    // A zone dragged over the middle of the picture.
    const QImage unzoned = grab(kCell);
    QVERIFY(XvfbDisplay::MovePointer(at(kZoneFrom)));
    QTest::qWait(300);
    QVERIFY(XvfbDisplay::SetButton(1, true));
    for (int step = 1; step <= 8; ++step) {
        QVERIFY(XvfbDisplay::MovePointer(at(kZoneFrom + (kZoneTo - kZoneFrom) * step / 8)));
        QTest::qWait(60);
    }
    QVERIFY(XvfbDisplay::SetButton(1, false));
    QVERIFY(screen.Still("the zone drawn"));
    QVERIFY2(grab(kCell) != unzoned, "the zone is not drawn");
    shot("zone");

    // The search: its button shows pause while it runs and search again at its end.
    QVERIFY(XvfbDisplay::MovePointer(at(kEmptyButtonBar)));
    QVERIFY(screen.Still("the pointer off the picture"));
    const QImage idle = grab(kSearchButtonArea);
    QVERIFY(RunClientSession::Press(at(kSearchButton)));
    QVERIFY(XvfbDisplay::MovePointer(at(kEmptyButtonBar)));
    QTRY_VERIFY_WITH_TIMEOUT(grab(kSearchButtonArea) != idle, kWindowTimeoutMs);
    shot("searching");
    // The pause button changes back at the end (its picture is compared with the running one:
    // the idle picture's hover shading may differ on a busy machine).
    const QImage running = grab(kSearchButtonArea);
    QTRY_VERIFY_WITH_TIMEOUT(grab(kSearchButtonArea) != running, kSearchTimeoutMs);
    QVERIFY(screen.Still("the search's end and its message", ScreenWatch::kLoadSettleMs));
    shot("finished");
    QVERIFY(screen.After(press(kMessageOk), "the message closed"));

    // The result list with the hits.
    const QImage closed = grab(kResultsStrip);
    QVERIFY(RunClientSession::Press(at(kResultsButton)));
    QTRY_VERIFY_WITH_TIMEOUT(grab(kResultsStrip) != closed, kWindowTimeoutMs);
    QVERIFY(screen.Still("the hits' thumbnails", ScreenWatch::kLoadSettleMs));
    shot("results");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientSmartSearch)
#include "tst_RunClientSmartSearch.moc"
