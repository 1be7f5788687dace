// The developer run with the notification app, as an administrator opens it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through and the main menu's Notification (found by its search box) opens the app; its Rules tab lists the
// simulator's recording-server events (ticked channel boxes are vivid blue) and, after a click on "CRVM" in
// the category tree, the storage server's events with the CMS column and the threshold links.
// Its Advanced, Email, SMS and Push Service tabs show their forms (ticked boxes vivid blue); the
// Email, SMS and Push Service tabs' test buttons each send their test, which the simulator gets,
// and a box says it went. Then,
// on the recording server's events, Edit Schedule > Edit opens the schedule editor of "Camera
// connection lost" (its camera row and the blue week the simulator allows) and Edit Schedule >
// Edit Batch the batch wizard's event page. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved as notification-menu, notification-rules, notification-crvm,
// notification-advanced, notification-email, notification-sms, notification-push, their
// -sent pictures (notification-email-sent, ...), notification-schedule and notification-batch
// PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the app window at scale 1: its tabs.
const QPoint kRulesTab(302, 89);
const QPoint kEmailTab(54, 89);
const QPoint kAdvancedTab(385, 89);
const QPoint kSmsTab(118, 89);
const QPoint kPushTab(205, 89);
// The tabs' test buttons (the Email tab's once its form is scrolled to the end) and the OK of the
// box that says the test went out (the Push Service tab's box is a line lower).
const QPoint kFormScroll(600, 500);
const QPoint kTestMailButton(99, 593);
const QPoint kTestSmsButton(124, 487);
const QPoint kTestPushButton(110, 508);
const QPoint kSentBoxOk(640, 387);
const QPoint kPushSentBoxOk(640, 375);
// The tabs' forms (their check boxes are vivid blue when ticked).
const QRect kForm(20, 110, 640, 420);
// The category rows "Vantory" and "CRVM" (42 px rows from y 157).
const QPoint kCrvmEntry(52, 220);
// The channel columns of the Rules table (ticked boxes are vivid blue).
const QRect kChannelCells(780, 200, 480, 220);
const QPoint kVantoryEntry(62, 178);
// The title cell of "Camera connection lost", the Edit Schedule menu button and its entries.
const QPoint kCameraLostTitle(334, 342);
const QPoint kScheduleMenuButton(136, 134);
const QPoint kScheduleEditEntry(150, 166);
const QPoint kScheduleBatchEntry(150, 194);
// The middle of the editor's week and of the wizard's event table.
const QRect kEditorWeek(400, 270, 400, 120);
const QPoint kEditorClose(969, 586);

}  // namespace

class TestRunClientNotification : public QObject
{
    Q_OBJECT
private slots:
    void rulesTabOnTheSignedInDesktop_data();
    void rulesTabOnTheSignedInDesktop();
};

void TestRunClientNotification::rulesTabOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientNotification::rulesTabOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);  // what the test sends reached
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    // A tab shows its form: the form differs from before and has a ticked box (one box is about
    // 0.04 % of the form at scale 2, its lines being thinner than twice scale 1's). A busy machine
    // may drop a click, as a user sees it: pressed again after a while.
    auto showTab = [&](const QPoint &tab, const QImage &before) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!RunClientSession::Press(at(tab))) {
                return false;
            }
            if (QTest::qWaitFor([&] { return grab(kForm) != before && RunClientSession::VividShare(grab(kForm)) > 0.0002; },
                                kWindowTimeoutMs / 3)) {
                return true;
            }
        }
        return false;
    };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));

    // The menu's Notification, found by its search box.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Notification"),
                                 xvfb.ShotName(QStringLiteral("notification-menu"))));
    QVERIFY(screen.Still("the e-mail tab's form", ScreenWatch::kLoadSettleMs));
    // The e-mail tab's form has no boxes where the Rules tab shows the simulator's ticked channels.
    QVERIFY(RunClientSession::VividShare(grab(kChannelCells)) < 0.001);
    QVERIFY(RunClientSession::Press(at(kRulesTab)));
    const bool rules = QTest::qWaitFor([&] { return RunClientSession::VividShare(grab(kChannelCells)) > 0.002; }, kWindowTimeoutMs);
    if (!rules) {
        qWarning("vivid share of the channel cells: %f", RunClientSession::VividShare(grab(kChannelCells)));
    }
    QVERIFY2(rules, run.Output().right(6000).constData());
    QVERIFY(screen.Still("the recording server's events", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("notification-rules"));
    const QImage vantory = grab(kChannelCells);
    QVERIFY(RunClientSession::Press(at(kCrvmEntry)));
    QVERIFY2(QTest::qWaitFor([&] { return grab(kChannelCells) != vantory && RunClientSession::VividShare(grab(kChannelCells)) > 0.002; },
                             kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.Still("the storage server's events", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("notification-crvm"));

    const QImage rulesForm = grab(kForm);
    QVERIFY2(showTab(kAdvancedTab, rulesForm), run.Output().right(6000).constData());
    QVERIFY(screen.Still("the Advanced tab"));
    xvfb.Shot(QStringLiteral("notification-advanced"));
    const QImage advancedForm = grab(kForm);
    QVERIFY2(showTab(kEmailTab, advancedForm), run.Output().right(6000).constData());
    QVERIFY(screen.Still("the Email tab"));
    xvfb.Shot(QStringLiteral("notification-email"));
    // Each channel tested as an administrator tests it: the test goes to the server and a box
    // says it went; its OK closes the box.
    auto sent = [&](const QPoint &button, const QPoint &ok, const std::function<int()> &count, const char *name) {
        const int before = count();
        if (!RunClientSession::Press(at(button))) {
            return false;
        }
        const bool went = QTest::qWaitFor([&] { return count() > before; }, kWindowTimeoutMs);
        if (!went || !screen.Still("the box that says the test went")) {
            qWarning("%s: the test %s", name, went ? "went, the screen is not still" : "did not reach the server");
            xvfb.Shot(QStringLiteral("notification-%1-refused").arg(QLatin1String(name)));
            return false;
        }
        xvfb.Shot(QStringLiteral("notification-%1-sent").arg(QLatin1String(name)));
        return screen.After(press(ok), "the box closed");
    };
    auto notification = [&run](const char *member) {
        return [&run, member] { return run.SimControl(QStringLiteral("notification"))[member].asInt(); };
    };
    for (int step = 0; step < 5; ++step) {
        QVERIFY(XvfbDisplay::Click(at(kFormScroll), 5));
    }
    QVERIFY(screen.Still("the Email tab scrolled to its end"));
    QVERIFY(sent(kTestMailButton, kSentBoxOk, notification("test_mails"), "email"));
    const QImage emailForm = grab(kForm);
    QVERIFY2(showTab(kSmsTab, emailForm), run.Output().right(6000).constData());
    QVERIFY(screen.Still("the SMS tab"));
    xvfb.Shot(QStringLiteral("notification-sms"));
    // The tabs work on the server last chosen in the Rules tab's tree (the storage server).
    QVERIFY(sent(kTestSmsButton, kSentBoxOk,
                 [&run] { return run.SimControl(QStringLiteral("crvm_notification"))["sms_tests"].asInt(); }, "sms"));
    const QImage smsForm = grab(kForm);
    QVERIFY2(showTab(kPushTab, smsForm), run.Output().right(6000).constData());
    QVERIFY(screen.Still("the Push Service tab"));
    xvfb.Shot(QStringLiteral("notification-push"));
    QVERIFY(sent(kTestPushButton, kPushSentBoxOk,
                 [&run] { return int(run.SimControl(QStringLiteral("push"))["tests"].size()); }, "push"));

    // Back on the Rules tab's recording-server events: the schedule editor of a camera event.
    QVERIFY(screen.After(press(kRulesTab), "the Rules tab", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kVantoryEntry), "the recording server's events", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kCameraLostTitle), "Camera connection lost selected"));
    const QImage beforeEditor = grab(kEditorWeek);
    QVERIFY(screen.After(press(kScheduleMenuButton), "the Edit Schedule menu"));
    xvfb.Shot(QStringLiteral("notification-schedule-menu"));
    QVERIFY(RunClientSession::Press(at(kScheduleEditEntry)));
    const bool editor = QTest::qWaitFor(
        [&] { return RunClientSession::VividShare(grab(kEditorWeek)) > 0.3 && grab(kEditorWeek) != beforeEditor; },
        kWindowTimeoutMs) && screen.Still("the schedule editor", ScreenWatch::kLoadSettleMs);
    xvfb.Shot(QStringLiteral("notification-schedule"));
    QVERIFY2(editor, run.Output().right(6000).constData());
    // Closed without edits (no question), then Edit Batch: the wizard's event page, whose table
    // has no blue week where the editor had one.
    QVERIFY(RunClientSession::Press(at(kEditorClose)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kEditorWeek)) < 0.1, kWindowTimeoutMs);
    const QImage beforeWizard = grab(kEditorWeek);
    QVERIFY(screen.After(press(kScheduleMenuButton), "the Edit Schedule menu"));
    QVERIFY(RunClientSession::Press(at(kScheduleBatchEntry)));
    const bool wizard = QTest::qWaitFor([&] { return grab(kEditorWeek) != beforeWizard; }, kWindowTimeoutMs) &&
                        screen.Still("the batch wizard's event page", ScreenWatch::kLoadSettleMs);
    xvfb.Shot(QStringLiteral("notification-batch"));
    QVERIFY2(wizard, run.Output().right(6000).constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientNotification)
#include "tst_RunClientNotification.moc"
