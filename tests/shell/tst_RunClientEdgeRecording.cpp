// The developer run with the camera editor's Edge recording tab, as a user works it through a
// private X server: scripts/run-client.sh signs in to the simulator (its fixture with the edge
// recording add-on switched on), the first-run tutorial is clicked through, the desktop's IP Camera
// shortcut opens the camera list (which lists the saved edge camera "Warehouse edge", an AM-B2, in
// this run), the keyword "edge" finds it, a double click opens its "Edit Camera" window, and the
// "Edge recording" left tab shows the "Camera Storage" page with the camera's saved settings;
// "Check Camera Storage" asks the camera's recording server (the simulator's card, the password
// encrypted) and the card's sizes show; the "Retrieve Videos" page follows. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen is saved with the editor on both edge pages, the first
// after the card check.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// Places in the main dialog at scale 1 (as the camera editor's run has them): the desktop's IP
// Camera shortcut, the list's search field, the filter's keyword check box, field and OK button,
// and the list's first row.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kSearchField(1160, 89);
const QPoint kKeywordCheck(697, 348);
const QPoint kKeywordField(820, 373);
const QPoint kFilterOk(959, 409);
const QPoint kFirstRow(355, 147);
// The editor's "Edge recording" left tab (the last shown), its "Retrieve Videos" sub-tab and the
// storage page's "Check Camera Storage" button.
const QPoint kEdgeLeftTab(230, 310);
const QPoint kRetrieveTab(575, 97);
const QPoint kCheckButton(676, 496);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

// The simulator's fixture with the edge recording add-on (service 17) on and the edge camera
// listed, in dir.
bool EdgeFixture(const QString &dir)
{
    if (!SimDataFolder::CopyInto(dir))
        return false;
    const bool addOn = SimDataFolder::EditJson(dir + QStringLiteral("/stores.json"), [](Json::Value &value) {
        Json::Value &services = value["session"]["addonsService"]["serviceInfo"];
        while (services.size() <= 17) {
            Json::Value off;
            off["blEnabled"] = false;
            services.append(off);
        }
        services[17]["blEnabled"] = true;
    });
    // The saved edge camera of the detail records, listed: the seed's camera 28 gets a record of
    // the camera list (its name, address and model are the seed's, written once).
    bool found = false;
    const bool listed =
        SimDataFolder::EditJson(dir + QStringLiteral("/seed_cameras.json"), [&found](Json::Value &value) {
            for (Json::Value &camera : value["cameras"]) {
                if (camera["id"].isInt() && camera["id"].asInt() == 28) {
                    camera["list"]["camStatus"] = 1;
                    camera["list"]["enabled"] = true;
                    found = true;
                }
            }
        });
    return addOn && listed && found;
}

}  // namespace

class TestRunClientEdgeRecording : public QObject
{
    Q_OBJECT
private slots:
    void edgePagesOfTheCamera_data();
    void edgePagesOfTheCamera();
};

void TestRunClientEdgeRecording::edgePagesOfTheCamera_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientEdgeRecording::edgePagesOfTheCamera()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start())
        QSKIP("Xvfb cannot run here");
    QTemporaryDir data;
    QVERIFY(EdgeFixture(data.path()));
    RunClientSession run;
    run.SetSimData(data.path());
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    QVERIFY(run.PassTutorial(watch));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kSearchField)); }, "the camera list's filter",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY(
        watch.After([&] { return XvfbDisplay::Click(at(kKeywordCheck)); }, "the keyword check box checked"));
    // The field takes the keys at once: the server delivers the click and the keys in order.
    const QImage checkedBox = watch.Grab();
    QVERIFY(XvfbDisplay::Click(at(kKeywordField)));
    for (const char *key : {"e", "d", "g", "e"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(watch.Shown(checkedBox, "the keyword typed"));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFilterOk)); }, "the filtered camera list",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-list-edge"));
    const QImage found = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kFirstRow)); },
                        "the editor of the edge camera", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-edge-device"));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(found, editor), run.Output().constData());

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEdgeLeftTab)); }, "the edge storage tab",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-edge"));
    const QImage storage = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(editor, storage), run.Output().constData());
    QVERIFY(XvfbDisplay::Click(at(kCheckButton)));
    // Waited for: the check is a request to the camera's recording server.
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("camedge/state"))["checks"].size() >= 1, 20000);
    QVERIFY(watch.Shown(storage, "the check's result", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-edge-checked"));
    const QImage checked = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(storage, checked), run.Output().constData());
    const Json::Value checks = run.SimControl(QStringLiteral("camedge/state"))["checks"];
    QVERIFY(checks[0]["passEncrypted"].asBool());
    QVERIFY(checks[0]["passMatched"].asBool());
    QCOMPARE(checks[0]["camId"].asInt(), 28);

    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kRetrieveTab)); }, "the retrieval page",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-edit-edge-retrieve"));
    QVERIFY2(Changed(checked, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
}

QTEST_MAIN(TestRunClientEdgeRecording)
#include "tst_RunClientEdgeRecording.moc"
