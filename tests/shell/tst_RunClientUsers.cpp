// The developer run with the users window, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through and
// the main menu's User (found by its search box) opens the users app, whose List tab shows the simulator's
// accounts with their photos (the simulator's pictures are vivid colours) and status texts, the user editor
// (Edit, User Information), the privilege selector (Edit, Privilege) and the user add wizard
// (Add) over it; then its Group tab,
// its Privilege Profile tab with the simulator's profiles, the profile editor (Edit) and the
// profile add wizard (Add), the Advanced tab, and the Group tab's delete confirmation. At scale 1
// and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as users-menu, users-list,
// users-user-editor, users-user-privilege, users-user-wizard, users-groups, users-profiles,
// users-profile-editor, users-profile-wizard, users-advanced and users-delete (the group tab's
// delete confirmation) PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the main dialog at scale 1: the user list's first rows (the first photo is about 2%).
const QRect kFirstPhoto(250, 150, 400, 250);
// The window's Group and Advanced tabs.
const QPoint kGroupTab(182, 98);
const QPoint kAdvancedTab(406, 98);
// The Privilege Profile tab, its Add and Edit buttons, and the Close button of the profile editor
// opened over the window.
const QPoint kProfileTab(294, 98);
const QPoint kProfileAdd(116, 143);
const QPoint kProfileEdit(252, 143);
const QPoint kEditorClose(889, 585);
// The Close button of the profile editor and of the Edit Privilege window (1200 x 600, at the
// desktop's left edge).
const QPoint kProfileWindowClose(1130, 624);
// The List tab's Add and Edit buttons.
const QPoint kUserAdd(116, 143);
const QPoint kUserEdit(258, 143);
// The Edit menu's User Information and Privilege entries.
const QPoint kUserEditInfo(295, 181);
const QPoint kUserEditPrivilege(270, 210);
// The user editor's Close button (the wizard's Cancel is at kEditorClose).
const QPoint kUserEditorClose(744, 605);
// The Group tab's Delete button (its first group is selected after the load).
const QPoint kGroupDelete(184, 143);

}  // namespace

class TestRunClientUsers : public QObject
{
    Q_OBJECT
private slots:
    void usersWindowOnTheSignedInDesktop_data();
    void usersWindowOnTheSignedInDesktop();
};

void TestRunClientUsers::usersWindowOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientUsers::usersWindowOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    const QString suffix = xvfb.Suffix();
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));

    // The menu's User, found by its search box.
    QVERIFY(
        run.OpenFromMainMenu(screen, QStringLiteral("User"), QStringLiteral("users-menu%1.png").arg(suffix)));
    // The first account's photo arrives from the simulator.
    QVERIFY2(QTest::qWaitFor([&] { return RunClientSession::VividShare(grab(kFirstPhoto)) > 0.01; }, kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.Still("the accounts listed", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-list%1.png").arg(suffix));
    QVERIFY(screen.After(press(kUserEdit), "the Edit menu", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kUserEditInfo), "the user editor", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-user-editor%1.png").arg(suffix));
    QVERIFY(screen.After(press(kUserEditorClose), "the user editor closed"));
    QVERIFY(screen.After(press(kUserEdit), "the Edit menu", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kUserEditPrivilege), "the privilege editor", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-user-privilege%1.png").arg(suffix));
    QVERIFY(screen.After(press(kProfileWindowClose), "the window closed"));
    QVERIFY(screen.After(press(kUserAdd), "the user wizard", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-user-wizard%1.png").arg(suffix));
    QVERIFY(screen.After(press(kEditorClose), "the window closed"));
    QVERIFY(screen.After(press(kGroupTab), "the group tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-groups%1.png").arg(suffix));
    QVERIFY(screen.After(press(kProfileTab), "the profile tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-profiles%1.png").arg(suffix));
    QVERIFY(screen.After(press(kProfileEdit), "the profile editor", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-profile-editor%1.png").arg(suffix));
    QVERIFY(screen.After(press(kProfileWindowClose), "the window closed"));
    QVERIFY(screen.After(press(kProfileAdd), "the profile wizard", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-profile-wizard%1.png").arg(suffix));
    // The wizard's Cancel sits where the editor's Close does.
    QVERIFY(screen.After(press(kEditorClose), "the window closed"));
    QVERIFY(screen.After(press(kAdvancedTab), "the Advanced tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-advanced%1.png").arg(suffix));
    // The group tab's Delete opens its confirmation modal over the window.
    QVERIFY(screen.After(press(kGroupTab), "the group tab", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kGroupDelete), "the delete confirmation", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("users-delete%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientUsers)
#include "tst_RunClientUsers.moc"
