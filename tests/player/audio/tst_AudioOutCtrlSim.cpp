// The audio output of a live-view source: the built-in pattern catalogue, the null control, the
// device ids each kind of source sends, the play progress, the pattern list reader, and the
// output-state machine of AudioOutCtrl bound to the live view's panel widgets against the
// simulator's AudioOut handlers (talk, patterns, occupied and refused devices, speaker pushes).

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <json/json.h>

#include "RecordingAudioDevice.h"
#include "SimSignIn.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "media/audio/AudioIn.h"
#include "player/NullAudioOut.h"
#include "player/audio/AudioOutCtrl.h"
#include "player/audio/AudioPatternUtils.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/selector/BorvTreeComboBox.h"

namespace tst_AudioOutCtrlSim_ {

// Upper bound for the QTRY waits below. They poll and go on as soon as the condition holds, so the
// large value costs time only when a test is about to fail.
constexpr int kWaitMs = 20000;

// Nothing here reports a parse failure, so a mistyped reply literal shows up only in the caller's
// comparisons.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The device type 1 and the camera id come back as devType and devId in the recorded calls, so
// talkThenPatternThenStop can compare them. The tests give their cameras different ids (11 to 14),
// which keeps their requests apart.
sMediaInfo Camera(int cameraId)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.serverId = 0;
    info.cameraId = cameraId;
    info.deviceType = 1;
    info.audioOut = true;
    return info;
}

// Both speaker ids get the same value here, so it does not matter which one is read; deviceIds()
// sets them apart to find out which one is sent.
sMediaInfo Speaker(int speakerId, int itemType = LAYOUT_ITEM_IPSPEAKER)
{
    sMediaInfo info;
    info.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    info.serverId = 0;
    info.deviceType = AudioOutCtrl::kSpeakerDevType;
    info.lvInfo.speakerId = speakerId;
    info.lvInfo.speakerIdOnRec = speakerId;
    info.audioOut = true;
    return info;
}

// The live view's audio output panel.
struct Panel
{
    // The button must be checkable because the tests read isChecked() from it. The range 0 to 30
    // is the scale that the expected levels and widget sizes in this file are computed on. `ui`
    // holds plain pointers into this object, so the panel has to outlive their use by a control.
    Panel()
    {
        talk.setCheckable(true);
        slider.setRange(0, 30);
        bar.setRange(0, 30);
        ui.srcCmb = &combo;
        ui.talkBtn = &talk;
        ui.volumeBar = &bar;
        ui.slider = &slider;
    }
    // Answers the first row whose key holds an AudioSourceInfo with this id, or -1. The type is
    // tested first because value<>() on a key of another type would give a default-constructed
    // info, whose id could match by accident.
    int RowOfPattern(int id) const
    {
        for (int row = 0; row < combo.GetCount(); ++row) {
            const QVariant key = combo.GetItemKeyByIdx(row);
            if (key.userType() == qMetaTypeId<AudioSourceInfo>() && key.value<AudioSourceInfo>().id == id) {
                return row;
            }
        }
        return -1;
    }
    BorvTreeComboBox combo;
    QPushButton talk;
    QProgressBar bar;
    QSlider slider;
    LiveViewAudioUIInfo ui;
};

}  // namespace tst_AudioOutCtrlSim_

using namespace tst_AudioOutCtrlSim_;

// One simulator and one recording device serve all tests. The catalogue and rule tests call static
// functions and need no session; each test of the state machine first resets the store and the
// simulator and signs in, so that the exact request counts it checks start from zero. Qt Test runs
// the slots in the order declared here.
class tst_AudioOutCtrlSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void catalogue_data();
    void catalogue();
    void defaultNames_data();
    void defaultNames();
    void nullControl();
    void deviceIds_data();
    void deviceIds();
    void progress_data();
    void progress();
    void patternList_data();
    void patternList();

    void talkThenPatternThenStop();
    void patternToMicrophoneRestarts();
    void refusedStarts_data();
    void refusedStarts();
    void speakerPush_data();
    void speakerPush();
    void levelWidgetStaysBoundAfterReset();

private:
    Json::Value Calls();
    bool Switch(const Json::Value &body);
    void WaitForList(Panel &panel);

    SimServer m_sim;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_AudioOutCtrlSim::initTestCase()
{
    // Queued signals and signal spies can carry a Json::Value argument only once its type is
    // registered.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // The test keeps this plain pointer to switch the microphone's readiness later; the object
    // itself is released through AudioDeviceBase, not by this class.
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    // From here on CreateInstance(parent, true) yields an AudioOutCtrl, which nullControl and
    // talkThenPatternThenStop check by a cast.
    AudioOutCtrl::Install();
}

// The simulator stops last, so the notifier and the web API manager are shut down while their
// server still answers.
void tst_AudioOutCtrlSim::cleanupTestCase()
{
    BorvBaseAudioOut::SetFactory(nullptr);
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

// Runs before every data row. It undoes the microphone state set by refusedStarts, even when a
// failed check made that test return early.
void tst_AudioOutCtrlSim::init()
{
    m_device->SetAiReady(true);
}

// Fetches the audio requests the simulator has recorded since its last reset, oldest first. Each
// call asks the simulator again, so a test must wait for its replies before it counts.
Json::Value tst_AudioOutCtrlSim::Calls()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/audio_out/calls"))["data"]["calls"];
}

// The body maps a switch name to the device ids it applies to, for example {"occupied": [13]}.
bool tst_AudioOutCtrlSim::Switch(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/audio_out/switch"), body)["success"].asBool();
}

// A failed check in here returns from this helper only: Qt Test marks the test as failed, but the
// calling test runs on.
void tst_AudioOutCtrlSim::WaitForList(Panel &panel)
{
    // Microphone, separator and the host's eleven patterns.
    QTRY_COMPARE_WITH_TIMEOUT(panel.combo.GetCount(), 13, kWaitMs);
    // The selector stays disabled until the list has arrived; row 0, the microphone, is then the
    // current source.
    QVERIFY(panel.combo.isEnabled());
    QCOMPARE(panel.combo.GetCurrentIndex(), 0);
}

// ---- The catalogue -------------------------------------------------------------------------

void tst_AudioOutCtrlSim::catalogue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("length");
    // Counts the log lines expected from one lookup, not from the whole test.
    QTest::addColumn<int>("logLines");

    // Id 0 has neither file nor length, like an unknown id, but it is a known value and must not
    // be logged.
    QTest::newRow("none") << 0 << QString() << 0 << 0;
    QTest::newRow("1") << 1 << QStringLiteral("Alarm Sound.mp3") << 8 << 0;
    QTest::newRow("2") << 2 << QStringLiteral("Alarm beeping.mp3") << 40 << 0;
    QTest::newRow("3") << 3 << QStringLiteral("Digital alarm clock beeping.mp3") << 28 << 0;
    QTest::newRow("4") << 4 << QStringLiteral("Bell.mp3") << 5 << 0;
    QTest::newRow("5") << 5 << QStringLiteral("Dog bark.mp3") << 20 << 0;
    QTest::newRow("6") << 6 << QStringLiteral("Emergency SFX.mp3") << 31 << 0;
    QTest::newRow("7") << 7 << QStringLiteral("Mans voice saying Hello.mp3") << 10 << 0;
    QTest::newRow("8") << 8 << QStringLiteral("Mans voice saying Stop.mp3") << 6 << 0;
    QTest::newRow("9") << 9 << QStringLiteral("Siren.mp3") << 9 << 0;
    QTest::newRow("10") << 10 << QStringLiteral("Warning Signal Danger.mp3") << 18 << 0;
    // The two ids just outside the range 0 to 10 give empty results and one log line per lookup.
    QTest::newRow("-1") << -1 << QString() << 0 << 1;
    QTest::newRow("11") << 11 << QString() << 0 << 1;
}

void tst_AudioOutCtrlSim::catalogue()
{
    QFETCH(int, id);
    QFETCH(QString, file);
    QFETCH(int, length);
    QFETCH(int, logLines);
    JournalCapture journal;
    QCOMPARE(AudioPatternUtils::GetDefaultAudioPatternLengthById(id), length);
    QCOMPARE(AudioPatternUtils::GetDefaultAudioPatternFileNameById(id), file);
    // An unknown id still yields a filled info: the id and the server id are passed through, and
    // isDefault is true.
    const AudioPatternInfo info = AudioPatternUtils::GetDefaultAudioPatternInfoById(id, 3);
    QCOMPARE(info.id, id);
    QCOMPARE(info.length, length);
    QCOMPARE(info.fileName, file);
    QVERIFY(info.isDefault);
    QCOMPARE(info.serverId, 3);
    const QStringList lines = journal.Lines();
    // Length and file name are each looked up twice, once directly and once while the info is
    // built. For id 11 that makes two lines of each kind, for id 4 none.
    QCOMPARE(lines.filter(QStringLiteral("Unhandled length mapping of audio pattern id")).size(), 2 * logLines);
    QCOMPARE(lines.filter(QStringLiteral("Unhandled file name mapping of audio pattern id")).size(), 2 * logLines);
}

void tst_AudioOutCtrlSim::defaultNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Alarm Sound") << QStringLiteral("Alarm Sound") << QStringLiteral("Alarm");
    QTest::newRow("Alarm beeping") << QStringLiteral("Alarm beeping") << QStringLiteral("Beep");
    QTest::newRow("clock") << QStringLiteral("Digital alarm clock beeping") << QStringLiteral("Beep 2");
    QTest::newRow("Emergency") << QStringLiteral("Emergency SFX") << QStringLiteral("Man saying emergency");
    QTest::newRow("Danger") << QStringLiteral("Warning Signal Danger") << QStringLiteral("Warning");
    QTest::newRow("microphone, server spelling") << QStringLiteral("Mircophone") << QStringLiteral("Microphone");
    QTest::newRow("Microphone") << QStringLiteral("Microphone") << QStringLiteral("Microphone");
    // The match is exact: a name that differs in case or carries the file extension comes back
    // unchanged, as a user's own name does.
    QTest::newRow("lower case") << QStringLiteral("siren") << QStringLiteral("siren");
    QTest::newRow("file name") << QStringLiteral("Siren.mp3") << QStringLiteral("Siren.mp3");
    QTest::newRow("own name") << QStringLiteral("Front door") << QStringLiteral("Front door");
}

void tst_AudioOutCtrlSim::defaultNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(AudioPatternUtils::GetAudioPatternDefName(name), shown);
}

// ---- The null control ----------------------------------------------------------------------

void tst_AudioOutCtrlSim::nullControl()
{
    QObject parent;
    // The second argument chooses the kind: false gives the null control even though the factory
    // for the real one is installed.
    BorvBaseAudioOut *control = BorvBaseAudioOut::CreateInstance(&parent, false);
    QVERIFY(qobject_cast<NullAudioOut *>(control));
    QSignalSpy states(control, &BorvBaseAudioOut::SigAudioDeviceStateChanged);
    QSignalSpy panel(control, &BorvBaseAudioOut::SigCheckControlPanelStatus);
    Panel widgets;
    // Disabled beforehand so that a control which touched the button by enabling it would be
    // noticed below.
    widgets.talk.setEnabled(false);
    QWidget level;
    sMediaInfo camera = Camera(11);
    control->SetInfo(camera, widgets.ui);
    // The cast picks the overload for the OSD panel; a bare nullptr would not name the type.
    control->SetInfo(camera, static_cast<BorvOsdPanel *>(nullptr));
    control->SetInfoAndStartTalk(camera, &level);
    control->ChangeInfo(camera);
    control->SetSrcMic(true);
    control->QueryAudioPattern();
    control->DoAudioPulse(20);
    control->StopPlaying();
    control->StopAndReset();
    // The null control calls any device the same, including an empty info, and after SetInfo its
    // own media info still has camera id 0.
    QVERIFY(control->IsSameDevice(sMediaInfo()));
    QVERIFY(control->IsSameDevice(camera));
    QCOMPARE(control->GetAdoOutState(), 0);
    QCOMPARE(control->GetAdoDevState(), 0);
    QCOMPARE(control->GetMediaInfo().cameraId, 0);
    QCOMPARE(widgets.combo.GetCount(), 0);
    QVERIFY(!widgets.talk.isEnabled());
    // A progress bar starts at -1, one below its minimum, and setRange(0, 30) leaves that value
    // alone, so a single setValue(0) would show here.
    QCOMPARE(widgets.bar.value(), -1);  // never set
    QCOMPARE(level.width(), QWidget().width());
    QCOMPARE(states.count(), 0);
    QCOMPARE(panel.count(), 0);
    // Waits until no request is under way; otherwise a late one could reach the simulator after
    // the count was read as 0.
    QVERIFY(WebApiIdle::Wait());
    // The simulator is not reset in this test, so the count relies on running before the tests
    // that send audio requests, which the slot order provides.
    QCOMPARE(Calls().size(), 0u);
    // A QPointer turns null when its object is deleted. It shows that neither creating a second
    // control nor deleting another child of the same parent takes the first control away.
    QPointer<BorvBaseAudioOut> alive(control);
    QPointer<BorvBaseAudioOut> real(BorvBaseAudioOut::CreateInstance(&parent, true));
    QVERIFY(qobject_cast<AudioOutCtrl *>(real.data()));
    delete new QObject(&parent);
    QVERIFY(alive);
}

// ---- Rules ---------------------------------------------------------------------------------

void tst_AudioOutCtrlSim::deviceIds_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("devType");
    QTest::addColumn<int>("devId");
    QTest::newRow("camera") << int(LAYOUT_ITEM_CAMERA) << 1 << 1 << 11;
    QTest::newRow("speaker") << int(LAYOUT_ITEM_IPSPEAKER) << 512 << 512 << 9;
    QTest::newRow("speaker group") << int(LAYOUT_ITEM_IPSPEAKER_GRP) << 512 << 512 << 9;
    QTest::newRow("other device kind") << int(LAYOUT_ITEM_CAMERA) << 7 << 7 << 11;
}

// The three candidate ids differ on purpose: camera 11, speakerId 42 and speakerIdOnRec 9. Cameras
// must send 11, speakers and speaker groups 9, and 42 must turn up in no row. The device type is
// passed on as it is, even the unfamiliar 7.
void tst_AudioOutCtrlSim::deviceIds()
{
    QFETCH(int, itemType);
    QFETCH(int, deviceType);
    QFETCH(int, devType);
    QFETCH(int, devId);
    sMediaInfo info = Camera(11);
    info.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    info.deviceType = deviceType;
    info.lvInfo.speakerId = 42;
    info.lvInfo.speakerIdOnRec = 9;
    const Json::Value params = AudioOutCtrl::StartDeviceParams(info);
    QCOMPARE(params["devType"].asInt(), devType);
    QCOMPARE(params["devId"].asInt(), devId);
}

void tst_AudioOutCtrlSim::progress_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("level");
    QTest::newRow("3 s, tick 1") << 1 << 3 << 10;
    QTest::newRow("3 s, tick 2") << 2 << 3 << 20;
    QTest::newRow("3 s, tick 3") << 3 << 3 << 30;
    // The tick that ends the pattern passes the slider's end: it stays at its maximum.
    QTest::newRow("3 s, tick 4") << 4 << 3 << 30;
    // One seventh of the scale of 30 is 4.28, which comes out as 4.
    QTest::newRow("7 s, tick 1") << 1 << 7 << 4;
    // A length of 0 or below answers 0; a plain division by the length would fail for the first of
    // these rows.
    QTest::newRow("no length") << 1 << 0 << 0;
    QTest::newRow("negative length") << 1 << -1 << 0;
}

void tst_AudioOutCtrlSim::progress()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(int, level);
    QCOMPARE(AudioOutCtrl::ProgressLevel(count, length), level);
}

void tst_AudioOutCtrlSim::patternList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("ids");

    // Every list starts with these two entries, even when the reply is unusable. In the id column
    // the microphone reads as 0 and the separator as -1.
    const QStringList head{QStringLiteral("Microphone"), QStringLiteral("---------------------------------")};
    QTest::newRow("none") << QByteArray(R"({"total": 0, "audioPattern": []})") << head << QList<int>{0, -1};
    // The order of the reply is kept, and equal texts are not merged: the two entries called
    // "Bell" are told apart by their ids 4 and 101.
    QTest::newRow("built-in and own") << QByteArray(
        R"({"total": 3, "audioPattern": [{"id": 4, "name": "Bell", "length": 5, "isDefault": true},
            {"id": 101, "name": "Bell", "length": 1, "isDefault": false},
            {"id": 2, "name": "Alarm beeping", "length": 40, "isDefault": true}]})")
        << head + QStringList{QStringLiteral("Bell"), QStringLiteral("Bell"), QStringLiteral("Beep")}
        << QList<int>{0, -1, 4, 101, 2};
    // The claimed total must not drive the loop alone, or this reply would add 999999 blank rows.
    QTest::newRow("total beyond the array") << QByteArray(
        R"({"total": 1000000, "audioPattern": [{"id": 9, "name": "Siren", "length": 9, "isDefault": true}]})")
        << head + QStringList{QStringLiteral("Siren")} << QList<int>{0, -1, 9};
    // In the other direction the total does limit the list: of two entries only the first is
    // taken. The count is thus the smaller of total and array size.
    QTest::newRow("total below the array") << QByteArray(
        R"({"total": 1, "audioPattern": [{"id": 9, "name": "A"}, {"id": 10, "name": "B"}]})")
        << head + QStringList{QStringLiteral("A")} << QList<int>{0, -1, 9};
    // Members of a wrong type fall back to empty values, so the string "9" becomes id 0 and the
    // numeric name an empty text. The second element, 7, is no object and is skipped.
    QTest::newRow("members of other types") << QByteArray(
        R"({"total": 2, "audioPattern": [{"id": "9", "name": 5, "length": [], "isDefault": "yes"}, 7]})")
        << head + QStringList{QString()} << QList<int>{0, -1, 0};
    QTest::newRow("array of another type") << QByteArray(R"({"total": 2, "audioPattern": {"id": 1}})") << head
                                           << QList<int>{0, -1};
    QTest::newRow("not an object") << QByteArray(R"([1, 2])") << head << QList<int>{0, -1};
}

void tst_AudioOutCtrlSim::patternList()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, ids);
    const AudioOutCtrl::ItemList list = AudioOutCtrl::ParsePatternList(Parse(reply.constData()));
    QStringList gotTexts;
    QList<int> gotIds;
    for (const auto &item : list) {
        gotTexts << item.first;
        gotIds << item.second.value<AudioSourceInfo>().id;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotIds, ids);
}

// ---- The output-state machine against the simulator ----------------------------------------

void tst_AudioOutCtrlSim::talkThenPatternThenStop()
{
    // The order matters: the store and the simulator are emptied first, then the sign-in opens a
    // session on the clean state. The reset also clears the recorded calls, on which the counts at
    // the end depend.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    // Declared before `parent`, so that it is destroyed after it: the control, a child of
    // `parent`, is gone before the widgets it points to.
    Panel panel;
    QObject parent;
    auto *control = qobject_cast<AudioOutCtrl *>(BorvBaseAudioOut::CreateInstance(&parent, true));
    QVERIFY(control);
    QSignalSpy states(control, &BorvBaseAudioOut::SigAudioDeviceStateChanged);
    control->SetInfo(Camera(11), panel.ui);
    QVERIFY(!panel.combo.isEnabled());
    WaitForList(panel);
    QVERIFY(control->IsMicSelected());
    QVERIFY(panel.talk.isEnabled());
    // The microphone shows the volume bar, a pattern the slider. isHidden() is tested because the
    // panel's widgets are never shown on screen, and isVisible() would be false for both.
    QVERIFY(!panel.bar.isHidden());
    QVERIFY(panel.slider.isHidden());

    // Talk: the occupancy check, then the microphone goes up.
    panel.talk.click();
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_CHECKING));
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
    QVERIFY(panel.talk.isChecked());
    QVERIFY(control->GetAudioIn()->IsStarted());
    // The spy has been listening since before SetInfo, so binding the panel, loading the list and
    // the passage through OUT_CHECKING together gave no signal beyond this one.
    QCOMPARE(states.count(), 1);
    QCOMPARE(control->GetAdoDevState(), int(AudioOutCtrl::DEV_USABLE));

    // Another source stops the talk; the pattern plays through the server.
    const int bell = panel.RowOfPattern(4);
    // Rows 0 and 1 are the microphone and the separator; the test also catches the -1 of a pattern
    // that was not found.
    QVERIFY(bell > 1);
    panel.combo.SetCurrentIndex(bell);
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE));
    QVERIFY(!control->GetAudioIn()->IsStarted());
    QVERIFY(!control->IsMicSelected());
    QVERIFY(panel.bar.isHidden());
    QVERIFY(!panel.slider.isHidden());
    panel.talk.click();
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_PLAYING));
    // Lets the start request finish first, so that the next click stops a pattern the server has
    // already answered for.
    QTRY_COMPARE_WITH_TIMEOUT(control->GetPendingReqId(), 0, kWaitMs);
    // The button again: the stop goes out and its reply brings the control to rest.
    panel.talk.click();
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_STOPPING));
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE), kWaitMs);

    const Json::Value calls = Calls();
    // Three requests for two starts and two stops: ending the talk by choosing another source
    // sends nothing, while the pattern, played by the server, needs a Stop.
    QCOMPARE(calls.size(), 3u);
    QCOMPARE(QString::fromStdString(calls[0]["method"].asString()), QStringLiteral("CheckOccupied"));
    QCOMPARE(calls[0]["params"]["devId"].asInt(), 11);
    QCOMPARE(calls[0]["params"]["devType"].asInt(), 1);
    QCOMPARE(QString::fromStdString(calls[1]["method"].asString()), QStringLiteral("FileStart"));
    QCOMPARE(calls[1]["params"]["patternId"].asInt(), 4);
    QCOMPARE(QString::fromStdString(calls[2]["method"].asString()), QStringLiteral("Stop"));
    QCOMPARE(calls[2]["params"]["devId"].asInt(), 11);
    control->StopAndReset();
}

// A pattern plays and the operator asks for the microphone: the stop goes out at once, and its
// reply starts the occupancy check; a second check meanwhile only queues.
void tst_AudioOutCtrlSim::patternToMicrophoneRestarts()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    Panel panel;
    QObject parent;
    auto *control = new AudioOutCtrl(&parent);
    control->SetInfo(Camera(12), panel.ui);
    WaitForList(panel);
    panel.combo.SetCurrentIndex(panel.RowOfPattern(101));
    panel.talk.click();
    QTRY_COMPARE_WITH_TIMEOUT(control->GetPendingReqId(), 0, kWaitMs);
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_PLAYING));
    control->SetSrcMic(true);
    control->SlotToggleAudioOutBtn(true);
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_STOPPING_RESTART));
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
    QStringList methods;
    for (const Json::Value &call : Calls()) {
        methods << QString::fromStdString(call["method"].asString());
    }
    // The order shows that the occupancy check waited for the stop; sent together with it, the
    // check could have met the device still in use by the pattern.
    QCOMPARE(methods, (QStringList{"FileStart", "Stop", "CheckOccupied"}));
    // While a stop is pending, checking queues the restart and unchecking drops it again.
    control->SetSrcMic(false);
    control->SlotToggleAudioOutBtn(true);  // talking with a pattern chosen: straight to the pattern
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_PLAYING));
    QTRY_COMPARE_WITH_TIMEOUT(control->GetPendingReqId(), 0, kWaitMs);
    control->StopPlaying();
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_STOPPING));
    control->SlotToggleAudioOutBtn(true);
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_STOPPING_RESTART));
    // Stopping during OUT_STOPPING_RESTART withdraws the queued start without a new state of its
    // own, so the reply to the pending stop leads to rest instead of a new start.
    control->StopPlaying();
    QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_STOPPING));
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE), kWaitMs);
    control->StopAndReset();
}

void tst_AudioOutCtrlSim::refusedStarts_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<bool>("micReady");
    QTest::addColumn<bool>("pattern");
    QTest::addColumn<int>("devState");
    QTest::addColumn<int>("requests");
    QTest::newRow("talk, occupied") << QStringLiteral("occupied") << true << false << 1 << 1;
    QTest::newRow("talk, error 402") << QStringLiteral("refuse") << true << false << 3 << 1;
    // The microphone is tested before the server is asked, hence no request at all.
    QTest::newRow("talk, no microphone") << QString() << false << false << 2 << 0;
    QTest::newRow("pattern, error 402") << QStringLiteral("refuse") << true << true << 3 << 2;
}

void tst_AudioOutCtrlSim::refusedStarts()
{
    QFETCH(QString, switchName);
    QFETCH(bool, micReady);
    QFETCH(bool, pattern);
    QFETCH(int, devState);
    QFETCH(int, requests);
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    if (!switchName.isEmpty()) {
        Json::Value body(Json::objectValue);
        // Indexing creates the member as null and append() turns it into an array, giving for
        // example {"refuse": [13]}. The id must match the camera used below, or the start would
        // not be refused.
        body[switchName.toStdString()].append(13);
        QVERIFY(Switch(body));
    }
    m_device->SetAiReady(micReady);
    Panel panel;
    QObject parent;
    auto *control = new AudioOutCtrl(&parent);
    QSignalSpy states(control, &BorvBaseAudioOut::SigAudioDeviceStateChanged);
    control->SetInfo(Camera(13), panel.ui);
    WaitForList(panel);
    if (pattern) {
        panel.combo.SetCurrentIndex(panel.RowOfPattern(4));
        panel.talk.click();
    } else {
        control->SetSrcMic(true);
        control->SlotToggleAudioOutBtn(true);
    }
    // Three waits, because the device state, the output state and the end of the last request need
    // not come at the same moment. The request count below is final only after the third.
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoDevState(), devState, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(control->GetPendingReqId(), 0, kWaitMs);
    QVERIFY(states.count() >= 1);
    QVERIFY(!panel.talk.isChecked());
    QVERIFY(!control->GetAudioIn()->IsStarted());
    QCOMPARE(static_cast<int>(Calls().size()), requests);
    control->StopAndReset();
}

void tst_AudioOutCtrlSim::speakerPush_data()
{
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<bool>("stops");
    QTest::newRow("speaker in its normal state") << 42 << false;
    QTest::newRow("speaker disabled") << 41 << true;
    QTest::newRow("speaker gone") << 99 << true;
}

// An "ipSpeakerUpdate" push while talking through a speaker: a missing or abnormal speaker ends
// the talk with device state 3 and asks the panel to be judged again.
void tst_AudioOutCtrlSim::speakerPush()
{
    QFETCH(int, speakerId);
    QFETCH(bool, stops);
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    // The stores are loaded here because the verdict on a speaker needs its state: the push below
    // carries an empty value in every row, so it cannot come from there.
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    QObject parent;
    auto *control = new AudioOutCtrl(&parent);
    QWidget level;
    level.setMinimumSize(10, 10);
    level.setMaximumSize(40, 40);
    sMediaInfo speaker = Speaker(speakerId);
    control->SetInfoAndStartTalk(speaker, &level);
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
    QCOMPARE(Calls()[0]["params"]["devType"].asInt(), 512);
    // Created after the talk is up, so the counts cover the push alone.
    QSignalSpy states(control, &BorvBaseAudioOut::SigAudioDeviceStateChanged);
    QSignalSpy panel(control, &BorvBaseAudioOut::SigCheckControlPanelStatus);
    control->DoAudioPulse(15);
    // Level 15 is half of the scale of 30, so each side lies halfway between minimum and maximum:
    // 10 + (40 - 10) / 2 = 25.
    QCOMPARE(level.size(), QSize(25, 25));
    control->SlotUpdateAdoDeviceState(WS_CMD_IP_SPEAKER_UPDATE, Json::Value());
    if (stops) {
        QCOMPARE(control->GetAdoDevState(), int(AudioOutCtrl::DEV_ERROR_402));
        QCOMPARE(states.count(), 1);
        // The signal's first argument is the output state, which is still OUT_TALKING when the
        // device is found unusable.
        QCOMPARE(states.at(0).at(0).toInt(), int(AudioOutCtrl::OUT_TALKING));
        QCOMPARE(panel.count(), 1);
        QVERIFY(!control->GetAudioIn()->IsStarted());
        // Back at the minimum size, which is how level 0 looks.
        QCOMPARE(level.size(), QSize(10, 10));
    } else {
        QCOMPARE(control->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING));
        QCOMPARE(states.count(), 0);
        QCOMPARE(panel.count(), 0);
    }
    // Another command changes nothing.
    control->SlotUpdateAdoDeviceState(WEBSOCKET_MSG_CMD(0), Json::Value());
    QCOMPARE(panel.count(), stops ? 1 : 0);
    control->StopPlaying();
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE), kWaitMs);
}

// StopAndReset forgets the panel only: a control also bound to a level widget keeps showing the
// level there.
void tst_AudioOutCtrlSim::levelWidgetStaysBoundAfterReset()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    Panel panel;
    QObject parent;
    auto *control = new AudioOutCtrl(&parent);
    QWidget level;
    level.setMinimumSize(0, 0);
    // Unequal sides show that width and height are scaled separately: level 10 of 30 gives a third
    // of each, 10 x 20.
    level.setMaximumSize(30, 60);
    sMediaInfo camera = Camera(14);
    control->SetInfo(camera, panel.ui);
    WaitForList(panel);
    control->SetInfoAndStartTalk(camera, &level);
    QTRY_COMPARE_WITH_TIMEOUT(control->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
    control->StopAndReset();  // the talk stop shows 0 on the panel while it is still bound
    QCOMPARE(panel.bar.value(), 0);
    control->DoAudioPulse(10);
    QCOMPARE(level.size(), QSize(10, 20));
    QCOMPARE(panel.bar.value(), 0);  // forgotten
    control->DoAudioPulse(99);  // a level beyond the scale shows as its top
    QCOMPARE(level.size(), QSize(30, 60));
}

// The panel consists of widgets, which need a QApplication; the guiless main used for plain logic
// tests would not provide one.
QTEST_MAIN(tst_AudioOutCtrlSim)
#include "tst_AudioOutCtrlSim.moc"
