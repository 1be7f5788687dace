// The developer run with the fisheye dewarping and live view analytics windows, as a user opens
// them through a private X server: scripts/run-client.sh signs in to the simulator (its test
// control open, so that the fisheye camera "Loading Dock" is switched on and streams), the
// first-run tutorial is clicked through, the desktop's IP Camera shortcut opens the camera list,
// and with "Loading Dock" selected the Applications tab's "Fisheye Dewarping" opens its window
// (the camera's regions on the left, the dewarped preview playing), "Quad View" chosen in its type
// list shows four views, and "Open Original View" the round picture; with "Lobby" selected "Live View Analytics" opens its window playing the camera
// with its zone editor. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as
// fisheye-list, fisheye, fisheye-quad, fisheye-original, analytics-list and analytics PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1 (those of the camera editor's run): the desktop's IP Camera
// shortcut, the list's first row ("Lobby") and third row ("Loading Dock").
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kFirstRow(355, 147);
const QPoint kThirdRow(355, 283);
// The Applications tab: for "Lobby" Live View Analytics comes before I/O Port; for the fisheye
// camera Fisheye Dewarping comes first, then Live View Analytics.
const QPoint kLobbyAnalyticsIcon(278, 599);
const QPoint kFisheyeIcon(278, 599);
// In the fisheye window: its type list and its "Open Original View" button.
const QPoint kTypeList(915, 178);
const QPoint kOriginButton(765, 513);
// The taskbar's second app slot, where an opened app window's icon shows (vivid).
const QRect kSecondTaskbarSlot(200, 8, 24, 24);
// What plays: the fisheye window's dewarped preview, the original view window's round picture
// over it and the analytics window's video.
const QRect kPreview(510, 195, 512, 302);
const QRect kOriginalView(364, 168, 552, 396);
const QRect kAnalyticsVideo(532, 132, 468, 334);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientFisheye : public QObject
{
    Q_OBJECT
private slots:
    void fisheyeWindowFromTheCameraList_data();
    void fisheyeWindowFromTheCameraList();
    void analyticsWindowFromTheCameraList_data() { fisheyeWindowFromTheCameraList_data(); }
    void analyticsWindowFromTheCameraList();

private:
    void OpenCameraList(RunClientScreen &xvfb, RunClientSession &run, int scale, QPoint &origin);
    void OpenApp(RunClientScreen &xvfb, const QPoint &origin, int scale, const QPoint &row, const QPoint &icon,
                 const QString &listShot);
};

void TestRunClientFisheye::OpenCameraList(RunClientScreen &xvfb, RunClientSession &run, int scale, QPoint &origin)
{
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    // The fisheye camera of the fixture is disabled: switched on, it streams its round picture.
    Json::Value change(Json::objectValue);
    change["update"]["id"] = 3;
    change["update"]["camStatus"] = 1;
    change["update"]["enabled"] = true;
    run.SimControl(QStringLiteral("camlist/change"), change);
    Json::Value enable(Json::objectValue);
    enable["id"] = 3;
    run.SimControl(QStringLiteral("fisheye/enable"), enable);
    origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    QVERIFY(run.PassTutorial(watch));
    const QImage desktopShot = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY2(Changed(desktopShot, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
}

void TestRunClientFisheye::OpenApp(RunClientScreen &xvfb, const QPoint &origin, int scale, const QPoint &row,
                                   const QPoint &icon, const QString &listShot)
{
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect screen = xvfb.Whole();
    QVERIFY(ScreenWatch::AwaitChangeAfter(
        xvfb.Display(), screen, [&] { return XvfbDisplay::Click(at(row)); },
        QStringLiteral("the camera selected and its applications"), ScreenWatch::kLoadSettleMs));
    xvfb.Shot(listShot);
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    auto slot = [&] {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(kSecondTaskbarSlot.topLeft()), kSecondTaskbarSlot.size() * scale));
    };
    const QImage before = slot();
    QVERIFY(XvfbDisplay::Click(at(icon)));
    // The window opens over the list and its icon joins the taskbar.
    QTRY_VERIFY_WITH_TIMEOUT(Changed(before, slot()) && Changed(list, XvfbDisplay::Grab(xvfb.Display(), screen)),
                             30000);
}

void TestRunClientFisheye::fisheyeWindowFromTheCameraList_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientFisheye::fisheyeWindowFromTheCameraList()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    OpenApp(xvfb, origin, scale, kThirdRow, kFisheyeIcon, QStringLiteral("fisheye-list"));
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    auto on = [&](const QRect &rect) { return QRect(at(rect.topLeft()), rect.size() * scale); };
    const QRect screen = xvfb.Whole();
    const ScreenWatch previewPlaying(xvfb.Display(), screen, {on(kPreview)});
    const ScreenWatch bothPlaying(xvfb.Display(), screen, {on(kPreview), on(kOriginalView)});
    // The stream's first pictures (vivid) and their dewarping.
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), on(kPreview))) > 0.4,
                             30000);
    QVERIFY(previewPlaying.Still("the fisheye window beside its preview", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("fisheye"));
    // "Quad View", the last type, chosen from the list by keys.
    const QImage region = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(previewPlaying.After([&] { return XvfbDisplay::Click(at(kTypeList)); }, "the type list"));
    QVERIFY(previewPlaying.After(
        [] {
            for (int i = 0; i < 4; ++i) {
                if (!XvfbDisplay::PressKey("Down"))
                    return false;
            }
            return XvfbDisplay::PressKey("Return");
        },
        "the quad view", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("fisheye-quad"));
    const QImage quad = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(Changed(region, quad));
    // The round picture in its own window, with the sub-views' outline.
    QVERIFY(bothPlaying.After([&] { return XvfbDisplay::Click(at(kOriginButton)); }, "the original view window"));
    QTRY_VERIFY_WITH_TIMEOUT(
        RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), on(kOriginalView))) > 0.3, 30000);
    QVERIFY(bothPlaying.Still("the original view beside its picture", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("fisheye-original"));
    QVERIFY(Changed(quad, XvfbDisplay::Grab(xvfb.Display(), screen)));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientFisheye::analyticsWindowFromTheCameraList()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QPoint origin;
    OpenCameraList(xvfb, run, scale, origin);
    if (QTest::currentTestFailed())
        return;
    OpenApp(xvfb, origin, scale, kFirstRow, kLobbyAnalyticsIcon, QStringLiteral("analytics-list"));
    if (QTest::currentTestFailed())
        return;
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect video(at(kAnalyticsVideo.topLeft()), kAnalyticsVideo.size() * scale);
    // The camera's first pictures (vivid) and the zone editor over them.
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(XvfbDisplay::Grab(xvfb.Display(), video)) > 0.5, 30000);
    const ScreenWatch playing(xvfb.Display(), xvfb.Whole(), {video});
    QVERIFY(playing.Still("the analytics window beside its video", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("analytics"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_MAIN(TestRunClientFisheye)
#include "tst_RunClientFisheye.moc"
