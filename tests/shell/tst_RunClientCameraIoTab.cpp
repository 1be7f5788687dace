// The developer run with the Edit Camera window's I/O Port tab, as a user works it through a
// private X server: scripts/run-client.sh signs in to the simulator (its test control open), the
// I/O module add-on is switched on as the server announces it, the first-run tutorial is clicked
// through, the desktop's IP Camera shortcut opens the camera list (every camera), a double
// click on "Parking Lot" (a model with a digital input and output) opens its "Edit Camera" window,
// its address is typed in, and its I/O Port left tab shows "Digital Input" (its contact, polled), "Digital Output" (the
// output's name and state read back) and "External Digital Input" (the host's I/O modules). At
// scale 1 and 2 (leaving the changed address asks first; Yes drops it); with VANTORY_SCREENSHOT_DIR
// set, the screen is saved with the question and on each of the three pages.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// Places in the main dialog at scale 1 (see tst_RunClientCameraEdit): the desktop's IP Camera
// shortcut and the camera list's second row (camera 2, "Parking Lot").
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kParkingLotRow(355, 215);
// The device page's address field (the simulator's record of this camera has none, and the window
// leaves no page with an invalid field), the editor's I/O Port left tab and the tab's three pages.
const QPoint kAddressField(640, 179);
const QPoint kIoLeftTab(230, 360);
const QPoint kInputTab(440, 97);
const QPoint kOutputTab(562, 97);
const QPoint kExternalTab(715, 97);
// The Yes of the question over the editor.
const QPoint kLeaveYesButton(708, 382);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientCameraIoTab : public QObject
{
    Q_OBJECT
private slots:
    void ioPagesOfTheEditor_data();
    void ioPagesOfTheEditor();
};

void TestRunClientCameraIoTab::ioPagesOfTheEditor_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientCameraIoTab::ioPagesOfTheEditor()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const ScreenWatch watch = xvfb.Watch();
    auto at = [&run](const QPoint &point) { return run.At(point); };
    QVERIFY(run.PassTutorial(watch));
    // The server announces the add-on on its push channel, which the desktop has open by now.
    Json::Value apps;
    apps["appsStatus"]["IOModule"] = true;
    apps["service"] = 16;
    QVERIFY(!run.SimControl(QStringLiteral("stores/apps"), apps).isNull());
    // Kept: the client takes the announcement without a visible change (the editor's tab shows
    // it later), so there is nothing on the screen to wait for.
    QTest::qWait(1500);
    const QRect screen = xvfb.Whole();
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list, every camera",
                        ScreenWatch::kLoadSettleMs));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kParkingLotRow)); },
                        "the editor of Parking Lot", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-io-editor"));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, editor), run.Output().constData());

    // The field takes the keys at once: the server delivers the click and the keys in order.
    QVERIFY(XvfbDisplay::Click(at(kAddressField)));
    for (const char *key : {"1", "0", "period", "0", "period", "0", "period", "1", "2"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(watch.Shown(editor, "the address typed"));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIoLeftTab)); },
                        "the question on leaving the changed settings", ScreenWatch::kLoadSettleMs));
    // The typed address is a change of the basic settings, which the I/O Port tab does not save:
    // leaving them asks, and Yes drops the change (the camera is read again) and shows the tab.
    xvfb.Shot(QStringLiteral("camera-io-leave"));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kLeaveYesButton)); },
                        "the I/O Port tab, the camera read again", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-io-input"));
    const QImage input = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(editor, input), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kOutputTab)); }, "the output page",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-io-output"));
    const QImage output = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(input, output), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kExternalTab)); }, "the external I/O page",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-io-external"));
    QVERIFY2(Changed(output, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    // Back to the inputs: the page polls again as it shows.
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kInputTab)); }, "the input page, polled again",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_MAIN(TestRunClientCameraIoTab)
#include "tst_RunClientCameraIoTab.moc"
