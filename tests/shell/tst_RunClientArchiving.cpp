// The developer run with the archiving app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Hoardline opens the archiving window, which lists the simulator's tasks on its
// "Abnormal" entry (the simulator holds abnormal tasks) and shows the abnormal count as the
// badge of its taskbar icon; the "All Status" entry lists every task, and the first row opens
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
#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1: an empty point of the taskbar, the main menu button and
// the menu's Hoardline icon; in the archiving window its category tree's "All Status" entry and
// the first row's expand button.
const QPoint kEmptyTaskbar(640, 20);
const QPoint kMainMenuButton(66, 19);
const QPoint kArchivingIcon(563, 562);
const QPoint kAllStatusEntry(145, 189);
const QPoint kFirstRowExpand(816, 216);
const QPoint kFirstRowName(520, 215);
const QPoint kSourceTab(298, 158);
const QPoint kCamerasTab(381, 158);
const QPoint kSearchButton(590, 269);
// The button bar's Add button and the Applications tab's Bandwidth Control icon.
const QPoint kAddButton(127, 159);
const QPoint kBandwidthIcon(558, 430);
// The row menu's Edit Batch, opened on the first row's name.
const QPoint kMenuBatch(565, 323);
// In the batch edit wizard: the Apply box of "Archiving storage" and the Cancel button.
const QPoint kBatchStorageTick(770, 375);
const QPoint kBatchCancel(799, 605);
// In the wizard: the general page's name field, the source page's address and password fields,
// and the Next button.
const QPoint kWizardName(480, 230);
const QPoint kWizardIp(440, 270);
const QPoint kWizardPassword(440, 359);
const QPoint kWizardNext(709, 617);
const QPoint kBatchNext(709, 605);
const QPoint kSearchCancel(719, 555);
const QPoint kEditorClose(799, 605);
// The badge on the Hoardline icon of the menu, and the first row's state text.
const QPoint kArchivingBadge(584, 582);
const QRect kFirstRowStatus(455, 198, 70, 10);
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
    const ScreenWatch screen(xvfb.Display(), QRect(QPoint(0, 0), QSize(1280, 1024) * scale));
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));

    // The menu slides open over the desktop: the Hoardline icon's place changes, and its badge
    // (vivid red) counts the abnormal tasks. A busy machine may drop the first click on it.
    const QRect badge(kArchivingBadge, QSize(16, 12));
    QVERIFY(RunClientSession::Press(at(kMainMenuButton)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(badge), 150, 100) > 0.3, kWindowTimeoutMs);
    QVERIFY(screen.Still("the main menu drawn"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-menu%1.png").arg(suffix));
    for (int attempt = 0; attempt < 3 && RunClientSession::VividShare(grab(badge), 150, 100) > 0.3; ++attempt) {
        // A press the menu missed leaves it open: the wait ends without a change and it is pressed again.
        screen.After(press(kArchivingIcon), "the archiving window", ScreenWatch::kLoadSettleMs);
    }
    // The window: the red state texts of the abnormal rows.
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstRowStatus), 150, 100) > 0.03, kWindowTimeoutMs);
    QVERIFY(screen.Still("the abnormal tasks listed", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-abnormal%1.png").arg(suffix));
    QVERIFY(screen.After(press(kAllStatusEntry), "every task listed", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kFirstRowExpand), "the first task expanded", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-all%1.png").arg(suffix));
    // A double click on the first row opens the task's interim window on its General tab.
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(kFirstRowName)); }, "the task's window",
                         ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-task%1.png").arg(suffix));
    // Its Source tab: the task's source address and account, with the test and search buttons.
    QVERIFY(screen.After(press(kSourceTab), "the task's Source tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-task-source%1.png").arg(suffix));
    // The search button: the host's LAN search lists the simulator's found servers.
    QVERIFY(screen.After(press(kSearchButton), "the search's found servers", kArchivingSearchSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-task-search%1.png").arg(suffix));
    QVERIFY(screen.After(press(kSearchCancel), "the search window closed"));
    // Its Cameras tab: the source's cameras, the task's ticked.
    QVERIFY(screen.After(press(kCamerasTab), "the task's Cameras tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-task-cameras%1.png").arg(suffix));
    QVERIFY(screen.After(press(kEditorClose), "the task's window closed"));
    // The row menu: Edit, Enable, Disable, Delete and Edit Batch, which opens the batch edit
    // wizard on its attribute page.
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(at(kFirstRowName), 3); }, "the row menu"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-rowmenu%1.png").arg(suffix));
    QVERIFY(screen.After(press(kMenuBatch), "the batch edit wizard", ScreenWatch::kLoadSettleMs));
    // "Archiving storage" ticked, then Next: the tasks that may take it.
    QVERIFY(screen.After(press(kBatchStorageTick), "Archiving storage ticked"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-batch-attributes%1.png").arg(suffix));
    QVERIFY(screen.After(press(kBatchNext), "the tasks that may take it", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-batch-tasks%1.png").arg(suffix));
    QVERIFY(screen.After(press(kBatchCancel), "the batch edit wizard closed"));
    // The Applications tab's Bandwidth Control icon: the task's bandwidth window.
    QVERIFY(screen.After(press(kBandwidthIcon), "the bandwidth window", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-bandwidth%1.png").arg(suffix));
    // Its Close button sits where the editor's did.
    QVERIFY(screen.After(press(kEditorClose), "the bandwidth window closed"));
    // The Add button: the wizard on its general page.
    QVERIFY(screen.After(press(kAddButton), "the add wizard", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-wizard-general%1.png").arg(suffix));
    const auto type = [](const QList<const char *> &keys) {
        for (const char *key : keys) {
            if (!XvfbDisplay::PressKey(key))
                return false;
        }
        return true;
    };
    QVERIFY(RunClientSession::Press(at(kWizardName)));
    QVERIFY(type({"W", "e", "e", "k", "l", "y"}));
    QVERIFY(screen.After(press(kWizardNext), "the wizard's second page", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kWizardNext), "the wizard's source page", ScreenWatch::kLoadSettleMs));
    // The source page: a source account of the simulator, then "Next" signs in through the host.
    QVERIFY(RunClientSession::Press(at(kWizardIp)));
    QVERIFY(type({"1", "0", "period", "0", "period", "8", "period", "1", "1"}));
    QVERIFY(RunClientSession::Press(at(kWizardPassword)));
    QVERIFY(type({"l", "a", "b", "minus", "s", "e", "c", "r", "e", "t"}));
    QVERIFY(screen.Still("the source account typed"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-wizard-source%1.png").arg(suffix));
    QVERIFY(screen.After(press(kWizardNext), "the source's cameras, signed in through the host",
                         ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("archiving-wizard-cameras%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientArchiving)
#include "tst_RunClientArchiving.moc"
