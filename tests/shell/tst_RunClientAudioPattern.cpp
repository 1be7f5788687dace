// The developer run with the audio pattern app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Audio Pattern (found by its search box) opens the app window, which lists the simulator's
// patterns (its rows' play buttons show), and Add opens the editor over it; the name of the user pattern
// "Door chime" typed into it is refused by Save, whose status line says so in full. At scale 1 and
// 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as audio-pattern-menu,
// audio-pattern-list, audio-pattern-editor and audio-pattern-name-in-use PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the app window: the Add button; in the editor: the name field, Save and the status line
// left of the buttons.
const QPoint kAddButton(115, 167);
const QPoint kNameField(531, 299);
const QPoint kSaveButton(569, 441);
const QRect kStatusLine(220, 425, 300, 30);

}  // namespace

class TestRunClientAudioPattern : public QObject
{
    Q_OBJECT
private slots:
    void audioPatternAppOnTheSignedInDesktop_data();
    void audioPatternAppOnTheSignedInDesktop();
};

void TestRunClientAudioPattern::audioPatternAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientAudioPattern::audioPatternAppOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    // The menu's Audio Pattern, found by its search box.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Audio Pattern"),
                                 xvfb.ShotName(QStringLiteral("audio-pattern-menu"))));
    xvfb.Shot(QStringLiteral("audio-pattern-list"));
    QVERIFY(screen.After(press(kAddButton), "the pattern editor", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("audio-pattern-editor"));
    QVERIFY(RunClientSession::Press(at(kNameField)));
    QVERIFY(XvfbDisplay::SetKey("Shift_L", true));
    QVERIFY(XvfbDisplay::PressKey("d"));
    QVERIFY(XvfbDisplay::SetKey("Shift_L", false));
    QVERIFY(XvfbDisplay::PressKeys({"o", "o", "r", "space", "c", "h", "i", "m", "e"}));
    QVERIFY(screen.Still("the name typed"));
    const QImage before = grab(kStatusLine);
    QVERIFY(screen.After(press(kSaveButton), "the refusal", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("audio-pattern-name-in-use"));
    // The status line now holds the warning sign and its red text.
    QVERIFY(RunClientSession::VividShare(grab(kStatusLine)) > RunClientSession::VividShare(before) + 0.01);
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientAudioPattern)
#include "tst_RunClientAudioPattern.moc"
