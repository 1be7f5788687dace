// The developer run with the dual-authentication app, as a user opens it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through and the main menu's Dual Authorization (found by its search box) opens the app window, which lists the
// simulator's rules (an account photo, a vivid colour, arrives from the simulator); Edit opens
// the editor of the selected rule over it (its General and Supervisor tabs), Close closes it,
// and Add opens the add wizard. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is
// saved as dual-auth-menu, dual-auth-list, dual-auth-editor, dual-auth-supervisors and
// dual-auth-wizard PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the app window: the third row's photo (corp\alice's, a vivid purple), the Add and Edit
// buttons; the editor's Supervisor tab and Close button.
const QRect kThirdPhoto(106, 334, 52, 36);
const QPoint kAddButton(116, 157);
const QPoint kEditButton(252, 157);
const QPoint kSupervisorTab(276, 153);
const QPoint kEditorClose(749, 581);

}  // namespace

class TestRunClientDualAuth : public QObject
{
    Q_OBJECT
private slots:
    void dualAuthAppOnTheSignedInDesktop_data();
    void dualAuthAppOnTheSignedInDesktop();
};

void TestRunClientDualAuth::dualAuthAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientDualAuth::dualAuthAppOnTheSignedInDesktop()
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

    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Dual Authorization"),
                                 xvfb.ShotName(QStringLiteral("dual-auth-menu"))));
    // The photo of the third rule's account arrives from the simulator.
    const bool photo = QTest::qWaitFor([&] { return RunClientSession::VividShare(grab(kThirdPhoto)) > 0.5; },
                                       kWindowTimeoutMs) &&
                       screen.Still("the rules with their photos", ScreenWatch::kLoadSettleMs);
    xvfb.Shot(QStringLiteral("dual-auth-list"));
    QVERIFY2(photo, run.Output().right(6000).constData());
    QVERIFY(screen.After(press(kEditButton), "the rule editor", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("dual-auth-editor"));
    QVERIFY(screen.After(press(kSupervisorTab), "the Supervisor tab", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("dual-auth-supervisors"));
    QVERIFY(screen.After(press(kEditorClose), "the editor closed"));
    QVERIFY(screen.After(press(kAddButton), "the rule wizard", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("dual-auth-wizard"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientDualAuth)
#include "tst_RunClientDualAuth.moc"
