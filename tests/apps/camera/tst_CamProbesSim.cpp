// The camera probes against the simulator: the connection test (reached, not reached, failed,
// a second test aborting the first), the user-defined probe with both error texts and a second
// probe aborting the first, capability renewal (a difference, none, "Isdiff" missing, a failure)
// and change (aborting a pending renewal), the snapshot (JPEG, PNG, bytes of no image, invalid
// Base64, a failure, a saved camera through its CamInfo); the password travels encrypted in every
// request and never reaches the journal. Last, a fixture model fetched from the model database
// and shown by the device commands, as a new camera and as the saved camera of that model.
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdRtspProtocol.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/webapi/CapRenewer.h"
#include "apps/camera/webapi/ConnectionTester.h"
#include "apps/camera/webapi/SnapshotLoader.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace tst_CamProbesSim_ {

// Upper bound for the waits, not a delay: QSignalSpy::wait() returns as soon as the signal
// arrives, so the large value costs time only when an answer fails to come.
const int kWaitMs = 20000;
const char *const kSecret = "probe-secret";

// Baseline settings shared by the tests, which then change just the field they are about. Camera
// id and port go together: the simulator's list has camera 19 at port 8080, so with 8080
// snapshot() addresses the known camera and with 8081 another device.
CapRefreshParams Probe()
{
    CapRefreshParams params;
    params.camId = 19;
    params.vendor = QStringLiteral("Korvix");
    params.model = QStringLiteral("KX-100");
    params.ip = QStringLiteral("10.0.0.29");
    params.port = 8080;
    params.user = QStringLiteral("admin");
    params.password = QString::fromLatin1(kSecret);
    params.videoType = QStringLiteral("H.264");
    params.streamingType = QStringLiteral("RTSP");
    return params;
}

}  // namespace tst_CamProbesSim_

using namespace tst_CamProbesSim_;

// The macro has to stand at global scope, before userDefinedProbe() reads the payload with
// value<Json::Value>(). Without it that template does not compile for this type.
Q_DECLARE_METATYPE(Json::Value)

class tst_CamProbesSim : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by name and runs them in the order declared here.
    // initTestCase() and cleanupTestCase() run once, init() before each data row, and a slot
    // ending in _data fills the table of the slot without that ending.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void connectionTest_data();
    void connectionTest();
    void secondTestAbortsTheFirst();
    void userDefinedProbe_data();
    void userDefinedProbe();
    void renewal_data();
    void renewal();
    void changeAbortsRenewal();
    void snapshot_data();
    void snapshot();
    void savedCameraSnapshot_data();
    void savedCameraSnapshot();
    void modelShownForNewAndSavedCamera_data();
    void modelShownForNewAndSavedCamera();

private:
    Json::Value Calls(const char *method);
    bool Control(const char *path, const Json::Value &body);
    void NoSecretIn(const JournalCapture &journal);

    // One simulator serves the whole run. Its state therefore outlives a test, which is why init()
    // resets it before the next row.
    SimServer m_sim;
};

// The simulator is started before the web API manager and the stores are created, so a server that
// fails to start ends the run here with its own error text.
void tst_CamProbesSim::initTestCase()
{
    // Registration at run time lets QSignalSpy record a Json::Value argument; the spy on
    // SigUserDefineCapTested depends on it.
    qRegisterMetaType<Json::Value>();
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

// Takes things down from the client side first: the notifier is deactivated and the manager freed
// while the simulator still runs, and the server stops last.
void tst_CamProbesSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Runs before each data row, so a delay or failure scripted by one row does not reach the next.
// The tests that expect exactly one recorded call rely on this. Sign-in comes after both resets,
// because it prepares the session the test then uses.
void tst_CamProbesSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
}

// Asks the simulator for its recorded calls and keeps those with the given method name, in
// recorded order. With no match the result is an empty array, so size() gives 0 and a comparison
// with 1u fails plainly.
Json::Value tst_CamProbesSim::Calls(const char *method)
{
    Json::Value out(Json::arrayValue);
    // The const value matters: the const operator[] of jsoncpp yields null for an absent member
    // instead of inserting one, and looping over a null "calls" does nothing.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cameracap/state"))["data"];
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == method)
            out.append(call);
    }
    return out;
}

// Posts a script to the simulator and returns the "success" flag of the reply. A reply without
// that member reads as false, so callers wrap the call in QVERIFY and stop before testing against
// a server that did not take the script.
bool tst_CamProbesSim::Control(const char *path, const Json::Value &body)
{
    return m_sim.Control("POST", QString::fromLatin1(path), body)["success"].asBool();
}

// Call it after the answer has arrived, with a journal constructed before the request, so that the
// lines written for both directions are searched. The offending line is printed on failure.
void tst_CamProbesSim::NoSecretIn(const JournalCapture &journal)
{
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String(kSecret)), qPrintable(line));
}

void tst_CamProbesSim::connectionTest_data()
{
    QTest::addColumn<QString>("script");  // the control body
    QTest::addColumn<bool>("reached");
    QTest::newRow("reached") << "{}" << true;
    // Here the request succeeds and the device test does not: a result other than 0 must still
    // come out as an error text. The next row fails the request itself, and both must look alike
    // to the receiver.
    QTest::newRow("result not 0") << R"({"testResult": 3})" << false;
    QTest::newRow("request failed") << R"({"fail": "CameraTest"})" << false;
}

// Sends one test with the address left out, then checks three sides of it: the signal's error
// text, the pending request number before and after the answer, and the parameters the simulator
// recorded.
void tst_CamProbesSim::connectionTest()
{
    QFETCH(QString, script);
    QFETCH(bool, reached);
    Json::Value body;
    Json::Reader().parse(script.toStdString(), body);
    // The "reached" row parses to an empty object. Nothing is posted for it and the simulator
    // keeps its normal answer.
    if (!body.empty())
        QVERIFY(Control("/__sim/cameracap", body));
    JournalCapture journal;
    ConnectionTester tester(nullptr);
    QSignalSpy tested(&tester, &ConnectionTester::SigTested);
    CapRefreshParams params = Probe();
    // With no address given, the server is expected to receive the loopback address, so the tester
    // has to fill it in. The check on "ip" below is the counterpart of this line.
    params.ip.clear();
    tester.TestConnection(params);
    // The number is positive as soon as the call returns, which shows that the request is under
    // way and the answer comes later through the event loop. After the signal it must be back at
    // 0.
    QVERIFY(tester.PendingRequest() > 0);
    QVERIFY(tested.wait(kWaitMs));
    // The signal carries an error text, and an empty one means the camera was reached. So
    // isEmpty() is compared directly with the expected flag.
    QCOMPARE(tested.first().first().toString().isEmpty(), reached);
    QCOMPARE(tester.PendingRequest(), 0);
    const Json::Value calls = Calls("CameraTest");
    QCOMPARE(calls.size(), 1u);
    // The simulator's own verdict on the password it received, which shows that the encrypted form
    // could be read back to the right text.
    QVERIFY(calls[0]["passwordMatched"].asBool());
    QCOMPARE(calls[0]["ip"].asString(), std::string("127.0.0.1"));
    // Probe() sets no channel, yet the request carries "1". The renewal request differs here:
    // renewal() expects an empty channel.
    QCOMPARE(calls[0]["channel"].asString(), std::string("1"));
    QCOMPARE(calls[0]["port"].asString(), std::string("8080"));
    // Proves that the parameters were logged and captured. Without this check an empty journal
    // would pass the search for the password below.
    QVERIFY(journal.Contains("Test connection params = '"));
    NoSecretIn(journal);
}

// Two tests are started back to back on one tester. The second must replace the first, so one
// signal arrives in total, and the request numbers must differ.
void tst_CamProbesSim::secondTestAbortsTheFirst()
{
    Json::Value delay;
    delay["delay"] = "CameraTest";
    // The answer is held back by 400 ms so that the first request is still pending when the second
    // starts. With an immediate answer there might be nothing left to abort.
    delay["ms"] = 400;
    QVERIFY(Control("/__sim/cameracap", delay));
    ConnectionTester tester(nullptr);
    QSignalSpy tested(&tester, &ConnectionTester::SigTested);
    tester.TestConnection(Probe());
    const int first = tester.PendingRequest();
    CapRefreshParams second = Probe();
    second.port = 81;
    tester.TestConnection(second);
    QVERIFY(tester.PendingRequest() != first);
    QVERIFY(tested.wait(kWaitMs));
    // Another event loop round for a stray first answer.
    QVERIFY(!tested.wait(1500));
    QCOMPARE(tested.count(), 1);
}

void tst_CamProbesSim::userDefinedProbe_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");  // empty: the probe's data arrives
    QTest::newRow("file found") << "file:/volume1/imports/2026/lobby/door.mp4"
                                << "";
    // An empty path and a path that does not exist fail with different texts. The test compares
    // the wording exactly, not just the presence of an error.
    QTest::newRow("no file chosen") << ""
                                    << "Please select a file.";
    QTest::newRow("nothing there") << "file:/nowhere.mp4"
                                   << "Camera test failed.";
}

// The tester reports through one of two signals: the probe's data on success, or the error text
// through the signal the connection test uses as well. Whichever comes, the other must stay
// silent.
void tst_CamProbesSim::userDefinedProbe()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    JournalCapture journal;
    ConnectionTester tester(nullptr);
    QSignalSpy tested(&tester, &ConnectionTester::SigTested);
    QSignalSpy probed(&tester, &ConnectionTester::SigUserDefineCapTested);
    CapRefreshParams params = Probe();
    params.vendor = QStringLiteral("User");
    params.model = QStringLiteral("Custom");
    params.sourcePath = path;
    tester.TestUserDefineCap(params);
    // Waits for either signal, since the row decides which one comes. Waiting on a single spy
    // would sit out the full timeout in the rows where the other one fires.
    QTRY_VERIFY_WITH_TIMEOUT(tested.count() + probed.count() > 0, kWaitMs);
    if (error.isEmpty()) {
        QCOMPARE(probed.count(), 1);
        QCOMPARE(probed.first().first().value<Json::Value>()["userDefineReso"].asString(),
                 std::string("1920x1080"));
        QCOMPARE(tested.count(), 0);
    } else {
        QCOMPARE(tested.first().first().toString(), error);
        QCOMPARE(probed.count(), 0);
    }
    const Json::Value calls = Calls("CamCapUserDefineReso");
    // One call is expected in the row without a path too: the missing file is reported after a
    // request to the server, not instead of one.
    QCOMPARE(calls.size(), 1u);
    // The port has to arrive as a number here, because asInt() does not convert text.
    QCOMPARE(calls[0]["camPort"].asInt(), 8080);
    NoSecretIn(journal);
}

// The simulator's "renewDiff" decides the "Isdiff" member of its answer. Null leaves the member
// out, and that must count as no difference, not as a failure; the last row fails the request.
void tst_CamProbesSim::renewal_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<bool>("failed");
    QTest::newRow("a difference") << R"({"renewDiff": true})" << true << false;
    QTest::newRow("no difference") << R"({"renewDiff": false})" << false << false;
    QTest::newRow("Isdiff missing") << R"({"renewDiff": null})" << false << false;
    QTest::newRow("failure") << R"({"fail": "RenewCap"})" << false << true;
}

// SigCapRenewed carries two arguments, the difference flag and an error text. Both are checked in
// each row, so a failure must also leave the flag at false.
void tst_CamProbesSim::renewal()
{
    QFETCH(QString, script);
    QFETCH(bool, differs);
    QFETCH(bool, failed);
    Json::Value body;
    Json::Reader().parse(script.toStdString(), body);
    QVERIFY(Control("/__sim/cameracap", body));
    JournalCapture journal;
    CapRenewer renewer(nullptr);
    QSignalSpy renewed(&renewer, &CapRenewer::SigCapRenewed);
    CapRefreshParams params = Probe();
    // Port 80 replaces the 8080 of Probe(): a port that is the HTTP default must still be written
    // into the request.
    params.port = 80;
    renewer.RenewCap(params);
    QVERIFY(renewed.wait(kWaitMs));
    QCOMPARE(renewed.first().at(0).toBool(), differs);
    QCOMPARE(!renewed.first().at(1).toString().isEmpty(), failed);
    const Json::Value calls = Calls("RenewCap");
    QCOMPARE(calls.size(), 1u);
    QVERIFY(calls[0]["passwordMatched"].asBool());
    QCOMPARE(calls[0]["port"].asString(), std::string("80"));
    QCOMPARE(calls[0]["channel"].asString(), std::string(""));
    NoSecretIn(journal);
}

// Renewal and change share one CapRenewer. Starting the change while the renewal is pending must
// abort it: SigCapUpdated arrives with an empty error text and SigCapRenewed does not arrive.
void tst_CamProbesSim::changeAbortsRenewal()
{
    Json::Value delay;
    delay["delay"] = "RenewCap";
    // Keeps the renewal unanswered while UpdateCap() starts. The later wait of 1500 ms outlasts
    // this delay, so a stray renewal answer would be seen.
    delay["ms"] = 400;
    QVERIFY(Control("/__sim/cameracap", delay));
    CapRenewer renewer(nullptr);
    QSignalSpy renewed(&renewer, &CapRenewer::SigCapRenewed);
    QSignalSpy updated(&renewer, &CapRenewer::SigCapUpdated);
    renewer.RenewCap(Probe());
    renewer.UpdateCap(Probe());
    QVERIFY(updated.wait(kWaitMs));
    QCOMPARE(updated.first().first().toString(), QString());
    QVERIFY(!renewed.wait(1500));
    QCOMPARE(renewed.count(), 0);
    const Json::Value changes = Calls("ChangeCap");
    QCOMPARE(changes.size(), 1u);
    QCOMPARE(changes[0]["camPort"].asString(), std::string("8080"));
    QCOMPARE(changes[0]["camVendor"].asString(), std::string("Korvix"));
}

void tst_CamProbesSim::snapshot_data()
{
    QTest::addColumn<QString>("script");  // personal_images control body; empty: none
    QTest::addColumn<int>("port");        // the probed port: the list's camera 19 is at 8080
    QTest::addColumn<QSize>("size");      // empty: the null image
    QTest::addColumn<bool>("failed");
    // No script here or in the next row, so the port alone decides: 8080 matches camera 19 of the
    // list and gives its 640x360 picture, 8081 matches none and gives a 64x36 image.
    QTest::newRow("known camera: its own picture") << "" << 8080 << QSize(640, 360) << false;
    QTest::newRow("another device: PNG") << "" << 8081 << QSize(64, 36) << false;
    QTest::newRow("JPEG") << R"({"snapshot_format": "jpeg", "snapshot_size": [320, 180]})" << 8081
                          << QSize(320, 180) << false;
    QTest::newRow("known camera, a size set") << R"({"snapshot_size": [320, 180]})" << 8080 << QSize(320, 180)
                                              << false;
    // An answer that cannot be decoded is not an error for the loader. It reports an empty text
    // with a null image, as in the Base64 row, whereas the failed request below also brings an
    // error text.
    QTest::newRow("bytes of no image") << R"({"broken_snapshot": true})" << 8080 << QSize() << false;
    QTest::newRow("invalid Base64") << R"({"bad_base64": true})" << 8080 << QSize() << false;
    QTest::newRow("request failed") << R"({"fail_snapshot": true})" << 8080 << QSize() << true;
}

// SigLoaded carries the error text and the image. The loader must fire it once for each request,
// whether or not a picture came out, and have no request pending afterwards.
void tst_CamProbesSim::snapshot()
{
    QFETCH(QString, script);
    QFETCH(int, port);
    QFETCH(QSize, size);
    QFETCH(bool, failed);
    if (!script.isEmpty()) {
        Json::Value body;
        Json::Reader().parse(script.toStdString(), body);
        QVERIFY(Control("/__sim/personal_images", body));
    }
    JournalCapture journal;
    SnapshotLoader loader(nullptr, 0);
    QSignalSpy loaded(&loader, &SnapshotLoader::SigLoaded);
    CapRefreshParams params = Probe();
    params.port = port;
    loader.LoadSnapshot(params);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(!loaded.first().at(0).toString().isEmpty(), failed);
    const QImage image = loaded.first().at(1).value<QImage>();
    QCOMPARE(image.isNull(), size.isEmpty());
    // The size is compared only where a picture is expected. A null image reports 0x0 while
    // QSize() is -1x-1, so comparing them would fail in the rows without a picture.
    if (!size.isEmpty())
        QCOMPARE(image.size(), size);
    QCOMPARE(loader.PendingRequest(), 0);
    NoSecretIn(journal);
}

void tst_CamProbesSim::savedCameraSnapshot_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<bool>("found");
    // Camera 21 is in no source list: the loader asks the server it was given.
    QTest::newRow("saved user-defined file outside the source list") << 21 << true;
    QTest::newRow("camera the server lacks") << 999 << false;
}

// Uses the overload that takes a camera id instead of probe settings: the loader first reads the
// saved settings and then asks for the picture. For an id the server lacks, it must still answer,
// with an error text and a null image.
void tst_CamProbesSim::savedCameraSnapshot()
{
    QFETCH(int, camId);
    QFETCH(bool, found);
    JournalCapture journal;
    SnapshotLoader loader(nullptr, 0);
    QSignalSpy loaded(&loader, &SnapshotLoader::SigLoaded);
    loader.LoadSnapshot(0, camId);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().at(0).toString().isEmpty(), found);
    QCOMPARE(loaded.first().at(1).value<QImage>().isNull(), !found);
    if (found) {
        // The saved settings, read through the loader's CamInfo, went out with the request.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/personal_images"))["data"];
        QCOMPARE(state["snapshots"].size(), 1u);
        QCOMPARE(state["snapshots"][0].asString(), std::string("/volume1/imports/2026/lobby/door.mp4"));
        QVERIFY(loader.GetCamInfo()->IsDataReady());
    }
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String(kSecret)), qPrintable(line));
}

void tst_CamProbesSim::modelShownForNewAndSavedCamera_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("videoMode");
    QTest::addColumn<QString>("tv");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("keepAlive");

    // Both rows use the same model, so port, video mode, TV standard, user and protocol agree.
    // Firmware, mount type and the keep-alive index differ, which shows whether the value came
    // from the model's defaults or from the saved camera.
    QTest::newRow("new camera") << int(CMD_SOURCE_CAP_INFO) << "2.9"
                                << "8080"
                                << "Corridor"
                                << "PAL"
                                << "Ceiling mount"
                                << "root"
                                << "TCP" << 2;
    QTest::newRow("saved camera 20") << int(CMD_SOURCE_CAM_INFO) << "3.0"
                                     << "8080"
                                     << "Corridor"
                                     << "PAL"
                                     << "Floor mount"
                                     << "root"
                                     << "TCP" << 0;
}

// Runs the device commands on a test editor in the order they depend on each other: model list,
// saved camera if there is one, brand and model, capability, then the device fields. A new camera
// goes on to its stream settings.
void tst_CamProbesSim::modelShownForNewAndSavedCamera()
{
    QFETCH(int, source);
    QFETCH(QString, firmware);
    QFETCH(QString, port);
    QFETCH(QString, videoMode);
    QFETCH(QString, tv);
    QFETCH(QString, mount);
    QFETCH(QString, user);
    QFETCH(QString, protocol);
    QFETCH(int, keepAlive);

    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->SlotPreload();
    // The preload is asynchronous. The brand and model commands fill their lists from this store,
    // so they must not run before the model has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(vendors->GetModelList(QStringLiteral("Korvix")).contains("KX-320"), kWaitMs);
    FakeCameraEdit editor;
    editor.SetVendorInfo(vendors);
    CamInfo camera;
    if (source == CMD_SOURCE_CAM_INFO) {
        QSignalSpy refreshed(&camera, &CamInfo::SigCamInfoRefresh);
        camera.SetCamId(20);
        // The saved camera has to be read completely before the editor gets it, since the Select
        // commands take their values from it. The signal's first argument tells whether the read
        // succeeded.
        camera.Refresh(true);
        QVERIFY(refreshed.wait(kWaitMs));
        QVERIFY(refreshed.first().first().toBool());
        editor.SetCamInfo(&camera);
    }
    const auto data = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    CamEditCmdParams params;
    params.editorType = source == CMD_SOURCE_CAM_INFO ? CAM_EDITOR_EDIT : CAM_EDITOR_ADD;
    params.capSource = source;
    auto run = [&](const QList<AbstractCamEditCmd *> &cmds) { editor.RunCommands(cmds, params); };
    // Brand and model first, as the editor's batch for the chosen brand does.
    run({new CmdVendorClear, new CmdVendorLoad, new CmdVendorSelect(data), new CmdModelClear,
         new CmdModelLoad, new CmdModelSelect(data)});
    // A new camera has no saved brand to select, so the test picks one as a user would. The model
    // list depends on the brand and is therefore cleared and loaded again before the model is
    // picked.
    if (source == CMD_SOURCE_CAP_INFO) {
        editor.Combo(CAMERA_EDITOR_VENDOR)->SelectByData(QStringLiteral("Korvix"), -1);
        run({new CmdModelClear, new CmdModelLoad, new CmdModelSelect(data)});
        editor.Combo(CAMERA_EDITOR_MODEL)->SelectByData(QStringLiteral("KX-320"), -1);
    }
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MODEL)->currentData().toString(), QStringLiteral("KX-320"));
    // The model's capability, fetched from the model database.
    UpnpCapInfo cap;
    cap.SetCameraEdit(&editor);
    editor.SetCapInfo(&cap);
    QSignalSpy fetched(&cap, &CameraCapInfo::SigRefetch);
    // True means an answer is still to come. On false nothing is pending and the signal must
    // already be in the spy, so waiting would only run into the timeout.
    if (cap.Refetch())
        QVERIFY(fetched.wait(kWaitMs));
    QCOMPARE(fetched.last().first().toInt(), int(CAMERA_CAP_REFETCH_SUCCESS));
    // For each field Clear comes before Load and Load before Select, because a selection needs the
    // items to be there. Port, user and password are plain text fields and have no Load.
    run({new CmdFirmwareClear,
         new CmdFirmwareLoad,
         new CmdFirmwareSelect,
         new CmdPortClear,
         new CmdPortSelect,
         new CmdVideoClear,
         new CmdVideoLoad,
         new CmdVideoSelect,
         new CmdVideoModeClear,
         new CmdVideoModeLoad,
         new CmdVideoModeSelect,
         new CmdTvClear,
         new CmdTvLoad,
         new CmdTvSelect,
         new CmdMountClear,
         new CmdMountLoad,
         new CmdMountSelect,
         new CmdUserClear,
         new CmdUserSelect(data),
         new CmdPasswordClear,
         new CmdPasswordSelect(data),
         new CmdRtspProtocolClear,
         new CmdRtspProtocolLoad,
         new CmdRtspProtocolSelect(data)});
    QCOMPARE(editor.Combo(CAMERA_EDITOR_FIRMWARE)->GetCurrentData().toString(), firmware);
    QCOMPARE(editor.Line(CAMERA_EDITOR_PORT)->text(), port);
    // MJPEG is listed first, but H.264 comes first in the preference order.
    QCOMPARE(editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->currentText(), QStringLiteral("H.264"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->currentText(), videoMode);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_TV_STANDARD)->currentText(), tv);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->count(), 2);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->currentText(), mount);
    QCOMPARE(editor.Line(CAMERA_EDITOR_USER)->text(), user);
    auto *transport = qobject_cast<BorvComboBox *>(editor.Field(EDITOR_IDX_TRANSPORT_PROTOCOL));
    QCOMPARE(transport->count(), 3);
    QCOMPARE(transport->currentText(), protocol);
    QCOMPARE(qobject_cast<BorvComboBox *>(editor.Field(EDITOR_IDX_KEEP_ALIVE))->currentIndex(), keepAlive);
    // The rest needs the rule engine's selection for a new model, so the saved camera's row ends
    // here.
    if (source != CMD_SOURCE_CAP_INFO)
        return;

    // The new camera's streams: the rule engine loads the model and the stream commands show
    // its selection.
    DpCameraSelector *selector = editor.GetDpCameraSelector();
    QVERIFY(selector);
    // The selector works from the capability's raw JSON, so this has to follow the fetch above.
    // The stream commands below show what it selected and need the selection to be ready.
    QVERIFY(selector->GetRuledSelection(cap.GetRawJson(), 200, -1));
    QVERIFY(selector->IsCurSelectionReady());
    run({new CmdStmSetupClear, new CmdStmSetupLoad, new CmdStmSetupSelect(data), new CmdStmProfileClear,
         new CmdStmProfileLoad, new CmdStmProfileSelect(data)});
    const QStringList resolutions = selector->GetResoList(1);
    QVERIFY(!resolutions.isEmpty());
    BorvComboBox *reso = editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1);
    // The list must hold exactly the resolutions the selector offers for stream 1, with the
    // selector's choice current. Comparing with the selector keeps the check independent of the
    // model's actual list.
    QCOMPARE(reso->count(), resolutions.size());
    QCOMPARE(reso->currentText(), selector->GetCurrentReso(1));
    QVERIFY(editor.Combo(CAMERA_EDITOR_HQ_STREAM)->count() > 0);
    // The model's smart bit-rate control (its own default) beside the plain one.
    QCOMPARE(selector->GetCurrentBitRate(1), QStringLiteral("Variable"));
    QCOMPARE(selector->GetCurrentSmartBitRate(1), QStringLiteral("Constant"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, 1)->currentText(), QStringLiteral("Variable"));
}

// Creates a QApplication, which the editor's widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_CamProbesSim)
#include "tst_CamProbesSim.moc"
