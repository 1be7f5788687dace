// The developer run with the application centre, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through and
// the main menu's Application Center (found by its search box) opens its window on the "Running" tab (the
// add-ons with an update as rows, the running ones as tiles with their icons); "All" lists the catalogue, a
// search for "phone" finds the two mobile apps and one for "zebra" nothing (the window says
// so), back returns to the first search, a card opens the add-on's page and its Download button
// the mobile app's download window, the Running tab's Open runs the dual-authorization add-on's
// own app window, a stopped add-on is run from its tile and stopped again (the simulator
// received both operations), Manual Install opens the wizard and Cancel closes it, and the window
// closes and opens again. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved
// as app-center-running, app-center-all, app-center-search, app-center-none, app-center-page,
// app-center-download, app-center-open, app-center-run, app-center-stop, app-center-wizard and
// app-center-reopened PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the maximised window: the back button, the search field, the "Running" and "All" tabs,
// the dual-authorization tile's icon (a vivid orange) and its Open button on the "Running"
// tab, the first mobile app's card after the search, and the window's close button.
const QPoint kBackButton(57, 91);
const QPoint kSearchField(500, 91);
const QPoint kRunningTab(95, 140);
const QPoint kAllTab(75, 218);
const QRect kDualAuthIcon(554, 491, 40, 40);
const QPoint kDualAuthOpen(662, 551);
const QPoint kFirstMobileCard(330, 168);
const QPoint kCloseButton(1248, 57);
// The dual authorization app's close button, where that window opens over the centre.
const QPoint kDualAuthClose(898, 68);
// The mobile app page's Download button and the download window's close button; the stopped
// Lumenbox tile's Run (then Stop) button on "All"; Manual Install and the wizard's Cancel.
const QPoint kPageDownload(538, 232);
const QPoint kDownloadWinClose(832, 145);
const QPoint kLumenboxAction(413, 486);
const QPoint kManualInstall(1169, 91);
const QPoint kWizardCancel(880, 504);

}  // namespace

class TestRunClientAppCenter : public QObject
{
    Q_OBJECT
private slots:
    void appCenterOnTheSignedInDesktop_data();
    void appCenterOnTheSignedInDesktop();
};

void TestRunClientAppCenter::appCenterOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientAppCenter::appCenterOnTheSignedInDesktop()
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
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(rect.topLeft()), rect.size() * scale));
    };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto shot = [&](const char *name) {
        xvfb.Shot(QStringLiteral("app-center-%1").arg(QLatin1String(name)));
    };
    auto type = [&](const QList<const char *> &keys) {
        return [keys] { return XvfbDisplay::PressKeys(keys); };
    };
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    Json::Value checks;
    checks["checks"] = 0;
    QVERIFY(!run.SimControl(QStringLiteral("appcenter"), checks).isNull());
    // The tiles below meet the decoder and transactions add-ons stopped (the default server runs
    // every add-on).
    for (int app : {2, 4}) {
        Json::Value stop;
        stop["service"]["id"] = app;
        stop["service"]["enabled"] = false;
        QVERIFY(!run.SimControl(QStringLiteral("appcenter"), stop).isNull());
    }
    QVERIFY(
        run.ClickThroughTutorial(RunClientSession::kEmptyTaskbar, scale, RunClientSession::kTutorialClicks));

    for (int round = 0; round < 2; ++round) {
        QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Application Center")));
        // The list arrives: the dual-authorization tile shows its icon on the "Running" tab.
        const bool listed = QTest::qWaitFor(
            [&] { return RunClientSession::VividShare(grab(kDualAuthIcon)) > 0.3; }, kWindowTimeoutMs);
        shot(round == 0 ? "running" : "reopened");
        QVERIFY2(listed, run.Output().right(6000).constData());
        if (round == 1) {
            break;
        }
        QVERIFY(screen.After(press(kAllTab), "every add-on", ScreenWatch::kLoadSettleMs));
        shot("all");
        QVERIFY(RunClientSession::Press(at(kSearchField)));
        QVERIFY(screen.After(type({"p", "h", "o", "n", "e", "Return"}), "the mobile apps found"));
        shot("search");
        QVERIFY(screen.After(type({"BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "z", "e", "b",
                                   "r", "a", "Return"}),
                             "nothing found"));
        shot("none");
        QVERIFY(screen.After(press(kBackButton), "the first search again"));
        QVERIFY(screen.After(press(kFirstMobileCard), "the add-on's page"));
        shot("page");
        QVERIFY(screen.After(press(kPageDownload), "the mobile app's download window", ScreenWatch::kLoadSettleMs));
        shot("download");
        QVERIFY(screen.After(press(kDownloadWinClose), "the download window closed"));
        QVERIFY(screen.After(press(kRunningTab), "the running add-ons"));
        QVERIFY(screen.After(press(kDualAuthOpen), "the dual authorization app", ScreenWatch::kLoadSettleMs));
        shot("open");
        // Both windows closed: the dual authorization app (on top), then the centre.
        QVERIFY(screen.After(press(kDualAuthClose), "the dual authorization app closed"));
        // A stopped add-on run from its tile and stopped again; the server answers done at once.
        QVERIFY(screen.After(press(kAllTab), "every add-on", ScreenWatch::kLoadSettleMs));
        QVERIFY(screen.After(press(kLumenboxAction), "the add-on running", ScreenWatch::kLoadSettleMs));
        shot("run");
        QVERIFY(screen.After(press(kLumenboxAction), "the add-on stopped", ScreenWatch::kLoadSettleMs));
        shot("stop");
        const Json::Value ops = run.SimControl(QStringLiteral("appcenter"))["operations"];
        QCOMPARE(ops.size(), 2u);
        QCOMPARE(ops[0]["operation"].asInt(), 0);
        QCOMPARE(ops[1]["operation"].asInt(), 4);
        // The manual installation wizard opened and cancelled (no file chosen: nothing asked).
        QVERIFY(screen.After(press(kManualInstall), "the manual installation wizard", ScreenWatch::kLoadSettleMs));
        shot("wizard");
        QVERIFY(screen.After(press(kWizardCancel), "the wizard closed"));
        QVERIFY(screen.After(press(kCloseButton), "the application centre closed", ScreenWatch::kLoadSettleMs));
        QVERIFY(RunClientSession::VividShare(grab(kDualAuthIcon)) <= 0.3);
    }
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientAppCenter)
#include "tst_RunClientAppCenter.moc"
