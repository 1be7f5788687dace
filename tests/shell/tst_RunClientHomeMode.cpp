// The developer run with the home-mode app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator (its test control open), the first-run tutorial
// is clicked through, and the main menu's Home Mode (found by its search box) opens the app on
// its overview with the host's state, within the client's desktop. Its switch asks, and Yes switches the server; on
// the Schedule tab, schedule switching turned on and saved reaches the server. Back on the
// overview, the map service's address (the simulator's) and a key typed into the Map Service
// window make "Show Map" draw the home position. On the Settings tab, notification and action
// rules turned on and saved on General uncover the Notification and Action Rule tabs; a rule's
// name there opens the action-rule app. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved as home-mode-overview, home-mode-question, home-mode-schedule, home-mode-map,
// home-mode-notification, home-mode-actrule and home-mode-actrule-app PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the app window: the overview's switch.
const QPoint kSwitch(749, 137);
const QPoint kQuestionYes(733, 417);
const QPoint kScheduleTab(148, 162);
// On the schedule page: "Enable schedule switching" and Save.
const QPoint kEnableSchedule(347, 226);
const QPoint kSave(926, 624);
// Back on the overview: "Map Service", its window's two fields and OK, "Show Map" and the map's
// marker at the home position.
const QPoint kOverviewTab(151, 111);
const QPoint kMapService(602, 363);
const QPoint kServiceAddress(652, 307);
const QPoint kServiceKey(652, 340);
const QPoint kServiceOk(768, 424);
const QPoint kShowMap(382, 363);
const QPoint kMarker(696, 581);
// The Settings tab; on its General tab "Enable the setting of notification" and "... of action
// rule"; the profile's Notification and Action Rule tabs; on the latter, the name of the rule
// "Night door alarm".
const QPoint kSettingsTab(148, 213);
const QPoint kEnableNotify(347, 245);
const QPoint kEnableActRule(347, 309);
const QPoint kNotifyTab(570, 99);
const QPoint kActRuleTab(809, 99);
const QPoint kRuleLink(434, 313);

}  // namespace

class TestRunClientHomeMode : public QObject
{
    Q_OBJECT
private slots:
    void homeModeFromTheMainMenu_data();
    void homeModeFromTheMainMenu();
};

void TestRunClientHomeMode::homeModeFromTheMainMenu_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientHomeMode::homeModeFromTheMainMenu()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    QVERIFY(run.PassTutorial(screen));
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    // The menu's Home Mode, found by its search box.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Home Mode")));
    QVERIFY(screen.Still("the overview filled", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("home-mode-overview"));
    const Json::Value host = run.SimControl(QStringLiteral("homemode"))["records"]["0"];
    QVERIFY(host["on"].isBool() && !host["on"].asBool());
    QVERIFY(screen.After(press(kSwitch), "the switch's question"));
    xvfb.Shot(QStringLiteral("home-mode-question"));
    QVERIFY(screen.Still("the question drawn"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kQuestionYes)); }, "the question answered"));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("homemode"))["records"]["0"]["on"].asBool(),
                             kWindowTimeoutMs);
    QVERIFY(screen.Still("the overview switched", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kScheduleTab), "the schedule page"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kEnableSchedule)); }, "schedule switching on"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kSave)); }, "the schedule saved"));
    QTRY_VERIFY_WITH_TIMEOUT(
        run.SimControl(QStringLiteral("homemode"))["records"]["0"]["mode_schedule_on"].asBool(), kWindowTimeoutMs);
    QVERIFY(screen.Still("the saved schedule shown", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("home-mode-schedule"));
    // The map: the service's address and key typed, then Show Map draws the marker (vivid red).
    QVERIFY(screen.After(press(kOverviewTab), "the overview again"));
    QVERIFY(screen.After(press(kMapService), "the Map Service window"));
    QVERIFY(XvfbDisplay::Click(at(kServiceAddress)));
    QVERIFY(RunClientSession::Type(QStringLiteral("http://127.0.0.1:%1").arg(run.SimPort())));
    QVERIFY(XvfbDisplay::Click(at(kServiceKey)));
    QVERIFY(RunClientSession::Type(QStringLiteral("AIzaKeyOfTheRun-1")));
    QVERIFY(screen.After(press(kServiceOk), "the map service asked", ScreenWatch::kLoadSettleMs));
    const QRect marker(kMarker - QPoint(10, 10), QSize(20, 20));
    QVERIFY(RunClientSession::VividShare(grab(marker), 150, 100) < 0.1);
    QVERIFY(RunClientSession::Press(at(kShowMap)));
    QTest::qWaitFor([&] { return RunClientSession::VividShare(grab(marker), 150, 100) > 0.3; }, kWindowTimeoutMs);
    xvfb.Shot(QStringLiteral("home-mode-map"));
    QVERIFY(RunClientSession::VividShare(grab(marker), 150, 100) > 0.3);
    // The profile: notification and action rules turned on and saved on General uncover their
    // tabs: the Notification tab shows the host's events, the Action Rule tab its rules, whose
    // name opens the action-rule app (its own list asked a page at a time).
    QVERIFY(screen.After(press(kSettingsTab), "the profile", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kEnableNotify)); }, "notification on"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kEnableActRule)); }, "action rules on"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kSave)); }, "the general tab saved"));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("homemode"))["records"]["0"]["notify_on"].asBool() &&
                                 run.SimControl(QStringLiteral("homemode"))["records"]["0"]["actrule_on"].asBool(),
                             kWindowTimeoutMs);
    QVERIFY(screen.Still("the saved profile shown", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kNotifyTab), "the notification tab"));
    xvfb.Shot(QStringLiteral("home-mode-notification"));
    QVERIFY(screen.After(press(kActRuleTab), "the action rule tab", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("home-mode-actrule"));
    auto appListed = [&] {
        const Json::Value state = run.SimControl(QStringLiteral("actionrule"));
        for (const Json::Value &call : state["calls"]) {
            if (call["method"] == "List" && call["params"]["limit"].isInt() && call["params"]["limit"].asInt() > 0) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(!appListed());
    QVERIFY(screen.After(press(kRuleLink), "the action-rule app", ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(appListed(), kWindowTimeoutMs);
    QVERIFY(screen.Still("the action-rule app filled", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("home-mode-actrule-app"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientHomeMode)
#include "tst_RunClientHomeMode.moc"
