// The developer run with the archiving app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Hoardline (found by its search box, its badge counting the abnormal tasks)
// opens the archiving window on every task and shows the abnormal count as the badge of its
// taskbar icon; its "Abnormal" entry lists the abnormal tasks (the simulator holds some), the
// "All Status" entry every task again, and the first row opens
// its detail list; a double click on that row opens the task's editor, whose Source tab shows the
// task's source server and opens the server search and whose Cameras tab lists the source's
// cameras; the row menu opens the task's bandwidth window and the add-task wizard, whose source
// page signs in to the source and whose cameras page lists its cameras. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen is saved as archiving-menu, archiving-abnormal,
// archiving-all, archiving-task, archiving-task-source, archiving-task-search,
// archiving-task-cameras, archiving-bandwidth, archiving-wizard-source and
// archiving-wizard-cameras PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// At scale 1: the badge on a main menu icon from the icon's centre.
const QPoint kBadgeOffset(21, 20);
// Places in the archiving window (it opens at a size of its own) from its top left corner: its
// category tree's "All Status" and "Abnormal" entries, the first row's name and state text, and
// the button bar's Add button.
const QPoint kAllStatusEntry(76, 79);
const QPoint kAbnormalEntry(76, 300);
const QPoint kFirstRowName(451, 105);
const QRect kFirstRowStatus(386, 88, 70, 10);
const QPoint kAddButton(58, 49);
// From its top right corner: the first row's expand button.
const QPoint kFirstRowExpand(-53, 106);
// From its bottom left corner: the Applications tab's Bandwidth Control icon.
const QPoint kBandwidthIcon(489, -64);
// The row menu's Edit Batch from where the menu opened (on the first row's name).
const QPoint kMenuBatch(45, 108);
// From its centre, where its dialogs open: the task window's Source and Cameras tabs, the search
// button of its Source tab and its Close button (the bandwidth window's too); in the batch edit
// wizard the Apply box of "Archiving storage", the Next and Cancel buttons; in the add wizard the
// general page's name field, the source page's address and password fields, and the Next button;
// the search window's Cancel button.
const QPoint kSourceTab(-170, -211);
const QPoint kCamerasTab(-87, -211);
const QPoint kSearchButton(122, -100);
const QPoint kEditorClose(331, 236);
const QPoint kBatchStorageTick(302, 6);
const QPoint kBatchNext(241, 236);
const QPoint kBatchCancel(331, 236);
const QPoint kWizardName(12, -139);
const QPoint kWizardIp(-28, -99);
const QPoint kWizardPassword(-28, -10);
const QPoint kWizardNext(241, 248);
const QPoint kSearchCancel(251, 186);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kFromTopRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kFromBottomLeft = Qt::AlignLeft | Qt::AlignBottom;
const Qt::Alignment kFromCentre = Qt::AlignCenter;
// A search of the host's LAN reports what it found over polls: it is done once the window has
// rested for longer than a poll's gap.
constexpr int kArchivingSearchSettleMs = 2500;

}  // namespace

class TestRunClientArchiving : public QObject
{
    Q_OBJECT
private slots:
    void archivingAppOnTheSignedInDesktop_data();
    void archivingAppOnTheSignedInDesktop();
};

void TestRunClientArchiving::archivingAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientArchiving::archivingAppOnTheSignedInDesktop()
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
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);

    // The menu's Hoardline, found by its search box: its badge (vivid red) counts the abnormal
    // tasks.
    QVERIFY(run.FindInMainMenu(screen, QStringLiteral("Hoardline")));
    const QRect badge(RunClientSession::MainMenuResult() + kBadgeOffset, QSize(16, 12));
    QVERIFY(RunClientSession::VividShare(grab(badge), 150, 100) > 0.3);
    xvfb.Shot(QStringLiteral("archiving-menu"));
    QVERIFY(run.PressMainMenuResult(screen, ScreenWatch::kLoadSettleMs));
    // The window is what changed below the taskbar since the desktop stood empty.
    const QRect window = run.OpenedBelowTaskbar(empty);
    QVERIFY2(window.width() > 400 && window.height() > 300,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    const QPoint firstRowName = in(kFromTopLeft, kFirstRowName);
    // Its "Abnormal" entry: the red state texts of the abnormal rows.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAbnormalEntry)), "the abnormal tasks chosen",
                         ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(
        RunClientSession::VividShare(
            grab(QRect(in(kFromTopLeft, kFirstRowStatus.topLeft()), kFirstRowStatus.size())), 150, 100) >
            0.03,
        kWindowTimeoutMs);
    QVERIFY(screen.Still("the abnormal tasks listed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-abnormal"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kAllStatusEntry)), "every task listed",
                         ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(in(kFromTopRight, kFirstRowExpand)), "the first task expanded",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-all"));
    // A double click on the first row opens the task's interim window on its General tab.
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(firstRowName)); }, "the task's window",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-task"));
    // Its Source tab: the task's source address and account, with the test and search buttons.
    QVERIFY(screen.After(press(in(kFromCentre, kSourceTab)), "the task's Source tab",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-task-source"));
    // The search button: the host's LAN search lists the simulator's found servers.
    QVERIFY(screen.After(press(in(kFromCentre, kSearchButton)), "the search's found servers",
                         kArchivingSearchSettleMs));
    xvfb.Shot(QStringLiteral("archiving-task-search"));
    QVERIFY(screen.After(press(in(kFromCentre, kSearchCancel)), "the search window closed"));
    // Its Cameras tab: the source's cameras, the task's ticked.
    QVERIFY(screen.After(press(in(kFromCentre, kCamerasTab)), "the task's Cameras tab",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-task-cameras"));
    QVERIFY(screen.After(press(in(kFromCentre, kEditorClose)), "the task's window closed"));
    // The row menu: Edit, Enable, Disable, Delete and Edit Batch, which opens the batch edit
    // wizard on its attribute page.
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(firstRowName), 3); }, "the row menu"));
    xvfb.Shot(QStringLiteral("archiving-rowmenu"));
    QVERIFY(
        screen.After(press(firstRowName + kMenuBatch), "the batch edit wizard", ScreenWatch::kLoadSettleMs));
    // "Archiving storage" ticked, then Next: the tasks that may take it.
    QVERIFY(screen.After(press(in(kFromCentre, kBatchStorageTick)), "Archiving storage ticked"));
    xvfb.Shot(QStringLiteral("archiving-batch-attributes"));
    QVERIFY(screen.After(press(in(kFromCentre, kBatchNext)), "the tasks that may take it",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-batch-tasks"));
    QVERIFY(screen.After(press(in(kFromCentre, kBatchCancel)), "the batch edit wizard closed"));
    // The Applications tab's Bandwidth Control icon: the task's bandwidth window.
    QVERIFY(screen.After(press(in(kFromBottomLeft, kBandwidthIcon)), "the bandwidth window",
                         ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-bandwidth"));
    // Its Close button sits where the editor's did.
    QVERIFY(screen.After(press(in(kFromCentre, kEditorClose)), "the bandwidth window closed"));
    // The Add button: the wizard on its general page.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the add wizard", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-wizard-general"));
    const auto type = [](const QList<const char *> &keys) {
        for (const char *key : keys) {
            if (!XvfbDisplay::PressKey(key))
                return false;
        }
        return true;
    };
    QVERIFY(RunClientSession::Press(at(in(kFromCentre, kWizardName))));
    QVERIFY(type({"W", "e", "e", "k", "l", "y"}));
    QVERIFY(screen.After(press(in(kFromCentre, kWizardNext)), "the wizard's second page",
                         ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(in(kFromCentre, kWizardNext)), "the wizard's source page",
                         ScreenWatch::kLoadSettleMs));
    // The source page: a source account of the simulator, then "Next" signs in through the host.
    QVERIFY(RunClientSession::Press(at(in(kFromCentre, kWizardIp))));
    QVERIFY(type({"1", "0", "period", "0", "period", "8", "period", "1", "1"}));
    QVERIFY(RunClientSession::Press(at(in(kFromCentre, kWizardPassword))));
    QVERIFY(type({"l", "a", "b", "minus", "s", "e", "c", "r", "e", "t"}));
    QVERIFY(screen.Still("the source account typed"));
    xvfb.Shot(QStringLiteral("archiving-wizard-source"));
    QVERIFY(screen.After(press(in(kFromCentre, kWizardNext)),
                         "the source's cameras, signed in through the host", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("archiving-wizard-cameras"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientArchiving)
#include "tst_RunClientArchiving.moc"
