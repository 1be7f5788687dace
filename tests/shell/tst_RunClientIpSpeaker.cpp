// The developer run with the IP speaker app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator (whose fleet of speakers is added and pushed
// once the client's push socket is open),
// the first-run tutorial is clicked through, the main menu's IP Speaker (found by its search box)
// opens the speaker list
// with every status; a row opens to its model and audio format; the Enable menu's Disable
// disables the selected normal speaker (the server gets its id alone); Delete asks, No sends
// nothing and Yes deletes it; Add opens the add wizard: the host chosen, its information step's
// search finds the simulator's speakers and OK takes the first (its model's
// capabilities asked for), Cancel asks and Yes closes it; the broadcast tab
// lists the tasks, and its Add opens the add broadcast wizard, whose play button previews a
// pattern (the host asked to stream it) and whose speakers step saves a task to every speaker of
// the host; the "Disabled" entry lists the disabled speakers; a normal row's
// play button opens the speaker's preview. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved as ipspeaker-menu, ipspeaker-list, ipspeaker-expanded, ipspeaker-disabled-one,
// ipspeaker-delete-question, ipspeaker-add-wizard, ipspeaker-add-info, ipspeaker-search,
// ipspeaker-search-taken, ipspeaker-add-cancel, ipspeaker-broadcasts, ipspeaker-broadcast-preview,
// ipspeaker-broadcast-speakers,
// ipspeaker-disabled-entry
// and ipspeaker-preview PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// The places in the window's wizards, questions and preview (which open centred on it) are given
// from the top left corner of a window this high.
constexpr int kDialogPlacesHeight = 514;
// Places in the IP speaker window from its top left corner: the tree's "All Status" and
// "Disabled" entries, the third row (the Lobby speaker: normal, paired with a camera) by its name,
// and once that is gone the Parking speaker's play button in its place, the Delete button, the
// Enable menu and its drop-down's Disable entry.
const QPoint kAllStatusEntry(69, 134);
const QPoint kDisabledEntry(62, 218);
const QPoint kLobbyName(361, 272);
const QPoint kParkingPlay(270, 284);
const QPoint kAddButton(46, 90);
// The tabs, and the add wizard's Cancel (the wizard opens over the window).
const QPoint kSpeakerTab(66, 45);
const QPoint kBroadcastTab(173, 45);
const QPoint kWizardCancel(774, 490);
// The add broadcast wizard's name field, pattern play button and Next (Finish on its last step),
// and on its speakers step the host's "All speakers" box.
const QPoint kBroadcastName(454, 74);
const QPoint kBroadcastPlay(620, 138);
const QPoint kBroadcastNext(708, 511);
const QPoint kHostAllSpeakers(712, 177);
// The wizard's server step: the host's row and Next.
const QPoint kHostRow(135, 121);
const QPoint kWizardNext(684, 490);
// The information step's search button.
const QPoint kSearchButton(437, 126);
// The search window's first row and its OK button (it opens over the wizard).
const QPoint kFirstFound(334, 93);
const QPoint kSearchOk(735, 505);
// The wizard's leave question's Yes (it opens over the wizard's centre).
const QPoint kLeaveYes(538, 290);
const QPoint kDeleteButton(114, 90);
const QPoint kEnableMenu(257, 90);
const QPoint kDisableEntry(256, 157);
// The window's title (a press raises it above the desktop's widget panel, which covers its right
// edge) and the third row's expand button.
const QPoint kTitle(469, 16);
const QPoint kLobbyExpand(896, 284);
// Where the window is looked for: the desktop left of its widget panel.
constexpr int kLeftOfPanel = 900;
// A part of the speaker preview's video, which opens over the window.
const QRect kPreviewVideo(200, 200, 300, 200);
// The delete question's Yes and No buttons (it opens over the window's centre).
const QPoint kYesButton(531, 291);
const QPoint kNoButton(620, 291);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

class TestRunClientIpSpeaker : public QObject
{
    Q_OBJECT
private slots:
    void ipSpeakerAppOnTheSignedInDesktop_data();
    void ipSpeakerAppOnTheSignedInDesktop();
};

void TestRunClientIpSpeaker::ipSpeakerAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientIpSpeaker::ipSpeakerAppOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    const QString suffix = xvfb.Suffix();
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    // The fleet is announced by a push: posted before the client's push socket is open, the
    // announcement reaches nobody and the source list never learns those speakers (their rows
    // come from the list's own load; a preview of one knew no speaker and stayed "Loading...").
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("push/state"))["open"].asInt() >= 1,
                             kWindowTimeoutMs);
    Json::Value fleet(Json::objectValue);
    fleet["fleet"] = true;
    QVERIFY(!run.SimControl(QStringLiteral("ipspeaker"), fleet).isNull());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto calls = [&run] { return run.SimControl(QStringLiteral("ipspeaker")); };
    QVERIFY(run.PassTutorial(screen));
    const QRect below(QPoint(0, RunClientSession::kTaskbarHeight),
                      QSize(kLeftOfPanel, run.Desktop().height() / scale - RunClientSession::kTaskbarHeight));
    const QImage empty = grab(below);

    // The menu's IP Speaker, found by its search box; the window is what changed below the
    // taskbar once the menu is gone.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("IP Speaker"),
                                 QStringLiteral("ipspeaker-menu%1.png").arg(suffix)));
    const QRect changed = RunClientSession::ChangedRect(empty, grab(below));
    const QRect window(below.topLeft() + changed.topLeft() / scale, changed.size() / scale);
    QVERIFY2(window.width() > 400 && window.height() > 300,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    // The wizards, questions and the preview open centred on the window, which is as tall as its
    // rows need.
    auto centred = [&window](const QPoint &offset) {
        return RunClientSession::InWindow(window, Qt::AlignLeft | Qt::AlignVCenter,
                                          offset - QPoint(0, kDialogPlacesHeight / 2));
    };
    // Every speaker listed: the list asked the server for them and their counts.
    QTRY_VERIFY_WITH_TIMEOUT(
        calls()["calls"]["Enum"].asInt() >= 1 && calls()["calls"]["CountByCategory"].asInt() >= 1,
        kWindowTimeoutMs);
    QVERIFY(screen.After(press(in(kFromTopLeft, kTitle)), "the window raised"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kAllStatusEntry)), "every speaker listed",
                         ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-list%1.png").arg(suffix));
    QVERIFY(screen.After(press(in(kFromTopLeft, kLobbyExpand)), "the Lobby speaker opened"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-expanded%1.png").arg(suffix));

    // The Lobby speaker disabled through the Enable menu: the server gets its id alone.
    QVERIFY(screen.After(press(in(kFromTopLeft, kLobbyName)), "the Lobby speaker selected"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEnableMenu)), "the Enable menu's drop-down"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kDisableEntry)), "the Lobby speaker disabled",
                         ScreenWatch::kLoadSettleMs));
    QCOMPARE(calls()["params"]["Disable"]["ipSpeakerIds"].asString(), std::string("43"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-disabled-one%1.png").arg(suffix));

    // Delete asks; No sends nothing, Yes deletes it.
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteButton)), "the delete question"));
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("ipspeaker-delete-question%1.png").arg(suffix));
    QVERIFY(screen.After(press(centred(kNoButton)), "the question answered No"));
    QVERIFY(!calls()["calls"].isMember("Delete"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeleteButton)), "the delete question again"));
    QVERIFY(
        screen.After(press(centred(kYesButton)), "the Lobby speaker deleted", ScreenWatch::kLoadSettleMs));
    QCOMPARE(calls()["params"]["Delete"]["ipSpeakerIds"].asString(), std::string("43"));
    QCOMPARE(int(calls()["speakers"].size()), 21);

    // Add opens the add wizard (on the simulator's central host, at its server step), which asks
    // for the first model's capabilities; Cancel with nothing entered closes it.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the add wizard", ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(calls()["calls"]["GetCap"].asInt() >= 1, kWindowTimeoutMs);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-add-wizard%1.png").arg(suffix));
    QVERIFY(screen.After(press(centred(kHostRow)), "the host chosen"));
    QVERIFY(screen.After(press(centred(kWizardNext)), "the information step"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-add-info%1.png").arg(suffix));
    // The simulator finds its five speakers in one poll (the polls are the sim tests' to follow).
    Json::Value batch(Json::objectValue);
    batch["batch"] = 5;
    QVERIFY(!run.SimControl(QStringLiteral("ipspeaker_search"), batch).isNull());
    QVERIFY(screen.After(press(centred(kSearchButton)), "the speaker search"));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("ipspeaker_search"))["polls"].size() >= 1,
                             kWindowTimeoutMs);
    QVERIFY(screen.Still("the speakers found"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-search%1.png").arg(suffix));
    QVERIFY(screen.After(press(centred(kFirstFound)), "a speaker found chosen"));
    // OK fills the step with it, and its model's capabilities are asked for.
    const int capsBefore = calls()["calls"]["GetCap"].asInt();
    QVERIFY(screen.After(press(centred(kSearchOk)), "the speaker taken"));
    QTRY_VERIFY_WITH_TIMEOUT(calls()["calls"]["GetCap"].asInt() > capsBefore, kWindowTimeoutMs);
    QCOMPARE(calls()["params"]["GetCap"]["model"].asString(), std::string("SX-10"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-search-taken%1.png").arg(suffix));
    // Cancel with the speaker taken asks first; Yes closes the wizard.
    QVERIFY(screen.After(press(centred(kWizardCancel)), "the add wizard's leave question"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-add-cancel%1.png").arg(suffix));
    QVERIFY(screen.After(press(centred(kLeaveYes)), "the add wizard closed"));
    // The broadcast tab lists the host's tasks; then back to the speakers.
    QVERIFY(screen.After(press(in(kFromTopLeft, kBroadcastTab)), "the broadcast tab",
                         ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(
        run.SimControl(QStringLiteral("ipspeaker_broadcast"))["calls"]["Enum"].asInt() >= 1,
        kWindowTimeoutMs);
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-broadcasts%1.png").arg(suffix));
    // Add opens the add broadcast wizard; its play button previews the chosen pattern on this
    // computer (the host streams it). A name, then Next twice reaches the speakers step, where the
    // host's "All speakers" is ticked, and Finish saves the task to every speaker of the host.
    QVERIFY(screen.After(press(in(kFromTopLeft, kAddButton)), "the add broadcast wizard",
                         ScreenWatch::kLoadSettleMs));
    auto plays = [&run] { return run.SimControl(QStringLiteral("audio_pattern/plays"))["plays"].size(); };
    const Json::ArrayIndex playsBefore = plays();
    QVERIFY(press(centred(kBroadcastPlay))());
    QTRY_VERIFY_WITH_TIMEOUT(plays() > playsBefore, kWindowTimeoutMs);
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("ipspeaker-broadcast-preview%1.png").arg(suffix));
    QVERIFY(press(centred(kBroadcastName))());
    QVERIFY(XvfbDisplay::PressKeys({"y", "a", "r", "d"}));
    QVERIFY(screen.After(press(centred(kBroadcastNext)), "the settings step"));
    QVERIFY(screen.After(press(centred(kBroadcastNext)), "the speakers step", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(centred(kHostAllSpeakers)), "the host's speakers ticked whole"));
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("ipspeaker-broadcast-speakers%1.png").arg(suffix));
    QVERIFY(screen.After(press(centred(kBroadcastNext)), "the broadcast saved", ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(
        run.SimControl(QStringLiteral("ipspeaker_broadcast"))["calls"]["Save"].asInt() == 1,
        kWindowTimeoutMs);
    const Json::Value saved =
        run.SimControl(QStringLiteral("ipspeaker_broadcast"))["params"]["Save"]["ipSpeakerBroadcast"];
    QCOMPARE(saved["name"].asString(), std::string("yard"));
    QCOMPARE(saved["all_device_crv_ids"].asString(), std::string("0"));
    QCOMPARE(saved["device_ids"].asString(), std::string());
    QVERIFY(screen.After(press(in(kFromTopLeft, kSpeakerTab)), "the speaker tab again"));

    // The "Disabled" entry: the disabled speakers only. One of them is being activated: its
    // loading icon turns, so only the category tree is watched to come to rest.
    const ScreenWatch tree(xvfb.Display(),
                           QRect(at(window.topLeft() + QPoint(0, 100)), QSize(200, 200) * scale));
    QVERIFY(tree.After(press(in(kFromTopLeft, kDisabledEntry)), "the disabled speakers' entry",
                       ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(),
                                 QStringLiteral("ipspeaker-disabled-entry%1.png").arg(suffix));

    // Back to every speaker: the Parking speaker (now the third row, normal, paired) plays in a
    // preview from its play button, which shows while the pointer is over the row.
    QVERIFY(tree.After(press(in(kFromTopLeft, kAllStatusEntry)), "every speaker listed again",
                       ScreenWatch::kLoadSettleMs));
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kParkingPlay))));
    // The preview plays the paired camera's video: the taskbar, which gains the preview's icon,
    // is watched to come to rest.
    const ScreenWatch taskbar(
        xvfb.Display(),
        QRect(at(QPoint(0, 0)), QSize(run.Desktop().width(), RunClientSession::kTaskbarHeight * scale)));
    QVERIFY(taskbar.After(press(in(kFromTopLeft, kParkingPlay)), "the speaker's preview",
                          ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("ipspeaker-preview%1.png").arg(suffix));
    // The camera's picture, not a mask: the simulator's frames are vividly coloured.
    const QRect video(centred(kPreviewVideo.topLeft()), kPreviewVideo.size());
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(video), 100, 60) > 0.3, kWindowTimeoutMs);
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientIpSpeaker)
#include "tst_RunClientIpSpeaker.moc"
