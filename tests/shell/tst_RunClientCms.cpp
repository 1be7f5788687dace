// The developer run with the central-management app, as an administrator opens it through a
// private X server: scripts/run-client.sh signs in to the simulator as a central-management host
// whose recording servers are in every state the list shows (VANTORY_SIM_FEDERATION=1), the
// first-run tutorial is clicked through and the main menu's CMS (found by its search box) opens
// the app window on the recording-server list. The list is shown whole, on "Failed Over" and by model, with a
// row expanded to its failover partners, and scrolled; then the "Failover Setting" tab, the add wizard from
// the "Add Server" entry of the list's "Add" button with the search window of its search button, the edit
// window of a listed server, the batch-add window of "Add Batch" with what the search found, and the
// "Failover Server" tab with the servers each failover server protects; a desktop shortcut made from a
// recording server's row opens the window again on it. A third run shows the list with one server selected
// above its "Applications" tab, and the "Migration" tab with the host's tasks. A second run signs in to a
// recording server paired with a host over a limited connection (VANTORY_SIM_CMS_ROLE=paired), opens CMS on
// its "Server" tab and the host-address window from its link. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR
// set, the screen is saved as cms-* PNGs there.
#include <QStringList>
#include <QtTest>

#include <functional>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// What the window loads when it opens on a host's federation (the "Migration" tab asks for its
// tasks when it is first shown).
const QStringList kFederationLoads = {QStringLiteral("BORV.Vantory.CMS.SlavecrvList.Load"),
                                      QStringLiteral("BORV.Vantory.CMS.Failover.LoadSetting")};
const QPoint kNewShortcut(232, 340);
// Places in the app window from its top left corner (it opens at a size of its own, on "Failed
// Over" while servers are failed over): the first row's server icon, the "All Status" entry of
// the category tree, the tabs "Recording Server", "Failover Server", "Failover Setting" and
// "Migration", the list's "Add" button and its entries "Add Server" and "Add Batch" below it, a
// row in the middle of the list, a row below it of a server that is not failed over, a failover
// server's row (its title area) and, on a paired server's "Server" tab, the link of a limited
// connection.
const QRect kFirstRowIcon(248, 128, 48, 48);
const QPoint kAllStatusEntry(61, 123);
const QPoint kRecServerTab(95, 49);
const QPoint kFailoverServerTab(231, 49);
const QPoint kFailoverSettingTab(373, 49);
const QPoint kMigrationTab(491, 49);
const QPoint kAddButton(49, 94);
const QPoint kAddServerEntry(61, 128);
const QPoint kAddBatchEntry(61, 156);
const QPoint kListRow(558, 220);
const QPoint kPlainRow(558, 285);
const QPoint kFailoverRow(531, 140);
const QPoint kHostAddressLink(497, 207);
// From its top right corner: the first row's expansion button and the window's close button.
const QPoint kFirstRowExpand(-43, 150);
const QPoint kWindowClose(-32, 17);
// From its centre, where its dialogs open: the add wizard's Cancel button (the edit window's
// too) and the search button of its information page, and the header close button of the search
// window (taller than the desktop's room around the centre, it stands at the desktop's top: its
// height from there).
const QPoint kWizardCancel(295, 213);
const QPoint kWizardSearch(179, -84);
const QPoint kSearchClose(469, 0);
constexpr int kSearchCloseFromDesktopTop = 17;
// From where it opened, the last entry of a connected recording server's context menu (Edit,
// Disable, Delete, Lock, then below a line "Create desktop shortcut").
const QPoint kShortcutMenuItem(60, 137);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kFromTopRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kFromCentre = Qt::AlignCenter;

// Clicks go straight to their place: the X server hands the client the pointer's motion before the
// button, so the place is hovered when the press comes, and each step waits for what it was for;
// a rest before each click would only add up.

// The row under the pointer loses its highlight a moment after the wheel has turned.
constexpr int kCmsRowSettleMs = 1500;

// Opens the CMS window from the main menu that shows it alone (its search's result) and waits until
// the window stands below the taskbar with the calls it loads first (web-API "<api>.<method>")
// answered and drawn; its place (scale-1 places of the main dialog), or a null rectangle. empty is
// the desktop below the taskbar before the window opened.
QRect OpenCmsWindow(RunClientSession &run, const ScreenWatch &screen, const QImage &empty,
                    const QStringList &loads)
{
    const int mark = run.SimCallMark();
    QRect window;
    const bool shown =
        run.PressMainMenuResult(screen) &&
        run.AwaitSimAnswered(mark, loads, QStringLiteral("the CMS window's loads"), kWindowTimeoutMs) &&
        QTest::qWaitFor(
            [&] {
                window = run.OpenedBelowTaskbar(empty);
                return window.width() > 400 && window.height() > 300;
            },
            kWindowTimeoutMs);
    if (!shown) {
        qWarning("The CMS window did not show with %s answered",
                 qPrintable(loads.join(QStringLiteral(", "))));
    }
    if (!screen.Still("the CMS window drawn")) {
        return QRect();
    }
    return run.OpenedBelowTaskbar(empty);
}

// What a search of the host's LAN waits for: the simulator's searches that have answered their
// last step.
int SearchesDone(RunClientSession &run)
{
    return int(run.SimControl(QStringLiteral("crv_search"))["done"].size());
}

}  // namespace

class TestRunClientCms : public QObject
{
    Q_OBJECT
private slots:
    void cmsWindowOnTheSignedInDesktop_data();
    void cmsWindowOnTheSignedInDesktop();
    void pairedServerTab_data();
    void pairedServerTab();
    void migrationTabAndAppPanel_data();
    void migrationTabAndAppPanel();
};

void TestRunClientCms::cmsWindowOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientCms::cmsWindowOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    // The run's simulator starts with the host's federation of recording servers.
    qputenv("VANTORY_SIM_FEDERATION", "1");
    RunClientSession run;
    run.SetSimTestMode(true);  // the calls it answered and its LAN searches
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    auto shot = [&](const char *name) { xvfb.Shot(QStringLiteral("cms-%1").arg(QLatin1String(name))); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) { return [&at, point] { return XvfbDisplay::Click(at(point)); }; };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);

    QVERIFY(run.FindInMainMenu(screen, QStringLiteral("CMS")));
    shot("menu");
    // The window is what changed below the taskbar since the desktop stood empty; it loads both
    // server lists and the failover policy.
    const QRect window = OpenCmsWindow(run, screen, empty, kFederationLoads);
    QVERIFY2(window.width() > 400 && window.height() > 300,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    // The first failed-over server's icon (orange) shows once the list has loaded.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return RunClientSession::VividShare(grab(QRect(in(kFromTopLeft, kFirstRowIcon.topLeft()),
                                                                    kFirstRowIcon.size()))) > 0.05;
                 },
                 kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.Still("the failed-over servers listed"));
    shot("failed-over");
    // Its details and the failover servers that stand in for it.
    const QRect desktop(QPoint(0, 0), run.Desktop().size() / scale);
    const QImage collapsed = grab(desktop);
    QVERIFY(XvfbDisplay::Click(at(in(kFromTopRight, kFirstRowExpand))));
    QVERIFY(QTest::qWaitFor([&] { return grab(desktop) != collapsed; }, 15000));
    QVERIFY(screen.Still("the expanded row"));
    shot("expanded");
    // Every server: connected, disabled, disconnected, failed over, incompatible and the others.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAllStatusEntry)), "every server listed"));
    shot("all");
    // Further down: updating, crashed, incompatible, reached by Farlink ID, unauthorized, unpaired.
    QVERIFY(screen.After(
        [&] {
            for (int step = 0; step < 6; ++step) {
                if (!XvfbDisplay::Click(at(in(kFromTopRight, kFirstRowExpand) - QPoint(300, 0)), 5)) {
                    return false;
                }
                // The wheel's pace, as a user turns it.
                QTest::qWait(150);
            }
            return true;
        },
        "the list scrolled down", kCmsRowSettleMs));
    shot("all-further");
    // The host's failover policy.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFailoverSettingTab)), "the Failover Setting tab"));
    shot("failover-setting");
    // The add wizard from the list's button, then the edit window of a listed server.
    QVERIFY(screen.After(press(in(kFromTopLeft, kRecServerTab)), "the Recording Server tab"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the Add menu"));
    shot("add-menu");
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddServerEntry)), "the add wizard"));
    shot("add-wizard");
    // The search window of the information page, with what the host's LAN search found.
    int searches = SearchesDone(run);
    QVERIFY(screen.After(press(in(kFromCentre, kWizardSearch)), "the search window"));
    QTRY_VERIFY_WITH_TIMEOUT(SearchesDone(run) > searches, kWindowTimeoutMs);
    QVERIFY(screen.Still("the search window's found servers"));
    shot("search-window");
    QVERIFY(screen.After(
        press(QPoint(in(kFromCentre, kSearchClose).x(), below.top() + kSearchCloseFromDesktopTop)),
        "the search window closed"));
    QVERIFY(screen.After(press(in(kFromCentre, kWizardCancel)), "the add wizard closed"));
    const int edits = run.SimCallMark();
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(in(kFromTopLeft, kListRow))); },
                         "the edit window"));
    QVERIFY(run.AwaitSimAnswered(edits, {QStringLiteral("BORV.Vantory.CMS.SlavecrvWizard.Load")},
                                 QStringLiteral("the edit window's load"), kWindowTimeoutMs));
    QVERIFY(screen.Still("the edit window loaded"));
    shot("edit-server");
    QVERIFY(screen.After(press(in(kFromCentre, kWizardCancel)), "the edit window closed"));
    // The batch-add window of "Add Batch", once the host's LAN search has ended.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the Add menu"));
    searches = SearchesDone(run);
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddBatchEntry)), "the batch-add window"));
    QTRY_VERIFY_WITH_TIMEOUT(SearchesDone(run) > searches, kWindowTimeoutMs);
    QVERIFY(screen.Still("the batch-add window's found servers"));
    shot("batch-add");
    QVERIFY(screen.After(
        press(QPoint(in(kFromCentre, kSearchClose).x(), below.top() + kSearchCloseFromDesktopTop)),
        "the batch-add window closed"));
    // The failover servers, each with the recording servers it protects, the first expanded.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFailoverServerTab)), "the Failover Server tab"));
    shot("failover-servers");
    QVERIFY(screen.After(press(in(kFromTopRight, kFirstRowExpand)), "the failover server expanded"));
    shot("failover-expanded");
    // A desktop shortcut to the first failover server, from its row's context menu.
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(in(kFromTopLeft, kFailoverRow)), 3); },
                         "the failover server's menu"));
    shot("failover-context");
    QVERIFY(screen.After([] { return XvfbDisplay::PressKey("Escape"); }, "the menu closed"));
    // A desktop shortcut to a recording server, from its row's context menu in the recording-server
    // list; with the window closed, the shortcut opens it again on that server.
    QVERIFY(screen.After(press(in(kFromTopLeft, kRecServerTab)), "the Recording Server tab"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(in(kFromTopLeft, kPlainRow)), 3); },
                         "the server's menu"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kPlainRow) + kShortcutMenuItem),
                         "the menu closed, its shortcut made"));
    // Closed, the window's title shows the desktop again as it stood before the window opened (any
    // change would do for the wait: a window left over it, or the list's reload, makes one).
    const QRect title(QPoint(window.center().x() - 150, window.top() + 4), QSize(300, 20));
    const QImage desktopAtTitle =
        empty.copy(QRect((title.topLeft() - below.topLeft()) * scale, title.size() * scale));
    QVERIFY(screen.After(press(in(kFromTopRight, kWindowClose)), "the window closed over the new shortcut"));
    QVERIFY2(!ScreenWatch::Differs(grab(title), desktopAtTitle), "the CMS window stayed open");
    shot("shortcut-made");
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(kNewShortcut)); },
                         "the window opened on the server"));
    shot("shortcut-opened");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCms::pairedServerTab_data()
{
    cmsWindowOnTheSignedInDesktop_data();
}

void TestRunClientCms::pairedServerTab()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    qunsetenv("VANTORY_SIM_FEDERATION");
    qputenv("VANTORY_SIM_CMS_ROLE", "paired");
    RunClientSession run;
    run.SetSimTestMode(true);  // the calls it answered and its LAN searches
    const bool started = run.Start(xvfb.Display(), scale, kSignInTimeoutMs);
    qunsetenv("VANTORY_SIM_CMS_ROLE");
    QVERIFY2(started, run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    auto shot = [&](const char *name) { xvfb.Shot(QStringLiteral("cms-%1").arg(QLatin1String(name))); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) { return [&at, point] { return XvfbDisplay::Click(at(point)); }; };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);
    QVERIFY(run.FindInMainMenu(screen, QStringLiteral("CMS")));
    // The window is what changed below the taskbar since the desktop stood empty; it asks the
    // server how it is paired.
    const QRect window = OpenCmsWindow(run, screen, empty, {QStringLiteral("BORV.Vantory.CMS.GetInfo")});
    QVERIFY2(window.width() > 400 && window.height() > 300,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    shot("server-tab");
    // The "here" of the limited connection opens the host-address window.
    QVERIFY(screen.After(press(in(kFromTopLeft, kHostAddressLink)), "the host-address window"));
    shot("host-address");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientCms::migrationTabAndAppPanel_data()
{
    cmsWindowOnTheSignedInDesktop_data();
}

// The recording-server list with one server selected and the apps of its "Applications" tab, then
// the "Migration" tab with the host's tasks in every state.
void TestRunClientCms::migrationTabAndAppPanel()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    qputenv("VANTORY_SIM_FEDERATION", "1");
    RunClientSession run;
    run.SetSimTestMode(true);  // the calls it answered and its LAN searches
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    auto shot = [&](const char *name) { xvfb.Shot(QStringLiteral("cms-%1").arg(QLatin1String(name))); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) { return [&at, point] { return XvfbDisplay::Click(at(point)); }; };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);
    QVERIFY(run.FindInMainMenu(screen, QStringLiteral("CMS")));
    // The window is what changed below the taskbar since the desktop stood empty; it loads both
    // server lists and the failover policy.
    const QRect window = OpenCmsWindow(run, screen, empty, kFederationLoads);
    QVERIFY2(window.width() > 400 && window.height() > 300,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return RunClientSession::VividShare(grab(QRect(in(kFromTopLeft, kFirstRowIcon.topLeft()),
                                                                    kFirstRowIcon.size()))) > 0.05;
                 },
                 kWindowTimeoutMs),
             run.Output().right(6000).constData());
    QVERIFY(screen.After(press(in(kFromTopLeft, kAllStatusEntry)), "every server listed"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kListRow)), "the server's Applications tab"));
    shot("app-panel");
    QVERIFY(run.AwaitStepServed(screen, press(in(kFromTopLeft, kMigrationTab)),
                                {QStringLiteral("BORV.Vantory.Camera.MigrationEnum")},
                                QStringLiteral("the Migration tab with the host's tasks"), kWindowTimeoutMs));
    shot("migration");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientCms)
#include "tst_RunClientCms.moc"
