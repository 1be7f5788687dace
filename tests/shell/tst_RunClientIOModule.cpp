// The developer run with the I/O module app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through, the main menu's
// "I/O module" (found by its search box) opens the I/O Module window, which lists the simulator's modules on
// "All Status" (a disconnected module's status in red on its fourth row); the first row opens its port table
// and closes it again; a sort by IP address puts the unrecognized module at 0.0.0.0 first; the disabled
// module selected is enabled from the Enable menu (its muted title darkens); a delete of it is cancelled at
// the question, then confirmed (its row goes); the next module's editor (the fifth row's again) opens from
// Edit, its name is changed and saved ("Setting applied."), its ports shown; on its device page a LAN search
// picks the first module found (its address in the field) and Close asks whether to leave that change,
// answered yes (the editor closed); a filter text narrows the list to one brand (both spellings of its name)
// and one that matches nothing leaves the category frame with empty counts; the "History" tab lists the
// servers (a central host) and, the host entered, its port events by date; "Archive Settings" shows the
// host's rotation rules; back on the list, Add opens the add wizard, whose Next with no server chosen is
// refused in its status line ("Please select a server.", no box over the server table), and Cancel
// closes it. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen is saved as iomodule-menu, iomodule-list, iomodule-expanded,
// iomodule-sorted, iomodule-enable-menu, iomodule- enabled, iomodule-delete-question, iomodule-deleted,
// iomodule-editor, iomodule-editor-saved, iomodule- editor-ports, iomodule-search, iomodule-search-picked,
// iomodule-close-question, iomodule-filter, iomodule- filter-none, iomodule-history, iomodule-history-host,
// iomodule-archive, iomodule-add-wizard and iomodule- add-refused PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the window from its top left corner (what changes below the taskbar takes in the
// desktop's mini widgets too, whose graphs move: only the window's left and top edges are sure):
// below the tab row ("I/O Module", "History", "Archive Settings"):
// the Delete button, the Enable menu and its Enable entry, the fourth row's status text (red:
// "Disconnected"), the fifth row, the first row's expand button; the view menu, its "Sort by"
// entry, the way into its sub-menu and the sub-menu's "IP address"; the search box; the delete
// question's Yes and No.
// The places in its dialogs (the delete and leave questions, the editor, the search window, the
// add wizard and its refusal) are given from the top left corner of a window this high.
constexpr int kDialogPlacesHeight = 514;
const QPoint kDeleteButton(115, 90);
// The list's icon column, from its top to the window's bottom.
const QPoint kIconColumn(240, 100);
constexpr int kIconColumnWidth = 60;
const QPoint kEnableMenu(257, 90);
const QPoint kEnableEntry(259, 128);
const QRect kFourthRowStatus(390, 334, 60, 10);
const QPoint kFifthRow(369, 420);
const QPoint kFirstRowExpand(896, 147);
const QPoint kViewMenu(688, 90);
const QPoint kSortBy(720, 167);
const QPoint kSortByRight(810, 167);
const QPoint kSortByIp(843, 202);
const QPoint kSearchBox(818, 90);
const QPoint kQuestionYes(542, 292);
// The Edit button; in the editor: the name field, Save, Close and the "I/O Port" tab.
const QPoint kEditButton(186, 90);
const QPoint kEditorName(369, 92);
const QPoint kEditorSave(709, 500);
const QPoint kEditorClose(799, 500);
const QPoint kEditorPortTab(242, 49);
const QPoint kEditorDeviceTab(142, 50);
const QRect kEditorTitle(405, 12, 125, 16);
const QPoint kEditorSearch(486, 122);
const QRect kEditorAddress(245, 114, 150, 16);
// In the search window, over the editor: the first result's row and its address; the Yes of the
// editor's question whether to leave its changes.
const QPoint kSearchFirstRow(163, 123);
const QRect kSearchFirstAddress(429, 116, 72, 14);
const QPoint kLeaveYes(535, 297);
const QPoint kQuestionNo(632, 292);
// The tabs and the Add button.
const QPoint kListTab(72, 45);
const QPoint kHistoryTab(164, 45);
const QPoint kArchiveTab(275, 45);
const QPoint kAddButton(46, 90);
// On the history's server layer (a central host): the host's entry. The add wizard's Next and
// Cancel, its status line (left of the buttons) and the middle of its server table.
const QPoint kHistoryHost(73, 133);
const QPoint kWizardNext(709, 490);
const QPoint kWizardCancel(798, 490);
const QRect kWizardStatus(85, 478, 300, 24);
const QRect kServerTableMiddle(320, 220, 300, 120);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;

bool Type(const QList<const char *> &keys)
{
    for (const char *key : keys) {
        if (!XvfbDisplay::PressKey(key)) {
            return false;
        }
    }
    return true;
}

}  // namespace

class TestRunClientIOModule : public QObject
{
    Q_OBJECT
private slots:
    void ioModuleAppOnTheSignedInDesktop_data();
    void ioModuleAppOnTheSignedInDesktop();
};

void TestRunClientIOModule::ioModuleAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientIOModule::ioModuleAppOnTheSignedInDesktop()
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
    ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto shot = [&](const char *name) {
        RunClientSession::Screenshot(xvfb.Display(),
                                     QStringLiteral("iomodule-%1%2.png").arg(QLatin1String(name), suffix));
    };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);

    // The menu's "I/O module", found by its search box. An activating module's row turns its
    // spinner as long as the module activates: the window is awaited by its rows, and the list's
    // icon column is left out of every wait from then on.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("I/O module"),
                                 QStringLiteral("iomodule-menu%1.png").arg(suffix), 0));
    // The window is what changed below the taskbar since the desktop stood empty.
    QRect window;
    auto found = [&] {
        window = run.OpenedBelowTaskbar(empty);
        return window.width() > 400 && window.height() > 300 && window.x() < 200;
    };
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    // The dialogs open centred on the window, which is as tall as its rows need.
    auto centred = [&window](const QPoint &offset) {
        return RunClientSession::InWindow(window, Qt::AlignLeft | Qt::AlignVCenter,
                                          offset - QPoint(0, kDialogPlacesHeight / 2));
    };
    auto withoutIcons = [&] {
        return screen.LeavingOut({QRect(at(in(kFromTopLeft, kIconColumn)),
                                        QSize(kIconColumnWidth, window.height() - kIconColumn.y()) * scale)});
    };
    QTRY_VERIFY_WITH_TIMEOUT(found(), kWindowTimeoutMs);
    screen = withoutIcons();
    // The modules listed: the fourth row's "Disconnected" in red.
    QTRY_VERIFY_WITH_TIMEOUT(
        RunClientSession::VividShare(
            grab(QRect(in(kFromTopLeft, kFourthRowStatus.topLeft()), kFourthRowStatus.size())), 150, 100) >
            0.03,
        kWindowTimeoutMs);
    QVERIFY(screen.Still("the modules listed", ScreenWatch::kLoadSettleMs));
    // The window as its rows left it.
    QVERIFY2(found(), qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                                     .arg(window.x())
                                     .arg(window.y())
                                     .arg(window.width())
                                     .arg(window.height())));
    screen = withoutIcons();
    shot("list");
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowExpand)), "the first row's ports"));
    shot("expanded");
    // Closed again, so that the rows keep their places whichever row the sort puts first.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowExpand)), "the first row's ports closed"));
    // Sorted by IP address: the view menu, its "Sort by", then "IP address".
    QVERIFY(screen.After(press(in(kFromTopLeft, kViewMenu)), "the view menu"));
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kSortBy))));
    QVERIFY(screen.Still("the sort menu"));
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kSortByRight))));
    QVERIFY(screen.After(press(in(kFromTopLeft, kSortByIp)), "the rows by IP address"));
    shot("sorted");
    // The disabled module, fifth by address, enabled from the Enable menu.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFifthRow)), "the disabled module selected"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEnableMenu)), "the Enable menu"));
    shot("enable-menu");
    QVERIFY(screen.After(press(in(kFromTopLeft, kEnableEntry)), "the module enabled",
                         ScreenWatch::kLoadSettleMs));
    shot("enabled");
    // Deleted: cancelled at the question, then confirmed.
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteButton)), "the delete question"));
    shot("delete-question");
    QVERIFY(screen.After(press(centred(kQuestionNo)), "the question cancelled"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteButton)), "the delete question again"));
    QVERIFY(screen.After(press(centred(kQuestionYes)), "the module deleted", ScreenWatch::kLoadSettleMs));
    shot("deleted");
    // The next module, in the fifth row now, edited: its editor over the window, a name changed
    // and saved.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFifthRow)), "the module selected"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEditButton)), "the module's editor",
                         ScreenWatch::kLoadSettleMs));
    shot("editor");
    QVERIFY(RunClientSession::Press(at(centred(kEditorName))));
    QVERIFY(Type({"End", "space", "2"}));
    QVERIFY(screen.Still("the name changed"));
    QVERIFY(screen.After(press(centred(kEditorSave)), "the module saved", ScreenWatch::kLoadSettleMs));
    shot("editor-saved");
    QVERIFY(screen.After(press(centred(kEditorPortTab)), "the module's ports", ScreenWatch::kLoadSettleMs));
    shot("editor-ports");
    QVERIFY(screen.After(press(centred(kEditorDeviceTab)), "the device page"));
    // A LAN search from the device page: the first module found picked by a double click, its
    // address put in the field.
    const QRect address(centred(kEditorAddress.topLeft()), kEditorAddress.size());
    const QImage addressBefore = grab(address);
    QVERIFY(screen.After(press(centred(kEditorSearch)), "the search window"));
    const QRect firstFound(centred(kSearchFirstAddress.topLeft()), kSearchFirstAddress.size());
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::DarkShare(grab(firstFound)) > 0.02, kWindowTimeoutMs);
    shot("search");
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(centred(kSearchFirstRow))); },
                         "the module picked", ScreenWatch::kLoadSettleMs));
    QVERIFY(RunClientSession::ChangedRect(addressBefore, grab(address)).isValid());
    const QRect title(centred(kEditorTitle.topLeft()), kEditorTitle.size());
    const QImage titleOpen = grab(title);
    shot("search-picked");
    // Closed with the address changed: the question, answered to leave without saving.
    QVERIFY(screen.After(press(centred(kEditorClose)), "the close question"));
    shot("close-question");
    QVERIFY(screen.After(press(centred(kLeaveYes)), "the editor closed", ScreenWatch::kLoadSettleMs));
    QVERIFY(RunClientSession::ChangedRect(titleOpen, grab(title)).isValid());
    // A filter text: one brand, then nothing.
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kSearchBox))));
    QVERIFY(Type({"k", "o", "r", "v", "i", "x"}));
    QVERIFY(screen.Still("the brand's modules", ScreenWatch::kLoadSettleMs));
    shot("filter");
    QVERIFY(Type({"z", "z", "z"}));
    QVERIFY(screen.Still("no module matched", ScreenWatch::kLoadSettleMs));
    shot("filter-none");
    // The port history and the archive settings on their tabs; the list again, its Add wizard.
    QVERIFY(screen.After(press(in(kFromTopLeft, kHistoryTab)), "the history", ScreenWatch::kLoadSettleMs));
    shot("history");
    QVERIFY(screen.After([&] { return XvfbDisplay::DoubleClick(at(in(kFromTopLeft, kHistoryHost))); },
                         "the host's history by date", ScreenWatch::kLoadSettleMs));
    shot("history-host");
    QVERIFY(screen.After(press(in(kFromTopLeft, kArchiveTab)), "the archive settings",
                         ScreenWatch::kLoadSettleMs));
    shot("archive");
    QVERIFY(screen.After(press(in(kFromTopLeft, kListTab)), "the list again"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the add wizard", ScreenWatch::kLoadSettleMs));
    shot("add-wizard");
    // Next with no server chosen is refused on the page: the status line holds the warning sign
    // and its red text, and no box covers the table. Cancel closes the wizard.
    auto wizardPlace = [&](const QRect &offset) { return QRect(centred(offset.topLeft()), offset.size()); };
    const QImage statusBefore = grab(wizardPlace(kWizardStatus));
    const QImage tableBefore = grab(wizardPlace(kServerTableMiddle));
    QVERIFY(screen.After(press(centred(kWizardNext)), "the step refused"));
    shot("add-refused");
    QVERIFY(RunClientSession::VividShare(grab(wizardPlace(kWizardStatus))) >
            RunClientSession::VividShare(statusBefore) + 0.01);
    QVERIFY(!ScreenWatch::Differs(grab(wizardPlace(kServerTableMiddle)), tableBefore));
    QVERIFY(screen.After(press(centred(kWizardCancel)), "the wizard closed", ScreenWatch::kLoadSettleMs));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientIOModule)
#include "tst_RunClientIOModule.moc"
