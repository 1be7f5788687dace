// The developer run with the intercom windows, as a user opens them through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the desktop's IP Camera shortcut opens the camera list, filtered by the keyword "intercom" for
// "Front Intercom"; with it selected, the Applications tab's "Intercom Access Log" opens the
// intercom app showing the camera's call log (dates on the left, the calls with their snapshots
// on the right), and a double click on the row opens Edit Camera, whose Intercom tab shows the
// camera's wires, access duration and doorbell notification with the server's audio patterns
// (its saved record given to the simulator). At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set,
// the screen is saved as intercom-list, intercom-log and intercom-settings PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1 (those of the camera editor's run): the desktop's IP Camera
// shortcut, the list's search field, the filter's keyword check box, field and OK button, and the
// list's first row.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kSearchField(1160, 89);
const QPoint kKeywordCheck(697, 348);
const QPoint kKeywordField(820, 373);
const QPoint kFilterOk(959, 409);
const QPoint kFirstRow(355, 147);
// The Applications tab's "Intercom Access Log" icon of an intercom without PTZ or audio output.
const QPoint kIntercomIcon(278, 599);
// The intercom window's close button, and the editor's Intercom left tab (after Recording).
const QPoint kIntercomClose(1077, 109);
const QPoint kEditorIntercomTab(230, 260);
// The taskbar's second app slot, where an opened app window's icon shows (vivid).
const QRect kSecondTaskbarSlot(200, 8, 24, 24);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientIntercom : public QObject
{
    Q_OBJECT
private slots:
    void intercomWindowsFromTheCameraList_data();
    void intercomWindowsFromTheCameraList();
};

void TestRunClientIntercom::intercomWindowsFromTheCameraList_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientIntercom::intercomWindowsFromTheCameraList()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    // The patterns the intercom page offers (two of one name among them).
    run.SimControl(QStringLiteral("intercom_log/patterns"), Json::Value(Json::objectValue));
    // The intercom's saved record (wires, access duration, notification), as the editor reads it.
    Json::Value record;
    VTRYJson::Parse(R"({"camera":{"id":9,"name":"Front Intercom","host":"10.0.0.19","port":80,
        "vendor":"Korvix","model":"KX-IC1","channel_id":"1","camStatus":1,"ownerCrvId":0,"camIdOnRecServer":9,
        "DINum":2,"DONum":2,"io_list":[{"name":"Exit button"},{"name":"Door sensor"},{"name":"Gate lock"},
        {"name":"Buzzer"}],"door_lock":1,"doorbell":2,"rex_button":1,"acs_duration":12,
        "enable_calling_notify":true,"calling_notify_ado_src_id":32,"calling_notify_duration":9,
        "detailInfo":{"camUserName":"admin","camPassWord":"gate-secret","camVideoType":"H.264"}}})",
                         record);
    run.SimControl(QStringLiteral("camdetail"), record);
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    QVERIFY(run.PassTutorial(watch));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                        ScreenWatch::kLoadSettleMs));
    const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kSearchField)); }, "the camera list's filter",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY(
        watch.After([&] { return XvfbDisplay::Click(at(kKeywordCheck)); }, "the keyword check box checked"));
    // The field takes the keys at once: the server delivers the click and the keys in order.
    const QImage checked = watch.Grab();
    QVERIFY(XvfbDisplay::Click(at(kKeywordField)));
    for (const char *key : {"i", "n", "t", "e", "r", "c", "o", "m"})
        QVERIFY(XvfbDisplay::PressKey(key));
    QVERIFY(watch.Shown(checked, "the keyword typed"));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFilterOk)); }, "the filtered camera list",
                        ScreenWatch::kLoadSettleMs));
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFirstRow)); }, "Front Intercom selected",
                        ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("intercom-list"));
    const QImage found = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(list, found), run.Output().constData());

    // The intercom app: its icon joins the taskbar, the call log loads.
    auto slot = [&] {
        return XvfbDisplay::Grab(xvfb.Display(),
                                 QRect(at(kSecondTaskbarSlot.topLeft()), kSecondTaskbarSlot.size() * scale));
    };
    const QImage before = slot();
    QVERIFY(XvfbDisplay::Click(at(kIntercomIcon)));
    QTRY_VERIFY_WITH_TIMEOUT(Changed(before, slot()), 30000);
    QVERIFY(watch.Still("the call log loaded", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("intercom-log"));
    const QImage log = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY2(Changed(found, log), run.Output().constData());
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIntercomClose)); }, "the intercom window closed",
                        ScreenWatch::kLoadSettleMs));

    // Edit Camera on its Intercom tab.
    QVERIFY(watch.After([&] { return XvfbDisplay::DoubleClick(at(kFirstRow)); },
                        "the editor of Front Intercom", ScreenWatch::kLoadSettleMs));
    const QImage editor = XvfbDisplay::Grab(xvfb.Display(), screen);
    QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEditorIntercomTab)); },
                        "the editor's Intercom tab", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("intercom-settings"));
    QVERIFY2(Changed(editor, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_MAIN(TestRunClientIntercom)
#include "tst_RunClientIntercom.moc"
