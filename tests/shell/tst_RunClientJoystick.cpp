// The developer run with virtual joysticks of both models attached (VANTORY_VIRTUAL_JOYSTICK),
// as a user meets it through a private X server: scripts/run-client.sh signs in to the
// simulator, the first-run tutorial is clicked through, and the taskbar shows the joystick
// button once polling has found the joysticks; with two plugged it opens the joystick menu, whose
// CH Products entry opens the joystick settings window with the server's settings, whose
// Configuration menu opens the import window over the server's shared folders. At scale 1 and 2.
// With VANTORY_SCREENSHOT_DIR set, the screen is saved as joystick-desktop, joystick-menu,
// joystick-settings, joystick-config and joystick-import PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kButtonTimeoutMs = 60000;

// Places in the main dialog at scale 1: the joystick button (left of the notification bell).
const QPoint kJoystickButton(928, 19);
// The menu below the button: the left end of its title row (over the dark desktop while the menu
// is closed) and the CH Products entry.
const QPoint kMenuTitle(918, 66);
const QPoint kChEntry(1016, 123);
// The settings window's "Configuration" menu button and its "Import" entry.
const QPoint kConfigButton(270, 89);
const QPoint kImportEntry(246, 156);
// The notice of the plugged joystick at the top right, and how long it stays (the taskbar button's
// notice time).
const QRect kPlugNotice(1036, 56, 226, 70);
constexpr int kPlugNoticeMs = 5000;

// The share of pixels of an image lighter than minValue (the taskbar's icons on its dark ground,
// the menu's white over the desktop).
double LightShare(const QImage &image, int minValue = 90)
{
    if (image.isNull() || image.width() * image.height() == 0) {
        return 0;
    }
    int light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)).value() > minValue) {
                ++light;
            }
        }
    }
    return double(light) / (image.width() * image.height());
}

}  // namespace

class TestRunClientJoystick : public QObject
{
    Q_OBJECT
private slots:
    void joystickButtonOnTheSignedInDesktop_data();
    void joystickButtonOnTheSignedInDesktop();
};

void TestRunClientJoystick::joystickButtonOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientJoystick::joystickButtonOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    qputenv("VANTORY_VIRTUAL_JOYSTICK", "axis,ch");
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    qunsetenv("VANTORY_VIRTUAL_JOYSTICK");
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));
    const QRect button(kJoystickButton - QPoint(12, 8), QSize(24, 16));
    auto grab = [&]() {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(button.topLeft()), button.size() * scale));
    };
    // The gamepad's outline shows once the worker has found the joysticks (a plug check runs
    // every 3 s after sign-in).
    QTRY_VERIFY_WITH_TIMEOUT(LightShare(grab()) > 0.08, kButtonTimeoutMs);
    QVERIFY(screen.Still("the joystick button drawn"));
    xvfb.Shot(QStringLiteral("joystick-desktop"));
    // The plug notice goes before the menu opens beside it. It may have gone already on a busy
    // machine, so its place is awaited still for longer than the notice stays, not changed.
    const ScreenWatch notice(xvfb.Display(), QRect(at(kPlugNotice.topLeft()), kPlugNotice.size() * scale));
    QVERIFY(notice.Still("the plug notice gone", kPlugNoticeMs + 1000));
    // Two joysticks: the button opens the menu (light over the dark desktop).
    const QRect title(kMenuTitle - QPoint(8, 6), QSize(16, 12));
    auto grabTitle = [&]() {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(title.topLeft()), title.size() * scale));
    };
    const double before = LightShare(grabTitle(), 200);
    QVERIFY(RunClientSession::Press(at(kJoystickButton)));
    QTRY_VERIFY_WITH_TIMEOUT(LightShare(grabTitle(), 200) > before + 0.5, kButtonTimeoutMs);
    QVERIFY(screen.Still("the joystick menu drawn"));
    xvfb.Shot(QStringLiteral("joystick-menu"));
    QVERIFY(screen.After(press(kChEntry), "the joystick settings window", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("joystick-settings"));
    QVERIFY(screen.After(press(kConfigButton), "the Configuration menu"));
    xvfb.Shot(QStringLiteral("joystick-config"));
    // Import: the window lists the server's shared folders, "public" chosen and its files listed.
    QVERIFY(screen.After(press(kImportEntry), "the import window's files", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("joystick-import"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientJoystick)
#include "tst_RunClientJoystick.moc"
