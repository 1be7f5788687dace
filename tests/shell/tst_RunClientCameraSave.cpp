// The developer run with the Edit Camera window's Save, as a user works it through a private X
// server: scripts/run-client.sh signs in to the simulator (its fixture with the saved camera
// "Dock gate", a Korvix KX-320, listed), the first-run tutorial is clicked through, the desktop's
// IP Camera shortcut opens the camera list, the keyword "dock g" finds the camera, a double click
// opens its "Edit Camera" window; the address is changed on the device page and Save sends one
// "CamSaveAll" (its data encrypted); the window reloads the camera with the saved address, and
// the list's row shows it once the editor is closed. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR
// set, the screen is saved with the changed editor, after the save and with the list.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// Places in the main dialog at scale 1 (as the camera editor's run has them).
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kSearchField(1160, 89);
const QPoint kKeywordCheck(697, 348);
const QPoint kKeywordField(820, 373);
const QPoint kFilterOk(959, 409);
const QPoint kFirstRow(355, 147);
// The editor's address field and its Save button.
const QPoint kIpField(639, 179);
const QPoint kSaveButton(1110, 633);
const QPoint kCloseButton(1020, 633);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

bool SaveFixture(const QString &dir)
{
    if (!SimDataFolder::CopyInto(dir))
        return false;
    // The saved camera "Dock gate" of the detail records, listed: the seed's camera 22 gets a
    // record of the camera list (its name, address and model are the seed's, written once).
    bool found = false;
    const bool listed =
        SimDataFolder::EditJson(dir + QStringLiteral("/seed_cameras.json"), [&found](Json::Value &value) {
            for (Json::Value &camera : value["cameras"]) {
                if (camera["id"].isInt() && camera["id"].asInt() == 22) {
                    camera["list"]["camStatus"] = 1;
                    camera["list"]["enabled"] = true;
                    found = true;
                }
            }
        });
    return listed && found;
}

}  // namespace

class TestRunClientCameraSave : public QObject
{
    Q_OBJECT
private slots:
    void saveAndReload_data();
    void saveAndReload();
};

void TestRunClientCameraSave::saveAndReload_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientCameraSave::saveAndReload()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start())
        QSKIP("Xvfb cannot run here");
    QTemporaryDir data;
    QVERIFY(SaveFixture(data.path()));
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
    const QImage checked = watch.Grab();
    QVERIFY(XvfbDisplay::Click(at(kKeywordField)));
    for (const char *key : {"d", "o", "c", "k", "space", "g"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(watch.Shown(checked, "the keyword typed"));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFilterOk)); }, "the filtered camera list",
                        ScreenWatch::kLoadSettleMs));
    const QImage found = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kFirstRow)); },
                        "the editor of the camera found", ScreenWatch::kLoadSettleMs));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(found, editor), run.Output().constData());
    // 10.0.0.32 becomes 10.0.0.33.
    QVERIFY(XvfbDisplay::Click(at(kIpField)));
    for (const char *key : {"End", "BackSpace", "3"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(watch.Shown(editor, "the address typed"));
    xvfb.Shot(QStringLiteral("camera-save-changed"));
    QVERIFY(XvfbDisplay::Click(at(kSaveButton)));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("camsaveall/state"))["requests"].size() >= 1, 20000);
    // The reload and the list's refresh follow the answer.
    QVERIFY(watch.Still("the camera read again and the list refreshed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-save-saved"));
    const Json::Value requests = run.SimControl(QStringLiteral("camsaveall/state"))["requests"];
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(QString::fromStdString(requests[0]["method"].asString()), QStringLiteral("CamSaveAll"));
    QCOMPARE(requests[0]["encrypted"][0].asString(), std::string("data"));
    QCOMPARE(requests[0]["params"]["data"]["ip"].asString(), std::string("10.0.0.33"));
    QVERIFY(requests[0]["passwordSent"].asBool());
    // Nothing is left to save: Close closes at once, and the list's row shows the saved address.
    const QImage saved = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kCloseButton)); },
                        "the editor closed over the list", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("camera-save-list"));
    QVERIFY2(Changed(saved, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
}

QTEST_MAIN(TestRunClientCameraSave)
#include "tst_RunClientCameraSave.moc"
