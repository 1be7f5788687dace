// The live view's output panels, alerts, analytics and joystick against the simulator's outputs
// layout set: outputs listed by port index (camera, I/O module, e-map input and output port),
// enabled by the channel's status, read and switched with the pushed state that follows; the
// audio output panel bound to the focused cell's control (a recording control stands in for the
// client audio layer: no microphone or speaker here); the advanced alert setting fetched and
// changed; blinking cells with their frame, beeps, alert and sequence layouts, previews popping
// up; analytics triggers batched per server; an analytics alert stream making a task's cells
// blink; the joystick's stick latch and button actions.
#include <QtTest>

#include <QProgressBar>

#include <memory>

#include "SimSignIn.h"
#include "apps/alert/AlertCtrlAgent.h"
#include "apps/alert/AlertPanel.h"
#include "apps/alert/BeepCtrlAgent.h"
#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/joystick/JoystickController.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/JoystickLink.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/session/GlobalDataLoader.h"
#include "player/BorvBaseAudioOut.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/NullAudioOut.h"
#include "player/camera/CamStatusMgr.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "player/view/AlertIndicator.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/JoystickIndicator.h"
#include "store/AudioSourceInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_LiveviewOutputsSim_ {

const QString kAxisModel = QStringLiteral("AXIS T8311");

// The audio-output control of a cell, recording what the live view asks of it.
class RecordingAudioOut : public BorvBaseAudioOut
{
public:
    explicit RecordingAudioOut(QObject *parent) : BorvBaseAudioOut(parent) { s_all.append(this); }
    ~RecordingAudioOut() override { s_all.removeAll(this); }

    void StopAndReset() override { ++resets; }
    void SetInfo(const sMediaInfo &info, BorvOsdPanel *) override { m_mediaInfo = info; }
    void SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui) override
    {
        BorvBaseAudioOut::SetInfo(info, ui);
        ++binds;
        ui.talkBtn->setEnabled(true);  // what the real control does with a microphone
        if (!s_patterns.isEmpty()) {
            // The source list as the real control fills it once it has the server's patterns:
            // the microphone, a separator, the patterns; the microphone chosen.
            ui.srcCmb->ClearItem();
            ui.srcCmb->AddItem(QStringLiteral("Microphone"), QVariant::fromValue(AudioSourceInfo()));
            ui.srcCmb->AddSeparator();
            for (int i = 0; i < s_patterns.size(); ++i) {
                ui.srcCmb->AddItem(s_patterns.at(i), QVariant::fromValue(AudioSourceInfo(
                                                         AudioSourceInfo::SOURCE_AUDIO_PATTERN, i + 1, 10)));
            }
            ui.srcCmb->SetCurrentIndex(0);
        }
    }
    void SetInfoAndStartTalk(sMediaInfo &, QWidget *) override {}
    void ChangeInfo(sMediaInfo &) override {}
    void StopPlaying() override {}
    void DoAudioPulse(int) override {}
    void SetSrcMic(bool) override {}
    void QueryAudioPattern() override {}
    int GetAdoOutState() const override { return 0; }
    int GetAdoDevState() const override { return 0; }

    int resets = 0;
    int binds = 0;
    static QList<RecordingAudioOut *> s_all;
    // The server's audio patterns the controls list when bound; none: they fill nothing.
    static QStringList s_patterns;
};
QList<RecordingAudioOut *> RecordingAudioOut::s_all;
QStringList RecordingAudioOut::s_patterns;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The next call of api.method fails with code.
Json::Value FailNext(const char *api, const char *method, int code)
{
    Json::Value script;
    script["match"]["api"] = api;
    script["match"]["method"] = method;
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = code;
    return script;
}

// A logged call's parameters without the call's own names.
QString Params(Json::Value logged)
{
    for (const char *key : {"api", "method", "version"}) {
        logged.removeMember(key);
    }
    return QString::fromStdString(VTRYJson::Write(logged, true));
}

BorvLiveviewView *Live(LiveviewWidget *window, int index)
{
    return qobject_cast<BorvLiveviewView *>(window->GetViews().value(index));
}

bool Alerting(LiveviewWidget *window, int index)
{
    BorvLiveviewView *cell = Live(window, index);
    return cell && cell->GetAlertIndicator() && cell->GetAlertIndicator()->IsAlerting();
}

bool Framed(LiveviewWidget *window, int index)
{
    BorvLiveviewView *cell = Live(window, index);
    return cell && cell->GetAlertFrame() && cell->GetAlertFrame()->GetVisibleWish();
}

QStringList Texts(BorvTreeComboBox *box)
{
    QStringList texts;
    for (int row = 0; row < box->GetCount(); ++row) {
        texts << box->GetItemTextByIdx(row) + QLatin1Char('@') + box->GetItemKeyByIdx(row).toString();
    }
    return texts;
}

}  // namespace tst_LiveviewOutputsSim_

using namespace tst_LiveviewOutputsSim_;

class TestLiveviewOutputsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cameraOutputs();
    void ioModuleOutput();
    void emapPorts();
    void audioOutput();
    void audioSourcesGoWithTheirDevice_data();
    void audioSourcesGoWithTheirDevice();
    void advancedSetting();
    void blinkingAndBeeping();
    void sequenceAndAlertLayouts();
    void previewForAlertingCamera();
    void analyticsTriggers();
    void analyticsAlertStream();
    void analyticsCellsAfterTheSignIn();
    void joystickStick();
    void joystickButtons();
    void joystickSettingsFromServer();
    void joystickPtzOnCamera();

private:
    std::unique_ptr<LiveviewWidget> OpenWindow(int layoutId);
    void Pick(int id) { m_window->GetLayoutCmb()->SetCurIdxByKey(id, false); }
    bool SetAdv(const Json::Value &members);
    bool SetItem(const char *type, int id, const char *field, const Json::Value &value);
    int Calls(const char *api, const char *method, Json::Value *last = nullptr);
    // Camera 2's presets as the simulator holds them (the PTZ app's list).
    Json::Value PtzPresets()
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"]["settings"]["2"]["presets"];
    }
    void Focus(int index);
    void OpenPush();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    LiveviewWidget *m_window = nullptr;
};

void TestLiveviewOutputsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    TaskQueueMgr::CreateInstance();
    VAWebSocketNotifier::CreateInstance();
    JoystickController::CreateInstance();
    LiveviewBridge::Install();
    BorvBaseAudioOut::SetFactory([](QObject *parent, bool) { return new RecordingAudioOut(parent); });
}

void TestLiveviewOutputsSim::cleanupTestCase()
{
    BorvBaseAudioOut::SetFactory(BorvBaseAudioOut::Factory());
    JoystickController::FreeInstance();
    VAWebSocketNotifier::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestLiveviewOutputsSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    // The live view's layout set, with the outputs and analytics layouts added.
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue)),
                   "success", false));
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/liveview_outputs/setup"), Json::Value(Json::objectValue)),
                   "success", false));
    // The cameras play short clips, so that their cells are not masked.
    for (int camId : {1, 2}) {
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = camId;
        recipe["video"] = "h264";
        recipe["width"] = 160;
        recipe["height"] = 90;
        recipe["fps"] = 10;
        recipe["gop"] = 10;
        recipe["seconds"] = 4;
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false));
    }
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QSignalSpy tasks(iva, &BorvIvaInfo::SigTaskUpdated);
    iva->SlotLoad();
    QVERIFY(tasks.wait(kWaitMs));
    GlobalStore::GetCamExtraCfg()->LoadCamExtraCfg();
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetCamExtraCfg()->GetPresetMap(0, 2).size(),
                              static_cast<int>(PtzPresets().size()), kWaitMs);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(loaded.wait(kWaitMs));
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30));
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    BorvAppFactory::RegisterFactory(APP_ALERT_PREVIEW_PLAYER, [] { return new AppFactory<AlertPreviewPlayerWidget>(); });
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    CamStatusMgr::GetInstance()->RegisterCrvInfo(0);
    Json::Value fast;
    fast["cycle_ms"] = 100;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), fast), "success", false));
}

void TestLiveviewOutputsSim::cleanup()
{
    for (PreviewPlayerWidget *preview : PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT)) {
        preview->SlotClose();
    }
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(0);
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(w)) {
            box->close();
        }
    }
    m_window = nullptr;
    RecordingAudioOut::s_patterns.clear();
    WebSocketNotifier::GetInstance()->DeActivate();
    TaskQueueMgr::GetInstance()->SlotStop();
    CamStatusMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    m_dialog.reset();
}

std::unique_ptr<LiveviewWidget> TestLiveviewOutputsSim::OpenWindow(int layoutId)
{
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1100, 700);
    window->show();
    m_window = window.get();
    window->Activate();
    Pick(layoutId);
    return window;
}

bool TestLiveviewOutputsSim::SetAdv(const Json::Value &members)
{
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/liveview_outputs/adv"), members), "success", false);
}

bool TestLiveviewOutputsSim::SetItem(const char *type, int id, const char *field, const Json::Value &value)
{
    Json::Value body;
    body["item"]["crvId"] = 0;
    body["item"]["type"] = type;
    body["item"]["id"] = id;
    body["item"][field] = value;
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false);
}

int TestLiveviewOutputsSim::Calls(const char *api, const char *method, Json::Value *last)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++count;
            if (last) {
                *last = entry["params"];
            }
        }
    }
    return count;
}

void TestLiveviewOutputsSim::Focus(int index)
{
    m_window->GetPlayerLayoutPanel()->SetFocusView(index, true);
    QCOMPARE(m_window->GetFocusIdx(), index);
}

void TestLiveviewOutputsSim::OpenPush()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
}

void TestLiveviewOutputsSim::cameraOutputs()
{
    TaskQueueMgr::GetInstance()->SlotStart();
    OpenPush();
    auto window = OpenWindow(31);
    Focus(0);
    BorvTreeComboBox *outputs = window->GetDoCmb();
    QAbstractButton *trigger = window->GetDoTriggerBtn();
    QTRY_VERIFY_WITH_TIMEOUT(outputs->isEnabled(), kWaitMs);
    // The device's outputs by port index (1 and 3; its input at 0 is no output).
    QCOMPARE(Texts(outputs), (QStringList{"Lobby siren@1", "Lobby light@3"}));
    QVERIFY(!trigger->isEnabled());
    QCOMPARE(outputs->GetCurrentIndex(), -1);

    outputs->SetCurrentIndex(1);
    Json::Value sent;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.DigitalOutput", "Enum", &sent), 1, kWaitMs);
    QCOMPARE(sent["camId"].asInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(trigger->isEnabled(), kWaitMs);
    QVERIFY(trigger->isChecked());  // port 3 is on

    trigger->click();
    QVERIFY(!trigger->isEnabled());
    QVERIFY(!outputs->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.DigitalOutput", "Save", &sent), 1, kWaitMs);
    QCOMPARE(Params(sent),
             QStringLiteral(R"({"camId":1,"idx":3,"isCheckPriv":false,"trigger_state":false})"));
    QTRY_VERIFY_WITH_TIMEOUT(trigger->isEnabled(), kWaitMs);
    QVERIFY(!trigger->isChecked());
    QCOMPARE(window->GetReqId(LiveviewWidget::REQ_DIGITAL_OUTPUT), 0);
    QVERIFY(!m_sim.Control("GET", QStringLiteral("/__sim/digital_output"))["data"]["ports"]["camera"]["1"]["3"]
                 ["trigger_state"]
                     .asBool());

    // Pushed states: another output changes nothing, the chosen one moves the button.
    QSignalSpy pushed(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigUpdateDOState);
    Json::Value task;
    task["taskqueue"][0]["id"] = 9001;
    task["taskqueue"][0]["type"] = 33;
    task["taskqueue"][0]["param1"] = "1";
    task["taskqueue"][0]["param2"] = "1";
    task["taskqueue"][0]["param3"] = "1";
    m_sim.Control("POST", QStringLiteral("/__sim/taskqueue/push"), task);
    QTRY_VERIFY_WITH_TIMEOUT(!pushed.isEmpty(), kWaitMs);
    QVERIFY(!trigger->isChecked());
    emit TaskQueueMgr::GetInstance()->SigUpdateDOState(1, 3, true);
    QVERIFY(trigger->isChecked());
    emit TaskQueueMgr::GetInstance()->SigUpdateDOState(2, 3, false);  // another camera
    QVERIFY(trigger->isChecked());

    // A camera without outputs, then a disconnected one.
    Focus(2);
    QVERIFY(!outputs->isEnabled());
    QCOMPARE(outputs->GetCurrentIndex(), -1);
    Focus(3);
    QTRY_VERIFY_WITH_TIMEOUT(outputs->isEnabled(), kWaitMs);
    QVERIFY(SetItem("camera", 1, "connStatus", 6));
    QTRY_VERIFY_WITH_TIMEOUT(!outputs->isEnabled(), kWaitMs);
    QCOMPARE(outputs->GetCurrentIndex(), -1);
    QVERIFY(!trigger->isEnabled());
    QVERIFY(!trigger->isChecked());
}

void TestLiveviewOutputsSim::ioModuleOutput()
{
    auto window = OpenWindow(31);
    Focus(1);
    // A change of the cell's mask judges the panel again (and so clears the choice): the
    // module's cell settles first.
    QSignalSpy masks(window->GetViews().value(1)->GetPlayer(), &BorvPlayer::SigPlayerMasked);
    for (int i = 0; i < 20 && masks.wait(700); ++i) {
    }
    BorvTreeComboBox *outputs = window->GetDoCmb();
    QTRY_VERIFY_WITH_TIMEOUT(outputs->isEnabled(), kWaitMs);
    QCOMPARE(Texts(outputs), (QStringList{"Gate relay@2"}));
    outputs->SetCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDoTriggerBtn()->isEnabled(), kWaitMs);
    QVERIFY(!window->GetDoTriggerBtn()->isChecked());
    window->GetDoTriggerBtn()->click();
    Json::Value sent;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.IOModule", "PortSetting", &sent), 1, kWaitMs);
    QCOMPARE(Params(sent),
             QStringLiteral(R"({"DIOdata":[{"idx":2,"trigger_state":true}],"id":23})"));
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDoTriggerBtn()->isChecked(), kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.DigitalOutput", "Save"), 0);

    // A failed switch: the server's text, the state as it was, the controls back.
    JournalCapture journal;
    m_sim.Control("POST", QStringLiteral("/__sim/script"), FailNext("BORV.Vantory.IOModule", "PortSetting", 117));
    window->GetDoTriggerBtn()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!journal.Lines().filter(QStringLiteral("Failed to send digital out webapi.")).isEmpty(),
                             kWaitMs);
    QVERIFY(window->GetDoTriggerBtn()->isChecked());
    QVERIFY(window->GetDoTriggerBtn()->isEnabled());
    QVERIFY(outputs->isEnabled());
}

void TestLiveviewOutputsSim::emapPorts()
{
    auto window = OpenWindow(33);
    Focus(0);
    auto *cell = qobject_cast<BorvEmapView *>(window->GetViews().value(0));
    QVERIFY(cell);
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetEmapViewer()->GetItems().size(), 3, kWaitMs);
    auto select = [&](const QString &name) {
        for (EmapItemWidget *item : cell->GetEmapViewer()->GetItems()) {
            item->setChecked(item->GetText() == name);
        }
        for (EmapItemWidget *item : cell->GetEmapViewer()->GetItems()) {
            if (item->isChecked()) {
                cell->SlotItemFocused(item->GetItemIdentifier());
            }
        }
    };
    // The output port item: the module's record becomes the channel, its output is listed.
    select(QStringLiteral("Gate relay"));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurChnConf().cameraId, 23, kWaitMs);
    QVERIFY(window->IsIOPortSelected());
    QVERIFY(window->IsDoItemSelected());
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDoCmb()->isEnabled(), kWaitMs);
    QCOMPARE(Texts(window->GetDoCmb()), (QStringList{"Gate relay@2"}));
    // The input port item of the same module: no output panel, no audio output.
    window->SlotEmapItemFocused(Json::Value());  // from no cell while one is focused: ignored
    QCOMPARE(window->GetCurChnConf().cameraId, 23);
    select(QStringLiteral("Gate button"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsDoItemSelected(), kWaitMs);
    QVERIFY(window->IsIOPortSelected());
    window->UpdateControlPanelStatus();
    QVERIFY(!window->GetDoCmb()->isEnabled());
    QVERIFY(!window->GetAoSrcCmb()->isEnabled());
}

void TestLiveviewOutputsSim::audioOutput()
{
    auto window = OpenWindow(31);
    // Both cells of camera 1 play first (a masked cell offers no audio output).
    for (int cell : {0, 3}) {
        BorvPlayer *player = window->GetViews().value(cell)->GetPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayerStatus() == 1 && !player->IsMasked(), kWaitMs);
    }
    Focus(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetAoSrcCmb()->isEnabled(), kWaitMs);
    auto *first = dynamic_cast<RecordingAudioOut *>(Live(window.get(), 0)->GetAudioOut());
    QVERIFY(first);
    QCOMPARE(window->GetAudioOut(), first);
    QVERIFY(first->binds >= 1);
    QCOMPARE(first->GetUiInfo().volumeBar, window->GetVolumeBar());
    QCOMPARE(first->GetUiInfo().srcCmb, window->GetAoSrcCmb());
    QVERIFY(window->GetTalkBtn()->isEnabled());

    // Another cell of the same camera keeps the bound device without a reset of the level.
    window->GetVolumeBar()->setValue(17);
    Focus(3);
    auto *second = dynamic_cast<RecordingAudioOut *>(Live(window.get(), 3)->GetAudioOut());
    QCOMPARE(window->GetAudioOut(), second);
    QCOMPARE(first->resets, 0);
    QCOMPARE(window->GetVolumeBar()->value(), 17);

    // A camera without audio output: the panel goes idle on the null control.
    Focus(2);
    QCOMPARE(second->resets, 1);
    QCOMPARE(window->GetAudioOut(), static_cast<BorvBaseAudioOut *>(window->GetNullAudioOut()));
    QCOMPARE(window->GetVolumeBar()->value(), 0);
    QVERIFY(!window->GetTalkBtn()->isEnabled());
    QVERIFY(!window->GetAoSrcCmb()->isEnabled());
    QCOMPARE(window->GetTalkBtn()->toolTip(), QStringLiteral("Please check that your microphone is plugged in correctly."));

    // Occupied by another client.
    window->GetTalkBtn()->setEnabled(true);
    window->GetTalkBtn()->setChecked(true);
    window->SlotShowMicOccupied();
    QVERIFY(!window->GetTalkBtn()->isChecked());
    auto shown = []() {
        for (QWidget *w : QApplication::allWidgets()) {
            if (qobject_cast<BorvMsgWidget *>(w)) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), kWaitMs);

}

// The audio source list (up to a thousand patterns of the focused device's server) belongs to
// the bound control: it goes when the focus moves to a device without audio output, and when the
// window returns to the pool with its cells (the window keeps no rows while it waits there). A
// cell bound after lists the same rows with the same one chosen.
void TestLiveviewOutputsSim::audioSourcesGoWithTheirDevice_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("focus on a camera without audio output") << false;
    QTest::newRow("window back in the pool") << true;
}

void TestLiveviewOutputsSim::audioSourcesGoWithTheirDevice()
{
    QFETCH(bool, closed);
    for (int i = 1; i <= 300; ++i) {
        RecordingAudioOut::s_patterns << QStringLiteral("Pattern %1").arg(i);
    }
    auto window = OpenWindow(31);
    BorvTreeComboBox *sources = window->GetAoSrcCmb();
    const auto bindFirstCell = [&] {
        BorvPlayer *player = window->GetViews().value(0)->GetPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayerStatus() == 1 && !player->IsMasked(), kWaitMs);
        Focus(0);
        QTRY_VERIFY_WITH_TIMEOUT(sources->isEnabled(), kWaitMs);
    };
    bindFirstCell();
    const QStringList rows = Texts(sources);
    QCOMPARE(rows.size(), 302);
    QCOMPARE(sources->GetCurrentIndex(), 0);
    const QString chosen = sources->GetCurrentText();

    if (closed) {
        // Back into the pool, as the factory takes it.
        window->Deactivate();
        window->ResetDefault();
        window->hide();
    } else {
        Focus(2);
        QCOMPARE(window->GetAudioOut(), static_cast<BorvBaseAudioOut *>(window->GetNullAudioOut()));
    }
    QCOMPARE(sources->GetCount(), 0);

    if (closed) {
        window->show();
        window->Activate();
        Pick(31);
    }
    bindFirstCell();
    QCOMPARE(Texts(sources), rows);
    QCOMPARE(sources->GetCurrentIndex(), 0);
    QCOMPARE(sources->GetCurrentText(), chosen);
}

void TestLiveviewOutputsSim::advancedSetting()
{
    Json::Value adv;
    adv["enableBeep"] = true;
    adv["beepDuration"] = 2;
    adv["enableIconFlash"] = true;
    adv["frameType"] = 2;
    adv["maxPopout"] = 3;
    adv["enableEmapTraversing"] = true;
    QVERIFY(SetAdv(adv));
    auto window = OpenWindow(11);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetAlertCtrlAgent()->GetMaxPopout(), 3, kWaitMs);
    QCOMPARE(window->GetReqId(LiveviewWidget::REQ_ALERT_ADV_SETTING), 0);
    QVERIFY(window->GetAlertCtrlAgent()->IsIconFlashEnabled());
    QCOMPARE(window->GetAlertCtrlAgent()->GetFrameType(), 2);
    QVERIFY(window->GetBeepCtrlAgent());
    QVERIFY(GlobalStore::GetGlobalInfo()->IsEmapTraverse());
    QCOMPARE(AlertPreviewPlayerWidget::GetMaxInstance(), 3);
    QVERIFY(window->GetAlertPreviewTimer()->isActive());

    // A pushed change reaches the window before its alert window was first opened.
    QVERIFY(!window->GetAlertWidget());
    Json::Value pushed = adv;
    pushed["enableBeep"] = false;
    pushed["frameType"] = 0;
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE, pushed);
    QVERIFY(!window->GetBeepCtrlAgent());
    QCOMPARE(window->GetAlertCtrlAgent()->GetFrameType(), 0);

    // Changed in the alert window: no beeping, no previews.
    window->SlotOpenAlertManagement();
    emit window->GetAlertWidget()->GetAdvancedPage()->SigAlertAdvancedChanged(true, false, false, 1, 0, 0);
    QVERIFY(!window->GetBeepCtrlAgent());
    QCOMPARE(window->GetAlertCtrlAgent()->GetFrameType(), 1);
    QVERIFY(!window->GetAlertPreviewTimer()->isActive());
    QCOMPARE(AlertPreviewPlayerWidget::GetMaxInstance(), 0);

    // Members of another type read as their defaults at the next activation.
    Json::Value odd;
    odd["enableBeep"] = "yes";
    odd["frameType"] = "2";
    odd["maxPopout"] = Json::Value(Json::arrayValue);
    odd["enableIconFlash"] = Json::Value();
    QVERIFY(SetAdv(odd));
    window->CheckAndCleanUp();
    window->Activate();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetAlertAdvSetting()["enableBeep"].asString(), std::string("yes"), kWaitMs);
    QVERIFY(!window->GetBeepCtrlAgent());
    QCOMPARE(window->GetAlertCtrlAgent()->GetFrameType(), 0);
    QVERIFY(!window->GetAlertCtrlAgent()->IsIconFlashEnabled());
    QVERIFY(!window->GetAlertPreviewTimer()->isActive());

    // A failed fetch leaves everything as it was.
    JournalCapture journal;
    m_sim.Control("POST", QStringLiteral("/__sim/script"), FailNext("BORV.Vantory.Alert.Setting", "GetAdvSetting", 105));
    emit window->GetAlertWidget()->GetAdvancedPage()->SigAlertAdvancedChanged(true, true, false, 1, 2, 0);
    window->FetchAlertAdvSetting();
    QTRY_VERIFY_WITH_TIMEOUT(!journal.Lines().filter(QStringLiteral("Failed to fetch alert adv setting.")).isEmpty(),
                             kWaitMs);
    QVERIFY(window->GetBeepCtrlAgent());
    QCOMPARE(window->GetAlertCtrlAgent()->GetMaxPopout(), 2);
}

void TestLiveviewOutputsSim::blinkingAndBeeping()
{
    Json::Value adv;
    adv["enableBeep"] = true;
    adv["beepDuration"] = 2;
    adv["frameType"] = 1;
    QVERIFY(SetAdv(adv));
    auto window = OpenWindow(11);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetBeepCtrlAgent(), kWaitMs);
    QVERIFY(!Alerting(window.get(), 0));

    // Camera 1 (cells 0 and 3) watches for alerts, then alerts, through the status stream.
    QVERIFY(SetItem("camera", 1, "alertDetectType", QString(80, QLatin1Char('0')).replace(0, 1, QLatin1Char('1')).toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(!Live(window.get(), 0)->GetAlertDetectType().isEmpty(), kWaitMs);
    QVERIFY(SetItem("camera", 1, "itemAlert", QString(32, QLatin1Char('0')).replace(0, 1, QLatin1Char('1')).toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(Alerting(window.get(), 0) && Alerting(window.get(), 3), kWaitMs);
    QVERIFY(!Alerting(window.get(), 1));
    QVERIFY(Framed(window.get(), 0));
    QVERIFY(!Framed(window.get(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(window->GetBeepCtrlAgent()->IsPlaying(), kWaitMs);

    // The alert ends: the beeping tails off.
    QVERIFY(SetItem("camera", 1, "itemAlert", std::string(32, '0')));
    QTRY_VERIFY_WITH_TIMEOUT(!Alerting(window.get(), 0), kWaitMs);
    QVERIFY(!Framed(window.get(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetBeepCtrlAgent()->IsPlaying(), 5000);
}

void TestLiveviewOutputsSim::sequenceAndAlertLayouts()
{
    auto window = OpenWindow(16);
    const QSet<ItemIdentifier> alerting{ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0), ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0)};
    // A sequence layout shows no alerts.
    window->SlotUpdateItemAlerting(alerting, true, true);
    for (int i = 0; i < window->GetViews().size(); ++i) {
        QVERIFY(!Alerting(window.get(), i));
    }
    QVERIFY(window->GetAlertPreviewList().isEmpty());

    // The alert layout frames its alerting cells in both phases and focuses the last of them.
    Pick(17);
    window->GetAlertLayoutBtn()->setChecked(true);  // paused: the layout stays
    const int views = window->GetViews().size();
    QVERIFY(views >= 2);
    // The cameras watch for alerts (their detect types come with the status stream).
    for (int camId : {1, 2}) {
        QVERIFY(SetItem("camera", camId, "alertDetectType",
                        QString(80, QLatin1Char('0')).replace(0, 1, QLatin1Char('1')).toStdString()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!Live(window.get(), 0)->GetAlertIndicator()->isHidden(), kWaitMs);
    // Both cameras' detect types arrive on their own: the alert is given again until every
    // alerting cell has taken it (on a busy machine the second camera's may come later).
    auto allFramed = [&] {
        window->SlotUpdateItemAlerting(alerting, false, false);
        bool any = false;
        for (int i = 0; i < views; ++i) {
            if (Alerting(window.get(), i) && !Framed(window.get(), i)) {
                return false;
            }
            any = any || Alerting(window.get(), i);
        }
        return any;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allFramed(), kWaitMs);
    int last = -1;
    for (int i = 0; i < views; ++i) {
        if (Alerting(window.get(), i)) {
            QVERIFY(Framed(window.get(), i));
            last = i;
        }
    }
    QVERIFY(last >= 0);
    QCOMPARE(window->GetFocusIdx(), last);
}

void TestLiveviewOutputsSim::previewForAlertingCamera()
{
    Json::Value adv;
    adv["maxPopout"] = 2;
    QVERIFY(SetAdv(adv));
    auto window = OpenWindow(11);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetAlertPreviewTimer()->isActive(), kWaitMs);
    QVERIFY(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).isEmpty());
    QVERIFY(SetItem("camera", 2, "itemAlert", QString(32, QLatin1Char('0')).replace(3, 1, QLatin1Char('1')).toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).size(), 1, kWaitMs);
    // The queue is emptied by every opening; the next phases queue the camera again, and its
    // open preview is reused.
    QTest::qWait(1600);
    QCOMPARE(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).size(), 1);
}

void TestLiveviewOutputsSim::analyticsTriggers()
{
    auto window = OpenWindow(11);
    window->GetAnalyticsTriggerTimer()->stop();  // the test sends the batches
    for (int i = 0; i < 3; ++i) {
        window->SlotAddAnalyticsTrigger(0, 5);
    }
    window->SlotAddAnalyticsTrigger(0, 7);
    window->SlotAddAnalyticsTrigger(3, 5);
    window->SlotAddAnalyticsTrigger(3, 7);
    window->SlotSendAnalyticsTriggerWebApi();
    QVERIFY(window->GetAnalyticsTriggerMap().isEmpty());
    Json::Value triggers;
    QTRY_VERIFY_WITH_TIMEOUT(
        (triggers = m_sim.Control("GET", QStringLiteral("/__sim/liveview_outputs/triggers"))["data"]["triggers"])
                .size() == 2,
        kWaitMs);
    QSet<QString> got;
    for (const Json::Value &t : triggers) {
        got << QStringLiteral("%1:%2").arg(t["crvId"].asInt()).arg(QString::fromStdString(t["trigCamIdList"].asString()));
    }
    // Requests sent back to back may arrive in either order.
    QCOMPARE(got, (QSet<QString>{"0:5,7", "3:5,7"}));
    // Nothing pending: nothing sent.
    window->SlotSendAnalyticsTriggerWebApi();
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("BORV.Vantory.Alert", "Trigger") + Calls("BORV.Vantory.CMS", "Redirect") >= 2, true);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/liveview_outputs/triggers"))["data"]["triggers"].size(), 2u);
}

void TestLiveviewOutputsSim::analyticsAlertStream()
{
    auto window = OpenWindow(32);
    qint64 now = 1000;
    window->SetClock([&now]() { return now; });
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    // Task 71 (twice in the layout) once; task 73 is outside its schedule.
    QCOMPARE(notifier->GetAlertHandlerCount(), 1);
    QVERIFY(notifier->GetAlertHandler(qMakePair(0, 71)));
    QVERIFY(!notifier->GetAlertHandler(qMakePair(0, 73)));
    QCOMPARE(window->GetAlertCtrlAgent()->GetAlertDetectTypeMap().value(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, 71, 0)).at(20),
             QLatin1Char('1'));
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/va_alerts/state"))["data"]["open"].size(), 1u,
                              kWaitMs);
    const Json::Value open = m_sim.Control("GET", QStringLiteral("/__sim/va_alerts/state"))["data"]["open"][0];
    QCOMPARE(open["tasks"][0].asInt(), 71);
    QCOMPARE(open["mode"].asString(), std::string("240"));
    // The task's status shows in its cells.
    QCOMPARE(window->GetViews().value(1)->GetLatestCameraStatus(), 5);

    QSignalSpy reload(window.get(), &LiveviewWidget::SigNeedToReloadVAAlert);
    auto send = [this](int task, bool on) {
        Json::Value body;
        body["ivaTaskId"] = task;
        body["blTriggered"] = on;
        return m_sim.Control("POST", QStringLiteral("/__sim/va_alerts/send"), body)["data"]["sent"].asInt();
    };
    QCOMPARE(send(73, true), 0);  // nobody listens to a task outside its schedule
    QCOMPARE(send(71, true), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Alerting(window.get(), 0) && Alerting(window.get(), 2), kWaitMs);
    QVERIFY(!Alerting(window.get(), 1));
    QCOMPARE(reload.size(), 1);
    QCOMPARE(reload.at(0).at(0).toBool(), true);
    QCOMPARE(send(71, true), 1);  // the same second: a paced reload
    QTRY_COMPARE_WITH_TIMEOUT(reload.size(), 2, kWaitMs);
    QCOMPARE(reload.at(1).at(0).toBool(), false);
    now += 1;
    window->SlotVAAlertUpdate(Parse(R"({"liveviewAlert":{"ivaTaskId":71,"blTriggered":true}})"));
    QCOMPARE(reload.size(), 3);
    QCOMPARE(reload.at(2).at(0).toBool(), true);
    // A message without the alert member is ignored; one that ends the alert clears it quietly.
    window->SlotVAAlertUpdate(Parse(R"({"taskId":71})"));
    QCOMPARE(send(71, false), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!Alerting(window.get(), 0), kWaitMs);
    QCOMPARE(reload.size(), 3);

    // Another layout removes the window's alert handlers.
    Pick(11);
    QCOMPARE(notifier->GetAlertHandlerCount(), 0);
}

// The analytics layout's cells as a sign-in leaves them: the task store is filled by the sign-in's
// own loads (for an analytics server host), the enabled task's cells play, the task outside its
// schedule says so, and a task switched off says "Disabled".
void TestLiveviewOutputsSim::analyticsCellsAfterTheSignIn()
{
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    iva->ResetToDefault();
    GlobalDataLoader loader;
    loader.LoadDataFromSession();
    QSignalSpy done(&loader, &GlobalDataLoader::SigPostDesktopLoadDone);
    loader.PostDesktopLoad();
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(!iva->GetTaskJson(71).isNull());
    QVERIFY(!iva->GetTaskJson(73).isNull());

    TaskQueueMgr::GetInstance()->SlotStart();
    OpenPush();
    auto window = OpenWindow(32);
    auto player = [&window](int cell) { return window->GetViews().value(cell)->GetPlayer(); };
    auto says = [&player](int cell) {
        return player(cell)->IsMasked() ? player(cell)->GetMaskLabel()->accessibleName() : QString();
    };
    for (int cell : {0, 2}) {
        QTRY_VERIFY2_WITH_TIMEOUT(player(cell)->GetPlayerStatus() == 1 && !player(cell)->IsMasked(),
                                  qPrintable(says(cell)), kWaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(says(1), QStringLiteral("Pending due to schedule"), kWaitMs);

    Json::Value change;
    change["kind"] = "iva";
    change["update"]["id"] = 71;
    change["update"]["enable"] = false;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change).isObject());
    for (int cell : {0, 2}) {
        QTRY_COMPARE_WITH_TIMEOUT(says(cell), QStringLiteral("Disabled"), kWaitMs);
    }
    QCOMPARE(says(1), QStringLiteral("Pending due to schedule"));
}

void TestLiveviewOutputsSim::joystickStick()
{
    auto window = OpenWindow(11);
    JoystickController *joystick = JoystickController::GetInstance();
    window->SetFocus(true);
    QCOMPARE(joystick->GetActiveWindow(), window.get());
    Focus(0);
    // Up-left from the bottom-right cell: up, then left.
    Focus(3);
    joystick->SlotAxisChanged({-500, -500, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 0);
    QVERIFY(window->GetJoystickAxisTimer()->isActive());
    // Latched: further moves do nothing until the stick is centred.
    joystick->SlotAxisChanged({500, 0, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 0);
    joystick->SlotAxisChanged({0, 0, 0}, kAxisModel);
    QVERIFY(!window->GetJoystickAxisTimer()->isActive());
    joystick->SlotAxisChanged({500, 0, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 1);
    // A stick held deflected moves again once the latch has run out.
    joystick->SlotAxisChanged({0, 500, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 1);
    window->GetJoystickAxisTimer()->stop();  // its 500 ms are over
    joystick->SlotAxisChanged({0, 500, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 3);
    window->GetJoystickAxisTimer()->stop();
    // Inside the dead zone nothing moves and nothing latches.
    joystick->SlotAxisChanged({100, -100, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 3);
    QVERIFY(!window->GetJoystickAxisTimer()->isActive());
    // In PTZ mode the stick is the camera's, not the window's.
    window->SlotJoystickButton(JOYSTICK_OPT_SELECT_CHANNEL, 0);
    joystick->SlotAxisChanged({-500, 0, 0}, kAxisModel);
    QCOMPARE(window->GetFocusIdx(), 3);
    window->SetFocus(false);
    QVERIFY(!joystick->GetActiveWindow());
    QVERIFY(!joystick->GetActiveView());
}

void TestLiveviewOutputsSim::joystickButtons()
{
    auto window = OpenWindow(11);
    BorvFocusWidget *frame = window->GetPlayerLayoutPanel()->GetFocusFrame();
    Focus(1);
    // PTZ mode on and off on the same cell; another cell turns it off.
    window->SlotJoystickButton(JOYSTICK_OPT_SELECT_CHANNEL, 0);
    QVERIFY(window->IsJoystickPtzMode());
    QCOMPARE(frame->GetFocusType(), FOCUS_TYPE_JOYSTICK);
    QCOMPARE(JoystickController::GetInstance()->GetActiveView(), Live(window.get(), 1));
    window->SlotJoystickButton(JOYSTICK_OPT_SELECT_CHANNEL, 0);
    QVERIFY(!window->IsJoystickPtzMode());
    QCOMPARE(frame->GetFocusType(), FOCUS_TYPE_NORMAL);
    window->SlotJoystickButton(JOYSTICK_OPT_SELECT_CHANNEL, 0);
    Focus(0);
    QVERIFY(!window->IsJoystickPtzMode());

    // Display buttons.
    const bool info = window->GetShowInfoBtn()->isChecked();
    window->SlotJoystickButton(JOYSTICK_OPT_SHOW_HIDE_INFO, 0);
    QCOMPARE(window->GetShowInfoBtn()->isChecked(), !info);
    const bool ratio = window->GetFixRatioBtn()->isChecked();
    window->SlotJoystickButton(JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH, 0);
    QCOMPARE(window->GetFixRatioBtn()->isChecked(), !ratio);
    window->SlotJoystickButton(JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH, 0);
    QVERIFY(window->GetPlayerLayoutPanel()->IsOneScreenMode());
    window->SlotJoystickButton(JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH, 0);
    QVERIFY(!window->GetPlayerLayoutPanel()->IsOneScreenMode());
    window->SlotJoystickButton(JOYSTICK_OPT_SNAPSHOT, 0);  // not the window's

    // Presets and patrols of camera 2 (cell 1).
    Focus(1);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetPresetCmb()->isEnabled(), kWaitMs);
    const Json::Value presets = PtzPresets();
    const int last = static_cast<int>(presets.size()) - 1;
    QVERIFY(last >= 1);
    QCOMPARE(window->GetPresetCmb()->GetCount(), last + 1);
    window->SlotJoystickButton(JOYSTICK_OPT_TO_PRESET, 3 + last);  // the last
    QCOMPARE(window->GetPresetCmb()->GetCurrentIndex(), last);
    window->SlotJoystickButton(JOYSTICK_OPT_TO_PRESET, 1);  // next wraps to the first
    QCOMPARE(window->GetPresetCmb()->GetCurrentIndex(), 0);
    window->SlotJoystickButton(JOYSTICK_OPT_TO_PRESET, 2);  // previous wraps to the last
    QCOMPARE(window->GetPresetCmb()->GetCurrentIndex(), last);
    // Three quick choices: the first move goes at once, the last once it is answered; the one
    // between is passed over, and the camera ends at the last choice.
    Json::Value moved;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "GoPreset", &moved), 2, kWaitMs);
    QCOMPARE(moved["presetId"].asInt(), presets[last]["id"].asInt());
    window->SlotJoystickButton(JOYSTICK_OPT_TO_PATROL, 1);
    QCOMPARE(window->GetPatrolCmb()->GetCurrentIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "RunPatrol"), 1, kWaitMs);

    // A digital output button: selected, then switched once its state is known; again at once.
    Pick(31);
    Focus(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDoCmb()->isEnabled(), kWaitMs);
    window->SlotJoystickButton(JOYSTICK_OPT_DIGITAL_OUTPUT, 2);
    QCOMPARE(window->GetDoCmb()->GetCurrentKey().toInt(), 3);
    Json::Value sent;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.DigitalOutput", "Save", &sent), 1, kWaitMs);
    QCOMPARE(sent["trigger_state"].asBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDoTriggerBtn()->isEnabled(), kWaitMs);
    window->SlotJoystickButton(JOYSTICK_OPT_DIGITAL_OUTPUT, 2);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.DigitalOutput", "Save", &sent), 2, kWaitMs);
    QCOMPARE(sent["trigger_state"].asBool(), true);
    QCOMPARE(Calls("BORV.Vantory.DigitalOutput", "Enum"), 1);
    window->SlotJoystickButton(JOYSTICK_OPT_DIGITAL_OUTPUT, 9);  // no such output
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("BORV.Vantory.DigitalOutput", "Enum"), 1);

    // An audio output button: the microphone entry chosen and the talk button pressed.
    QTRY_VERIFY_WITH_TIMEOUT(window->GetAoSrcCmb()->isEnabled(), kWaitMs);
    window->GetAoSrcCmb()->AddItem(QStringLiteral("Pattern 4"),
                                   QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_AUDIO_PATTERN, 4)));
    window->GetAoSrcCmb()->AddItem(QStringLiteral("Microphone"), QVariant::fromValue(AudioSourceInfo()));
    // The controller's sources: the microphone and built-in pattern 4 (sub-option 1 is list
    // position 0, the microphone; sub-option 6 position 5, key 4).
    JoystickController::GetInstance()->AudioPatternCallback(
        true, Parse(R"({"total":1,"audioPattern":[{"id":4,"name":"Siren","length":5,"isDefault":true}]})"),
        Json::Value(), {});
    window->SlotJoystickButton(JOYSTICK_OPT_AUDIO_OUTPUT, 1);
    QCOMPARE(window->GetAoSrcCmb()->GetCurrentIndex(), 1);
    QVERIFY(window->GetTalkBtn()->isChecked());
    window->SlotJoystickButton(JOYSTICK_OPT_AUDIO_OUTPUT, 6);
    QCOMPARE(window->GetAoSrcCmb()->GetCurrentIndex(), 0);
}

// The controller's settings and audio sources: loaded at sign-in (one load at a time), saved,
// a failing save keeps the setting, loaded again on the task queue's joystick-setting event, and
// a load cut by sign-out does not keep the next sign-in from loading.
void TestLiveviewOutputsSim::joystickSettingsFromServer()
{
    // Made with this test's main dialog, as start-up makes it after the dialog.
    JoystickController::FreeInstance();
    JoystickController::CreateInstance();
    JoystickController *joystick = JoystickController::GetInstance();
    const QString ch = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");
    QSignalSpy loaded(joystick, &JoystickController::SigLoadSettingFinished);
    emit m_dialog->SigSignInDone();
    QVERIFY(joystick->IsLoading());
    emit m_dialog->SigSignInDone();  // one load at a time
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kWaitMs);
    QVERIFY(joystick->IsSettingLoaded());
    QVERIFY(!joystick->IsLoading());
    Json::Value sent;
    QCOMPARE(Calls("BORV.Vantory.JoystickSetting", "Get", &sent), 1);
    QCOMPARE(sent["joystickModelList"].asString(), std::string("AXIS - T8311,CH Products - IPD-USB"));
    QCOMPARE(Calls("BORV.Vantory.AudioPattern", "List"), 1);
    QCOMPARE(joystick->GetSettingItems(kAxisModel).speedControl, 1);
    QCOMPARE(joystick->GetSettingItems(kAxisModel).buttonMap.value(0), JoystickButtonItem(JOYSTICK_OPT_SNAPSHOT, 0));
    QCOMPARE(joystick->GetSettingItems(kAxisModel).buttonMap.value(5), JoystickButtonItem(JOYSTICK_OPT_AUDIO_OUTPUT, 3));
    QCOMPARE(joystick->GetSettingItems(ch).buttonMap.value(0), JoystickButtonItem(JOYSTICK_OPT_SELECT_CHANNEL, 0));
    const QStringList names = joystick->GetAudioPatternNameList();
    QVERIFY(names.size() > 1);
    QCOMPARE(names.first(), QStringLiteral("Microphone"));
    QCOMPARE(joystick->GetAudioPatternFromIndex(2).source.value<AudioSourceInfo>().id, 1);

    // Saved: the server keeps it, and so does the controller.
    QSignalSpy saved(joystick, &JoystickController::SigSaveSettingFinished);
    Json::Value save;
    save["model"] = "CH Products - IPD-USB";
    save["options"] = "[[\"9\",\"0\"]]";
    save["speedControl"] = 1;
    joystick->SaveSetting(save);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, kWaitMs);
    QCOMPARE(saved.at(0).at(0).toBool(), true);
    QCOMPARE(saved.at(0).at(1).toString(), QStringLiteral("CH Products - IPD-USB"));
    QCOMPARE(joystick->GetSettingItems(ch).buttonMap, (QList<JoystickButtonItem>{{JOYSTICK_OPT_MANUAL_RECORDING, 0}}));
    const Json::Value stored = m_sim.Control("GET", QStringLiteral("/__sim/joystick"))["data"]["settings"][1];
    QCOMPARE(stored["options"].asString(), save["options"].asString());
    QCOMPARE(stored["speedControl"].asInt(), 1);
    // A failing save changes nothing; one without a model is not sent.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.JoystickSetting";
    script["match"]["method"] = "Save";
    script["reply"] = Parse(R"({"success":false,"error":{"code":117}})");
    QVERIFY(m_sim.Script(script));
    save["options"] = "[[\"4\",\"0\"]]";
    joystick->SaveSetting(save);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 2, kWaitMs);
    QCOMPARE(saved.at(1).at(0).toBool(), false);
    QCOMPARE(joystick->GetSettingItems(ch).buttonMap, (QList<JoystickButtonItem>{{JOYSTICK_OPT_MANUAL_RECORDING, 0}}));
    joystick->SaveSetting(Json::Value(Json::objectValue));

    // Another client changed the AXIS map: the pushed event loads again.
    Json::Value change;
    Json::Value element;
    element["modelName"] = "AXIS - T8311";
    element["options"] = "[[\"6\",\"0\"]]";
    element["speedControl"] = 0;
    change["settings"].append(element);
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/joystick"), change), "success", false));
    TaskQueueMgr::GetInstance()->SlotStart();
    OpenPush();
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/joystick/event")), "success", false));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, kWaitMs);
    QCOMPARE(joystick->GetSettingItems(kAxisModel).buttonMap, (QList<JoystickButtonItem>{{JOYSTICK_OPT_SHOW_HIDE_INFO, 0}}));
    QCOMPARE(joystick->GetSettingItems(kAxisModel).speedControl, 0);
    QCOMPARE(joystick->GetSettingItems(ch).buttonMap, (QList<JoystickButtonItem>{{JOYSTICK_OPT_MANUAL_RECORDING, 0}}));
    QCOMPARE(Calls("BORV.Vantory.JoystickSetting", "Save"), 2);

    // Sign-out while a load hangs: the load is dropped and the next sign-in loads again.
    Json::Value hang;
    hang["match"]["api"] = "BORV.Vantory.JoystickSetting";
    hang["match"]["method"] = "Get";
    hang["hang"] = true;
    QVERIFY(m_sim.Script(hang));
    const int gets = Calls("BORV.Vantory.JoystickSetting", "Get");
    emit m_dialog->SigSignInDone();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.JoystickSetting", "Get"), gets + 1, kWaitMs);
    QVERIFY(joystick->IsLoading());
    emit m_dialog->SigSignOut();
    QVERIFY(!joystick->IsLoading());
    emit m_dialog->SigSignInDone();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 3, kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.JoystickSetting", "Get"), gets + 2);
}

// The stick moves camera 2 (continuous, 8 directions) through its cell's PTZ helper, and the
// twist zooms it optically; the simulator records the moves.
void TestLiveviewOutputsSim::joystickPtzOnCamera()
{
    auto window = OpenWindow(11);
    JoystickController *joystick = JoystickController::GetInstance();
    window->SetFocus(true);
    Focus(1);
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    window->SlotJoystickButton(JOYSTICK_OPT_SELECT_CHANNEL, 0);
    BorvLiveviewView *cell = Live(window.get(), 1);
    QCOMPARE(joystick->GetActiveView(), cell);
    QVERIFY(joystick->IsPtzViewMode());
    QTRY_VERIFY_WITH_TIMEOUT(cell->GetCellMediaInfo().ptzCap & PTZ_CAP_PAN, kWaitMs);
    joystick->ReloadActiveView(cell);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetJoystickIndicator()->isHidden(), kWaitMs);
    // The indicator over the simulator's stream, for a look (VANTORY_SCREENSHOT_DIR).
    const QString shots = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(1500);  // a few of the clip's pictures
        window->grab().save(QDir(shots).filePath(QStringLiteral("joystick-cell.png")));
    }

    joystick->SlotAxisChanged({500, 0, 0}, kAxisModel);
    Json::Value sent;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move", &sent), 1, kWaitMs);
    QCOMPARE(sent["moveType"].asString(), std::string("Start"));
    QCOMPARE(sent["cameraId"].asInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"]["cameras"]["2"]["moving"].empty(), kWaitMs);
    joystick->SlotAxisChanged({0, 0, 0}, kAxisModel);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move", &sent), 2, kWaitMs);
    QCOMPARE(sent["moveType"].asString(), std::string("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"]["cameras"]["2"]["moving"].empty(), kWaitMs);

    // The twist: a zoom in held, then let go.
    joystick->SlotAxisChanged({0, 0, 300}, kAxisModel);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom", &sent), 1, kWaitMs);
    QCOMPARE(sent["control"].asString(), std::string("in"));
    QCOMPARE(sent["moveType"].asString(), std::string("Start"));
    joystick->SlotAxisChanged({0, 0, 0}, kAxisModel);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom", &sent), 2, kWaitMs);
    QCOMPARE(sent["moveType"].asString(), std::string("Stop"));

    // Unplugged: the cell is no longer controlled.
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(false);
    QVERIFY(cell->GetJoystickIndicator()->isHidden());
    QVERIFY(!joystick->GetActiveView());
    window->SetFocus(false);
}

QTEST_MAIN(TestLiveviewOutputsSim)
#include "tst_LiveviewOutputsSim.moc"
