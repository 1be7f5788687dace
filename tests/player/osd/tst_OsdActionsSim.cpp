// The on-screen display's camera actions against the simulator, read back from its request
// log: PTZ moves of a camera that moves continuously and of one that only steps (the extra stop,
// the repeated steps, direction indexes), the one-shot commands and their error texts, patrols
// stopped once, a zoom answer and an abort; wiper, LED and speed dry with their aborts; manual
// recording with its window (range, cancel, OK, a length that has passed); the audio settings
// saved after a pause, and put back when the server refuses them. The helpers' clocks and timers
// are driven by the test.

#include <QtTest>

#include <algorithm>
#include <memory>

#include "SimSignIn.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayer.h"
#include "player/osd/ActionHelper/AudioActionHelper.h"
#include "player/osd/ActionHelper/ManualRecWin.h"
#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "store/GlobalStore.h"
#include "store/PtzPresetInfo.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "tests/common/SimServer.h"
#include "tests/player/osd/OsdTestPlayer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWindowHeader.h"

namespace tst_OsdActionsSim_ {
const int kWaitMs = 20000;
const int kContinuousCam = 2;  // 8 directions, moves and zooms continuously
const int kStepCam = 6;        // 32 directions, steps only

sMediaInfo Camera(int cameraId)
{
    sMediaInfo info;
    info.cameraId = cameraId;
    info.serverId = 0;
    info.cameraName = QStringLiteral("Parking Lot");
    info.name = QStringLiteral("Parking Lot");
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    if (cameraId == kContinuousCam) {
        info.ptzCap = 0xFF;
        info.ptzContinuous = 7;
        info.ptzDirection = 8;
    } else if (cameraId == kStepCam) {
        info.ptzCap = 0x17;
        info.ptzDirection = 32;
    }
    return info;
}

bool Fire(QTimer *timer)
{
    if (!timer->isActive()) {
        return false;
    }
    if (timer->isSingleShot()) {
        timer->stop();
    }
    return QMetaObject::invokeMethod(timer, "timeout");
}

std::string Str(const Json::Value &v, const char *key)
{
    return JsonIn(v, key, "");
}

// The call's own parameters of a log entry, compact JSON (without api, method and version).
QString Members(const Json::Value &entry)
{
    Json::Value params = entry["params"];
    for (const char *key : {"api", "method", "version"}) {
        params.removeMember(key);
    }
    return QString::fromStdString(VTRYJson::Write(params));
}
}  // namespace tst_OsdActionsSim_

using namespace tst_OsdActionsSim_;

class TestOsdActionsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void continuousStopAgain_data();
    void continuousStopAgain();
    void stepOnlyRepeats();
    void directionIndex_data();
    void directionIndex();
    void noMoveWithoutDirection();
    void requestMembers_data();
    void requestMembers();
    void oneShotFailuresShowText_data();
    void oneShotFailuresShowText();
    void heldMoveFailureIsSilent();
    void patrolStoppedOnce();
    void zoomAnswerAndAbort();
    void deviceCommandAborts();
    void manualRecordingStart_data();
    void manualRecordingStart();
    void manualRecWinTitle_data();
    void manualRecWinTitle();
    void manualRecWin_data();
    void manualRecWin();
    void audioDebounce_data();
    void audioDebounce();
    void audioSentAtDestruction();
    void audioFailurePutsThePanelBack();

private:
    // Log entries of one call, in order of arrival.
    Json::Value Entries(const char *api, const char *method);
    bool ScriptFailure(const char *api, const char *method, int code, int count = 1);
        // Waits until n entries of the call were answered (or the client left).
    bool WaitEntries(const char *api, const char *method, unsigned n);

    SimServer m_sim;
};

void TestOsdActionsSim::initTestCase()
{
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitOsdTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
}

void TestOsdActionsSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    FreeOsdTestEnv();
    m_sim.Stop();
}

void TestOsdActionsSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    DropMsgBoxes();
}

void TestOsdActionsSim::cleanup()
{
    ManualRecWin::SetNowSource(nullptr);
    DropMsgBoxes();
}

Json::Value TestOsdActionsSim::Entries(const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (Str(entry, "api") == api && Str(entry, "api_method") == method) {
            out.append(entry);
        }
    }
    return out;
}

bool TestOsdActionsSim::WaitEntries(const char *api, const char *method, unsigned n)
{
    const auto answered = [&] {
        unsigned done = 0;
        for (const Json::Value &e : Entries(api, method)) {
            done += Str(e, "outcome") != "pending" ? 1 : 0;
        }
        return done >= n;
    };
    // The replies have reached their callbacks too, and no more calls were made.
    return QTest::qWaitFor(answered, kWaitMs) && WebApiIdle::Wait() && Entries(api, method).size() == n;
}

bool TestOsdActionsSim::ScriptFailure(const char *api, const char *method, int code, int count)
{
    Json::Value script;
    script["match"]["api"] = api;
    script["match"]["method"] = method;
    script["count"] = count;
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = code;
    return m_sim.Script(script);
}

// A continuous move or zoom stopped within 300 ms of its start is stopped once more 150 ms
// later; a longer hold gets one stop.
void TestOsdActionsSim::continuousStopAgain_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<QStringList>("moveTypes");
    QTest::newRow("zoom held 200 ms") << "Zoom" << 200 << QStringList{"Start", "Stop", "Stop"};
    QTest::newRow("zoom held 299 ms") << "Zoom" << 299 << QStringList{"Start", "Stop", "Stop"};
    QTest::newRow("zoom held 300 ms") << "Zoom" << 300 << QStringList{"Start", "Stop"};
    QTest::newRow("move held 100 ms") << "Move" << 100 << QStringList{"Start", "Stop", "Stop"};
    QTest::newRow("move held 2 s") << "Move" << 2000 << QStringList{"Start", "Stop"};
}
void TestOsdActionsSim::continuousStopAgain()
{
    QFETCH(QString, method);
    QFETCH(int, heldMs);
    QFETCH(QStringList, moveTypes);
    sMediaInfo info = Camera(kContinuousCam);
    PtzActionHelper helper(nullptr, info);
    qint64 now = 1000000;
    helper.SetClock([&now] { return now; });
    const bool zoom = method == QLatin1String("Zoom");
    auto send = [&](bool start) {
        if (zoom) {
            helper.SlotSendPtzZoom(true, start);
        } else {
            helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(4), start, 3);
        }
    };
    send(true);
    now += heldMs;
    send(false);
    QCOMPARE(helper.GetStopAgainTimer()->isActive(), moveTypes.size() == 3);
    QCOMPARE(helper.GetStopAgainTimer()->interval(), 150);
    if (moveTypes.size() == 3) {
        // The timer is fired by hand, at once: the start and the first stop are at the server
        // first, as they are 150 ms later on a real clock.
        const QByteArray first = method.toLatin1();
        QVERIFY(WaitEntries("BORV.Vantory.PTZ", first.constData(), 2));
        QVERIFY(Fire(helper.GetStopAgainTimer()));
        // The repeated stop does not arm the timer again.
        QVERIFY(!helper.GetStopAgainTimer()->isActive());
    }
    QVERIFY(!helper.GetRepeatTimer()->isActive());
    const QByteArray name = method.toLatin1();
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", name.constData(), moveTypes.size()));
    // The start and the first stop leave together and may overtake each other on the way (the
    // reason for the second stop); the second stop leaves 150 ms later and arrives last.
    const Json::Value entries = Entries("BORV.Vantory.PTZ", name.constData());
    QStringList arrived;
    for (const Json::Value &entry : entries) {
        arrived << QString::fromStdString(Str(entry["params"], "moveType"));
    }
    if (moveTypes.size() == 3) {
        QCOMPARE(arrived.last(), QStringLiteral("Stop"));
    }
    std::sort(arrived.begin(), arrived.end());
    std::sort(moveTypes.begin(), moveTypes.end());
    QCOMPARE(arrived, moveTypes);
    for (unsigned i = 0; i < entries.size(); ++i) {
        const Json::Value &params = entries[i]["params"];
        QCOMPARE(JsonIn(params, "cameraId", 0), kContinuousCam);
        QCOMPARE(JsonIn(entries[i], "version", 0), 4);
        QCOMPARE(JsonIn(entries[i], "status", 0), 200);
        if (zoom) {
            QCOMPARE(Str(params, "control"), std::string("in"));
        } else {
            QCOMPARE(Str(params, "direction"), std::string("dir_1"));
        }
    }
    if (moveTypes.size() == 3) {
        // Whatever the order of the first two, the camera stands still in the end.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/ptz"));
        QCOMPARE(state["data"]["cameras"][std::to_string(kContinuousCam)]["moving"].size(), 0u);
    }
}

// A camera that only steps gets a step at the press and one every second while held, the
// repeated ones at speed 0; the release sends nothing.
void TestOsdActionsSim::stepOnlyRepeats()
{
    sMediaInfo info = Camera(kStepCam);
    PtzActionHelper helper(nullptr, info);
    QVERIFY(!helper.IsPtzContinuous(static_cast<LMX_PTZ_TYPE>(5)));
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(5), true, 3);
    QVERIFY(helper.GetRepeatTimer()->isActive());
    QCOMPARE(helper.GetRepeatTimer()->interval(), 1000);
    QVERIFY(Fire(helper.GetRepeatTimer()));
    QVERIFY(Fire(helper.GetRepeatTimer()));
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(5), false);
    QVERIFY(!helper.GetRepeatTimer()->isActive());
    QVERIFY(!helper.GetStopAgainTimer()->isActive());
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "Move", 3));
    // Fired at once here, the three may arrive in any order: the first at the asked speed, the
    // repeated ones at 0.
    const Json::Value moves = Entries("BORV.Vantory.PTZ", "Move");
    QList<int> speeds;
    for (unsigned i = 0; i < moves.size(); ++i) {
        QVERIFY(!HasJsonMember(moves[i]["params"], "moveType"));
        QCOMPARE(Str(moves[i]["params"], "direction"), std::string("dir_5"));
        speeds << JsonIn(moves[i]["params"], "ptSpeed", -1);
        QCOMPARE(Str(moves[i], "outcome"), std::string("answered"));
        QCOMPARE(JsonIn(moves[i], "status", 0), 200);
    }
    std::sort(speeds.begin(), speeds.end());
    QCOMPARE(speeds, (QList<int>{0, 0, 3}));
}

void TestOsdActionsSim::directionIndex_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("sector");
    QTest::addColumn<QString>("direction");
    QTest::newRow("8 directions, last sector") << kContinuousCam << 31 << "dir_7";
    QTest::newRow("8 directions, sector 4") << kContinuousCam << 4 << "dir_1";
    QTest::newRow("8 directions, sector 3") << kContinuousCam << 3 << "dir_0";
    QTest::newRow("32 directions, last sector") << kStepCam << 31 << "dir_31";
    QTest::newRow("32 directions, sector 0") << kStepCam << 0 << "dir_0";
}
void TestOsdActionsSim::directionIndex()
{
    QFETCH(int, camera);
    QFETCH(int, sector);
    QFETCH(QString, direction);
    sMediaInfo info = Camera(camera);
    PtzActionHelper helper(nullptr, info);
    qint64 now = 0;
    helper.SetClock([&now] { return now; });
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(sector), true);
    now = 1000;
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(sector), false);
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "Move", camera == kStepCam ? 1 : 2));
    const Json::Value moves = Entries("BORV.Vantory.PTZ", "Move");
    QCOMPARE(QString::fromStdString(Str(moves[0u]["params"], "direction")), direction);
    // The simulator accepts it: the index lies within the camera's direction count.
    QCOMPARE(JsonIn(moves[0u], "status", 0), 200);
    QVERIFY(!helper.GetStopAgainTimer()->isActive());
}

// A press without a direction asks for nothing (it would turn the camera towards direction 0).
void TestOsdActionsSim::noMoveWithoutDirection()
{
    sMediaInfo info = Camera(kContinuousCam);
    PtzActionHelper helper(nullptr, info);
    helper.SlotSendPtzReq(LMX_PTZ_NONE, true);
    helper.SlotSendPtzReq(LMX_PTZ_NONE, false);
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(32), true);
    helper.SlotSendPtzAutoFocus();  // a marker that arrives after anything sent before it
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "AutoFocus", 1));
    QCOMPARE(Entries("BORV.Vantory.PTZ", "Move").size(), 0u);
    QVERIFY(!helper.GetRepeatTimer()->isActive());
}

// What each one-shot command sends.
void TestOsdActionsSim::requestMembers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("members");
    QTest::newRow("home") << "home" << "Move" << 4 << R"({"cameraId":2,"direction":"home"})";
    QTest::newRow("auto focus") << "autofocus" << "AutoFocus" << 4 << R"({"cameraId":2})";
    QTest::newRow("absolute position") << "abs" << "AbsPtz" << 4 << R"({"cameraId":2,"posX":313,"posY":235})";
    QTest::newRow("preset of the live view") << "presetlv" << "GoPreset" << 3 << R"({"cameraId":2,"presetId":3})";
    QTest::newRow("preset") << "preset" << "GoPreset" << 4
                            << R"({"cameraId":2,"position":2,"speed":5,"type":1,"isPatrol":false,"isPreview":true})";
    QTest::newRow("auto pan on") << "autopan1" << "AutoPan" << 5 << R"({"cameraId":2,"moveType":"Step"})";
    QTest::newRow("auto pan off") << "autopan0" << "AutoPan" << 5 << R"({"cameraId":2,"moveType":"Stop"})";
    QTest::newRow("object tracking") << "track1" << "ObjTracking" << 5 << R"({"cameraId":2,"moveType":"Step"})";
    QTest::newRow("iris, steps") << "iris" << "Iris" << 4 << R"({"cameraId":2,"control":"out"})";
    QTest::newRow("speed dry") << "speeddry" << "SpeedDry" << 5 << R"({"cameraId":2})";
}
void TestOsdActionsSim::requestMembers()
{
    QFETCH(QString, command);
    QFETCH(QString, method);
    QFETCH(int, version);
    QFETCH(QString, members);
    sMediaInfo info = Camera(kContinuousCam);
    QWidget parent;
    PtzActionHelper ptz(nullptr, info);
    OsdActionHelper device(&parent, info);
    QSignalSpy failed(&ptz, &PtzActionHelper::SigActionFailed);
    if (command == "home") {
        ptz.SlotSendPtzHome();
    } else if (command == "autofocus") {
        ptz.SlotSendPtzAutoFocus();
    } else if (command == "abs") {
        ptz.SlotSendPtzAbsPos(QPoint(313, 235));
    } else if (command == "presetlv") {
        ptz.LensPresetForLv(0, kContinuousCam, 3);
    } else if (command == "preset") {
        PtzPresetInfo preset;
        preset.crvId = 0;
        preset.camId = kContinuousCam;
        preset.position = 2;
        preset.speed = 5;
        preset.type = 1;
        ptz.LensPreset(preset);
    } else if (command == "autopan1" || command == "autopan0") {
        ptz.SlotSendPtzAutoPan(command.endsWith(QLatin1Char('1')));
    } else if (command == "track1") {
        ptz.SlotSendPtzObjTracking(true);
    } else if (command == "iris") {
        ptz.SlotSendPtzIris(false, true);
        ptz.SlotSendPtzIris(false, false);  // a step camera for iris: the release sends nothing
    } else if (command == "speeddry") {
        device.SlotSendSpeedDry();
    }
    const QByteArray name = method.toLatin1();
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", name.constData(), 1));
    const Json::Value entry = Entries("BORV.Vantory.PTZ", name.constData())[0u];
    QCOMPARE(JsonIn(entry, "version", 0), version);
    Json::Value expected;
    QCOMPARE(VTRYJson::Parse(members.toStdString(), expected), 0);
    QCOMPARE(Members(entry), QString::fromStdString(VTRYJson::Write(expected)));
    QCOMPARE(JsonIn(entry, "status", 0), 200);
    QCOMPARE(failed.count(), 0);
    ptz.GetRepeatTimer()->stop();
}

// A failed one-shot command shows the server's error text.
void TestOsdActionsSim::oneShotFailuresShowText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("code");
    QTest::newRow("home, scripted") << "home" << "Move" << 105;
    QTest::newRow("preset the camera lacks") << "presetlv" << "GoPreset" << 101;
    QTest::newRow("patrol the camera lacks") << "patrol" << "RunPatrol" << 101;
    QTest::newRow("auto pan, scripted") << "autopan" << "AutoPan" << 105;
    QTest::newRow("object tracking, unknown camera") << "track" << "ObjTracking" << 117;
}
void TestOsdActionsSim::oneShotFailuresShowText()
{
    QFETCH(QString, command);
    QFETCH(QString, method);
    QFETCH(int, code);
    const QByteArray name = method.toLatin1();
    if (code == 105) {
        QVERIFY(ScriptFailure("BORV.Vantory.PTZ", name.constData(), code));
    }
    sMediaInfo info = Camera(command == "track" ? 99 : kContinuousCam);
    PtzActionHelper helper(nullptr, info);
    QSignalSpy failed(&helper, &PtzActionHelper::SigActionFailed);
    if (command == "home") {
        helper.SlotSendPtzHome();
    } else if (command == "presetlv") {
        helper.LensPresetForLv(0, kContinuousCam, 42);
    } else if (command == "patrol") {
        helper.LensPatrol(0, kContinuousCam, 42);
    } else if (command == "autopan") {
        helper.SlotSendPtzAutoPan(true);
    } else if (command == "track") {
        helper.SlotSendPtzObjTracking(true);
    }
    QVERIFY(failed.wait(kWaitMs));
    Json::Value reply;
    reply["success"] = false;
    reply["error"]["code"] = code;
    QCOMPARE(failed.at(0).at(0).toString(), GetErrorMsg(reply));
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(Entries("BORV.Vantory.PTZ", name.constData()).size(), 1u);
}

// Held moves and the auto-pan stop of every release stay silent.
void TestOsdActionsSim::heldMoveFailureIsSilent()
{
    QVERIFY(ScriptFailure("BORV.Vantory.PTZ", "Move", 105, 10));
    QVERIFY(ScriptFailure("BORV.Vantory.PTZ", "Zoom", 105, 10));
    QVERIFY(ScriptFailure("BORV.Vantory.PTZ", "AutoPan", 105, 10));
    sMediaInfo info = Camera(kContinuousCam);
    PtzActionHelper helper(nullptr, info);
    qint64 now = 0;
    helper.SetClock([&now] { return now; });
    QSignalSpy failed(&helper, &PtzActionHelper::SigActionFailed);
    QSignalSpy zoomDone(&helper, &PtzActionHelper::SigSendZoomReqDone);
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(8), true);
    now = 1000;
    helper.SlotSendPtzReq(static_cast<LMX_PTZ_TYPE>(8), false);
    helper.SlotSendPtzAutoPan(false);
    helper.SlotSendPtzZoom(false, true);
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "Zoom", 1));
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "AutoPan", 1));
    QVERIFY(WaitEntries("BORV.Vantory.PTZ", "Move", 2));
    // A refused zoom still ends the wait cursor.
    QTRY_COMPARE_WITH_TIMEOUT(zoomDone.count(), 1, kWaitMs);
    QCOMPARE(failed.count(), 0);
}

// A patrol this object started is stopped once, by a stop of the player or by the end of the
// object; a stop without a patrol sends nothing.
void TestOsdActionsSim::patrolStoppedOnce()
{
    sMediaInfo info = Camera(kContinuousCam);
    {
        PtzActionHelper helper(nullptr, info);
        helper.StopPatrol();
        helper.LensPatrol(0, kContinuousCam, 2);
        QVERIFY(helper.IsPatrolStarted());
        QVERIFY(WaitEntries("BORV.Vantory.PTZ", "RunPatrol", 1));
        Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/ptz"));
        QCOMPARE(JsonIn(state["data"]["cameras"]["2"], "patrol", 0), 2);
        helper.StopPatrol();
        QVERIFY(!helper.IsPatrolStarted());
        helper.StopPatrol();
    }
    QVERIFY(WaitEntries("BORV.Vantory.PTZ.Patrol", "Stop", 1));
    const Json::Value stop = Entries("BORV.Vantory.PTZ.Patrol", "Stop")[0u];
    QCOMPARE(Members(stop), QStringLiteral(R"({"camId":2})"));
    QCOMPARE(JsonIn(stop, "version", 0), 1);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/ptz"));
    QVERIFY(state["data"]["cameras"]["2"]["patrol"].isNull());

    // Ended while its patrol runs: stopped on the way out.
    {
        PtzActionHelper helper(nullptr, info);
        helper.LensPatrol(0, kContinuousCam, 1);
    }
    QVERIFY(WaitEntries("BORV.Vantory.PTZ.Patrol", "Stop", 2));
}

// The answer of a zoom request ends the wait; destroying the helper aborts an unanswered one.
void TestOsdActionsSim::zoomAnswerAndAbort()
{
    sMediaInfo info = Camera(kContinuousCam);
    auto helper = std::make_unique<PtzActionHelper>(nullptr, info);
    qint64 now = 0;
    helper->SetClock([&now] { return now; });
    QSignalSpy done(helper.get(), &PtzActionHelper::SigSendZoomReqDone);
    helper->SlotSendPtzZoom(true, true);
    now = 1000;  // held long enough for a single stop
    QCOMPARE(helper->GetPendingZoomRequests(), 1);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(helper->GetPendingZoomRequests(), 0);

    Json::Value hang;
    hang["match"]["api"] = "BORV.Vantory.PTZ";
    hang["match"]["method"] = "Zoom";
    hang["hang"] = true;
    QVERIFY(m_sim.Script(hang));
    helper->SlotSendPtzZoom(true, false);
    QTRY_COMPARE_WITH_TIMEOUT(Entries("BORV.Vantory.PTZ", "Zoom").size(), 2u, kWaitMs);
    QCOMPARE(helper->GetPendingZoomRequests(), 1);
    QVERIFY(!helper->GetStopAgainTimer()->isActive());
    helper.reset();
    QTRY_COMPARE_WITH_TIMEOUT(Str(Entries("BORV.Vantory.PTZ", "Zoom")[1u], "outcome"), std::string("client_gone"),
                              kWaitMs);
    QCOMPARE(done.count(), 1);
}

// A second command of one kind aborts the first of that kind; other kinds are left alone; a
// failure shows the server's text.
void TestOsdActionsSim::deviceCommandAborts()
{
    // The first wiper command would fail, late: its failure must never be shown.
    Json::Value late;
    late["match"]["api"] = "BORV.Vantory.DigitalOutput";
    late["match"]["method"] = "CtrlWiper";
    late["delay_ms"] = 2000;
    late["reply"]["success"] = false;
    late["reply"]["error"]["code"] = 105;
    QVERIFY(m_sim.Script(late));
    sMediaInfo info = Camera(kContinuousCam);
    QWidget parent;
    OsdActionHelper helper(&parent, info);
    QSignalSpy failed(&helper, &OsdActionHelper::SigActionFailed);
    helper.SlotSendWiper(true);
    QTRY_COMPARE_WITH_TIMEOUT(Entries("BORV.Vantory.DigitalOutput", "CtrlWiper").size(), 1u, kWaitMs);
    const int first = helper.GetPendingWiperReq();
    QVERIFY(first > 0);
    helper.SlotSendLed(1);
    helper.SlotSendWiper(false);
    QVERIFY(helper.GetPendingWiperReq() != first);
    QVERIFY(WaitEntries("BORV.Vantory.DigitalOutput", "CtrlLED", 1));
    QTRY_COMPARE_WITH_TIMEOUT(helper.GetPendingWiperReq(), 0, kWaitMs);
    // Both are over on the server's side (the first answered late or dropped with the client).
    QVERIFY(WaitEntries("BORV.Vantory.DigitalOutput", "CtrlWiper", 2));
    const Json::Value wipers = Entries("BORV.Vantory.DigitalOutput", "CtrlWiper");
    QCOMPARE(wipers.size(), 2u);
    QCOMPARE(Members(wipers[1u]), QStringLiteral(R"({"blActivate":false,"camId":2})"));
    QCOMPARE(Members(Entries("BORV.Vantory.DigitalOutput", "CtrlLED")[0u]), QStringLiteral(R"({"camId":2,"ctrlVal":1})"));
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/digital_output"));
    QCOMPARE(JsonIn(state["data"]["cameras"]["2"], "wiper", true), false);
    QCOMPARE(JsonIn(state["data"]["cameras"]["2"], "led", 0), 1);
    QCOMPARE(helper.GetPendingLedReq(), 0);
    QCOMPARE(failed.count(), 0);

    QVERIFY(ScriptFailure("BORV.Vantory.DigitalOutput", "CtrlLED", 105));
    helper.SlotSendLed(0);
    QVERIFY(failed.wait(kWaitMs));
    Json::Value reply;
    reply["error"]["code"] = 105;
    QCOMPARE(failed.at(0).at(0).toString(), GetErrorMsg(reply));
    QCOMPARE(helper.GetPendingLedReq(), 0);
}

// A start the server accepts opens the window; a refused one does not.
void TestOsdActionsSim::manualRecordingStart_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}
void TestOsdActionsSim::manualRecordingStart()
{
    QFETCH(bool, refused);
    if (refused) {
        QVERIFY(ScriptFailure("BORV.Vantory.ExternalRecording", "Record", 117));
    }
    sMediaInfo info = Camera(kContinuousCam);
    QWidget parent;
    OsdActionHelper helper(&parent, info);
    QSignalSpy back(&helper, &OsdActionHelper::SigSendManualRecordingBack);
    helper.SlotStartManualRecording(true);
    QVERIFY(back.wait(kWaitMs));
    QCOMPARE(back.at(0).at(0).toBool(), !refused);
    QCOMPARE(helper.GetManualRecWin() != nullptr, !refused);
    const Json::Value records = Entries("BORV.Vantory.ExternalRecording", "Record");
    QCOMPARE(records.size(), 1u);
    QCOMPARE(JsonIn(records[0u], "version", 0), 1);
    QCOMPARE(Members(records[0u]), QStringLiteral(R"({"action":"start","cameraId":2})"));
    if (ManualRecWin *win = helper.GetManualRecWin()) {
        const BorvWindowHeader *header = win->findChild<BorvWindowHeader *>();
        QVERIFY(header);
        QCOMPARE(header->GetTitle(), QStringLiteral("Manual Recording - Parking Lot"));
        delete win;
    }
}

// The window is named after the camera: a preview's description has the camera's name and no
// layout item name (the title read "Manual Recording -"), a layout cell's item may be named
// otherwise, and without either the title stands alone.
void TestOsdActionsSim::manualRecWinTitle_data()
{
    QTest::addColumn<QString>("cameraName");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("title");
    QTest::newRow("preview") << "Lobby" << QString() << "Manual Recording - Lobby";
    QTest::newRow("layout cell") << "Lobby"
                                 << "Entrance view"
                                 << "Manual Recording - Lobby";
    QTest::newRow("no name") << QString() << QString() << "Manual Recording";
}

void TestOsdActionsSim::manualRecWinTitle()
{
    QFETCH(QString, cameraName);
    QFETCH(QString, itemName);
    sMediaInfo info = Camera(kContinuousCam);
    info.cameraName = cameraName;
    info.name = itemName;
    ManualRecWin win(info);
    const BorvWindowHeader *header = win.findChild<BorvWindowHeader *>();
    QVERIFY(header);
    QTEST(header->GetTitle(), "title");
}

// The window: a length counts from the start time shown; one that has passed stops now; a
// length outside 1..240 is refused with the bottom-bar warning; "Stop manually" sends nothing;
// Cancel stops now.
void TestOsdActionsSim::manualRecWin_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("manualStop");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("elapsedSec");
    QTest::addColumn<QString>("sent");  // the request's parameters; empty: none
    QTest::newRow("10 minutes, OK after 90 s") << "ok" << false << "10" << 90
                                               << R"({"action":"stop","cameraId":2,"delayTime":510000})";
    QTest::newRow("240 minutes at once") << "ok" << false << "240" << 0
                                         << R"({"action":"stop","cameraId":2,"delayTime":14400000})";
    QTest::newRow("1 minute, OK after 61 s: stops now") << "ok" << false << "1" << 61
                                                        << R"({"action":"stop","cameraId":2})";
    QTest::newRow("1 minute, OK after exactly 60 s: stops now") << "ok" << false << "1" << 60
                                                                << R"({"action":"stop","cameraId":2})";
    QTest::newRow("0 minutes") << "ok" << false << "0" << 0 << "";
    QTest::newRow("241 minutes") << "ok" << false << "241" << 0 << "";
    QTest::newRow("stop manually") << "ok" << true << "0" << 0 << "";
    QTest::newRow("cancel") << "cancel" << false << "10" << 5 << R"({"action":"stop","cameraId":2})";
}
void TestOsdActionsSim::manualRecWin()
{
    QFETCH(QString, button);
    QFETCH(bool, manualStop);
    QFETCH(QString, minutes);
    QFETCH(int, elapsedSec);
    QFETCH(QString, sent);
    qint64 now = 1700000000;
    ManualRecWin::SetNowSource([&now] { return now; });
    sMediaInfo info = Camera(kContinuousCam);
    QWidget parent;
    OsdActionHelper helper(&parent, info);
    helper.OpenManualRecWin();
    QPointer<ManualRecWin> win = helper.GetManualRecWin();
    QVERIFY(win);
    QCOMPARE(win->GetStartTime(), now);
    QVERIFY(win->GetCustomChoice()->isChecked());
    QCOMPARE(win->GetMinutesEdit()->text(), QStringLiteral("5"));
    QVERIFY(win->GetMinutesEdit()->isEnabled());
    if (manualStop) {
        win->GetManualStopChoice()->setChecked(true);
        QVERIFY(!win->GetMinutesEdit()->isEnabled());
    }
    win->GetMinutesEdit()->setText(minutes);
    now += elapsedSec;
    win->GetButton(button == "ok" ? BOTTOM_BTN_OK : BOTTOM_BTN_CANCEL)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sent.isEmpty()) {
        if (!manualStop) {
            QVERIFY(win);
            QCOMPARE(win->GetWarning()->GetTextLabel()->GetCompleteText(),
                     QStringLiteral("Some of your settings are invalid. Please enter them again."));
            delete win.data();
        } else {
            QVERIFY(!win);
        }
        helper.SlotSendSpeedDry();  // a marker after anything the window might have sent
        QVERIFY(WaitEntries("BORV.Vantory.PTZ", "SpeedDry", 1));
        QCOMPARE(Entries("BORV.Vantory.ExternalRecording", "Record").size(), 0u);
        return;
    }
    QVERIFY(!win);
    QVERIFY(WaitEntries("BORV.Vantory.ExternalRecording", "Record", 1));
    const Json::Value record = Entries("BORV.Vantory.ExternalRecording", "Record")[0u];
    QCOMPARE(Members(record), sent);
    QCOMPARE(JsonIn(record, "status", 0), 200);
}

// Changes closer than 500 ms to each other end in one request with the last values, sent 500 ms
// after the last change; the saved signal follows the server's answer.
void TestOsdActionsSim::audioDebounce_data()
{
    QTest::addColumn<bool>("mute");
    QTest::addColumn<QString>("sent");
    QTest::newRow("slider 40 to 60") << false << R"({"camId":1,"volume":60})";
    QTest::newRow("mute and volume") << true << R"({"camId":1,"mute":true,"volume":60})";
}
void TestOsdActionsSim::audioDebounce()
{
    QFETCH(bool, mute);
    QFETCH(QString, sent);
    sMediaInfo info = Camera(1);
    AudioActionHelper helper(nullptr, info);
    QSignalSpy saved(&helper, &AudioActionHelper::SigAudioSaved);
    if (mute) {
        helper.SlotSyncAudioMute(true);
    }
    for (int volume = 40; volume <= 60; volume += 5) {
        helper.SlotSyncAudioVolume(volume);
        QCOMPARE(helper.GetSendTimer()->remainingTime() > 400, true);
    }
    QCOMPARE(helper.GetSendTimer()->interval(), 500);
    QVERIFY(Fire(helper.GetSendTimer()));
    QCOMPARE(helper.GetPendingChanges().size(), 0u);
    QCOMPARE(saved.count(), 0);  // not before the answer
    QVERIFY(saved.wait(kWaitMs));
    const Json::Value sets = Entries("BORV.Vantory.Camera", "SetParameter");
    QCOMPARE(sets.size(), 1u);
    QCOMPARE(JsonIn(sets[0u], "version", 0), 8);
    QCOMPARE(Members(sets[0u]), sent);
}

void TestOsdActionsSim::audioSentAtDestruction()
{
    sMediaInfo info = Camera(1);
    {
        AudioActionHelper helper(nullptr, info);
        helper.SlotSyncAudioMute(true);
    }
    QVERIFY(WaitEntries("BORV.Vantory.Camera", "SetParameter", 1));
    QCOMPARE(Members(Entries("BORV.Vantory.Camera", "SetParameter")[0u]), QStringLiteral(R"({"camId":1,"mute":true})"));
}

// A refused save puts the bar and the player back to what the camera kept, and says why.
void TestOsdActionsSim::audioFailurePutsThePanelBack()
{
    QVERIFY(ScriptFailure("BORV.Vantory.Camera", "SetParameter", 105));
    sMediaInfo info = Camera(1);
    info.hasAudio = true;
    OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, info);
    BorvOsdPanel *panel = cell.panel;
    panel->SetFocus(true, true);
    cell.player->SlotSetAudioMute(false);
    cell.player->SlotSetAudioVolume(50);
    AudioActionHelper *audio = panel->GetAudioActionHelper();
    QSignalSpy failedSpy(audio, &AudioActionHelper::SigAudioSaveFailed);
    emit panel->GetBtnPanel()->SigAudioMuteChanged(true);
    QVERIFY(cell.player->IsAudioMute());
    QVERIFY(Fire(audio->GetSendTimer()));
    QVERIFY(failedSpy.wait(kWaitMs));
    QCOMPARE(failedSpy.at(0).at(0).toBool(), false);
    QCOMPARE(failedSpy.at(0).at(1).toInt(), 50);
    QVERIFY(!cell.player->IsAudioMute());
    QVERIFY(!panel->IsBtnChecked(OSD_BTN_VOLUME));
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), 1);
    Json::Value reply;
    reply["error"]["code"] = 105;
    QCOMPARE(ShownRichText(boxes.first()->GetMsgLabel()->text()), GetErrorMsg(reply));
}

QTEST_MAIN(TestOsdActionsSim)
#include "tst_OsdActionsSim.moc"
