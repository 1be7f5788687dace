// The Edit Camera window's video, advanced device and live view pages end to end against the
// simulator: a saved camera's record goes through the landed video format, stream setup and
// stream profile commands queued by the window into the video page (three streams of camera 5 with
// their variable, constant and smart bit rates; six possible streams of camera 108 of which 6, 4
// and 1 are used), the pages' baselines are clean, the live view page's event menu holds the
// camera's applications, and the speaker commands list the camera's server's speakers from the source
// list, the paired one disabled and marked; a freshly opened advanced page is filled with the RTSP
// and codec optimization fields of the model and the saved camera and is not locked. Saved
// cameras 22 and 23 loaded through CamInfo and the share list fill the recording, schedule and live view fields of the test editor through their
// commands, again after their stored values changed; the window's live view page is filled from
// camera 5 by the live view commands, and offers the model's events and sends the saved ones it
// offers however it is built (camera 22, and 24 saved with a live view on its input). Saved cameras 24 to 26, with the speakers and I/O modules of
// the signed-in stores, are shown by the optimization, rotation policy, forced restart, speaker, I/O
// module and intercom commands on the test editor. A refetch of a capability the record holds shows
// no loading status; one that asks the server shows it until the answer.
#include <QtTest>

#include <QLineEdit>
#include <QRadioButton>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdIOModule.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/command/CmdLiveviewSource.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdScheduleDetection.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdScheduleRecord.h"
#include "apps/camera/command/CmdSpeakerAudio.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/StmProfileEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/intercom/CmdIntercom.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/CamEditorTabs.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/ScheduleMenuProbe.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

namespace tst_CamEditorPagesSim_ {

const int kWaitMs = 20000;

QVariantHash Profile(const QHash<QString, QVariant> &state, int stmNo)
{
    return state.value(QStringLiteral("stmProfileList")).toList().value(stmNo - 1).toHash();
}

using FieldTexts = QHash<int, QString>;

QString Current(QWidget *widget)
{
    if (auto *combo = qobject_cast<BorvWidgetCombo *>(widget))
        return combo->GetWidget(combo->GetCurrentIndex()) ? combo->GetText(combo->GetCurrentIndex()) : QString();
    if (auto *box = qobject_cast<BorvComboBox *>(widget))
        return box->currentText();
    if (auto *line = qobject_cast<BorvLineEdit *>(widget))
        return line->text();
    if (auto *check = qobject_cast<QAbstractButton *>(widget))
        return check->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    return QStringLiteral("?");
}

// A saved camera loaded through CamInfo from the server's record and its model's capability from
// the model database, on the test editor.
bool LoadSaved(FakeCameraEdit &editor, CamInfo &cam, UpnpCapInfo &cap, int camId)
{
    QSignalSpy loaded(&cam, &CamInfo::SigCamInfoRefresh);
    cam.SetCamId(camId);
    cam.Refresh(true);
    if (loaded.isEmpty() && !loaded.wait(kWaitMs))
        return false;
    if (!cam.IsDataReady())
        return false;
    CapRefreshParams params;
    params.vendor = cam.GetCamDeviceInfo().vendor;
    params.model = cam.GetCamDeviceInfo().model;
    params.firmware = cam.GetCamDeviceInfo().firmware;
    QSignalSpy refreshed(&cap, &CameraCapInfo::SigRefreshed);
    cap.PreloadCap(GlobalStore::GetCamVendorInfo());
    cap.Refresh(params);
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    editor.SetCapInfo(&cap);
    editor.SetCamInfo(&cam);
    return cap.IsJsonReady();
}

// Every recording, schedule and live view command of the saved camera.
QList<AbstractCamEditCmd *> SavedCameraBatch()
{
    return {new CmdRecordArchiveClear,
            new CmdRecordArchiveSelect,
            new CmdRecordArchiveEnable,
            new CmdRecordFolderEnable,
            new CmdRecordPrefixEnable,
            new CmdRecordingSelect,
            new CmdRecordIntervalClear,
            new CmdRecordIntervalLoad,
            new CmdRecordIntervalSelect(CMD_SOURCE_CAM_INFO),
            new CmdPrerecordTimeClear,
            new CmdPrerecordTimeLoad,
            new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO),
            new CmdPostrecordTimeClear,
            new CmdPostrecordTimeLoad,
            new CmdPostrecordTimeSelect(CMD_SOURCE_CAM_INFO),
            new CmdScheduleRecordSelect,
            new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO),
            new CmdScheduleDetectionLoad,
            new CmdScheduleDetectionSelect(CMD_SOURCE_CAM_INFO),
            new CmdScheduleDigitalInputLoad,
            new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAM_INFO),
            new CmdScheduleDigitalInputEnable,
            new CmdMulticastSelect(CMD_SOURCE_CAM_INFO),
            new CmdMulticastEnable,
            new CmdLiveviewSourceClear,
            new CmdLiveviewSourceLoad,
            new CmdLiveviewSourceSelect,
            new CmdLiveviewSourceShow,
            new CmdLiveviewProfileSelect,
            new CmdLiveviewAdvanceSelect,
            new CmdLvAdvBufSettingClear,
            new CmdLvAdvBufSettingSelect};
}

bool LoadSaved(CamInfo &info, int camId)
{
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    info.SetCamId(camId);
    info.Refresh(true);
    return (!done.isEmpty() || done.wait(kWaitMs)) && info.IsDataReady();
}

// The reply of one request sent by the test itself.
class Reply : public QObject
{
    Q_OBJECT
public:
    void Done(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
    {
        success = ok;
        answered = true;
    }
    bool success = false;
    bool answered = false;
};

// The camera save the Recording tab's save group sends, with the schedule page's state (the
// group itself comes with the other recording pages).
bool SaveSchedule(int camId, const QHash<QString, QVariant> &state)
{
    Json::Value params(Json::objectValue);
    params["id"] = camId;
    params["recordSchedule"] = state.value(QStringLiteral("recordSchedule")).toString().toStdString();
    for (const char *key : {"custom1Detect", "custom2Detect", "custom1DIDetect", "custom2DIDetect"})
        params[key] = state.value(QString::fromLatin1(key)).toInt();
    Reply reply;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, 0, params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Reply>(&reply, &Reply::Done)));
    return QTest::qWaitFor([&reply] { return reply.answered; }, kWaitMs) && reply.success;
}

void PaintCell(BorvSchedulePicker *picker, int day, int slot)
{
    const QPoint pos(52 + 12 * slot + 5, 25 + 25 * day + 12);
    QMouseEvent move(QEvent::MouseMove, pos, picker->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &move);
    QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, pos);
}

// Counts the showings of a window's loading mask while it lives.
class MaskShows : public QObject
{
public:
    explicit MaskShows(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->inherits("BorvLoadingMask") &&
            m_window->isAncestorOf(widget))
            ++shown;
        return false;
    }

private:
    QWidget *m_window;
};

}  // namespace tst_CamEditorPagesSim_

using namespace tst_CamEditorPagesSim_;

class tst_CamEditorPagesSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void videoPageFromTheRecord_data();
    void videoPageFromTheRecord();
    void streamBoxesShowTheirWholeText_data();
    void streamBoxesShowTheirWholeText();
    void userDefinedAudioShowsItsWholeText();
    void liveviewPageMenuOfTheCamera();
    void disabledSpeakerMarked();
    void freshAdvancedPageUsable_data();
    void freshAdvancedPageUsable();
    void savedCameraThroughTheCommands_data();
    void savedCameraThroughTheCommands();
    void savedIntercomThroughTheCommands();
    void intercomChoicesOutliveALatePatternList_data();
    void intercomChoicesOutliveALatePatternList();
    void savedCamerasThroughCommands();
    void liveviewPageFromTheSavedCamera();
    void liveviewEventsHoweverBuilt_data();
    void liveviewEventsHoweverBuilt();
    void liveviewAdvancedPageOfTheWindow_data();
    void leftTabsOfTheCamera_data();
    void everyEditableListedCameraSaves_data();
    void everyEditableListedCameraSaves();
    void capabilityNotFetchedLeavesNothingChanged();
    void capabilityLoadingOnlyWhileAsked_data();
    void capabilityLoadingOnlyWhileAsked();
    void heldCapabilityAskedForNotAtOpening_data();
    void heldCapabilityAskedForNotAtOpening();
    void savedRecordReadOffTheGuiThread();
    void pagesBuiltAsTheirTabsShow();
    void laterPagesMadeAsTheirTabsShow();
    void pagesOutsideTheWindow();
    void leftTabsOfTheCamera();
    void liveviewAdvancedPageOfTheWindow();
    void liveviewAdvancedTabComesBack();
    void groupsOfferedByTheServer();
    void scheduleSavedAndReloaded();
    void scheduleApplicationsOfTheCamera();
    void scheduleTimeLapseByAddOnReply_data();
    void scheduleTimeLapseByAddOnReply();
    void scheduleLinksOfTheHost();

private:
    bool Open(int camId);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<FullCameraEdit> m_editor;
    // The apps' factories, for the tests that open app windows.
    bool m_factories = false;
    void InstallFactories();
};

void tst_CamEditorPagesSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamEditorPagesSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamEditorPagesSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();
}

void tst_CamEditorPagesSim::cleanup()
{
    delete m_editor;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    if (m_factories) {
        BorvAppFactory::Uninstall();
        m_factories = false;
    }
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_CamEditorPagesSim::savedCamerasThroughCommands()
{
    FakeCameraEdit editor;
    UpnpCapInfo cap(&editor);
    cap.PreloadCap(TestSupport::ParseJsonOk(R"({"camCap":[{"vendor":"Korvix","model":"KX-320","DINum":2}]})"),
                   QStringLiteral("Korvix"), QStringLiteral("KX-320"), QString());
    CapRefreshParams capParams;
    capParams.vendor = QStringLiteral("Korvix");
    capParams.model = QStringLiteral("KX-320");
    cap.LoadParams(capParams);
    cap.ParseCamJson();
    editor.SetCapInfo(&cap);
    ShareFolderInfo shares;
    QSignalSpy sharesDone(&shares, &ShareFolderInfo::SigRefresh);
    shares.SetCrvId(0);
    shares.Refresh();
    QVERIFY(sharesDone.wait(kWaitMs));
    editor.SetShareFolderInfo(&shares);
    CamEditCmdParams params;
    params.editorType = CAM_EDITOR_EDIT;
    params.capSource = CMD_SOURCE_CAM_INFO;

    CamInfo gate;
    QVERIFY(LoadSaved(gate, 22));
    editor.SetCamInfo(&gate);
    editor.Line(EDITOR_IDX_NAME)->setText(QStringLiteral("Dock gate"));
    editor.RunCommands(SavedCameraBatch(), params);
    QCOMPARE(editor.Line(EDITOR_IDX_RECORD_FOLDER)->text(), QStringLiteral("Dock gate archive"));
    QCOMPARE(editor.Line(EDITOR_IDX_RECORD_PREFIX)->text(), QStringLiteral("gate"));
    QCOMPARE(editor.Line(EDITOR_IDX_KEEP_DAYS)->text(), QStringLiteral("14"));
    QVERIFY(!editor.Line(EDITOR_IDX_KEEP_SIZE)->isEnabled());
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_STORAGE)->itemData(0).toString(),
             QStringLiteral("/volume1/wardex"));
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_STORAGE)->currentData().toString(),
             QStringLiteral("/volume2/archive"));
    QVERIFY(editor.As<BorvCheckBox>(EDITOR_IDX_DISABLE_RECORDING)->isChecked());
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_INTERVAL)->currentText(), QStringLiteral("60"));
    QCOMPARE(editor.Line(EDITOR_IDX_PRERECORD_TIME)->text(), QStringLiteral("7"));
    QCOMPARE(editor.Line(EDITOR_IDX_POSTRECORD_TIME)->text(), QStringLiteral("12"));
    QCOMPARE(editor.Combo(EDITOR_IDX_CONTINUOUS_PROFILE)->currentData().toInt(), 1);
    QCOMPARE(editor.Combo(EDITOR_IDX_CUSTOM1_PROFILE)->currentData().toInt(), 2);
    // Monday motion detection, Thursday customized 1, Saturday customized 2: on the same days.
    const QList<QList<int>> &week = editor.As<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE)->Export();
    QCOMPARE(week.at(1).first(), 2);
    QCOMPARE(week.at(4).first(), 3);
    QCOMPARE(week.at(6).first(), 4);
    QCOMPARE(ScheduleMenuProbe::CheckedMask(editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT)), 5);
    auto *inputs = editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    // The model has no inputs of its own: of the saved mask 3 only the external input counts,
    // at bit 0 just above them.
    QCOMPARE(inputs->Export(), 1);
    QVERIFY(ScheduleMenuProbe::IsExternalShown(inputs));
    QCOMPARE(editor.Line(EDITOR_IDX_MULTICAST_ADDRESS)->text(), QStringLiteral("239.10.20.30"));
    QCOMPARE(editor.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QStringLiteral("20015"));
    // The live view from the camera: multicast is switched off the page.
    QCOMPARE(editor.Combo(EDITOR_IDX_LIVE_SOURCE)->currentIndex(), 1);
    QVERIFY(!editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->isEnabled());
    QCOMPARE(editor.Combo(EDITOR_IDX_LIVE_PROFILE)->currentData().toInt(), 2);
    QVERIFY(editor.As<QRadioButton>(EDITOR_IDX_ADV_LIVE_EVENT)->isChecked());
    QCOMPARE(editor.Combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->currentData().toInt(), 20);
    QCOMPARE(editor.Combo(EDITOR_IDX_ADV_LIVE_PROFILE)->currentData().toInt(), 2);
    QCOMPARE(editor.Combo(EDITOR_IDX_BUFFER_TIME)->currentData().toInt(), 2);

    CamInfo door;
    QVERIFY(LoadSaved(door, 23));
    editor.SetCamInfo(&door);
    editor.RunCommands(SavedCameraBatch(), params);
    QCOMPARE(editor.Line(EDITOR_IDX_RECORD_FOLDER)->text(), QStringLiteral("Same as the camera's name"));
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_STORAGE)->currentIndex(), -1);
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_INTERVAL)->currentIndex(), -1);
    QCOMPARE(editor.Combo(EDITOR_IDX_CUSTOM1_PROFILE)->currentIndex(), -1);
    QCOMPARE(editor.Combo(EDITOR_IDX_LIVE_SOURCE)->currentIndex(), 0);
    QCOMPARE(editor.Combo(EDITOR_IDX_MOBILE_SOURCE)->currentIndex(), 0);
    QVERIFY(editor.Line(EDITOR_IDX_MULTICAST_ADDRESS)->text().startsWith(QLatin1Char('2')));
    QVERIFY(editor.As<QRadioButton>(EDITOR_IDX_ADV_LIVE_DISABLE)->isChecked());
    // No saved masks: every input checked.
    QVERIFY(editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT)->IsAllDigitalInput());
    QCOMPARE(editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT)->Export(), 1);

    // The stored values change: the next load shows them.
    Json::Value changed = TestSupport::ParseJsonOk(R"({"camera":{"id":22,"name":"Dock gate","vendor":"Korvix",
        "model":"KX-320","ownerCrvId":0,"camIdOnRecServer":22,"camLiveMode":0,"multicastGrpAddr":"232.1.1.1",
        "multicastVideoPort":30000,"multicastAudioPort":30100,
        "detailInfo":{"camVideoType":"H.264","camIsSetRecFolder":false,"camFolder":"x","camRecTime":120,
        "camRecSharePath":"/volume1/wardex","profileSettingList":"1,1,1,1,1,1,1,1,1,1,1,0",
        "enableAdvLive":true,"advLiveTrigAuto":true,"advLiveMinDuration":30}}})");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), changed)["success"].asBool());
    CamInfo again;
    QVERIFY(LoadSaved(again, 22));
    editor.SetCamInfo(&again);
    editor.RunCommands(SavedCameraBatch(), params);
    QCOMPARE(editor.Line(EDITOR_IDX_RECORD_FOLDER)->text(), QStringLiteral("Same as the camera's name"));
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_STORAGE)->currentData().toString(),
             QStringLiteral("/volume1/wardex"));
    QCOMPARE(editor.Combo(EDITOR_IDX_RECORD_INTERVAL)->currentText(), QStringLiteral("120"));
    QCOMPARE(editor.Line(EDITOR_IDX_MULTICAST_ADDRESS)->text(), QStringLiteral("232.1.1.1"));
    QCOMPARE(editor.Combo(EDITOR_IDX_LIVE_SOURCE)->currentIndex(), 0);
    QVERIFY(editor.As<QRadioButton>(EDITOR_IDX_ADV_LIVE_AUTO)->isChecked());
    QCOMPARE(editor.Combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->currentData().toInt(), 30);
    QCOMPARE(editor.Combo(EDITOR_IDX_ADV_LIVE_PROFILE)->currentData().toInt(), 0);
}

void tst_CamEditorPagesSim::liveviewPageFromTheSavedCamera()
{
    QVERIFY(Open(5));
    LiveviewEdit *page = m_editor->GetLiveviewEdit();
    m_editor->GetLiveviewTabWidget()->SetCurrentWidget(page);
    page->InitUI();
    // Camera 5 switches on events for at least 20 seconds, with the maximized display; of its saved
    // events (motion, the digital input and its third application) the model offers motion and the
    // application, so those two are sent.
    QVERIFY(qobject_cast<QRadioButton *>(page->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT))->isChecked());
    auto *duration = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION));
    QCOMPARE(duration->currentData().toInt(), 20);
    QVERIFY(duration->isEnabled());
    QVERIFY(page->GetEventMenu()->ExportSingle());
    QString events(80, QLatin1Char('0'));
    events[0] = QLatin1Char('1');
    events[64 + 2] = QLatin1Char('1');
    QCOMPARE(page->GetEventMenu()->Export(), events);
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::liveviewEventsHoweverBuilt_data()
{
    QTest::addColumn<QString>("camera");  // replaces the fixture record of its id, when given
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("built");  // "every tab", "opened" or "state"
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QString>("sent");
    // In menu order. Camera 22, a model without inputs (tampering, audio and PIR it has), saved
    // with motion and the digital input: the input is neither offered nor sent.
    const QList<int> gate{0, 2, 1, 14};
    // A model with one input, saved with motion and that input: offered and chosen.
    const QString yard = QStringLiteral(
        R"({"id":24,"name":"Yard PTZ","host":"10.0.0.41","port":80,"vendor":"Korvix","model":"KX-410 PTZ",
            "channel_id":"1","camStatus":1,"ownerCrvId":0,"camIdOnRecServer":24,
            "detailInfo":{"camUserName":"admin","camPassWord":"yard-secret","camVideoType":"H.264",
            "enableAdvLive":true,"advLiveTrigAuto":false,"advLiveTrigEvt":"1001","advLiveMinDuration":20}})");
    const QList<int> inputs{0, 3};
    for (const char *built : {"every tab", "opened", "state"}) {
        QTest::addRow("no input, %s", built) << QString() << 22 << built << gate << "1000";
        QTest::addRow("one input, %s", built) << yard << 24 << built << inputs << "1001";
    }
}

// However the live view page comes to be built (the user showing every tab in turn, opening it
// at once, or for its state by a save), it offers the events of the model and sends
// the saved ones among them.
void tst_CamEditorPagesSim::liveviewEventsHoweverBuilt()
{
    QFETCH(QString, camera);
    QFETCH(int, camId);
    QFETCH(QString, built);
    QFETCH(QList<int>, shown);
    QFETCH(QString, sent);
    if (!camera.isEmpty()) {
        Json::Value body;
        body["camera"] = TestSupport::ParseJsonOk(camera);
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body)["success"].asBool());
    }
    QVERIFY(Open(camId));
    LiveviewEdit *page = m_editor->GetLiveviewEdit();
    QVERIFY(!page->IsUIInited());
    if (built == QLatin1String("every tab")) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
        CamEditorTabs::ShowEveryTab(m_editor);
        QVERIFY(page->IsUIInited());
    } else if (built == QLatin1String("opened")) {
        m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetLiveviewTabWidget());
        m_editor->GetLiveviewTabWidget()->SetCurrentWidget(page);
        QVERIFY(page->IsUIInited());
    } else {
        QVERIFY(page->ExportState().contains(QStringLiteral("advLiveTrigEvt")));
    }
    QList<int> offered;
    for (const LiveviewEventCheck *check : page->GetEventMenu()->GetEvents()) {
        if (check->IsExplicitVisible() && check->GetId() != LIVEVIEW_EVENT_SINGLE_VIEW &&
            check->GetId() != LIVEVIEW_EVENT_APPLICATION)
            offered << check->GetId();
    }
    QCOMPARE(offered, shown);
    const QString events = sent + QString(60, QLatin1Char('0'));
    QCOMPARE(page->GetEventMenu()->Export().left(64), events);
    QCOMPARE(page->ExportState().value(QStringLiteral("advLiveTrigEvt")).toString().left(64), events);
    QVERIFY(!page->IsDirty());
}

// The advanced live view tab goes while the camera offers nothing for it and comes back, in the
// same window, once a reload offers its groups again.
void tst_CamEditorPagesSim::liveviewAdvancedTabComesBack()
{
    QVERIFY(Open(23));
    LiveviewAdvanceEdit *page = m_editor->GetLiveviewAdvanceEdit();
    BorvTabWidget *tabs = m_editor->GetLiveviewTabWidget();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    m_editor->GetLeftTabWidget()->SwitchTab(tabs);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsUiInited() && tabs->indexOf(page) < 0, kWaitMs);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->SetCamId(22);
    m_editor->Refresh();
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty() && !m_editor->IsRefreshing(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(tabs->indexOf(page), 1, kWaitMs);
    QCOMPARE(tabs->tabText(1), StrTable::LoadStr(StrTable::camera_camera_advanced));
}

void tst_CamEditorPagesSim::liveviewAdvancedPageOfTheWindow_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<bool>("tabKept");
    QTest::addColumn<int>("liveSource");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("multicastEnabled");
    QTest::addColumn<int>("bufferSec");  // 0: buffering off
    // Live view from the camera, a saved group and two seconds of buffering.
    QTest::newRow("saved multicast and buffering") << 22 << true << 1 << "239.10.20.30" << false << 2;
    QTest::newRow("ONVIF camera") << 5 << true << 0 << "" << true << 0;
    // MJPEG: neither multicast nor buffering, and no camera of the server takes its live view
    // from the camera: nothing to show, the tab goes.
    QTest::newRow("MJPEG camera") << 23 << false << 0 << "" << true << 0;
}

void tst_CamEditorPagesSim::liveviewAdvancedPageOfTheWindow()
{
    QFETCH(int, camId);
    QFETCH(bool, tabKept);
    QFETCH(int, liveSource);
    QFETCH(QString, address);
    QFETCH(bool, multicastEnabled);
    QFETCH(int, bufferSec);
    QVERIFY(Open(camId));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    // Built as its tabs first show, before the "Advanced" tab is drawn or not.
    m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetLiveviewTabWidget());
    LiveviewAdvanceEdit *page = m_editor->GetLiveviewAdvanceEdit();
    QVERIFY(page->IsUiInited());
    QCOMPARE(m_editor->GetLiveviewTabWidget()->indexOf(page) >= 0, tabKept);
    auto combo = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvComboBox *>(page->GetEditor(i)); };
    QCOMPARE(combo(EDITOR_IDX_LIVE_SOURCE)->currentIndex(), liveSource);
    auto *addressEdit = qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_MULTICAST_ADDRESS));
    if (!address.isEmpty())
        QCOMPARE(addressEdit->text(), address);
    QCOMPARE(page->GetEditor(EDITOR_IDX_MULTICAST_ENABLE)->isEnabled(), multicastEnabled);
    auto *buffer = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_BUFFER_ENABLE));
    QCOMPARE(buffer->isChecked(), bufferSec > 0);
    if (bufferSec > 0)
        QCOMPARE(combo(EDITOR_IDX_BUFFER_TIME)->currentData().toInt(), bufferSec);
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
    if (!multicastEnabled)
        return;
    // Switched on through the window: the entries follow and a wrong group locks the page.
    auto *check = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    check->setChecked(true);
    QVERIFY(addressEdit->isEnabled());
    addressEdit->setText(QStringLiteral("10.1.1.1"));
    QVERIFY(page->IsLocked());
    QVERIFY(page->IsDirty());
}

void tst_CamEditorPagesSim::leftTabsOfTheCamera_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<bool>("edgeService");
    QTest::addColumn<bool>("ioService");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("intercom");
    QTest::addColumn<bool>("optimization");
    QTest::addColumn<QStringList>("ioPages");  // the I/O Port tab's pages; none: no left tab
    const QString di = StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input);
    const QString dout = StrTable::LoadStr(StrTable::digital_output_digital_output);
    const QString ext = StrTable::LoadStr(StrTable::camera_iomodule_external_di_header);
    QTest::newRow("plain camera") << 22 << true << false << false << false << false << QStringList();
    QTest::newRow("plain camera, I/O modules on") << 22 << false << true << false << false << false
                                                 << QStringList{ext};
    QTest::newRow("PTZ camera with parameters and I/O") << 24 << false << false << false << false << true
                                                        << QStringList{di, dout};
    QTest::newRow("intercom") << 26 << false << true << false << true << false << QStringList{di, ext};
    QTest::newRow("edge storage") << 28 << true << false << true << false << false << QStringList();
    QTest::newRow("edge storage, edge recording off") << 28 << false << false << false << false << false
                                                      << QStringList();
}

void tst_CamEditorPagesSim::leftTabsOfTheCamera()
{
    QFETCH(int, camId);
    QFETCH(bool, edgeService);
    QFETCH(bool, ioService);
    QFETCH(bool, edge);
    QFETCH(bool, intercom);
    QFETCH(bool, optimization);
    QFETCH(QStringList, ioPages);
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->SetServiceStatus(ADDON_SERVICE_EDGE_RECORDING, edgeService);
    apps->SetServiceStatus(ADDON_SERVICE_IOMODULE, ioService);
    QVERIFY(Open(camId));
    // Offered or not before the I/O port and edge recording tabs are made (as they first show).
    CamEditPageBuilder *pages = m_editor->Pages();
    QVERIFY(!pages->IoTabsIfMade());
    QVERIFY(!pages->EdgeTabsIfMade());
    QCOMPARE(m_editor->IsLeftTabShown(pages->IoTabs()), !ioPages.isEmpty());
    QCOMPARE(m_editor->IsLeftTabShown(pages->EdgeTabs()), edge);
    QVERIFY(m_editor->IsLeftTabShown(m_editor->GetDeviceTabWidget()));
    QVERIFY(m_editor->IsLeftTabShown(m_editor->GetRecordTabWidget()));
    QVERIFY(m_editor->IsLeftTabShown(m_editor->GetEventDetectionTab()));
    QCOMPARE(m_editor->IsLeftTabShown(m_editor->GetEdgeTabWidget()), edge);
    QCOMPARE(m_editor->IsLeftTabShown(m_editor->GetIntercomEdit()), intercom);
    QCOMPARE(m_editor->IsLeftTabShown(m_editor->GetOptimizationTabWidget()), optimization);
    QCOMPARE(m_editor->IsLeftTabShown(m_editor->GetIoPortTabWidget()), !ioPages.isEmpty());
    QStringList shown;
    for (int i = 0; i < m_editor->GetIoPortTabWidget()->count(); ++i)
        shown << m_editor->GetIoPortTabWidget()->tabText(i);
    QCOMPARE(shown, ioPages);
    // The recording tab's pages are there in their order; a page answers for its fields once it is
    // built (the warm-up chain may or may not have reached it by the time the load ends).
    QCOMPARE(m_editor->GetRecordTabWidget()->count(), 4);
    QCOMPARE(m_editor->GetEditor(EDITOR_IDX_RECORD_FOLDER, {}) != nullptr, m_editor->GetRecordEdit()->IsUIInited());
    QVERIFY(!m_editor->GetScheduleEdit()->IsDirty());
}

void tst_CamEditorPagesSim::everyEditableListedCameraSaves_data()
{
    // The cameras of the simulator's camera list whose Edit the list offers (normal, disconnected
    // or disabled, not a phone, no transient state), with the server that owns each.
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("host");
    QTest::newRow("1 Lobby") << 1 << 0 << "127.0.0.1";
    QTest::newRow("2 Parking Lot, PTZ") << 2 << 0 << "127.0.0.1";
    QTest::newRow("3 Loading Dock, fisheye, disabled") << 3 << 0 << "127.0.0.1";
    QTest::newRow("4 Gate, recording server 3, disconnected") << 4 << 3 << "10.3.0.14";
    QTest::newRow("5 Back Door, ONVIF") << 5 << 0 << "10.0.0.15";
    QTest::newRow("9 Front Intercom") << 9 << 0 << "10.0.0.19";
    QTest::newRow("10 Custom Stream, user-defined RTSP") << 10 << 0 << "10.0.0.20";
    QTest::newRow("15 Gatehouse, recording server 8") << 15 << 8 << "10.7.0.31";
    QTest::newRow("16 Hall Stream, user-defined HTTP") << 16 << 0 << "10.0.0.26";
    QTest::newRow("17 Front Replay, user-defined file") << 17 << 0 << "";
    QTest::newRow("18 Garden Cloud, cloud camera") << 18 << 0 << "";
    QTest::newRow("19 Reception") << 19 << 0 << "10.0.0.29";
}

void tst_CamEditorPagesSim::everyEditableListedCameraSaves()
{
    // Opened as the camera list's Edit opens it, every offered tab shown once: the camera's record
    // fills the device and recording pages, and a rename is saved without a field to mend first.
    QFETCH(int, camId);
    QFETCH(int, crvId);
    QFETCH(QString, host);
    // The camera models, loaded as the signed-in desktop loads them.
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->Reset();
    vendors->SlotPreload();
    QTRY_VERIFY_WITH_TIMEOUT(vendors->IsRefreshed(), kWaitMs);
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(crvId);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    QVERIFY(!refreshed.isEmpty() || refreshed.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    CamEditorTabs::ShowEveryTab(m_editor);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    QVERIFY(m_editor->GetRecordEdit()->IsUIInited());
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
    // (A cloud camera's address is its client id and secret, shown in fields of their own.)
    if (auto *ip = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_IP, {})); ip && !host.isEmpty())
        QCOMPARE(ip->text(), host);
    for (const CAMERA_EDITOR_IDX index : {EDITOR_IDX_PRERECORD_TIME, EDITOR_IDX_POSTRECORD_TIME}) {
        auto *field = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(index, {}));
        QVERIFY(field);
        bool number = false;
        QVERIFY2(field->text().toInt(&number) >= 0 && number, qPrintable(field->text()));
    }
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    const QString renamed = name->text() + QStringLiteral(" 2");
    name->setText(renamed);
    // The recording page offers the host's shares once they are listed (a held capability fills
    // the pages before that answer); a share chosen then lifts the kept size's refusal.
    if (crvId == 0)
        QTRY_VERIFY_WITH_TIMEOUT(!m_editor->GetShareFolderInfo()->GetSharePathList().isEmpty(), kWaitMs);
    QSignalSpy saved(m_editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved);
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY2(saved.count() == 1 || saved.wait(kWaitMs),
             qPrintable(m_editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText()));
    QVERIFY2(saved.at(0).at(0).toBool(), qPrintable(saved.at(0).at(1).toString()));
    const Json::Value requests = m_sim.Control("GET", QStringLiteral("/__sim/camsaveall/state"))["data"]["requests"];
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(QString::fromStdString(requests[0u]["params"]["data"]["name"].asString()), renamed);
    // The reload shows what was saved.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    QCOMPARE(name->text(), renamed);
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
}

// The camera's record is read from its reply where the reply is parsed, not on the GUI thread the
// editor opens on; the editor then reads the record taken in on its own thread.
void tst_CamEditorPagesSim::savedRecordReadOffTheGuiThread()
{
    QThread *const gui = QThread::currentThread();
    QList<QThread *> readOn;
    QMutex guard;
    BorvWebApiReadAdapterBase::SetReadHook([&readOn, &guard] {
        QMutexLocker lock(&guard);
        readOn << QThread::currentThread();
    });
    const auto unhook = qScopeGuard([] { BorvWebApiReadAdapterBase::SetReadHook({}); });
    CamInfo info;
    QVERIFY(LoadSaved(info, 5));
    BorvWebApiReadAdapterBase::SetReadHook({});
    QMutexLocker lock(&guard);
    QCOMPARE(readOn.size(), 1);
    QVERIFY(readOn.first() != gui);
    QVERIFY(!info.GetCamDeviceInfo().name.isEmpty());
}

void tst_CamEditorPagesSim::capabilityNotFetchedLeavesNothingChanged()
{
    // The model's capability cannot be fetched (camera 19's model is not preloaded): the pages
    // the capability would fill keep their empty fields, which hold no change, so the window
    // opens unchanged and Close does not ask.
    Json::Value fail;
    fail["fail"] = "CamCap";
    fail["count"] = 10;
    m_sim.Control("POST", QStringLiteral("/__sim/cameracap"), fail);
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(19);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    QVERIFY(!refreshed.isEmpty() || refreshed.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    QVERIFY(!m_editor->IsCapReady());
    CamEditorTabs::ShowEveryTab(m_editor);
    // Not offered without the capability, the optimization pages are built when a save reads them.
    m_editor->GetOptimizationGeneral()->InitUI();
    m_editor->GetOptimizationAdvanced()->InitUI();
    QVERIFY(!m_editor->GetOptimizationGeneral()->IsDirty());
    QVERIFY(!m_editor->GetOptimizationAdvanced()->IsDirty());
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
}

void tst_CamEditorPagesSim::capabilityLoadingOnlyWhileAsked_data()
{
    QTest::addColumn<bool>("asked");
    // Firmware 2.0 of the camera's model is not preloaded: its capability is asked for, and held
    // once answered.
    QTest::newRow("asked") << true;
    QTest::newRow("held") << false;
}

// A refetch of a capability the record holds shows no "Loading..." (it masked the window for a
// moment); one that asks the server shows it until the answer.
void tst_CamEditorPagesSim::capabilityLoadingOnlyWhileAsked()
{
    QFETCH(bool, asked);
    // Camera 1, a Korvix KX-210 of the model database.
    QVERIFY(Open(1));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    auto *firmware = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_FIRMWARE, {}));
    QVERIFY(firmware);
    auto choose = [firmware] {
        const QSignalBlocker quiet(firmware);
        firmware->setCurrentIndex(firmware->findData(QStringLiteral("2.0")));
    };
    choose();
    QVERIFY(firmware->currentIndex() >= 0);
    if (!asked) {
        QSignalSpy answered(m_editor->CapFlow()->Current(), &CameraCapInfo::SigRefetch);
        QVERIFY(m_editor->CapFlow()->RefetchCurrent());
        QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty() && !m_editor->IsMasking(), kWaitMs);
        // The answer refilled the box with the saved camera's firmware selected.
        choose();
    }
    MaskShows masked(m_editor);
    QSignalSpy refetched(m_editor->CapFlow()->Current(), &CameraCapInfo::SigRefetch);
    // The status line as shown (empty while hidden).
    auto shownStatus = [this] {
        BorvStatusWidget *status = m_editor->GetBottomBar()->GetStatusWidget();
        return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
    };
    QStringList statusDuring;
    connect(m_editor->CapFlow()->Current(), &CameraCapInfo::SigBeforeRefetch, this,
            [&] { statusDuring << shownStatus(); });
    QCOMPARE(m_editor->CapFlow()->RefetchCurrent(), asked);
    const QString loading = StrTable::LoadStr(StrTable::vtry_common_common_loading);
    if (!asked) {
        QVERIFY2(!statusDuring.contains(loading), qPrintable(statusDuring.join(QLatin1Char('|'))));
        QCOMPARE(refetched.size(), 1);
        QCOMPARE(masked.shown, 0);
        QVERIFY(!m_editor->IsMasking());
        QCOMPARE(shownStatus(), QString());
        return;
    }
    QVERIFY(refetched.isEmpty());
    QCOMPARE(masked.shown, 1);
    QVERIFY(m_editor->IsMasking());
    QCOMPARE(shownStatus(), loading);
    QTRY_VERIFY_WITH_TIMEOUT(!refetched.isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsMasking(), kWaitMs);
}

void tst_CamEditorPagesSim::heldCapabilityAskedForNotAtOpening_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("firmware");  // the firmware box's data once open
    // Korvix KX-210 lists firmware 1.2 and 2.0; Lobby was saved with none, older than the first.
    QTest::newRow("older than the first listed firmware") << 1 << QString();
    QTest::newRow("a model without firmware") << 2 << QString();
}

// Opening a saved camera whose capability the preloaded list holds sends no capability request
// (each opening showed "Loading..." while the capability of the firmware it read was asked for).
void tst_CamEditorPagesSim::heldCapabilityAskedForNotAtOpening()
{
    QFETCH(int, camId);
    QFETCH(QString, firmware);
    // The model list and its preloaded capabilities, as the signed-in client holds them.
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->SlotPreload();
    QTRY_VERIFY_WITH_TIMEOUT(vendors->PendingRequest() == 0, kWaitMs);
    QVERIFY(vendors->IsRefreshed());
    QVERIFY(Open(camId));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    auto *box = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_FIRMWARE, {}));
    QVERIFY(box);
    if (box->count() > 0)
        QCOMPARE(box->currentData().toString(), firmware);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cameracap/state"))["data"];
    QVERIFY2(state["counts"]["CamCap"].asInt() == 0, VTRYJson::Write(state["calls"]).c_str());
}

void tst_CamEditorPagesSim::pagesBuiltAsTheirTabsShow()
{
    // Without the I/O module add-on the external input page is built only for the pages that read
    // it (with it, the I/O tab rebuilt for the capability would show it first).
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, false);
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    m_editor->InitUi();
    QStringList built;
    // Each page's UI-built signal, in the order they come.
    connect(m_editor->GetVideoEdit(), &VideoEdit::SigUIInited, this, [&]() { built << "video"; });
    connect(m_editor->GetRecordEdit(), &RecordEdit::SigUIInited, this, [&]() { built << "record"; });
    connect(m_editor->GetIoPortExtDiEdit(), &IoPortExtDiEdit::SigUiInited, this, [&]() { built << "ext di"; });
    connect(m_editor->GetRecordProfileEdit(), &RecordProfileEdit::SigUiInited, this,
            [&]() { built << "record profile"; });
    connect(m_editor->GetScheduleEdit(), &ScheduleEdit::SigUIInited, this, [&]() { built << "schedule"; });
    connect(m_editor->GetDevAdvEdit(), &DevAdvEdit::SigUIInited, this, [&]() { built << "device advanced"; });
    connect(m_editor->GetRecAdvEdit(), &RecAdvEdit::SigUiInited, this, [&]() { built << "record advanced"; });
    connect(m_editor->GetEdgeStorageEdit(), &EdgeStorageEdit::SigUiInited, this,
            [&]() { built << "edge storage"; });
    connect(m_editor->GetEdgeRetrieveEdit(), &EdgeRetrieveEdit::SigUiInited, this,
            [&]() { built << "edge retrieve"; });
    connect(m_editor->GetLiveviewEdit(), &LiveviewEdit::SigUIInited, this, [&]() { built << "live view"; });
    connect(m_editor->GetLiveviewAdvanceEdit(), &LiveviewAdvanceEdit::SigUiInited, this,
            [&]() { built << "live view advanced"; });
    connect(m_editor->GetOptimizationGeneral(), &OptimizationGeneral::SigUIInited, this,
            [&]() { built << "optimization"; });
    connect(m_editor->GetOptimizationAdvanced(), &OptimizationAdvanced::SigUIInited, this,
            [&]() { built << "optimization advanced"; });
    connect(m_editor->GetIntercomEdit(), &IntercomEdit::SigUiInited, this, [&]() { built << "intercom"; });
    m_editor->SetCamId(22);
    m_editor->SetCrvId(0);
    // Opened with only the device page built.
    QCOMPARE(built, QStringList());
    EventDetectionTab *events = m_editor->GetEventDetectionTab();
    QVERIFY(!events->IsUiInited());
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    QVERIFY(!refreshed.isEmpty() || refreshed.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    // The load builds no page it does not show.
    QCOMPARE(built, QStringList());
    QVERIFY(!events->IsUiInited());
    // Each tab builds its pages as the user shows them, in the tabs' order.
    CamEditorTabs::ShowEveryTab(m_editor);
    QCOMPARE(built, (QStringList{"video", "device advanced", "ext di", "live view", "live view advanced", "record",
                                 "schedule", "record profile", "record advanced"}));
    // The event detection tab, shown, loads the camera the refresh handed it.
    QVERIFY(events->IsUiInited());
    QCOMPARE(events->GetCamId(), 22);
    QTRY_COMPARE_WITH_TIMEOUT(events->GetMediaInfo().cameraId, 22, kWaitMs);
    // The capability batch filled the device page's channel: the model lists two, its mount
    // type's display map names neither, so channel 1 alone is offered and the row shown.
    auto *channel = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_CHANNEL, {}));
    QCOMPARE(channel->count(), 1);
    QCOMPARE(channel->currentText(), QStringLiteral("1"));
    QVERIFY(!channel->isHidden());
    // The pages built as they showed were filled: the advanced device page from the saved camera.
    QVERIFY(!m_editor->GetDevAdvEdit()->IsDirty());
    QVERIFY(!m_editor->GetDevAdvEdit()->IsLocked());
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
}

// The pages of the later tabs are not made while the window opens and loads (the capability
// batch makes the live view page, whose field it asks for, without building it); made as their
// tabs show, they belong to the basic settings group: a change on one makes it dirty, undone
// clean again.
void tst_CamEditorPagesSim::laterPagesMadeAsTheirTabsShow()
{
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    m_editor->InitUi();
    m_editor->SetCamId(22);
    m_editor->SetCrvId(0);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    QVERIFY(!refreshed.isEmpty() || refreshed.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    CamEditPageBuilder *pages = m_editor->Pages();
    QVERIFY(!pages->RecordIfMade());
    QVERIFY(!pages->ScheduleIfMade());
    QVERIFY(!pages->RecordProfileIfMade());
    QVERIFY(!pages->RecAdvIfMade());
    QVERIFY(!pages->LiveviewAdvanceIfMade());
    QVERIFY(!pages->OptGeneralIfMade());
    QVERIFY(!pages->OptAdvancedIfMade());
    // Nor the I/O port and edge recording tabs (their left tabs offered by the capability).
    QVERIFY(!pages->IoTabsIfMade());
    QVERIFY(!pages->EdgeTabsIfMade());
    BasicTabGroup *group = m_editor->GetBasicTabGroup();
    QVERIFY(!group->IsDirty());
    CamEditorTabs::ShowEveryTab(m_editor);
    QVERIFY(pages->RecordIfMade());
    QCOMPARE(pages->IoTabsIfMade() != nullptr, m_editor->IsLeftTabShown(pages->IoTabs()));
    QCOMPARE(pages->EdgeTabsIfMade() != nullptr, m_editor->IsLeftTabShown(pages->EdgeTabs()));
    QVERIFY(!group->IsDirty());
    auto *prefix = qobject_cast<QLineEdit *>(m_editor->GetEditor(EDITOR_IDX_RECORD_PREFIX, {}));
    QVERIFY(prefix);
    const QString saved = prefix->text();
    prefix->setText(saved + QStringLiteral("x"));
    QVERIFY(group->IsDirty());
    prefix->setText(saved);
    QVERIFY(!group->IsDirty());
}

void tst_CamEditorPagesSim::pagesOutsideTheWindow()
{
    // A wizard's editor: a page is built when asked for, no other with it (a wizard's step builds
    // its page as it shows).
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_ADD);
    m_editor->SlotEnsureVideoEditInited();
    QVERIFY(m_editor->GetVideoEdit()->IsUIInited());
    QVERIFY(!m_editor->GetRecordEdit()->IsUIInited());
    QVERIFY(!m_editor->GetRecordProfileEdit()->IsUiInited());
    QVERIFY(!m_editor->GetScheduleEdit()->IsUIInited());
    QVERIFY(!m_editor->GetDevAdvEdit()->IsUIInited());
    QVERIFY(!m_editor->GetIoPortExtDiEdit()->IsUiInited());
    QVERIFY(!m_editor->GetLiveviewEdit()->IsUIInited());
    QVERIFY(!m_editor->GetIntercomEdit()->IsUiInited());
    m_editor->SlotEnsureRecordEditInited();
    QVERIFY(m_editor->GetRecordEdit()->IsUIInited());
    // No status display and no progress without the window.
    m_editor->SlotSetStatusWidget(0, QStringLiteral("Loading"), 1, 0);
    m_editor->SlotShowProgressWidget(QStringLiteral("Formatting"));
    QVERIFY(!m_editor->IsMasking());
    QVERIFY(m_editor->findChildren<BorvProgressWidget *>().isEmpty());
}

void tst_CamEditorPagesSim::groupsOfferedByTheServer()
{
    FakeCameraEdit editor;
    UpnpCapInfo cap(&editor);
    editor.SetCapInfo(&cap);
    CamInfo gate;
    QVERIFY(LoadSaved(gate, 22));
    editor.SetCamInfo(&gate);
    editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    CamEditCmdParams params;
    params.capSource = CMD_SOURCE_CAM_INFO;

    // The host has the memory for wide pre- and post-recording times with H.264.
    editor.RunCommands({new CmdPrerecordTimeLoad, new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO)}, params);
    BorvLineEdit *pre = editor.Line(EDITOR_IDX_PRERECORD_TIME);
    pre->setText(QStringLiteral("300"));
    pre->Validate();
    QVERIFY(pre->IsLegal());
    CamInfo door;
    QVERIFY(LoadSaved(door, 23));
    editor.SetCamInfo(&door);
    editor.RunCommands({new CmdPrerecordTimeLoad}, params);
    pre->setText(QStringLiteral("31"));
    pre->Validate();
    QVERIFY(!pre->IsLegal());

    // The video source group: offered once a camera of the source list takes its live view from the
    // camera.
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const bool before = sources->HasLvFromCam();
    QVERIFY(!before);
    editor.RunCommands({new CmdLiveviewSourceShow}, params);
    QCOMPARE(editor.VisibilityRequests().last(), qMakePair(int(EDITOR_IDX_VIDEO_SOURCE_GROUP), before));
    QVERIFY(m_sim
                .Control("POST", QStringLiteral("/__sim/sources/change"),
                         TestSupport::ParseJsonOk(
                             R"({"kind":"camera","update":{"id":1,"camLiveMode":1}})"))["success"]
                .asBool());
    QSignalSpy ready(sources, &BorvSrcList::SigAllSrcReady);
    QVERIFY(!sources->LoadSrcList().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    QVERIFY(sources->HasLvFromCam());
    editor.RunCommands({new CmdLiveviewSourceShow}, params);
    QCOMPARE(editor.VisibilityRequests().last(), qMakePair(int(EDITOR_IDX_VIDEO_SOURCE_GROUP), true));

    // The multicast group follows the server's multicast service (add-on 12) in the session.
    for (bool enabled : {true, false}) {
        Json::Value body(Json::objectValue);
        body["service"] = 12;
        body["enabled"] = enabled;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/taskqueue/service"), body)["success"].asBool());
        QSignalSpy changed(GlobalStore::GetSession(), &BorvSessionData::SigInfoChanged);
        GlobalStore::GetSession()->Load();
        QVERIFY(changed.wait(kWaitMs));
        GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();
        editor.RunCommands({new CmdMulticastShow}, params);
        QCOMPARE(editor.VisibilityRequests().last(), qMakePair(int(EDITOR_IDX_MULTICAST_GROUP), enabled));
    }
}

void tst_CamEditorPagesSim::InstallFactories()
{
    // The application centre and home mode are an administrator's.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_factories = true;
}

bool tst_CamEditorPagesSim::Open(int camId)
{
    // As the camera list's Edit does.
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1000, 700);
    m_editor->show();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    return true;
}

void tst_CamEditorPagesSim::videoPageFromTheRecord_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("videoType");
    QTest::addColumn<QStringList>("allocation");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("resolutions");  // of the shown streams, in stream order
    QTest::addColumn<QStringList>("bitrateCtrls");
    QTest::newRow("three streams") << 5 << "H.264" << QStringList{"1", "2", "3"} << QList<int>{1, 2, 3}
                                   << QStringList{"1920x1080", "1280x720", "640x360"}
                                   << QStringList{StrTable::LoadStr(StrTable::camera_vbr),
                                                  StrTable::LoadStr(StrTable::camera_cbr),
                                                  StrTable::LoadStr(StrTable::camera_vbr)};
    QTest::newRow("six possible streams")
        << 108 << "H.265" << QStringList{"6", "4", "1"} << QList<int>{1, 4, 6}
        << QStringList{"800x450", "1920x1080", "3840x2160"}
        << QStringList{StrTable::LoadStr(StrTable::camera_vbr), StrTable::LoadStr(StrTable::camera_vbr),
                       StrTable::LoadStr(StrTable::camera_cbr)};
}

void tst_CamEditorPagesSim::videoPageFromTheRecord()
{
    QFETCH(int, camId);
    QFETCH(QString, videoType);
    QFETCH(QStringList, allocation);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, resolutions);
    QFETCH(QStringList, bitrateCtrls);
    QVERIFY(Open(camId));
    // The window shows the pages it fills; the video tab is reached from the device group.
    VideoEdit *page = m_editor->GetVideoEdit();
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY(page->isVisible());
    QVERIFY(page->IsUIInited());
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    const QHash<QString, QVariant> state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("videoType")).toString(), videoType);
    QCOMPARE(state.value(QStringLiteral("recStreamNo")).toString(), allocation[0]);
    QCOMPARE(state.value(QStringLiteral("liveStreamNo")).toString(), allocation[1]);
    QCOMPARE(state.value(QStringLiteral("mobileStreamNo")).toString(), allocation[2]);
    for (int i = 0; i < shown.size(); ++i) {
        const QVariantHash profile = Profile(state, shown[i]);
        QCOMPARE(profile.value(QStringLiteral("stmReso")).toString(), resolutions[i]);
        QCOMPARE(profile.value(QStringLiteral("stmBitCtrl")).toString(), bitrateCtrls[i]);
    }
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(page->GetStmProfile(n)->isVisibleTo(page), shown.contains(n));
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
}

void tst_CamEditorPagesSim::streamBoxesShowTheirWholeText_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("resolution") << int(EDITOR_IDX_STREAM_RESOLUTION);
    QTest::newRow("frame rate") << int(EDITOR_IDX_STREAM_FPS);
    QTest::newRow("bitrate control") << int(EDITOR_IDX_STREAM_BITRATE_CONTROL);
    QTest::newRow("quality") << int(EDITOR_IDX_STREAM_QUALITY);
}

void tst_CamEditorPagesSim::streamBoxesShowTheirWholeText()
{
    // A stream field the camera keeps to itself is an empty, greyed-out box saying so (as the
    // add wizard's video page, the same page, shows them): in the window, the box shows that
    // text whole, and its tooltip says it too.
    QFETCH(int, index);
    QVERIFY(Open(5));
    VideoEdit *page = m_editor->GetVideoEdit();
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY(page->isVisible());
    StmProfileEdit *panel = page->GetStmProfile(1);
    QVERIFY(panel && panel->isVisible());
    panel->SetRowVisible(CAMERA_EDITOR_IDX(index), true);
    auto *box = qobject_cast<BorvComboBox *>(panel->GetEditor(CAMERA_EDITOR_IDX(index)));
    QVERIFY(box);
    box->clear();
    box->setEnabled(false);
    QTRY_VERIFY(box->isVisible());
    const QString whole = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    QCOMPARE(box->FaceText(), whole);
    QTRY_VERIFY2(box->width() >= box->WidthForFaceText(whole),
                 qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(box->WidthForFaceText(whole))));
    QCOMPARE(box->ShownFaceText(), whole);
    box->UpdateToolTip();
    QCOMPARE(box->GetToolTip(), whole);
    // The wider box stays inside its panel (once the panel's layout followed it).
    QTRY_VERIFY(panel->rect().contains(QRect(box->mapTo(panel, QPoint()), box->size())));
}

void tst_CamEditorPagesSim::userDefinedAudioShowsItsWholeText()
{
    // A user-defined stream keeps the audio its stream carries: the video page's audio box shows
    // "(Same with camera setting)" (Custom Stream, saved so), whole, at the general set's width.
    QVERIFY(Open(10));
    VideoEdit *page = m_editor->GetVideoEdit();
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY(page->isVisible());
    auto *audio = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_AUDIO_FORMAT, {}));
    QVERIFY(audio);
    QTRY_VERIFY(audio->isVisible());
    const QString whole = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    QCOMPARE(audio->currentText(), whole);
    QVERIFY2(audio->width() >= audio->WidthForFaceText(whole),
             qPrintable(QStringLiteral("%1 < %2").arg(audio->width()).arg(audio->WidthForFaceText(whole))));
    QCOMPARE(audio->ShownFaceText(), whole);
    // The general set's boxes keep one column.
    auto *format = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    QVERIFY(format);
    QCOMPARE(format->width(), audio->width());
    // The stream saved without stream numbers is the camera's one stream, stream 1.
    for (CAMERA_EDITOR_IDX index : {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                     CAMERA_EDITOR_LOW_BANDWIDTH_STREAM}) {
        auto *profile = qobject_cast<BorvComboBox *>(m_editor->GetEditor(index, {}));
        QVERIFY(profile);
        QCOMPARE(profile->currentText(), CamCapUtils::MapStreamNo(1));
    }
}

void tst_CamEditorPagesSim::liveviewPageMenuOfTheCamera()
{
    QVERIFY(Open(108));
    LiveviewEdit *page = m_editor->GetLiveviewEdit();
    m_editor->GetLiveviewTabWidget()->SetCurrentWidget(page);
    page->InitUI();
    QStringList apps;
    for (LiveviewEventCheck *check : page->GetEventMenu()->GetEvents()) {
        if (check->GetId() == LIVEVIEW_EVENT_APPLICATION)
            apps << check->GetCompleteText();
    }
    // The built-in motion detection of an AXIS camera, the other application; index 21 has no
    // position in the event text and no entry.
    QCOMPARE(apps,
             (QStringList{StrTable::LoadStr(StrTable::event_detection_acap) + " VMD",
                          StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Loitering"}));
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::disabledSpeakerMarked()
{
    QVERIFY(Open(5));
    DevAdvEdit *page = m_editor->GetDevAdvEdit();
    page->InitUI();
    auto *box = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_ENABLE));
    auto *list = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER));
    QWidget *icon = page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_STATUS);
    // The speaker commands fill the list from the source list: the camera's server's speakers
    // only (the host's "Hall speaker", not the recording server's "Yard speaker"), the paired one
    // selected; it is disabled (status 1), which the icon says while the box is checked.
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(list->itemText(0), QStringLiteral("Hall speaker"));
    QCOMPARE(list->currentData().toInt(), 41);
    QVERIFY(box->isChecked());
    QVERIFY(!icon->isHidden());
    QVERIFY(icon->toolTip().contains(StrTable::LoadStr(StrTable::camera_paired_speaker_disabled)));
    QVERIFY(!page->IsDirty());
    // The page's own interplay: unpaired, the list is off and the icon hidden.
    box->setChecked(false);
    QVERIFY(!list->isEnabled());
    QVERIFY(icon->isHidden());
}

void tst_CamEditorPagesSim::freshAdvancedPageUsable_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("detail");  // members over the fixture record's "detailInfo"
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<bool>("govChecked");
    QTest::addColumn<QString>("govText");  // the keyframe list's current text
    QTest::addColumn<QVariant>("interval");  // keyFrameInterval of the exported state
    QTest::addColumn<bool>("rtspFilled");
    QTest::addColumn<QString>("probe");  // what an ONVIF camera reports when probed (empty: the fixture's)
    // An ONVIF camera's probe tells nothing of key frames (nor, here, of anything but its
    // identity): the saved interval has no rows to show, and the keyframe box no longer locks
    // the page.
    QTest::newRow("no keyframe capability") << 5 << QString() << false << false << QString() << QVariant(-1)
                                            << false << R"({"cap": {}})";
    // What an ONVIF camera reports has its RTSP transports but no key frames.
    QTest::newRow("probed, no keyframe capability")
        << 5 << QString() << false << false << QString() << QVariant(-1) << true << QString();
    // A model offering a list of intervals, saved without customisation.
    QTest::newRow("list, not customised") << 20 << QString() << true << false << QString() << QVariant(-1)
                                          << true << QString();
    QTest::newRow("list, saved interval")
        << 20
        << R"({"camApplyCodecOptimization":true,"camCodecOptimization":"H.264","camApplyKeyFrameInterval":true,
              "camKeyFrameInterval":60,"camDynamicGop":true})"
        << true << true << QStringLiteral("60") << QVariant(QStringLiteral("60")) << true << QString();
    // The last interval the user typed wins over the one in use; a saved interval the list lacks
    // leaves the list without a choice.
    QTest::newRow("list, last interval")
        << 20
        << R"({"camApplyKeyFrameInterval":true,"camKeyFrameInterval":60,"camLastKeyFrameInterval":15})"
        << true << true << QStringLiteral("15") << QVariant(QStringLiteral("15")) << true << QString();
    QTest::newRow("MJPEG: no group")
        << 20
        << R"({"camVideoType":"MJPEG"})"
        << false << false << QString() << QVariant(-1) << true << QString();
}

void tst_CamEditorPagesSim::freshAdvancedPageUsable()
{
    QFETCH(int, camId);
    QFETCH(QString, detail);
    QFETCH(bool, groupShown);
    QFETCH(bool, govChecked);
    QFETCH(QString, govText);
    QFETCH(QVariant, interval);
    QFETCH(bool, rtspFilled);
    QFETCH(QString, probe);
    if (!probe.isEmpty())
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camremotecap"), TestSupport::ParseJsonOk(probe.toUtf8()))
                    ["success"].asBool());
    if (!detail.isEmpty()) {
        // Camera 20 of the fixture ("Loading bay"), its record given again with these members.
        Json::Value body;
        body["camera"] = TestSupport::ParseJsonOk(
            R"({"id":20,"name":"Loading bay","host":"10.0.0.30","port":8080,"vendor":"Korvix","model":"KX-320",
            "firmware":"3.0","videoMode":"Corridor","tvStandard":2,"camMountType":2,"channel_id":"1",
            "camStatus":1,"ownerCrvId":0,"camIdOnRecServer":20,"detailInfo":{"camUserName":"root",
            "camPassWord":"bay-secret","camVideoType":"H.264","camRtspProtocol":2,"extraDataSrc":1}})");
        const Json::Value members = TestSupport::ParseJsonOk(detail.toUtf8());
        for (const std::string &name : members.getMemberNames())
            body["camera"]["detailInfo"][name] = members[name];
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body)["success"].asBool());
    }
    QVERIFY(Open(camId));
    // Opened as a user does: the tab built on first show, after the capability arrived.
    DevAdvEdit *page = m_editor->GetDevAdvEdit();
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY(page->IsUIInited());
    QVERIFY(!page->IsLocked());
    QVERIFY(!page->IsDirty());
    auto *govBox = qobject_cast<QAbstractButton *>(page->GetEditor(EDITOR_IDX_GOV_ENABLE));
    auto *govList = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_GOV_LIST));
    QVERIFY(govBox && govList);
    QCOMPARE(!page->GetEditor(EDITOR_IDX_CODEC_OPT_GROUP)->isHidden(), groupShown);
    QCOMPARE(govBox->isChecked(), govChecked);
    QCOMPARE(govList->currentText(), govText);
    QCOMPARE(page->ExportState().value(QStringLiteral("keyFrameInterval")), interval);
    auto *protocol = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_TRANSPORT_PROTOCOL));
    QCOMPARE(protocol->count() > 0, rtspFilled);
    if (!govChecked)
        return;
    // Customisation switched off and on again brings the saved choice back.
    govBox->setChecked(false);
    QCOMPARE(page->ExportState().value(QStringLiteral("keyFrameInterval")), QVariant(-1));
    QVERIFY(page->IsDirty());
    govBox->setChecked(true);
    QCOMPARE(govList->currentText(), govText);
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::savedCameraThroughTheCommands_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<FieldTexts>("expected");  // editor index -> current text
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("portMask");
    QTest::addColumn<QStringList>("inputs");  // the input names of the device shown

    const QString by = StrTable::LoadStr(StrTable::camera_by_camera_settings);
    QTest::newRow("every value saved")
        << 24
        << FieldTexts{{EDITOR_IDX_NTP_SERVER, "Vantory"},
                               {EDITOR_IDX_FORCE_SYNC_ENABLE, "on"},
                               {EDITOR_IDX_EXPO_CTRL, "Flicker-free 50Hz"},
                               {EDITOR_IDX_EXPO_MODE, "Schedule"},
                               {EDITOR_IDX_EXPO_TIME_FROM, "07:00"},
                               {EDITOR_IDX_EXPO_TIME_TO, "19:00"},
                               {EDITOR_IDX_OSD_TIMESTAMP, "Enable"},
                               {EDITOR_IDX_OSD_POSITION, "Bottom-right"},
                               {EDITOR_IDX_MIRROR, "Enable"},
                               {EDITOR_IDX_FLIP, "Disable"},
                               {EDITOR_IDX_ROTATE, "180°"},
                               {EDITOR_IDX_ROTATE_OPTION, "stop recording"},
                               {EDITOR_IDX_FORCE_RESTART_ENABLE, "on"},
                               {EDITOR_IDX_FORCE_RESTART_DAYS, "7"},
                               {EDITOR_IDX_DISCONNECT_INTERVAL, "5"},
                               {EDITOR_IDX_PAIRED_SPEAKER_ENABLE, "on"},
                               {EDITOR_IDX_PAIRED_SPEAKER, "Hall speaker"},
                               {EDITOR_IDX_EXT_DI_ENABLE, "on"},
                               {EDITOR_IDX_EXT_DI_DEVICE, "Lobby IO"}}
        << QList<int>{EDITOR_IDX_FORCE_SYNC_ENABLE, EDITOR_IDX_SYNC_NOW, EDITOR_IDX_FORCE_SYNC_TIME,
                      EDITOR_IDX_EXPO_TIME_FROM, EDITOR_IDX_FORCE_RESTART_GROUP, EDITOR_IDX_PAIRED_SPEAKER_STATUS}
        << QList<int>{} << 1 << QStringList{"Door contact"};
    QTest::newRow("every value left to the camera, module gone")
        << 25
        << FieldTexts{{EDITOR_IDX_NTP_SERVER, by},
                               {EDITOR_IDX_FORCE_SYNC_ENABLE, "on"},
                               {EDITOR_IDX_EXPO_CTRL, by},
                               {EDITOR_IDX_EXPO_MODE, by},
                               {EDITOR_IDX_EXPO_TIME_FROM, QString()},
                               {EDITOR_IDX_OSD_TIMESTAMP, by},
                               {EDITOR_IDX_OSD_POSITION, QString()},
                               {EDITOR_IDX_MIRROR, by},
                               {EDITOR_IDX_ROTATE, by},
                               {EDITOR_IDX_ROTATE_OPTION, QString()},
                               {EDITOR_IDX_FORCE_RESTART_ENABLE, "off"},
                               {EDITOR_IDX_DISCONNECT_INTERVAL, "--"},
                               {EDITOR_IDX_PAIRED_SPEAKER_ENABLE, "off"},
                               {EDITOR_IDX_PAIRED_SPEAKER, QString()},
                               {EDITOR_IDX_EXT_DI_ENABLE, "off"},
                               // Its module gone, the device box shows the host's first module.
                               {EDITOR_IDX_EXT_DI_DEVICE, "Barrier IO"}}
        << QList<int>{EDITOR_IDX_FORCE_RESTART_GROUP}
        << QList<int>{EDITOR_IDX_FORCE_SYNC_ENABLE, EDITOR_IDX_SYNC_NOW, EDITOR_IDX_FORCE_SYNC_TIME,
                      EDITOR_IDX_EXPO_TIME_FROM, EDITOR_IDX_PAIRED_SPEAKER_STATUS}
        << 1 << QStringList{"Gate contact"};
}

// The saved records of the simulator through CamInfo, the speakers and I/O modules of the
// signed-in stores, shown by the optimization, recording, device advanced and external input
// commands (their pages not built yet: on the test editor).
void tst_CamEditorPagesSim::savedCameraThroughTheCommands()
{
    QFETCH(int, camId);
    QFETCH(FieldTexts, expected);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, hidden);
    QFETCH(int, portMask);
    QFETCH(QStringList, inputs);
    FakeCameraEdit editor;
    CamInfo cam;
    UpnpCapInfo cap(&editor);
    QVERIFY(LoadSaved(editor, cam, cap, camId));
    IOModuleCap modules;
    modules.SetCrvId(cam.GetOwnerCrvId());
    modules.Refresh();
    QVERIFY(modules.HasDevice());
    editor.SetIOModuleCap(&modules);
    editor.show();
    CamEditCmdParams params;
    params.capSource = CMD_SOURCE_CAM_INFO;
    const auto saved = CMD_SOURCE_CAM_INFO;
    editor.RunCommands({new CmdTimeSyncClear, new CmdTimeSyncLoad, new CmdTimeSyncSelect(saved),
                        new CmdTimeSyncEnable, new CmdTimeSyncShow, new CmdExpoModeClear, new CmdExpoModeLoad,
                        new CmdExpoModeSelect, new CmdExpoModeEnable, new CmdExpoModeShow, new CmdOsdClear,
                        new CmdOsdLoad, new CmdOsdSelect(saved), new CmdOsdEnable, new CmdVideoOriClear,
                        new CmdVideoOriLoad, new CmdVideoOriSelect(saved), new CmdVideoOriEnable,
                        new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow,
                        new CmdRotateSettingSelect(saved), new CmdSpeakerAudioClear, new CmdSpeakerAudioLoad},
                       params);
    editor.RunCommands({new CmdIOModuleLoad}, params);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(Current(editor.Field(CAMERA_EDITOR_IDX(it.key()))) == it.value(),
                 qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(Current(editor.Field(CAMERA_EDITOR_IDX(it.key()))))));
    for (int index : shown)
        QVERIFY2(editor.Field(CAMERA_EDITOR_IDX(index))->isVisibleTo(&editor), qPrintable(QString::number(index)));
    for (int index : hidden)
        QVERIFY2(!editor.Field(CAMERA_EDITOR_IDX(index))->isVisibleTo(&editor), qPrintable(QString::number(index)));
    auto *ports = qobject_cast<ExtDIPortMenu *>(editor.Field(EDITOR_IDX_EXT_DI_PORTS));
    QCOMPARE(ports->GetPortNames(), inputs);
    QCOMPARE(ports->Export(), portMask);
}

void tst_CamEditorPagesSim::savedIntercomThroughTheCommands()
{
    FakeCameraEdit editor;
    CamInfo cam;
    UpnpCapInfo cap(&editor);
    QVERIFY(LoadSaved(editor, cam, cap, 26));
    auto *pattern = qobject_cast<BorvWidgetCombo *>(editor.Field(EDITOR_IDX_CALLING_PATTERN));
    pattern->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("None"), 0);
    pattern->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Bell"), 3);
    CamEditCmdParams params;
    params.capSource = CMD_SOURCE_CAM_INFO;
    editor.RunCommands({new CmdIntercomClear, new CmdIntercomLoad, new CmdIntercomSelect, new CmdIntercomEnable},
                       params);
    auto *lock = editor.Combo(EDITOR_IDX_DOOR_LOCK);
    auto *bell = editor.Combo(EDITOR_IDX_DOORBELL);
    auto *rex = editor.Combo(EDITOR_IDX_REX_BUTTON);
    // The camera names its first output only, and both inputs.
    QCOMPARE(lock->count(), 1);
    QCOMPARE(lock->currentText(), QStringLiteral("Gate lock"));
    QCOMPARE(bell->count(), 2);
    QCOMPARE(bell->currentText(), QStringLiteral("Doorbell 2"));
    QVERIFY(bell->isEnabled());
    QCOMPARE(rex->count(), 2);
    QCOMPARE(rex->currentText(), QStringLiteral("Exit button"));
    QCOMPARE(Current(editor.Field(EDITOR_IDX_ACCESS_DURATION)), QStringLiteral("12"));
    QCOMPARE(Current(editor.Field(EDITOR_IDX_CALLING_NOTIFY)), QStringLiteral("off"));
    QCOMPARE(Current(pattern), QStringLiteral("Bell"));
    QCOMPARE(Current(editor.Field(EDITOR_IDX_CALLING_DURATION)), QStringLiteral("9"));
}

// The server's pattern list answering after the user changed the filled page (a slow server):
// the list and the camera's values become the baseline, the user's choices stay on the page.
void tst_CamEditorPagesSim::intercomChoicesOutliveALatePatternList_data()
{
    QTest::addColumn<bool>("changedFirst");
    QTest::newRow("changed before the list: kept, still dirty") << true;
    QTest::newRow("unchanged: the camera's values, clean") << false;
}

void tst_CamEditorPagesSim::intercomChoicesOutliveALatePatternList()
{
    QFETCH(bool, changedFirst);
    QVERIFY(Open(26));
    IntercomEdit *page = m_editor->GetIntercomEdit();
    m_editor->GetLeftTabWidget()->SwitchTab(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->GetPatterns().isEmpty(), kWaitMs);
    QVERIFY(!page->IsDirty());
    auto *access = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_ACCESS_DURATION, {}));
    auto *bell = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_DOORBELL, {}));
    QVERIFY(access && bell);
    QCOMPARE(access->text(), QStringLiteral("12"));
    QCOMPARE(bell->count(), 2);
    QCOMPARE(bell->currentText(), QStringLiteral("Doorbell 2"));
    if (changedFirst) {
        access->setText(QStringLiteral("30"));
        bell->setCurrentIndex(0);
        QVERIFY(page->IsDirty());
    }
    const QString bellShown = bell->currentText();
    page->SlotAudioPatternListed(QString(), page->GetPatterns());
    QCOMPARE(access->text(), changedFirst ? QStringLiteral("30") : QStringLiteral("12"));
    QCOMPARE(bell->currentText(), bellShown);
    QCOMPARE(page->IsDirty(), changedFirst);
}

// ---- Schedule page -----------------------------------------------------------------------------

void tst_CamEditorPagesSim::scheduleSavedAndReloaded()
{
    QVERIFY(Open(22));
    m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetRecordTabWidget());
    ScheduleEdit *page = m_editor->GetScheduleEdit();
    m_editor->GetRecordTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsUIInited(), kWaitMs);
    // Monday motion detection, Thursday customized 1, Saturday customized 2, on those days.
    auto *picker = page->GetEditor<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE);
    QCOMPARE(picker->Export().at(1).first(), 2);
    QCOMPARE(picker->Export().at(4).first(), 3);
    QCOMPARE(picker->Export().at(6).first(), 4);
    auto *first = page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *second = page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    // The model's tampering and audio detection are offered; the saved masks are imported.
    QVERIFY(ScheduleMenuProbe::ShownModes(first).contains(SCHEDULE_DETECTION_AUDIO));
    QCOMPARE(first->Export(), 5);
    QCOMPARE(second->Export(), 2);
    // No inputs of its own, the external input on: only the external entry, at bit 0.
    auto *inputs = page->GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    QCOMPARE(inputs->Export(), 1);
    QVERIFY(ScheduleMenuProbe::IsTriggerEnabled(inputs));
    QVERIFY(!page->IsDirty());

    // Wednesday 05:00 painted with customized 2, tampering added to the first custom type.
    page->GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CUSTOM2);
    QVERIFY(!page->GetDetectionButton(2)->isHidden());
    picker->resize(picker->sizeHint());
    PaintCell(picker, 3, 10);
    first->SelectMode(SCHEDULE_DETECTION_TAMPERING);
    QVERIFY(page->IsDirty());
    const QHash<QString, QVariant> state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("recordSchedule")).toString().at(3 * 48 + 10), QLatin1Char('4'));
    QVERIFY(SaveSchedule(22, state));
    const Json::Value saved = m_sim.Control("GET", QStringLiteral("/__sim/camschedule/state"), Json::Value());
    const Json::Value &saves = saved["data"]["saves"];
    QVERIFY(saves.isArray() && saves.size() == 1);
    QCOMPARE(QString::fromStdString(saves[0]["recordSchedule"].asString()).at(3 * 48 + 10), QLatin1Char('4'));

    // Reopened: the painted half-hour is on Wednesday again, the masks as saved.
    delete m_editor;
    QVERIFY(Open(22));
    page = m_editor->GetScheduleEdit();
    page->InitUI();
    const QList<QList<int>> &week = page->GetPicker()->Export();
    QCOMPARE(week.at(3).at(10), 4);
    QCOMPARE(week.at(3).at(9), state.value(QStringLiteral("recordSchedule")).toString().at(3 * 48 + 9).digitValue());
    QCOMPARE(week.at(1).first(), 2);
    QCOMPARE(page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT)->Export(), 7);
    QCOMPARE(page->ExportState().value(QStringLiteral("recordSchedule")), state.value(QStringLiteral("recordSchedule")));
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::scheduleApplicationsOfTheCamera()
{
    QVERIFY(Open(27));
    ScheduleEdit *page = m_editor->GetScheduleEdit();
    page->InitUI();
    QCOMPARE(page->GetOwnerCrvId(), 3);
    auto *first = page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    QStringList apps;
    for (DetectionModeChkBtn *entry : first->GetModes()) {
        if (entry->GetMode() == SCHEDULE_DETECTION_APPLICATION)
            apps << entry->GetCompleteText();
    }
    // The camera's motion detection application and its other event application; the one
    // without the event flag has no entry.
    QCOMPARE(apps, (QStringList{QStringLiteral("ACAP VMD"), QStringLiteral("Advanced Event - Loitering")}));
    QVERIFY(ScheduleMenuProbe::ShownModes(first).contains(SCHEDULE_DETECTION_PIR));
    QCOMPARE(first->Export(), 1 | 1 << 12);
    QCOMPARE(page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT)->Export(), 1 | 1 << 15);
    Json::Value list;
    QCOMPARE(VTRYJson::Parse(page->ExportState().value(QStringLiteral("rec_sch_custom_det_app_list"))
                                 .toString()
                                 .toStdString(),
                             list),
             0);
    QCOMPARE(list[0]["custom1_app_det"].asInt(), 1);
    QCOMPARE(list[0]["custom2_app_det"].asInt(), 8);
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::scheduleTimeLapseByAddOnReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("opened");  // app type, 0 for none
    // The application centre opens on the time-lapse add-on's page when its list has one.
    QTest::addColumn<bool>("addOnPage");
    QTest::newRow("time lapse enabled") << "enabled" << int(APP_TIME_LAPSE) << false;
    QTest::newRow("time lapse disabled") << "disabled" << int(APP_APP_CENTER) << true;
    QTest::newRow("no time lapse service") << "absent" << int(APP_APP_CENTER) << false;
    QTest::newRow("list failed") << "fail" << 0 << false;
}

void tst_CamEditorPagesSim::scheduleTimeLapseByAddOnReply()
{
    QFETCH(QString, reply);
    QFETCH(int, opened);
    QFETCH(bool, addOnPage);
    Json::Value body(Json::objectValue);
    body["timeLapse"] = reply.toStdString();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camschedule"), body)["success"].asBool());
    InstallFactories();
    QVERIFY(Open(27));
    ScheduleEdit *page = m_editor->GetScheduleEdit();
    page->InitUI();
    QSignalSpy status(page, &ScheduleEdit::SigSetStatusWidget);
    page->SlotLaunchTimeLapse();
    QTRY_COMPARE_WITH_TIMEOUT(status.count(), 2, kWaitMs);
    QCOMPARE(status.at(0).at(0).toInt(), 0);
    QCOMPARE(status.at(1).at(0).toInt(), 3);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camschedule/state"), Json::Value());
    QCOMPARE(state["data"]["lists"][0].asInt(), 3);
    WindowMgr *windows = WindowMgr::GetInstance();
    for (BORV_APP type : {APP_TIME_LAPSE, APP_APP_CENTER}) {
        if (type == opened)
            QTRY_COMPARE_WITH_TIMEOUT(windows->RetrieveAppListByType(type, 3).size(), 1, kWaitMs);
    }
    if (opened == APP_APP_CENTER) {
        auto *centre = qobject_cast<AppCntrWidget *>(windows->RetrieveAppListByType(APP_APP_CENTER, 3).first());
        QVERIFY(centre);
        QCOMPARE(centre->GetDefaultOpenApp(), APPLICATION_TIME_LAPSE);
        QTRY_VERIFY_WITH_TIMEOUT(centre->IsListLoaded(), kWaitMs);
        QCOMPARE(centre->GetShownPage() == centre->GetContentPage(), addOnPage);
        if (addOnPage) {
            QCOMPARE(centre->GetContentPage()->GetApp(), APPLICATION_TIME_LAPSE);
        }
        // The editor's own list and the window's.
        QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/camschedule/state"), Json::Value())["data"]["lists"].size(),
                 2u);
    } else {
        QCOMPARE(state["data"]["lists"].size(), 1u);
    }
    QCoreApplication::processEvents();
    for (BORV_APP type : {APP_TIME_LAPSE, APP_APP_CENTER}) {
        if (type != opened)
            QVERIFY(windows->RetrieveAppListByType(type, 3).isEmpty());
    }
}

void tst_CamEditorPagesSim::scheduleLinksOfTheHost()
{
    // A camera of the signed-in server: the add-on store decides, without a request.
    InstallFactories();
    QVERIFY(Open(22));
    ScheduleEdit *page = m_editor->GetScheduleEdit();
    page->InitUI();
    QCOMPARE(page->GetOwnerCrvId(), 0);
    WindowMgr *windows = WindowMgr::GetInstance();
    for (bool enabled : {false, true}) {
        Json::Value body(Json::objectValue);
        body["service"] = 8;
        body["enabled"] = enabled;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/taskqueue/service"), body)["success"].asBool());
        QSignalSpy changed(GlobalStore::GetSession(), &BorvSessionData::SigInfoChanged);
        GlobalStore::GetSession()->Load();
        QVERIFY(changed.wait(kWaitMs));
        GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();
        QCOMPARE(GlobalStore::GetAppsStatus()->IsServiceEnabled(ADDON_SERVICE_TIMELAPSE), enabled);
        page->SlotLaunchTimeLapse();
        QTRY_COMPARE_WITH_TIMEOUT(windows->RetrieveAppListByType(enabled ? APP_TIME_LAPSE : APP_APP_CENTER, 0).size(),
                                  1, kWaitMs);
    }
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camschedule/state"), Json::Value());
    QCOMPARE(state["data"]["lists"].size(), 0u);
    // The home-mode link opens home mode for the camera's server.
    page->SlotLaunchHomeMode();
    QTRY_COMPARE_WITH_TIMEOUT(windows->RetrieveAppListByType(APP_HOME_MODE, 0).size(), 1, kWaitMs);
}

QTEST_MAIN(tst_CamEditorPagesSim)
#include "tst_CamEditorPagesSim.moc"
