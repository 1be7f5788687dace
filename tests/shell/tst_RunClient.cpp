// The developer run end to end: scripts/run-client.sh starts the simulator and the client under
// a private X server (started here); the login window shows, filled from the command line,
// signs in, and the desktop follows: the main dialog, titled after the signed-in server, is
// mapped and the login window is gone. (The client signs in only from a shown login UI, so the
// desktop cannot be reached around the window; the window may show too briefly to be caught.)
// Then, as a user would, through the X server: the first-run tutorial is clicked through on the
// taskbar and Live View is opened from its desktop shortcut; its default layout of simulator
// cameras must show moving pictures, not masks; its Alerts box is opened (a short column keeps
// it collapsed), its "Alert Panel" button then shows the alert panel with the simulator's alerts
// and their snapshots, and its "Management" the alert window with the layout's per-device alert
// settings. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is also saved as
// login-window, desktop, liveview, liveview-alerts and liveview-alert-settings PNGs there, and the
// client's window alone with Live View as liveview-window (scripts/make-screenshot.sh takes it).
#include <QColor>
#include <QProcess>
#include <QElapsedTimer>
#include <QtTest>

#include <cmath>

#include "ToneMicrophone.h"
#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Where the desktop's first shortcut (Live View) is in the main dialog at scale 1, and the first
// cell's video in the live view maximised in it.
const QPoint kLiveViewShortcut(88, 107);
const QRect kFirstCellVideo(340, 100, 420, 240);
// The Alerts box's title below the Layouts box, which is open from the window's opening (the
// Alerts box starts collapsed in a column this short, and opening it closes the Layouts box), its
// "Alert Panel" button, a point of the panel's title bar and its first card's snapshot once the
// panel shows.
const QPoint kAlertsTitle(49, 416);
const QPoint kAlertPanelButton(60, 362);
const QRect kAlertPanelTitle(420, 86, 40, 8);
const QRect kFirstAlertSnapshot(345, 115, 150, 110);
// The Alerts box's "Management" button above it, and a spot of the alert window's "Enabled"
// category (its Settings tab) (checked, in the grid selection colour) once the window shows.
const QPoint kAlertManagementButton(60, 327);
const QRect kAlertSettingsEnabled(255, 184, 20, 8);
constexpr int kLiveVideoTimeoutMs = 60000;
// The first cell (camera 1, "Lobby", which has an audio output): a point of its video, where the
// pointer brings its on-screen buttons, and the microphone button of its bar.
const QPoint kFirstCellCentre(565, 243);
const QPoint kFirstCellMicrophone(612, 342);
constexpr int kTalkTimeoutMs = 60000;
// What plays in Live View: the cells and the clock below the left column; the second and fourth
// cells' video (the third camera shows none); the alert panel's column with the left one, and
// the alert window; a strip of the first cell's tool bar (dark over the lighter video).
const QRect kCells(318, 70, 962, 590);
const QRect kClock(0, 576, 210, 84);
const QRect kSecondCellVideo(820, 100, 440, 240);
const QRect kFourthCellVideo(820, 400, 440, 230);
const QRect kAlertColumns(0, 60, 516, 600);
const QRect kAlertWindow(240, 90, 796, 520);
const QRect kCellToolBar(330, 330, 160, 20);

// Waits until the layout's other cameras show their pictures too.
// The speaker's recording (48000 Hz, two channels of 16-bit samples) in windows of 10 ms; a
// window holds the alert tone when the left channel's RMS is above kToneLevel (silence records
// as 0, the simulator's tone at some thousands).
constexpr int kWindowBytes = 480 * 4;
constexpr double kToneLevel = 1000;
constexpr int kAlertToneMs = 5000;
QVector<bool> ToneWindows(const QByteArray &recorded)
{
    QVector<bool> windows;
    for (int at = 0; at + kWindowBytes <= recorded.size(); at += kWindowBytes) {
        double sum = 0;
        for (int frame = 0; frame < kWindowBytes; frame += 4) {
            const auto sample = static_cast<qint16>(static_cast<quint8>(recorded[at + frame]) |
                                                    (static_cast<quint8>(recorded[at + frame + 1]) << 8));
            sum += double(sample) * sample;
        }
        windows << (std::sqrt(sum / (kWindowBytes / 4)) > kToneLevel);
    }
    return windows;
}
int ToneMs(const QVector<bool> &windows)
{
    return int(windows.count(true)) * 10;
}
// The tone windows that follow the first 200 ms of silence after the tone began.
int ToneAfterItStopped(const QVector<bool> &windows)
{
    const int first = int(windows.indexOf(true));
    int quiet = 0;
    int at = first;
    for (; first >= 0 && at < windows.size() && quiet < 20; ++at) {
        quiet = windows[at] ? 0 : quiet + 1;
    }
    return first < 0 ? 0 : int(windows.mid(at).count(true));
}

bool OtherCamerasJoined(const QString &display, const QPoint &origin, int scale)
{
    auto vivid = [&](const QRect &rect) {
        const QImage image = XvfbDisplay::Grab(display, QRect(origin + rect.topLeft() * scale, rect.size() * scale));
        return RunClientSession::VividShare(image, 150, 100) > 0.5;
    };
    return QTest::qWaitFor([&] { return vivid(kSecondCellVideo) && vivid(kFourthCellVideo); }, kLiveVideoTimeoutMs);
}

}  // namespace

class TestRunClient : public QObject
{
    Q_OBJECT
private slots:
    void signsInThroughLoginWindowAndOpensLiveView_data();
    void signsInThroughLoginWindowAndOpensLiveView();
    void liveCellTalks_data() { signsInThroughLoginWindowAndOpensLiveView_data(); }
    void liveCellTalks();
    void alertToneCutByTheServer_data();
    void alertToneCutByTheServer();
};

void TestRunClient::signsInThroughLoginWindowAndOpensLiveView_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClient::signsInThroughLoginWindowAndOpensLiveView()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    const bool signedIn = run.Start(xvfb.Display(), scale, kSignInTimeoutMs,
                                    [&] { xvfb.Shot(QStringLiteral("login-window")); });
    QVERIFY2(signedIn, run.Output().constData());
    QVERIFY2(!XvfbDisplay::ViewableTitles(xvfb.Display()).contains(RunClientSession::kLoginTitle),
             run.Output().constData());
    const QRect desktopGeometry = run.Desktop();
    const QPoint origin = desktopGeometry.topLeft();
    auto on = [&](const QRect &rect) { return QRect(origin + rect.topLeft() * scale, rect.size() * scale); };
    const QRect screen = xvfb.Whole();
    const ScreenWatch desktopWatch = xvfb.Watch();
    const ScreenWatch liveView(xvfb.Display(), screen, {on(kCells), on(kClock)});
    QVERIFY(desktopWatch.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("desktop"));

    // A new user sees the tutorial first: each click on the taskbar moves it on.
    QVERIFY(
        run.ClickThroughTutorial(RunClientSession::kEmptyTaskbar, scale, RunClientSession::kTutorialClicks));
    QVERIFY(XvfbDisplay::Click(origin + kLiveViewShortcut * scale));

    // Live video: the first cell shows the camera's picture and it moves from one look to the next.
    const QRect cell(origin + kFirstCellVideo.topLeft() * scale, kFirstCellVideo.size() * scale);
    QImage previous;
    bool moving = false;
    QElapsedTimer timer;
    timer.start();
    while (!moving && timer.elapsed() < kLiveVideoTimeoutMs && run.IsRunning()) {
        QTest::qWait(300);
        const QImage current = XvfbDisplay::Grab(xvfb.Display(), cell);
        moving = !previous.isNull() && RunClientSession::VividShare(current, 150, 100) > 0.5 && current != previous;
        previous = current;
    }
    QVERIFY2(moving, run.Output().constData());
    QVERIFY2(OtherCamerasJoined(xvfb.Display(), origin, scale), run.Output().constData());
    QVERIFY(liveView.Still("Live View around its cells", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("liveview"));
    xvfb.Shot(QStringLiteral("liveview-window"), desktopGeometry);

    // The alert panel: its grey title bar beside the left column, then the first card's snapshot.
    QVERIFY(liveView.After([&] { return XvfbDisplay::Click(origin + kAlertsTitle * scale); },
                           "the Alerts box opened and the column laid out again"));
    QVERIFY(XvfbDisplay::Click(origin + kAlertPanelButton * scale));
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(origin + rect.topLeft() * scale, rect.size() * scale));
    };
    auto titleBar = [&] {
        const QImage image = grab(kAlertPanelTitle);
        return !image.isNull() && QColor(image.pixel(image.width() / 2, image.height() / 2)) == QColor(0xD9, 0xDB, 0xDB);
    };
    QTRY_VERIFY_WITH_TIMEOUT(titleBar(), kLiveVideoTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kFirstAlertSnapshot), 150, 100) > 0.3, kLiveVideoTimeoutMs);
    QVERIFY(ScreenWatch(xvfb.Display(), on(kAlertColumns), {on(kClock)})
                .Still("the alert panel's cards", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("liveview-alerts"));

    // "Management" opens the alert window with the per-device alert settings of the layout.
    QVERIFY(XvfbDisplay::Click(origin + kAlertManagementButton * scale));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage image = grab(kAlertSettingsEnabled);
            return !image.isNull() && QColor(image.pixel(image.width() / 2, image.height() / 2)) == QColor(0xD5, 0xE5, 0xEE);
        }(),
        kLiveVideoTimeoutMs);
    QVERIFY(ScreenWatch(xvfb.Display(), on(kAlertWindow)).Still("the alert window's page", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("liveview-alert-settings"));
}

// A live cell talking: the run has a private sound server whose default input is a steady tone;
// in Live View the pointer over the "Lobby" cell brings its buttons, and its microphone button
// starts the talk: the simulator's talk sink receives camera 1's channel with the tone in it. Skipped without PulseAudio. With VANTORY_SCREENSHOT_DIR set, the screen is saved as
// liveview-talk PNGs.
void TestRunClient::liveCellTalks()
{
    QFETCH(int, scale);
    if (!ToneMicrophone::Available()) {
        QSKIP("no PulseAudio here: the run has no microphone to talk with");
    }
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    ToneMicrophone microphone;
    QVERIFY2(microphone.Start(), qPrintable(microphone.Error()));
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect toolBar(at(kCellToolBar.topLeft()), kCellToolBar.size() * scale);
    QVERIFY(xvfb.Watch()
                .Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(
        run.ClickThroughTutorial(RunClientSession::kEmptyTaskbar, scale, RunClientSession::kTutorialClicks));
    QVERIFY(XvfbDisplay::Click(at(kLiveViewShortcut)));
    const QRect cell(at(kFirstCellVideo.topLeft()), kFirstCellVideo.size() * scale);
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), cell), 150, 100) > 0.5,
                             kLiveVideoTimeoutMs);
    QVERIFY2(OtherCamerasJoined(xvfb.Display(), origin, scale), run.Output().constData());
    // The cell is selected, then the pointer rests over it and the cell's tool bar shows.
    QVERIFY(RunClientSession::Press(at(kFirstCellCentre)));
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre) - QPoint(5, 5)));
    QVERIFY(XvfbDisplay::MovePointer(at(kFirstCellCentre) + QPoint(5, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::DarkShare(XvfbDisplay::Grab(xvfb.Display(), toolBar)) > 0.5,
                             kLiveVideoTimeoutMs);
    xvfb.Shot(QStringLiteral("liveview-talk-buttons"));
    QVERIFY(RunClientSession::Press(at(kFirstCellMicrophone)));
    int bytes = 0;
    double level = 0;
    auto heard = [&] {
        level = ToneMicrophone::TalkLevel(run.SimControl(QStringLiteral("audio/uploads")), 1, &bytes);
        return bytes >= 16000 && level > ToneMicrophone::kHeardLevel;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(heard(), qPrintable(QStringLiteral("%1 bytes of talk at level %2").arg(bytes).arg(level)),
                              kTalkTimeoutMs);
    xvfb.Shot(QStringLiteral("liveview-talk"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClient::alertToneCutByTheServer_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("tutorialShown");
    QTest::newRow("scale 1") << 1 << false;
    QTest::newRow("scale 2") << 2 << false;
    QTest::newRow("scale 1, at once after the first sign-in") << 1 << true;
    QTest::newRow("scale 2, at once after the first sign-in") << 2 << true;
}

// The server cutting an alert sound: the run has a private sound server whose speaker is
// recorded; once the signed-in client holds its alert stream open (the first-run tutorial
// clicked through, or at once after the first sign-in, while the speaker's code may still be
// loading and the tutorial shows), the simulator sends a 5 s
// alert tone and, when about a second of it has come out of the speaker, the flush marker. The
// speaker falls silent at once and stays silent for the rest of the tone's 5 s (the tone heard
// is the second before the flush and what was on its way, far below 5 s). Skipped without
// PulseAudio.
void TestRunClient::alertToneCutByTheServer()
{
    QFETCH(int, scale);
    QFETCH(bool, tutorialShown);
    if (!ToneMicrophone::Available()) {
        QSKIP("no PulseAudio here: the run has no speaker to hear");
    }
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    ToneMicrophone sound;
    QVERIFY2(sound.Start(), qPrintable(sound.Error()));
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    // Right after the first sign-in the alert comes while the desktop is still being drawn and
    // its tutorial shows; otherwise once the tutorial is clicked through.
    if (!tutorialShown) {
        QVERIFY(xvfb.Watch()
                    .Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
        QVERIFY(run.ClickThroughTutorial(RunClientSession::kEmptyTaskbar, scale,
                                         RunClientSession::kTutorialClicks));
    }
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("audio_pattern/alerts"))["open"].asInt() >= 1,
                             kSignInTimeoutMs);
    QProcess speaker;
    sound.RecordSpeaker(speaker);
    QVERIFY2(speaker.state() == QProcess::Running, qPrintable(speaker.errorString()));
    // The recording in whole windows, read as it comes.
    QByteArray heard;
    QVector<bool> played;
    auto windows = [&] {
        heard += speaker.readAllStandardOutput();
        const int whole = heard.size() - heard.size() % kWindowBytes;
        played += ToneWindows(heard.left(whole));
        heard.remove(0, whole);
        return played;
    };
    Json::Value tone(Json::objectValue);
    tone["tone_ms"] = kAlertToneMs;
    const Json::Value sent = run.SimControl(QStringLiteral("audio_pattern/alert"), tone);
    QCOMPARE(sent["sent"].asInt(), 1);
    QTRY_VERIFY2_WITH_TIMEOUT(ToneMs(windows()) >= 1000,
                              qPrintable(QStringLiteral("%1 ms recorded, %2 ms of tone")
                                             .arg(played.size() * 10)
                                             .arg(ToneMs(played))),
                              kTalkTimeoutMs);
    Json::Value flush(Json::objectValue);
    flush["flush"] = true;
    QVERIFY(!run.SimControl(QStringLiteral("audio_pattern/alert"), flush).isNull());
    // The speaker is heard on until the tone would have ended, and past that.
    const int atFlush = int(windows().size());
    QTRY_VERIFY_WITH_TIMEOUT(windows().size() - atFlush >= (kAlertToneMs + 500) / 10, kTalkTimeoutMs);
    QVERIFY2(ToneMs(played) < kAlertToneMs / 2, qPrintable(QStringLiteral("%1 ms of tone").arg(ToneMs(played))));
    QCOMPARE(ToneAfterItStopped(played), 0);
    speaker.kill();
    speaker.waitForFinished(10000);
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClient)
#include "tst_RunClient.moc"
