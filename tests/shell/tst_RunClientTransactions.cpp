// The developer run with the Transactions add-on running, as a user meets it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the main menu's "Transactions" (found by its search box) opens the Transactions window, whose
// device tab lists the simulator's POS devices under the status tree; the first row's expand button opens its
// on-screen display settings (the
// font colour's green swatch); its play button opens the live preview of the paired camera, and
// receipt text the server pushes on the device's websocket shows over the video in the device's
// green. The history tab counts the servers' transactions; the host's entry lists its own, and a
// row's "More" opens its detail window, closed again; a row with a recording plays in the
// transaction player (its video moves, its time text runs), is paused and the player closed.
// Each row then does half of the history's actions (one client start each): at scale 1 sixty
// older sales are added and the history turns to its second page and back, a keyword narrows it
// to one sale, whose clip downloads (the till's name holds path characters: the zip lands in the
// download folder itself, with the recording as MP4), and the condition bar closed clears the
// filter; at scale 2 the third row is locked and unlocked (its lock badge and the server's
// record), the first row's deletion is answered No and then Yes (the row and the server's record
// gone), and the category's report downloads. On the device tab, Edit on the first device opens
// its editor, its address is changed and saved (the server's record holds it); each row then
// walks half of the editor's later tabs: at scale 1 the Data Definition tab (the raw pane showing
// the device's text as it grows, collection paused, resumed and cleared as the server's raw
// connection shows; a text rule added, edited, saved, deleted and saved, as the server's rule
// shows; an end marker's regular expression that does not compile and an emptied end marker
// refused on Save and named, the server's rule unchanged, then saved without a cancel marker), at scale 2 a
// port out of range refused and named, the Display tab's transparency changed (the preview's text box opaque)
// and moved back (the preview as before), the Event tab's events added, edited and deleted, an expression
// that does not compile refused and named and the set saved (the events the server received),
// and a keep time of 0 on the Advanced tab refused and named. Close with a change left (the rule
// added at scale 1, the refused keep time at scale 2) asks first, and Yes closes the editor (at
// scale 1 the server's raw connection goes with it).
// Then the preview is closed and, each group in one scale row only (the run costs CI time):
// at scale 1 the add wizard closed with a change (No keeps it, Yes closes) and the Archive
// Settings tab with an archive folder the server lost refused and named, a value saved (the
// server's stored value checked) and an unsaved edit dropped by a server switch; at scale 2 a
// device added through the add wizard (the host's server step, a name the host has refused and
// named on the information step, the web-API connector, which needs no data definition, the
// display step, Finish; the device counted in the list and stored by the server) and the
// Advanced tab's display mode saved. With VANTORY_SCREENSHOT_DIR set, the screen is saved as
// transactions-menu, -list, -history, -detail, -player, -player-paused, -history-page-2,
// -history-keyword, -history-locked, -history-delete-question, -history-deleted, -editor,
// -editor-saved, -definition-raw, -definition-paused, -definition-cleared,
// -definition-expression-refused, -definition-empty-refused, -definition-saved,
// -editor-port-refused, -display-changed, -event-refused, -event-saved, -advanced-keep-refused,
// -editor-leave, -expanded, -live-text, -add-leave, -archive-refused, -archive-saved,
// -archive-reverted, -add-refused, -add-display, -added and -advanced-saved PNGs.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <string>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the window from its top left corner: the first row's expand button, its font colour
// swatch once open, and its icon (where the play button shows under the pointer).
const QPoint kFirstRowExpand(755, 150);
const QRect kFontColourSwatch(535, 263, 14, 14);
const QPoint kFirstRowIcon(271, 150);
// The button bar's Edit and the first row's name.
const QPoint kEditButton(181, 93);
const QPoint kFirstRowName(450, 140);
// The device editor opens centred on the window, as high as the desktop lets it: at the top of the
// desktop whatever the window's height. Its places are given from this point of the main dialog.
const QPoint kEditorOrigin(71, 108);
// In the device editor: the name and address fields of its Information tab, its Save and Close
// buttons, and the Yes of its leave question.
const QPoint kEditorName(206, 21);
const QPoint kEditorAddress(206, 105);
const QPoint kEditorSave(664, 525);
const QPoint kEditorClose(754, 525);
const QPoint kLeaveYes(467, 275);
// The editor's later tabs and the Information tab's port field.
const QPoint kEditorDefinitionTab(172, -22);
const QPoint kEditorDisplayTab(280, -22);
const QPoint kEditorEventTab(355, -22);
const QPoint kEditorAdvancedTab(439, -22);
const QPoint kEditorPort(206, 133);
// The Data Definition tab: the collect switch, "Clear All", the raw pane and the filtered pane
// with its counter (both redrawn as text comes), the rule table's add button and a point over
// the table. Scrolled to its end, the table shows the end and cancel markers' text and action
// cells, the regular-expression choice of the marker action's list, and the text rule added last
// with its delete button.
const QPoint kCollectSwitch(221, 32);
const QPoint kClearAll(751, 31);
const QRect kRawPane(6, 85, 372, 132);
const QRect kFilteredPane(420, 58, 402, 158);
const QPoint kAddRule(777, 283);
const QPoint kRuleTable(369, 428);
const QPoint kEndMarkerText(129, 348);
// How far the page and the table in it scroll to their ends (the wheel turns the page while the
// table is at its end); the part of the end marker's text cell around such a point that shows
// its text, and the part of the add button; a point on the editor's button bar, where the
// pointer draws nothing hovered.
const QPoint kPageScroll(0, 50);
const QPoint kTableScroll(0, 19);
const QRect kMarkerTextCell(-121, -8, 220, 16);
const QRect kAddRuleButton(-10, -10, 20, 20);
const QPoint kEditorBar(300, 525);
const QPoint kEndMarkerAction(369, 348);
const QPoint kExpressionChoice(389, 390);
const QPoint kCancelMarkerText(129, 377);
const QPoint kAddedRuleText(129, 464);
const QPoint kAddedRuleDelete(755, 464);
// The Display tab: the transparency slider's handle (at the device's 40) and the preview.
const QPoint kTransparencyHandle(179, 407);
const QRect kDisplayPreview(379, 176, 320, 240);
// The Event tab: the text cell of each of the device's five events.
const int kEventTextX = 469;
const int kEventRowY[] = {88, 117, 146, 175, 204};
// The Advanced tab's keep time.
const QPoint kKeepTime(249, 133);
// The window's tabs: "Device" and "Historical Records".
const QPoint kDeviceTab(58, 48);
const QPoint kHistoryTab(174, 48);
// The history's server tree: the connected host's count (a click on it enters the host's own
// categories); the first history row's "More" link, and the close button of the detail window it
// opens.
const QPoint kHistoryHostCount(179, 176);
const QPoint kFirstHistoryMore(724, 163);
const QPoint kDetailClose(639, 82);
// The window opens as tall as its rows need: the places in the dialogs that open centred on it
// (the detail window, the delete and leave questions, the live preview) and on its bottom bars
// (the history's page bar, the Save of the archive and advanced tabs) are given from the top
// left corner of a window this high.
constexpr int kPlacesHeight = 520;
// The icon of the third history row (the host's transaction with a recording of its camera),
// where the play button shows under the pointer.
const QPoint kVideoRowIcon(271, 298);
// Places in the transaction player from its top left corner: its video, its time text, the pause
// button and the close button.
const QRect kPlayerVideo(40, 100, 700, 400);
const QRect kPlayerTime(340, 580, 100, 20);
const QPoint kPlayerPause(93, 590);
const QPoint kPlayerClose(768, 17);
// The history's tool bar: the Lock, Delete and Generate Report menus, the Download button and the
// search field (it opens the Search panel); the entries of the menus: "Lock" and "Unlock" with
// their "... selected items", "Delete selected items" and "Generate report for this category";
// the delete question's Yes and No.
const QPoint kLockMenu(55, 93);
const QPoint kDeleteMenu(138, 93);
const QPoint kReportMenu(256, 93);
const QPoint kDownloadButton(379, 93);
const QPoint kSearchField(679, 93);
const QPoint kLockEntry(68, 130);
const QPoint kLockSelected(198, 135);
const QPoint kUnlockEntry(75, 160);
const QPoint kUnlockSelected(205, 165);
const QPoint kDeleteSelected(181, 130);
const QPoint kReportCategory(304, 160);
const QPoint kDeleteYes(411, 295);
const QPoint kDeleteNo(500, 295);
// The Search panel's keyword box and field and its OK; the condition bar's close button, the
// first row under the condition bar.
const QPoint kKeywordCheck(216, 405);
const QPoint kKeywordField(341, 430);
const QPoint kSearchOk(480, 467);
const QPoint kConditionBarClose(763, 133);
const QPoint kFilteredFirstRow(452, 184);
// The page bar's previous and next page buttons and the reload button; the first and third
// history rows (a point on their text, and the first one whole), and the third row's lock badge.
const QPoint kPreviousPage(468, 502);
const QPoint kNextPage(539, 502);
const QPoint kHistoryReload(766, 502);
const QPoint kFirstHistoryRow(452, 151);
const QPoint kThirdHistoryRow(452, 287);
const QRect kFirstRowArea(232, 120, 540, 60);
const QPoint kListBelowRows(452, 440);
const QRect kThirdRowBadge(244, 292, 18, 16);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;

// The simulator's fixture in dir with the Transactions add-on (service 7) running.
bool TransactionsFixture(const QString &dir)
{
    if (!SimDataFolder::CopyInto(dir))
        return false;
    const bool app = SimDataFolder::EditJson(dir + QStringLiteral("/app_center.json"), [](Json::Value &value) {
        for (Json::Value &entry : value["apps"]) {
            if (entry["service"].isObject() && entry["service"]["id"].isInt() &&
                entry["service"]["id"].asInt() == 7)
                entry["service"]["blEnabled"] = true;
        }
    });
    // The first till's name holds characters that would change a path: "/", "..", "\\", ":",
    // "<", ">", "*", "?" (its clip's file name leaves them out).
    const bool till = SimDataFolder::EditJson(dir + QStringLiteral("/seed_pos.json"), [](Json::Value &value) {
        for (Json::Value &device : value["devices"]) {
            if (device["id"].isInt() && device["id"].asInt() == 31)
                device["name"] = "Till 1/..\\<Back>:*?";
        }
    });
    return app && till && SimDataFolder::EditJson(dir + QStringLiteral("/stores.json"), [](Json::Value &value) {
               Json::Value &services = value["session"]["addonsService"]["serviceInfo"];
               while (services.size() <= 7) {
                   Json::Value off;
                   off["blEnabled"] = false;
                   services.append(off);
               }
               services[7]["blEnabled"] = true;
               value["apps_status"]["Transactions"] = 1;
           });
}

// Does step and waits until the simulator has answered each of calls made after the request
// numbered since ("<api>.<method>", or a raw route's path; one named twice, two answers), and then
// until the screen differs from what it showed before the step and stands still for the usual
// settle: the drawing of what the load brought. A load the client did not ask for fails after
// kWindowTimeoutMs, naming what was awaited.
bool AwaitServedSince(RunClientSession &run, const ScreenWatch &screen, int since,
                      const std::function<bool()> &step, const char *what, const QStringList &calls)
{
    return run.AwaitStepServed(screen, step, calls, QString::fromUtf8(what), kWindowTimeoutMs, since);
}

// AwaitServedSince for the calls the step itself makes.
bool AwaitServed(RunClientSession &run, const ScreenWatch &screen, const std::function<bool()> &step,
                 const char *what, const QStringList &calls)
{
    return run.AwaitStepServed(screen, step, calls, QString::fromUtf8(what), kWindowTimeoutMs);
}

// The pixels in the devices' green (text a till sends, the wizard's sample). Read by scan line: a
// scale-2 screen holds five million pixels, and a poll through QImage::pixelColor took seconds on
// a busy machine, longer than the text stays up.
int GreenPixels(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGreen(line[x]) > 200 && qRed(line[x]) < 80 && qBlue(line[x]) < 80)
                ++count;
        }
    }
    return count;
}

}  // namespace

class TestRunClientTransactions : public QObject
{
    Q_OBJECT
private slots:
    void transactionsOnTheSignedInDesktop_data();
    void transactionsOnTheSignedInDesktop();
};

void TestRunClientTransactions::transactionsOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientTransactions::transactionsOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(TransactionsFixture(data.path()));
    RunClientSession run;
    run.SetSimData(data.path());
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto shot = [&](const char *name) {
        xvfb.Shot(QStringLiteral("transactions-%1").arg(QLatin1String(name)));
    };
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();
    const QImage empty = grab(below);

    // The menu opens over the desktop, the first time with its tip, and its search box finds
    // "Transactions"; the tip takes the first press anywhere on the menu: it only closes the tip,
    // and the next press on the icon opens the window, which lists the devices, counts them by
    // status and shows the first device's camera picture (the history asks nothing until its tab
    // is shown).
    QVERIFY(run.FindInMainMenu(screen, QStringLiteral("Transactions")));
    shot("menu");
    const QString deviceEnum = QStringLiteral("BORV.Vantory.Transactions.Device.Enum");
    const int tipMark = run.SimCallMark();
    QVERIFY(screen.After(press(RunClientSession::MainMenuResult()), "the main menu's tip closed"));
    QCOMPARE(run.SimCallsMade(tipMark, deviceEnum), 0);
    QVERIFY(AwaitServed(run, screen, press(RunClientSession::MainMenuResult()),
                        "the Transactions window with its devices listed",
                        {deviceEnum, QStringLiteral("BORV.Vantory.Transactions.Device.CountByCategory"),
                         QStringLiteral("BORV.Vantory.Camera.GetSnapshot")}));
    const int openedMark = run.SimCallMark();
    // The window is what changed below the taskbar since the desktop stood empty.
    const QRect window = run.OpenedBelowTaskbar(empty);
    QVERIFY2(window.width() > 400 && window.height() > 300 && window.x() < 200,
             qPrintable(QStringLiteral("the window found at %1").arg(RunClientSession::Place(window))));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    shot("list");

    // The history tab, shown the first time, loads its first page and counts the servers'
    // transactions; the host's count enters its dates and lists its transactions, each row with
    // its blue "More" link.
    const QString transactionEnum = QStringLiteral("BORV.Vantory.Transactions.Transaction.Enum");
    const QString transactionCount = QStringLiteral("BORV.Vantory.Transactions.Transaction.CountByCategory");
    QCOMPARE(run.SimCallsMade(openedMark, transactionEnum), 0);
    QCOMPARE(run.SimCallsMade(openedMark, transactionCount), 0);
    QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kHistoryTab)), "the history tab",
                        {transactionEnum, transactionCount}));
    QVERIFY(screen.Still("the servers counted"));
    QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kHistoryHostCount)),
                        "the host's transactions listed", {transactionEnum, transactionCount}));
    shot("history");
    // Its "More" opens the transaction's detail window over the window.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstHistoryMore)), "the detail window"));
    QVERIFY(screen.Still("the detail window drawn"));
    shot("detail");
    QVERIFY(
        screen.After(press(in(Qt::AlignLeft | Qt::AlignVCenter, kDetailClose - QPoint(0, kPlacesHeight / 2))),
                     "the detail window closed"));
    QVERIFY(screen.Still("the history tab again"));
    // Its third row has a recording: its play button opens the transaction player, whose video
    // moves and whose time text runs; paused, the video stands still; closed, the history again.
    const QImage history = grab(below);
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kVideoRowIcon))));
    QVERIFY(screen.Still("the history's play button shown"));
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kVideoRowIcon))));
    QRect opened;
    QTRY_VERIFY_WITH_TIMEOUT(
        (opened = RunClientSession::ChangedRect(history, grab(below))).width() > 600 * scale &&
            opened.height() > 500 * scale,
        kWindowTimeoutMs);
    const QRect player(below.topLeft() + opened.topLeft() / scale, opened.size() / scale);
    const QRect video(player.topLeft() + kPlayerVideo.topLeft(), kPlayerVideo.size());
    const QRect time(player.topLeft() + kPlayerTime.topLeft(), kPlayerTime.size());
    const QImage still = grab(video);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(still, grab(video)), kWindowTimeoutMs);
    const QImage firstTime = grab(time);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(firstTime, grab(time)), kWindowTimeoutMs);
    shot("player");
    QVERIFY(RunClientSession::Press(at(player.topLeft() + kPlayerPause)));
    QVERIFY(ScreenWatch(xvfb.Display(), QRect(at(player.topLeft()), player.size() * scale))
                .Still("the player paused", ScreenWatch::kLoadSettleMs));
    QVERIFY(RunClientSession::DarkShare(grab(time)) > 0.02);
    shot("player-paused");
    QVERIFY(screen.After(press(player.topLeft() + kPlayerClose), "the player closed"));
    QVERIFY(screen.Still("the history after the player"));
    // The user's download folder, where the report and the clip land.
    const QDir downloads(run.Home() + QStringLiteral("/Downloads"));
    auto downloaded = [&downloads](const QString &pattern) {
        return downloads.entryList({pattern}, QDir::Files);
    };
    // What the server keeps: each transaction's id with whether it is locked.
    auto stored = [&run] {
        QMap<int, bool> records;
        const Json::Value kept = run.SimControl(QStringLiteral("transactions/records"));
        for (const Json::Value &record : kept["records"])
            records.insert(record["id"].asInt(), record["lock"].asBool());
        return records;
    };
    if (scale == 1) {
        // Sixty older sales of the first till: reloaded, the host's history runs to a second page,
        // whose rows are others; back on the first page, its rows again.
        Json::Value older(Json::objectValue);
        older["generate"] = 60;
        QCOMPARE(run.SimControl(QStringLiteral("transactions/log"), older)["total"].asInt(), 65);
        QVERIFY(
            AwaitServed(run, screen,
                        press(in(Qt::AlignLeft | Qt::AlignBottom, kHistoryReload - QPoint(0, kPlacesHeight))),
                        "the history reloaded", {transactionEnum, transactionCount}));
        const QRect firstRow(in(kFromTopLeft, kFirstRowArea.topLeft()), kFirstRowArea.size());
        const QImage firstPage = grab(firstRow);
        QVERIFY(AwaitServed(run, screen,
                            press(in(Qt::AlignLeft | Qt::AlignBottom, kNextPage - QPoint(0, kPlacesHeight))),
                            "the second page", {transactionEnum}));
        QVERIFY(RunClientSession::ChangedRect(firstPage, grab(firstRow)).isValid());
        shot("history-page-2");
        QVERIFY(AwaitServed(
            run, screen, press(in(Qt::AlignLeft | Qt::AlignBottom, kPreviousPage - QPoint(0, kPlacesHeight))),
            "the first page again", {transactionEnum}));
        QVERIFY(!RunClientSession::ChangedRect(firstPage, grab(firstRow)).isValid());
        // The Search panel's keyword narrows the host's history to its coffee sale, under the
        // condition bar.
        QVERIFY(screen.After(press(in(kFromTopLeft, kSearchField)), "the Search panel"));
        QVERIFY(screen.After(press(in(kFromTopLeft, kKeywordCheck)), "the keyword box ticked"));
        QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kKeywordField))));
        QVERIFY(XvfbDisplay::PressKeys({"c", "o", "f", "f", "e", "e"}));
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kSearchOk)), "the keyword's transactions",
                            {transactionEnum}));
        shot("history-keyword");
        // Its clip downloads: the first till's name holds "/", "..", ":" and characters file
        // systems reserve, none of which reaches the path: a zip in the download folder itself,
        // with the transaction's recording (an MP4 file, which the simulator's test opens).
        QVERIFY(screen.After(press(in(kFromTopLeft, kFilteredFirstRow)), "the coffee sale selected"));
        QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kDownloadButton))));
        QTRY_VERIFY_WITH_TIMEOUT(downloaded(QStringLiteral("*.zip")).size() == 1, kWindowTimeoutMs);
        const QString clip = downloaded(QStringLiteral("*.zip")).first();
        QVERIFY2(clip.startsWith(QStringLiteral("Till 1.Back-20260101-")), qPrintable(clip));
        QCOMPARE(downloads.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{clip});
        QFile zip(downloads.filePath(clip));
        QVERIFY(zip.open(QIODevice::ReadOnly));
        const QByteArray body = zip.readAll();
        QVERIFY(body.startsWith("PK\x03\x04"));
        QVERIFY(body.contains(clip.chopped(4).toUtf8() + ".mp4"));
        // The condition bar closed, the filter goes: the servers' counts again; the host's entry
        // lists its first page as before.
        QVERIFY(screen.Still("the clip downloaded"));
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kConditionBarClose)), "the filter cleared",
                            {transactionCount}));
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kHistoryHostCount)),
                            "the host's transactions again", {transactionEnum, transactionCount}));
        QVERIFY(!RunClientSession::ChangedRect(firstPage, grab(firstRow)).isValid());
    } else {
        // The third row locked: its lock badge shows and the server keeps it locked; unlocked,
        // the badge goes.
        const QRect badge(in(kFromTopLeft, kThirdRowBadge.topLeft()), kThirdRowBadge.size());
        QVERIFY(screen.After(press(in(kFromTopLeft, kThirdHistoryRow)), "the third row selected"));
        const QImage unlocked = grab(badge);
        QVERIFY(screen.After(press(in(kFromTopLeft, kLockMenu)), "the Lock menu"));
        QVERIFY(screen.After(press(in(kFromTopLeft, kLockEntry)), "the Lock entries"));
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kLockSelected)), "the row locked",
                            {QStringLiteral("BORV.Vantory.Transactions.Transaction.Lock"), transactionEnum}));
        QTRY_VERIFY_WITH_TIMEOUT(stored().value(1) == true, kWindowTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(unlocked, grab(badge)), kWindowTimeoutMs);
        shot("history-locked");
        QVERIFY(screen.After(press(in(kFromTopLeft, kLockMenu)), "the Lock menu again"));
        QVERIFY(screen.After(press(in(kFromTopLeft, kUnlockEntry)), "the Unlock entries"));
        QVERIFY(
            AwaitServed(run, screen, press(in(kFromTopLeft, kUnlockSelected)), "the row unlocked",
                        {QStringLiteral("BORV.Vantory.Transactions.Transaction.Unlock"), transactionEnum}));
        QTRY_VERIFY_WITH_TIMEOUT(stored().value(1, true) == false, kWindowTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!ScreenWatch::Differs(unlocked, grab(badge)), kWindowTimeoutMs);
        // The first row (the tea sale, 4) deleted: asked first, No keeps it; Yes and it is gone
        // from the list and from the server.
        const QRect firstRow(in(kFromTopLeft, kFirstRowArea.topLeft()), kFirstRowArea.size());
        QVERIFY(screen.After(press(in(kFromTopLeft, kFirstHistoryRow)), "the first row selected"));
        // The pointer off the rows, so that no row is drawn hovered.
        QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kListBelowRows))));
        QVERIFY(screen.Still("the first row selected, not hovered"));
        const QImage tea = grab(firstRow);
        QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteMenu)), "the Delete menu"));
        QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteSelected)), "the delete question"));
        shot("history-delete-question");
        const QString deleteCall = QStringLiteral("BORV.Vantory.Transactions.Transaction.Delete");
        const int noMark = run.SimCallMark();
        QVERIFY(screen.After(
            press(in(Qt::AlignLeft | Qt::AlignVCenter, kDeleteNo - QPoint(0, kPlacesHeight / 2))),
            "the question answered No"));
        QVERIFY(screen.Still("the history kept"));
        QCOMPARE(run.SimCallsMade(noMark, deleteCall), 0);
        QVERIFY(stored().contains(4));
        QVERIFY(!RunClientSession::ChangedRect(tea, grab(firstRow)).isValid());
        QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteMenu)), "the Delete menu again"));
        QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteSelected)), "the delete question again"));
        QVERIFY(AwaitServed(
            run, screen,
            press(in(Qt::AlignLeft | Qt::AlignVCenter, kDeleteYes - QPoint(0, kPlacesHeight / 2))),
            "the row deleted", {deleteCall, transactionEnum}));
        QTRY_VERIFY_WITH_TIMEOUT(!stored().contains(4), kWindowTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::ChangedRect(tea, grab(firstRow)).isValid(),
                                 kWindowTimeoutMs);
        QCOMPARE(stored().keys(), (QList<int>{1, 2, 3, 5}));
        shot("history-deleted");
        // The category's report: an HTML page in the download folder with a row for each of the
        // host's two transactions left.
        QVERIFY(screen.After(press(in(kFromTopLeft, kReportMenu)), "the Generate Report menu"));
        QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kReportCategory))));
        const QString report = downloads.filePath(QStringLiteral("vtry_transactionlog.html"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(report).size() > 0, kWindowTimeoutMs);
        QFile page(report);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QCOMPARE(html.count("<tr><td>"), 2);
        QVERIFY(html.contains("Refund 4.00") && !html.contains("Tea 1.20"));
        QVERIFY(screen.Still("the report downloaded"));
    }
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeviceTab)), "the device tab again"));
    QVERIFY(screen.Still("the device tab drawn"));

    // Edit on the first device opens its editor over the window; the device's address is
    // changed and saved, and the server holds it; a change left unsaved makes Close ask, and Yes
    // closes the editor.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowName)), "the first device chosen"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEditButton)), "the device editor"));
    QVERIFY(screen.Still("the editor loaded", ScreenWatch::kLoadSettleMs));
    shot("editor");
    // The till's name holds characters a name may not (for the history's download above): the
    // operator gives it back its plain name before saving.
    // (Each text typed is awaited on the screen before the next press: keys sent ahead of a slow
    // client would land in whatever field that press had not yet left.)
    auto selectAll = [] {
        return XvfbDisplay::SetKey("Control_L", true) && XvfbDisplay::PressKey("a") &&
               XvfbDisplay::SetKey("Control_L", false);
    };
    auto typeShifted = [](const QList<const char *> &keys) {
        return XvfbDisplay::SetKey("Shift_L", true) && XvfbDisplay::PressKeys(keys) &&
               XvfbDisplay::SetKey("Shift_L", false);
    };
    // Keys typed into the field that has the focus, awaited until the screen shows them.
    auto typed = [&screen](const std::function<bool()> &keys, const char *what) {
        return screen.After(keys, what);
    };
    auto keys = [](const QList<const char *> &names) {
        return [names] { return XvfbDisplay::PressKeys(names); };
    };
    QVERIFY(RunClientSession::Press(at(kEditorOrigin + kEditorName)));
    QVERIFY(typed(
        [&] {
            return selectAll() && typeShifted({"t"}) && XvfbDisplay::PressKeys({"i", "l", "l", "space", "1"});
        },
        "the plain name typed"));
    QVERIFY(RunClientSession::Press(at(kEditorOrigin + kEditorAddress)));
    QVERIFY(typed(keys({"End",       "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                        "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                        "BackSpace", "BackSpace", "1",         "0",         "period",    "0",
                        "period",    "0",         "period",    "9"}),
                  "the new address typed"));
    QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the device saved"));
    auto storedHost = [&run] {
        const Json::Value devices = run.SimControl(QStringLiteral("transactions/devices"))["devices"];
        for (const Json::Value &device : devices) {
            if (device["id"].asInt() == 31)
                return QString::fromStdString(device["host"].asString());
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(storedHost(), QStringLiteral("10.0.0.9"), kWindowTimeoutMs);
    const Json::Value saved = run.SimControl(QStringLiteral("transactions/devices"))["devices"];
    for (const Json::Value &device : saved) {
        if (device["id"].asInt() == 31)
            QCOMPARE(QString::fromStdString(device["name"].asString()), QStringLiteral("Till 1"));
    }
    shot("editor-saved");
    auto storedTill = [&run] {
        const Json::Value devices = run.SimControl(QStringLiteral("transactions/devices"))["devices"];
        for (const Json::Value &device : devices) {
            if (device["id"].asInt() == 31)
                return device;
        }
        return Json::Value();
    };
    // A place of the window: as the screen has it, and its picture.
    auto rect = [&](const QRect &place) {
        return QRect(at(in(kFromTopLeft, place.topLeft())), place.size() * scale);
    };
    // A place in the device editor.
    auto grabIn = [&](const QRect &place) { return grab(place.translated(kEditorOrigin)); };
    if (scale == 1) {
        // The Data Definition tab: collecting, the raw pane shows the device's text as it grows
        // poll after poll; paused, the server's connection collects nothing; resumed; cleared, the
        // server's collection starts again from nothing. (Its panes redraw while it collects.)
        const ScreenWatch collecting = screen.LeavingOut({rect(kRawPane), rect(kFilteredPane)});
        auto connections = [&run] {
            return run.SimControl(QStringLiteral("transactions_raw/state"))["connections"];
        };
        auto collected = [&connections] {
            const Json::Value open = connections();
            return open.size() == 1 ? open[0]["length"].asInt() : -1;
        };
        auto paused = [&connections] {
            const Json::Value open = connections();
            return open.size() == 1 && open[0]["paused"].asBool();
        };
        QVERIFY(screen.After(press(kEditorOrigin + kEditorDefinitionTab), "the Data Definition tab"));
        QVERIFY(screen.Still("the Data Definition tab drawn"));
        const QImage blank = grabIn(kRawPane);
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kCollectSwitch)));
        QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(blank, grabIn(kRawPane)), kWindowTimeoutMs);
        const QImage firstText = grabIn(kRawPane);
        const int firstLength = collected();
        QVERIFY(firstLength > 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            collected() > firstLength && ScreenWatch::Differs(firstText, grabIn(kRawPane)), kWindowTimeoutMs);
        QVERIFY(collecting.Still("the raw text drawn"));
        shot("definition-raw");
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kCollectSwitch)));
        QTRY_VERIFY_WITH_TIMEOUT(paused(), kWindowTimeoutMs);
        QVERIFY(screen.Still("the collection paused"));
        const int pausedLength = collected();
        shot("definition-paused");
        // Resumed and cleared: the text the server collects after the clear (a line, shorter than
        // what it held paused) says both.
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kCollectSwitch)));
        QTRY_VERIFY_WITH_TIMEOUT(!paused(), kWindowTimeoutMs);
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kClearAll)));
        auto clearedThenGrown = [&run] {
            const Json::Value state = run.SimControl(QStringLiteral("transactions_raw/state"));
            bool cleared = false;
            bool grown = false;
            for (const Json::Value &call : state["calls"]) {
                const std::string method = call[1].isString() ? call[1].asString() : std::string();
                cleared = cleared || method == "ClearAnonymousDeviceData";
                grown = grown || (cleared && method == "GetAnonymousDeviceData");
            }
            return grown && state["connections"].size() == 1 && state["connections"][0]["length"].asInt() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(clearedThenGrown(), kWindowTimeoutMs);
        // Paused again, so that the screen stands still for the rules.
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kCollectSwitch)));
        QTRY_VERIFY_WITH_TIMEOUT(paused(), kWindowTimeoutMs);
        QVERIFY(screen.Still("the collection cleared and paused"));
        QVERIFY(collected() < pausedLength);
        shot("definition-cleared");

        // A text rule added (the table scrolled to it), its find text typed, then edited. The page
        // is scrolled to its end first (the add button's place), then the table to its new row;
        // the wheel scrolls the table only once it has laid out that row, and past their ends
        // neither moves: notch by notch until the add button, then the end marker's text, shows
        // where the scrolled page has it.
        const QRect addButton(kAddRule + kAddRuleButton.topLeft(), kAddRuleButton.size());
        const QRect endMarkerCell(kEndMarkerText + kMarkerTextCell.topLeft(), kMarkerTextCell.size());
        const QImage unscrolledAdd = grabIn(addButton.translated(kPageScroll));
        const QImage unscrolledEndMarker = grabIn(endMarkerCell.translated(kPageScroll + kTableScroll));
        auto scrollUntil = [&](const std::function<bool()> &inPlace, const char *what) {
            for (int notch = 0; notch < 8 && !inPlace(); ++notch) {
                if (!XvfbDisplay::Click(at(kEditorOrigin + kRuleTable), 5) ||
                    !XvfbDisplay::MovePointer(at(kEditorOrigin + kEditorBar)) || !screen.Still(what))
                    return false;
            }
            if (QTest::qWaitFor(inPlace, kWindowTimeoutMs))
                return true;
            qWarning("Scrolled to the end, yet not %s", what);
            return false;
        };
        QVERIFY(scrollUntil([&] { return !ScreenWatch::Differs(unscrolledAdd, grabIn(addButton)); },
                            "the page scrolled to its end"));
        QVERIFY(screen.After(press(kEditorOrigin + kAddRule), "a rule added"));
        QVERIFY(scrollUntil([&] { return !ScreenWatch::Differs(unscrolledEndMarker, grabIn(endMarkerCell)); },
                            "the table scrolled to the new rule"));
        QVERIFY(screen.After(press(kEditorOrigin + kAddedRuleText), "the new rule's text editor"));
        QVERIFY(typed(
            [&] {
                return typeShifted({"t"}) &&
                       XvfbDisplay::PressKeys({"h", "a", "n", "k", "space", "y", "o", "u", "Return"});
            },
            "the new rule's text typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kAddedRuleText), "the new rule's text opened again"));
        QVERIFY(typed(keys({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}),
                      "the new rule's text cut"));
        // The end marker made a regular expression that does not compile: Save refuses it and
        // names the cell; the server keeps the rule it had.
        const Json::Value ruleBefore = storedTill()["pos_parsing_rule"];
        QVERIFY(screen.After(press(kEditorOrigin + kEndMarkerAction), "the end marker's actions"));
        QVERIFY(
            screen.After(press(kEditorOrigin + kExpressionChoice), "the end marker a regular expression"));
        QVERIFY(screen.After(press(kEditorOrigin + kEndMarkerText), "the end marker's text editor"));
        QVERIFY(typed(keys({"End", "parenleft"}), "the end marker's bracket typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the expression refused"));
        shot("definition-expression-refused");
        // Mended (the refusal left the end marker's editor open, and the press opens it anew as
        // it was: the mended text is what shows); the end marker emptied is refused and named in
        // turn (a transaction must end).
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kEndMarkerText)));
        QVERIFY(typed(keys({"End", "BackSpace"}), "the end marker's bracket removed"));
        QVERIFY(typed([&] { return selectAll() && XvfbDisplay::PressKey("BackSpace"); },
                      "the end marker emptied"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the empty marker refused"));
        shot("definition-empty-refused");
        QCOMPARE(storedTill()["pos_parsing_rule"], ruleBefore);
        // Given its text back, and the cancel marker emptied (a till that never cancels), the
        // rule saves: the edited text rule, the end expression and no cancel marker stored.
        QVERIFY(typed([&] { return typeShifted({"t", "o", "t", "a", "l"}); }, "the end marker's text typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kCancelMarkerText), "the cancel marker's text editor"));
        QVERIFY(typed([&] { return selectAll() && XvfbDisplay::PressKey("BackSpace"); },
                      "the cancel marker emptied"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the rule saved"));
        auto storedFinds = [&storedTill] {
            QStringList finds;
            const Json::Value till = storedTill();
            for (const Json::Value &rule : till["pos_parsing_rule"]["text_rule"])
                finds << QString::fromStdString(rule["find"].asString());
            return finds;
        };
        QTRY_COMPARE_WITH_TIMEOUT(storedFinds(), (QStringList{"\r\n", "\x02", "Thank"}), kWindowTimeoutMs);
        const Json::Value rule = storedTill()["pos_parsing_rule"];
        QCOMPARE(rule["complete"]["match_type"].asInt(), 2);
        QCOMPARE(QString::fromStdString(rule["complete"]["pattern"].asString()), QStringLiteral("TOTAL"));
        QCOMPARE(QString::fromStdString(rule["cancel"]["pattern"].asString()), QString());
        shot("definition-saved");
        // The rule deleted and saved: the server's rule has the two text rules it had.
        QVERIFY(screen.After(press(kEditorOrigin + kAddedRuleDelete), "the rule deleted"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the deletion saved"));
        QTRY_COMPARE_WITH_TIMEOUT(storedFinds(), (QStringList{"\r\n", "\x02"}), kWindowTimeoutMs);
        // A rule added and left unsaved: Close asks; Yes closes the editor, which lets the
        // server's raw connection go.
        QVERIFY(screen.After(press(kEditorOrigin + kAddRule), "a rule added again"));
        QVERIFY(connections().size() == 1);
    } else {
        // A port out of range on the Information tab: Save refuses it and names it; the server
        // keeps the port.
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kEditorPort)));
        QVERIFY(typed(
            [&] {
                return selectAll() && XvfbDisplay::PressKeys({"7", "0", "0", "0", "0"});
            },
            "the port out of range typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the port refused"));
        shot("editor-port-refused");
        QCOMPARE(storedTill()["port"].asInt(), 9100);
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kEditorPort)));
        QVERIFY(typed(
            [&] {
                return selectAll() && XvfbDisplay::PressKeys({"9", "1", "0", "0"});
            },
            "the port given back"));
        // The Display tab: the transparency moved to none, the preview's text box goes opaque;
        // moved back to the device's 40, the preview is as it was.
        QVERIFY(screen.After(press(kEditorOrigin + kEditorDisplayTab), "the Display tab"));
        // The preview's snapshot of the paired camera, blue, under the sample text.
        QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grabIn(kDisplayPreview)) > 0.5,
                                 kWindowTimeoutMs);
        QVERIFY(screen.Still("the preview loaded"));
        const QImage preview = grabIn(kDisplayPreview);
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kTransparencyHandle)));
        QVERIFY(screen.After([] { return XvfbDisplay::PressKey("Home"); }, "the transparency changed"));
        QVERIFY(ScreenWatch::Differs(preview, grabIn(kDisplayPreview)));
        shot("display-changed");
        QList<const char *> back;
        for (int step = 0; step < 40; ++step)
            back << "Right";
        QVERIFY(screen.After([&back] { return XvfbDisplay::PressKeys(back); }, "the transparency reverted"));
        QVERIFY(!ScreenWatch::Differs(preview, grabIn(kDisplayPreview)));
        // The Event tab: an event added (the fourth), one edited (the first) and one deleted
        // (the third's text emptied); the second's expression left open is refused on Save and
        // named, nothing sent; mended, the set saves and the server stores it.
        auto eventText = [](int row) { return QPoint(kEventTextX, kEventRowY[row]); };
        auto eventSaves = [&run] {
            QStringList sent;
            const Json::Value state = run.SimControl(QStringLiteral("transactions_events/state"));
            for (const Json::Value &call : state["calls"]) {
                if (call[1].asString() == "SetEventConf")
                    sent << QString::fromStdString(call[2]["arrayJson"].asString());
            }
            return sent;
        };
        QVERIFY(screen.After(press(kEditorOrigin + kEditorEventTab), "the Event tab"));
        QVERIFY(screen.Still("the events loaded"));
        QVERIFY(screen.After(press(kEditorOrigin + eventText(3)), "the fourth event's text editor"));
        QVERIFY(typed(
            [&] {
                return typeShifted({"n", "o", "space", "s", "a", "l", "e"});
            },
            "the fourth event typed"));
        QVERIFY(screen.After(press(kEditorOrigin + eventText(0)), "the first event's text editor"));
        QVERIFY(typed(
            [&] {
                return XvfbDisplay::PressKeys({"End", "space"}) && typeShifted({"s", "a", "l", "e"});
            },
            "the first event edited"));
        QVERIFY(screen.After(press(kEditorOrigin + eventText(2)), "the third event's text editor"));
        QVERIFY(typed([&] { return selectAll() && XvfbDisplay::PressKey("BackSpace"); },
                      "the third event emptied"));
        QVERIFY(screen.After(press(kEditorOrigin + eventText(1)), "the second event's text editor"));
        QVERIFY(typed(keys({"End", "parenleft"}), "the second event's bracket typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the event expression refused"));
        shot("event-refused");
        QVERIFY(eventSaves().isEmpty());
        // (The refusal left the second event's editor open; the press keeps it.)
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + eventText(1))));
        QVERIFY(typed(keys({"End", "BackSpace"}), "the second event's bracket removed"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the events saved"));
        QTRY_COMPARE_WITH_TIMEOUT(eventSaves().size(), 1, kWindowTimeoutMs);
        Json::Value sent;
        QCOMPARE(VTRYJson::Parse(eventSaves().first().toStdString(), sent), 0);
        QStringList texts;
        for (const Json::Value &event : sent)
            texts << QString::fromStdString(event["content"].asString()) +
                         QLatin1String(event["is_regular"].asBool() ? "/re" : "");
        QCOMPARE(texts, (QStringList{"VOID SALE", "REFUND\\s+[0-9.]+/re", "", "NO SALE", ""}));
        shot("event-saved");
        // The Advanced tab's keep time of 0: Save refuses it and names it; the server keeps 10.
        QVERIFY(screen.After(press(kEditorOrigin + kEditorAdvancedTab), "the Advanced tab"));
        QVERIFY(RunClientSession::Press(at(kEditorOrigin + kKeepTime)));
        QVERIFY(typed([&] { return selectAll() && XvfbDisplay::PressKey("0"); }, "the keep time of 0 typed"));
        QVERIFY(screen.After(press(kEditorOrigin + kEditorSave), "the keep time refused"));
        shot("advanced-keep-refused");
        QCOMPARE(storedTill()["osd_keep_seconds"].asInt(), 10);
        // The refused keep time left in: Close asks, Yes closes.
    }
    QVERIFY(screen.After(press(kEditorOrigin + kEditorClose), "the leave question"));
    shot("editor-leave");
    QVERIFY(screen.After(press(kEditorOrigin + kLeaveYes), "the editor closed"));
    QVERIFY(screen.Still("the device tab after the editor"));
    if (scale == 1)
        QTRY_VERIFY_WITH_TIMEOUT(
            run.SimControl(QStringLiteral("transactions_raw/state"))["connections"].empty(),
            kWindowTimeoutMs);

    // The first row opened: its font colour's swatch in the device's green.
    const QRect swatch(in(kFromTopLeft, kFontColourSwatch.topLeft()), kFontColourSwatch.size());
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowExpand)), "the first row's display settings"));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(swatch), 150, 150) > 0.5, kWindowTimeoutMs);
    shot("expanded");

    // Play: the preview of the paired camera opens over the window and the device's socket opens.
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kFirstRowIcon))));
    QVERIFY(screen.Still("the play button shown"));
    // The preview's video moves: the screen never stands still again, so the socket the server
    // sees opened says the preview is up.
    const int previewMark = run.SimCallMark();
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kFirstRowIcon))));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("transactions/state"))["open"].asInt() == 1,
                             kWindowTimeoutMs);
    // The text is fed once the preview's video moves (the player up and drawing): sent while the
    // busy client was still opening it, the text could stand its keep time out before any of it
    // was drawn, and the picture to compare with would not hold the video yet.
    // (Three changes: the preview's window showing is one; the video's frames, not every poll
    // apart, the others.)
    QImage playing = grab(below);
    int moves = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage now = grab(below);
            moves += ScreenWatch::Differs(playing, now) ? 1 : 0;
            playing = now;
            return moves >= 3;
        }(),
        kWindowTimeoutMs);
    Json::Value feed(Json::objectValue);
    feed["crvId"] = 0;
    feed["id"] = 31;
    Json::Value frame(Json::objectValue);
    frame["content"] = "Coffee        2.50\r\nCroissant     1.80\r\nTOTAL         4.30";
    frame["linebreak"] = "1";
    feed["frames"].append(frame);
    QCOMPARE(run.SimControl(QStringLiteral("transactions/feed"), feed)["sent"].asInt(), 1);
    // The text shows in the device's green, a colour the camera's picture (blue, cyan, white)
    // does not hold.
    QTRY_VERIFY_WITH_TIMEOUT(GreenPixels(grab(below)) > GreenPixels(playing) + 300 * scale * scale,
                             kWindowTimeoutMs);
    shot("live-text");

    // The close button of the live preview, from the window's top left corner.
    const QPoint kPreviewClose(688, 67);
    // The device tab's "Add" and the count of its status tree's "All Status".
    const QPoint kAddButton(46, 92);
    const QRect kAllStatusCount(160, 127, 30, 22);
    // Places in the add wizard from its top left corner: the server step's first row (the host),
    // the information step's name and connection type, the type list's "Vantory WebAPI", the
    // bottom bar's Next (Finish on the last step) and its warning, the title bar's close button and
    // the leave question's Yes and No.
    const QPoint kWizardHostRow(41, 126);
    const QPoint kWizardName(232, 96);
    const QRect kWizardNameField(146, 86, 172, 20);
    const QPoint kWizardConnector(232, 152);
    const QPoint kWizardWebApiItem(232, 229);
    const QPoint kWizardNext(900, 595);
    const QRect kWizardWarning(140, 585, 240, 22);
    const QPoint kWizardClose(1027, 18);
    const QPoint kWizardLeaveYes(599, 345);
    const QPoint kWizardLeaveNo(689, 345);
    // The window's "Archive Settings" and "Advanced" tabs; on the archive tab the server tree's host
    // and "Lobby NVR", the log and video day fields, the archive destination's box, Save, its
    // status text, the rotation rules' fields and the leave question's Yes.
    const QPoint kArchiveTab(323, 48);
    const QPoint kAdvancedTab(444, 48);
    const QPoint kArchiveHost(70, 101);
    const QPoint kArchiveLobby(70, 143);
    const QPoint kArchiveLogDays(650, 125);
    const QPoint kArchiveVideoDays(650, 147);
    const QPoint kArchiveDestination(242, 318);
    const QPoint kArchiveSave(639, 495);
    const QRect kArchiveStatus(250, 485, 250, 22);
    const QRect kArchiveRules(230, 115, 540, 110);
    const QPoint kArchiveLeaveYes(469, 295);
    // The advanced tab's "Display transaction data in sync" and Save.
    const QPoint kInSyncChoice(37, 157);
    const QPoint kAdvancedSave(633, 495);
    // Types text as a user does on the focused field: letters (shifted for capitals), digits and
    // spaces.
    auto typeText = [](const QString &text) {
        for (const QChar c : text) {
            const QByteArray key = c == QLatin1Char(' ') ? QByteArray("space") : QByteArray(1, c.toLatin1());
            const bool shift = c.isUpper();
            if ((shift && !XvfbDisplay::SetKey("Shift_L", true)) || !XvfbDisplay::PressKey(key.constData()) ||
                (shift && !XvfbDisplay::SetKey("Shift_L", false)))
                return false;
        }
        return true;
    };
    // Replaces the text of the field at the screen point with text.
    auto retype = [&typeText](const QPoint &screenPos, const QString &text) {
        return RunClientSession::Press(screenPos) && XvfbDisplay::SetKey("Control_L", true) &&
               XvfbDisplay::PressKey("a") && XvfbDisplay::SetKey("Control_L", false) && typeText(text);
    };
    // The stored device of the simulator named name (null when there is none).
    auto storedDevice = [&run](const std::string &name) {
        const Json::Value devices = run.SimControl(QStringLiteral("transactions/devices"))["devices"];
        for (const Json::Value &device : devices) {
            if (device.isObject() && device["name"].isString() && device["name"].asString() == name)
                return device;
        }
        return Json::Value();
    };
    // The calls of method the simulator took for the transaction settings.
    auto settingsCalls = [&run](const char *method) {
        int count = 0;
        const Json::Value calls = run.SimControl(QStringLiteral("transactions_settings"))["calls"];
        for (const Json::Value &call : calls) {
            if (call.isArray() && call[1].isString() && call[1].asString() == method)
                ++count;
        }
        return count;
    };
    // The pixels of a warning's red text (a success is said in green).
    auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 110 && c.blue() < 110)
                    ++count;
            }
        }
        return count;
    };

    // The preview closed: its video stream and the device's socket (both opened with the
    // preview) end, and the device tab stands still again.
    QVERIFY(AwaitServedSince(
        run, screen, previewMark,
        press(in(Qt::AlignLeft | Qt::AlignVCenter, kPreviewClose - QPoint(0, kPlacesHeight / 2))),
        "the preview closed",
        {QStringLiteral("/vtry_transaction_task/"), QStringLiteral("/vtry_webstream_task/")}));
    // Add opens the wizard over the window, on its server step (the servers listed; the encodings
    // and the cameras to pair come with it); it is what changed below the taskbar.
    auto openWizard = [&](QPoint *corner) {
        const QImage before = grab(below);
        if (!AwaitServed(run, screen, press(in(kFromTopLeft, kAddButton)), "the add wizard",
                         {QStringLiteral("BORV.Vantory.CMS.SlavedsList.Load"),
                          QStringLiteral("BORV.Vantory.Transactions.Device.GetEncodingList"),
                          QStringLiteral("BORV.Vantory.Camera.GetInfo"),
                          QStringLiteral("BORV.Vantory.CameraCap.GetSnapshot")}))
            return false;
        const QRect opened = RunClientSession::ChangedRect(before, grab(below));
        *corner = below.topLeft() + opened.topLeft() / scale;
        return opened.width() > 600 * scale && opened.height() > 400 * scale;
    };
    // What the information step loads: the cameras to pair and the picture of the first.
    const QStringList informationLoads{QStringLiteral("BORV.Vantory.Camera.GetInfo"),
                                       QStringLiteral("BORV.Vantory.CameraCap.GetSnapshot")};
    QPoint wizard;
    auto inWizard = [&](const QPoint &offset) { return at(wizard + offset); };
    auto grabWizard = [&](const QRect &rect) { return grab(rect.translated(wizard)); };

    if (scale == 2) {
        // Add: on this central host the server step first; the host chosen, Next.
        QVERIFY(openWizard(&wizard));
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardHostRow)); },
                             "the host chosen"));
        QVERIFY(AwaitServed(
            run, screen, [&] { return RunClientSession::Press(inWizard(kWizardNext)); },
            "the information step", informationLoads));
        // A name the host's devices have already is refused where it was typed: the step stays,
        // its warning (in red) names the field, and the name is kept.
        const QImage noWarning = grabWizard(kWizardWarning);
        QVERIFY(RunClientSession::Press(inWizard(kWizardName)));
        QVERIFY(typeText(QStringLiteral("Till 1")));
        QVERIFY(screen.Still("the name typed"));
        const QImage typed = grabWizard(kWizardNameField);
        QVERIFY(
            screen.After([&] { return RunClientSession::Press(inWizard(kWizardNext)); }, "the name refused"));
        QVERIFY(screen.Still("the refusal said"));
        QVERIFY(ScreenWatch::Differs(noWarning, grabWizard(kWizardWarning)));
        QVERIFY(redPixels(grabWizard(kWizardWarning)) > 40 * scale * scale);
        shot("add-refused");
        QVERIFY(!storedDevice("Front till").isObject());
        // A free name and the web-API connector (no data definition): Next goes to the display step.
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardConnector)); },
                             "the type list"));
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardWebApiItem)); },
                             "the web API chosen"));
        QVERIFY(retype(inWizard(kWizardName), QStringLiteral("Front till")));
        QVERIFY(screen.Still("the free name typed"));
        QVERIFY(ScreenWatch::Differs(typed, grabWizard(kWizardNameField)));
        // (The display step shows what the information step loaded.) Finish is pressed once the
        // step is up, its sample text drawn in the device's green over the paired camera's
        // picture: on a busy machine the screen changed first with Next's hover, and a Finish
        // pressed then was the information step's Next.
        const int greenBefore = GreenPixels(grab(below));
        QVERIFY(
            screen.After([&] { return RunClientSession::Press(inWizard(kWizardNext)); }, "the display step"));
        QTRY_VERIFY_WITH_TIMEOUT(GreenPixels(grab(below)) > greenBefore + 300 * scale * scale,
                                 kWindowTimeoutMs);
        QVERIFY(screen.Still("the paired camera loaded"));
        shot("add-display");
        // Finish: the wizard closes, the list counts one device more and the server holds it as
        // the wizard set it up.
        const QImage counted =
            grab(QRect(in(kFromTopLeft, kAllStatusCount.topLeft()), kAllStatusCount.size()));
        QVERIFY(AwaitServed(run, screen, [&] { return RunClientSession::Press(inWizard(kWizardNext)); },
                            "the wizard closed",
                            {QStringLiteral("BORV.Vantory.Transactions.Device.Save"), deviceEnum}));
        QTRY_VERIFY_WITH_TIMEOUT(storedDevice("Front till").isObject(), kWindowTimeoutMs);
        const Json::Value added = storedDevice("Front till");
        QCOMPARE(added["connector"].asInt(), 2);
        QCOMPARE(added["crv_id"].asInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            ScreenWatch::Differs(
                counted, grab(QRect(in(kFromTopLeft, kAllStatusCount.topLeft()), kAllStatusCount.size()))),
            kWindowTimeoutMs);
        shot("added");

        // The Advanced tab: "in sync" saved, which the server then holds for the host.
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kAdvancedTab)),
                            "the advanced tab with its display mode",
                            {QStringLiteral("BORV.Vantory.Transactions.Transaction.GetAdvancedConf")}));
        QCOMPARE(run.SimControl(QStringLiteral("transactions_settings"))["advanced"]["0"].asInt(), 1);
        QVERIFY(screen.After(press(in(kFromTopLeft, kInSyncChoice)), "in sync chosen"));
        QVERIFY(RunClientSession::Press(
            at(in(Qt::AlignLeft | Qt::AlignBottom, kAdvancedSave - QPoint(0, kPlacesHeight)))));
        QTRY_COMPARE_WITH_TIMEOUT(
            run.SimControl(QStringLiteral("transactions_settings"))["advanced"]["0"].asInt(), 2,
            kWindowTimeoutMs);
        QVERIFY(screen.Still("the display mode saved"));
        shot("advanced-saved");
    }

    if (scale == 1) {
        // The wizard with a name typed: its close asks; No keeps the wizard and the name, Yes
        // closes it and nothing is added.
        QVERIFY(openWizard(&wizard));
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardHostRow)); },
                             "the host chosen"));
        QVERIFY(AwaitServed(
            run, screen, [&] { return RunClientSession::Press(inWizard(kWizardNext)); },
            "the information step", informationLoads));
        const double blank = RunClientSession::DarkShare(grabWizard(kWizardNameField), 150);
        QVERIFY(RunClientSession::Press(inWizard(kWizardName)));
        QVERIFY(typeText(QStringLiteral("Spare")));
        QVERIFY(screen.Still("the name typed"));
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardClose)); },
                             "the leave question"));
        QVERIFY(screen.Still("the question drawn"));
        shot("add-leave");
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardLeaveNo)); },
                             "the question gone"));
        QVERIFY(screen.Still("the wizard kept"));
        // The name still there (its text, more than a text cursor's line).
        QVERIFY(RunClientSession::DarkShare(grabWizard(kWizardNameField), 150) > blank + 0.02);
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardClose)); }, "asked again"));
        QVERIFY(screen.Still("the question drawn again"));
        QVERIFY(screen.After([&] { return RunClientSession::Press(inWizard(kWizardLeaveYes)); },
                             "the wizard closed"));
        QVERIFY(screen.Still("the list again"));
        QVERIFY(!storedDevice("Spare").isObject());

        // The archive tab, after the server lost the host's archive folder: archiving stays on
        // with no destination, so a save is refused and the destination named, nothing sent.
        Json::Value lost(Json::objectValue);
        lost["archive"]["crvId"] = 0;
        lost["archive"]["cfg"]["archive_path"] = "";
        QVERIFY(run.SimControl(QStringLiteral("transactions_settings"), lost).isObject());
        // The tab loads the host's settings when it is first shown (its page is made then), as
        // the server holds them now (with its shared folders and their use); the other server's
        // load through the host, with its shared folders, comes later.
        const QStringList lobbyLoads{QStringLiteral("BORV.Vantory.CMS.Redirect"),
                                     QStringLiteral("BORV.Vantory.CMS.Redirect"),
                                     QStringLiteral("BORV.Vantory.Share.ListShareUsage")};
        const QStringList hostLoads{QStringLiteral("BORV.Vantory.Transactions.Transaction.GetArchiveConf"),
                                    QStringLiteral("BORV.Vantory.Share.ListRecShare"),
                                    QStringLiteral("BORV.Vantory.Share.ListShareUsage")};
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kArchiveTab)), "the archive tab", hostLoads));
        QVERIFY(screen.Still("the archive tab drawn"));
        const QRect status(
            in(Qt::AlignLeft | Qt::AlignBottom, kArchiveStatus.topLeft() - QPoint(0, kPlacesHeight)),
            kArchiveStatus.size());
        const QImage quiet = grab(status);
        // The host's settings are invalid as they came: the other server pressed in the tree is
        // refused and the destination named, and nothing is asked of the other server.
        const int refusedMark = run.SimCallMark();
        QVERIFY(screen.After(press(in(kFromTopLeft, kArchiveLobby)), "the switch refused"));
        QVERIFY(screen.Still("the switch's refusal said"));
        QVERIFY(ScreenWatch::Differs(quiet, grab(status)));
        QVERIFY(redPixels(grab(status)) > 40 * scale * scale);
        QCOMPARE(run.SimCallsMade(refusedMark, QStringLiteral("BORV.Vantory.CMS.Redirect")), 0);
        shot("archive-switch-refused");
        QVERIFY(retype(at(in(kFromTopLeft, kArchiveLogDays)), QStringLiteral("120")));
        QVERIFY(
            screen.After(press(in(Qt::AlignLeft | Qt::AlignBottom, kArchiveSave - QPoint(0, kPlacesHeight))),
                         "the save refused"));
        QVERIFY(screen.Still("the refusal said"));
        QVERIFY(ScreenWatch::Differs(quiet, grab(status)));
        QVERIFY(redPixels(grab(status)) > 40 * scale * scale);
        shot("archive-refused");
        QCOMPARE(settingsCalls("SetArchiveConf"), 0);
        // Archiving turned off, the save goes through: the server keeps 120 days of logs.
        QVERIFY(screen.After(press(in(kFromTopLeft, kArchiveDestination)), "archiving off"));
        QVERIFY(AwaitServed(
            run, screen, press(in(Qt::AlignLeft | Qt::AlignBottom, kArchiveSave - QPoint(0, kPlacesHeight))),
            "the settings saved", {QStringLiteral("BORV.Vantory.Transactions.Transaction.SetArchiveConf")}));
        QTRY_COMPARE_WITH_TIMEOUT(
            run.SimControl(QStringLiteral("transactions_settings"))["archive"]["0"]["log_kept_days"].asInt(),
            120, kWindowTimeoutMs);
        const Json::Value saved = run.SimControl(QStringLiteral("transactions_settings"))["archive"]["0"];
        QCOMPARE(saved["archive"].asBool(), false);
        QCOMPARE(saved["video_kept_days"].asInt(), 30);
        shot("archive-saved");
        const QRect rules(in(kFromTopLeft, kArchiveRules.topLeft()), kArchiveRules.size());
        const QImage savedRules = grab(rules);
        // An edit not saved: leaving for the other server asks, Yes drops it; back on the host
        // the fields hold what the server stored again, and nothing more was sent.
        QVERIFY(retype(at(in(kFromTopLeft, kArchiveVideoDays)), QStringLiteral("45")));
        QVERIFY(screen.After(press(in(kFromTopLeft, kArchiveLobby)), "the leave question"));
        QVERIFY(screen.Still("the question drawn"));
        QVERIFY(AwaitServed(
            run, screen,
            press(in(Qt::AlignLeft | Qt::AlignVCenter, kArchiveLeaveYes - QPoint(0, kPlacesHeight / 2))),
            "the other server's settings", lobbyLoads));
        QVERIFY(AwaitServed(run, screen, press(in(kFromTopLeft, kArchiveHost)), "the host's settings again",
                            hostLoads));
        QVERIFY(!ScreenWatch::Differs(savedRules, grab(rules)));
        QCOMPARE(settingsCalls("SetArchiveConf"), 1);
        QCOMPARE(run.SimControl(QStringLiteral("transactions_settings"))["archive"]["0"]["video_kept_days"]
                     .asInt(),
                 30);
        shot("archive-reverted");
    }
}

QTEST_MAIN(TestRunClientTransactions)
#include "tst_RunClientTransactions.moc"
