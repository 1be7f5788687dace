// The developer run with the batch add of cameras, as a user works it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the desktop's IP Camera shortcut opens the camera list and Add → "Add Batch" opens the
// wizard over it. Quick Setup, the supported cameras and the signed-in server lead to the search
// page, which lists the simulator's cameras; its Edit menu opens the verify window for the first
// (KX-210 at 127.0.0.1), whose account is typed and verified against the simulator: the window
// closes and the row shows the pass mark (its tooltip "Pass"). At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved with the mode page, the search page, the verify window and the verified row.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's IP Camera shortcut, the camera list's Add
// button and its "Add Batch" entry, the wizard's Next button, the server page's first row, the
// search page's first row (rows 28 high below the header, the first from 218 to 245), its Edit menu
// and the menu's Edit entry, and the verify window's user name and password fields and its OK
// button.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kAddButton(45, 89);
const QPoint kAddBatchEntry(75, 156);
const QPoint kNextButton(979, 605);
const QPoint kServerRow(462, 196);
const QPoint kFirstCameraRow(520, 232);
const QPoint kEditMenu(193, 168);
const QPoint kEditEntry(215, 205);
const QPoint kVerifyUser(591, 214);
const QPoint kVerifyPassword(591, 243);
const QPoint kVerifyOk(779, 540);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientCameraBatchAdd : public QObject
{
    Q_OBJECT
private slots:
    void wizardFromTheCameraList_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }
    void wizardFromTheCameraList()
    {
        QFETCH(int, scale);
        RunClientScreen xvfb(scale);
        if (!xvfb.Start()) {
            QSKIP("Xvfb cannot run here");
        }
        RunClientSession run;
        run.SetSimTestMode(true);
        QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
        const QPoint origin = run.Desktop().topLeft();
        auto at = [&](const QPoint &point) { return origin + point * scale; };
        const ScreenWatch watch = xvfb.Watch();
        QVERIFY(run.PassTutorial(watch));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                            ScreenWatch::kLoadSettleMs));
        const QImage list = watch.Grab();
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kAddButton)); }, "the Add menu"));
        xvfb.Shot(QStringLiteral("camera-batchadd-menu"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kAddBatchEntry)); }, "the wizard's mode page",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batchadd-mode"));
        const QImage mode = watch.Grab();
        QVERIFY2(Changed(list, mode), run.Output().constData());

        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kNextButton)); }, "the camera interface page"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kNextButton)); }, "the server page",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batchadd-server"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kServerRow)); }, "the server chosen"));
        // The simulator's search reports over three polls a second apart.
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kNextButton)); }, "the search page's results",
                            2500));
        xvfb.Shot(QStringLiteral("camera-batchadd-search"));
        const QImage search = watch.Grab();
        QVERIFY2(Changed(mode, search), run.Output().constData());

        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFirstCameraRow)); }, "the first camera chosen"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEditMenu)); }, "the Edit menu"));
        xvfb.Shot(QStringLiteral("camera-batchadd-editmenu"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEditEntry)); }, "the verify window",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batchadd-verify"));
        const QImage verify = watch.Grab();
        QVERIFY2(Changed(search, verify), run.Output().constData());

        // The simulator's account of the camera, typed into the window; OK verifies it.
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kVerifyUser)); }, "the user name field"));
        QVERIFY(XvfbDisplay::PressKeys({"a", "d", "m", "i", "n"}));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kVerifyPassword)); }, "the password field"));
        QVERIFY(XvfbDisplay::PressKeys({"a", "d", "m", "i", "n", "1", "2", "3", "4"}));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kVerifyOk)); }, "the verified row",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batchadd-verified"));
        QVERIFY2(Changed(verify, watch.Grab()), run.Output().constData());
        // One verification went out, for the first row's camera.
        const Json::Value calls = run.SimControl(QStringLiteral("camwizard/state"))["calls"];
        QVERIFY2(calls.isArray() && calls.size() == 1, run.Output().constData());
        QCOMPARE(calls[0]["method"].asString(), std::string("CamBatAddVerify"));
        QCOMPARE(calls[0]["params"]["camList"][0]["ip"].asString(), std::string("127.0.0.1"));
        QCOMPARE(calls[0]["params"]["camList"][0]["username"].asString(), std::string("admin"));
        QVERIFY2(run.IsRunning(), run.Output().constData());
    }
};

QTEST_MAIN(TestRunClientCameraBatchAdd)
#include "tst_RunClientCameraBatchAdd.moc"
