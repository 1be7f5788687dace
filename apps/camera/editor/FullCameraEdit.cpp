#include "apps/camera/editor/FullCameraEdit.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/CamEditorRoute.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdAdvanceRecord.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdCodecOptimization.h"
#include "apps/camera/command/CmdCustomSettings.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdOtherRecord.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdScheduleRecord.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/editor/intercom/CmdIntercom.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdFov.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/command/CmdLiveviewSource.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdPTZCapSettings.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdOtherRecord.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdRtspProtocol.h"
#include "apps/camera/command/CmdScheduleDetection.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdScheduleRecord.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourcePathStmProtocol.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdSpeakerAudio.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/command/CmdTestBtn.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/command/CmdEdgeRetrieve.h"
#include "apps/camera/command/CmdEdgeStorage.h"
#include "apps/camera/command/CmdIOModule.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/detection/EventDetectionGroup.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/ioport/IoPortGroup.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvWindowDefs.h"

FullCameraEdit::FullCameraEdit(BorvBaseWindow *parent, MODE mode) : CamBaseEditWindow(parent), m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FULL_EDITOR_MIN_SIZE));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_HELP, true);
    if (mode < MODE_ADD || mode > MODE_BATCH_ADD)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera editor mode invalid '%d'",
                 static_cast<int>(mode));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &FullCameraEdit::SlotClose);
    m_warmUp = new QTimer(this);
    m_warmUp->setSingleShot(true);
    m_warmUp->setInterval(10);
    m_buildStep = new QTimer(this);
    m_buildStep->setSingleShot(true);
    m_buildStep->setInterval(0);
    connect(m_buildStep, &QTimer::timeout, this, &FullCameraEdit::SlotBuildStep);
    // A window closed before its building ended is not shown any more.
    connect(this, &BorvBaseWindow::SigClose, this, &FullCameraEdit::StopSteps);
    m_capWaitTimer = new QTimer(this);
    m_capWaitTimer->setSingleShot(true);
    connect(m_capWaitTimer, &QTimer::timeout, this, [this] {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Capability wait timed out");
        m_capReady = false;
        FinishCapWait(true);
    });
}

FullCameraEdit::~FullCameraEdit()
{
    m_warmUp->stop();
    // A continuation waiting for a capability is dropped with the window.
    m_capWait = CapWait();
}

void FullCameraEdit::InitUi()
{
    if (m_uiInited)
        return;
    InitFrame();
    GetDeviceEdit()->InitUi();
    m_uiInited = true;
    if (m_refreshAfterBuild) {
        m_refreshAfterBuild = false;
        Refresh();
    }
}

void FullCameraEdit::InitUiInSteps(std::function<void()> show)
{
    InitFrame();
    m_stepShow = std::move(show);
    m_framePolished = false;
    m_buildStep->start();
}

bool FullCameraEdit::IsBuildingInSteps() const
{
    return m_buildStep->isActive();
}

void FullCameraEdit::SlotBuildStep()
{
    // The window and its tabs are styled first (each widget made asks for it at the next turn
    // anyway), then the device page is built, then the window shows.
    if (!m_framePolished) {
        m_framePolished = true;
        ensurePolished();
        m_buildStep->start();
        return;
    }
    if (!m_uiInited) {
        InitUi();
        m_buildStep->start();
        return;
    }
    const std::function<void()> show = std::move(m_stepShow);
    m_stepShow = nullptr;
    if (show && !isVisible())
        show();
}

void FullCameraEdit::StopSteps()
{
    m_buildStep->stop();
    m_stepShow = nullptr;
}

void FullCameraEdit::InitFrame()
{
    if (m_frameInited)
        return;
    m_frameInited = true;
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 10, 10, 0);
    m_leftTabs = new BorvGroupedLeftTabWidget(this, content);
    m_deviceTabs = new BorvTabWidget(m_leftTabs->GetTabWidgetContent());
    m_deviceTabs->EnableDirtyCheck(false);
    m_deviceTabs->AddTab(GetDeviceEdit(), StrTable::LoadStr(StrTable::camera_camera_device));
    m_deviceTabs->AddTab(GetVideoEdit(), StrTable::LoadStr(StrTable::camera_camera_video));
    m_deviceTabs->AddTab(GetDevAdvEdit(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    // Leaving the device page with changed ONVIF parameters fetches their capability.
    connect(m_deviceTabs, &BorvTabWidget::SigBeforeTabChange, this,
            &FullCameraEdit::SlotDeviceTabBeforeChange);
    m_liveviewTabs = new BorvTabWidget(m_leftTabs->GetTabWidgetContent());
    m_liveviewTabs->EnableDirtyCheck(false);
    m_liveviewTabs->AddTab(GetLiveviewEdit(), StrTable::LoadStr(StrTable::camera_streaming));
    m_liveviewTabs->AddTab(GetLiveviewAdvanceEdit(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_leftTabs->AddTab(QString(), StrTable::camera_device_setting, m_deviceTabs);
    m_leftTabs->AddTab(QString(), StrTable::camera_liveview_setting_header, m_liveviewTabs);
    InitOtherTabs();
    InitGroups();
    connect(m_leftTabs, &BorvLeftTabWidget::SigLeftTabChanged, this, &FullCameraEdit::SlotTabChanged);
    layout->addWidget(m_leftTabs, 1);

    m_bottomBar = new BorvBottomBar(GetBody());
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    // Save stores the group of the current left tab.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &FullCameraEdit::SlotSave);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &FullCameraEdit::SlotClose);

    AddContent(content);
    AddBottom(m_bottomBar);
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    // Beside the left tabs the device page keeps its form and snapshot side by side.
    resize(minimumSize().expandedTo(QSize(1040, 640)));
}

// ---- Pages and data ------------------------------------------------------------------------

QWidget *FullCameraEdit::PageHolder(BorvTabWidget *tabs)
{
    return tabs ? tabs->GetPageParent() : this;
}

DeviceEdit *FullCameraEdit::GetDeviceEdit()
{
    if (!m_deviceEdit) {
        m_deviceEdit = new DeviceEdit(this, PageHolder(m_deviceTabs));
        connect(m_deviceEdit, &DeviceEdit::SigUiInited, this, &FullCameraEdit::SlotDeviceEditInit);
        connect(m_deviceEdit, &DeviceEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
        connect(m_deviceEdit, &DeviceEdit::SigCamSearchApplied, this, &FullCameraEdit::SlotCamSearchApplied);
        connect(m_deviceEdit, &DeviceEdit::SigCapRenewed, this, &FullCameraEdit::SlotCapRenewed);
        connect(m_deviceEdit, &DeviceEdit::SigCapUpdated, this, &FullCameraEdit::SlotCapUpdated);
        connect(m_deviceEdit, &DeviceEdit::SigConnectionTested, this, &FullCameraEdit::SlotConnectionTested);
        connect(m_deviceEdit, &DeviceEdit::SigUserDefinedCapTested, this,
                &FullCameraEdit::SlotUserDefinedCapTested);
        connect(this, &FullCameraEdit::SigCapRefreshed, m_deviceEdit, &DeviceEdit::SlotUpdateFootnote);
    }
    return m_deviceEdit;
}

VideoEdit *FullCameraEdit::GetVideoEdit()
{
    if (!m_videoEdit) {
        m_videoEdit = new VideoEdit(PageHolder(m_deviceTabs));
        m_videoEdit->SetCameraEdit(this);
        connect(m_videoEdit, &VideoEdit::SigUIInited, this, &FullCameraEdit::SlotVideoEditInit);
        connect(m_videoEdit, &VideoEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_videoEdit;
}

DevAdvEdit *FullCameraEdit::GetDevAdvEdit()
{
    if (!m_devAdvEdit) {
        m_devAdvEdit = new DevAdvEdit(PageHolder(m_deviceTabs));
        connect(m_devAdvEdit, &DevAdvEdit::SigUIInited, this, &FullCameraEdit::SlotDevAdvEditInit);
        connect(m_devAdvEdit, &DevAdvEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_devAdvEdit;
}

LiveviewEdit *FullCameraEdit::GetLiveviewEdit()
{
    if (!m_liveviewEdit) {
        m_liveviewEdit = new LiveviewEdit(this, PageHolder(m_liveviewTabs));
        connect(m_liveviewEdit, &LiveviewEdit::SigUIInited, this, &FullCameraEdit::SlotLiveviewEditInit);
        connect(m_liveviewEdit, &LiveviewEdit::SigSetStatusWidget, this,
                &FullCameraEdit::SlotSetStatusWidget);
        connect(m_liveviewEdit, &LiveviewEdit::SigEnsureVideoEditInited, this,
                &FullCameraEdit::SlotEnsureVideoEditInited);
    }
    return m_liveviewEdit;
}

ScheduleEdit *FullCameraEdit::GetScheduleEdit()
{
    if (!m_scheduleEdit) {
        m_scheduleEdit = new ScheduleEdit(PageHolder(m_recordTabs), SCHEDULE_EDIT_MODE_CAMERA, this);
        connect(m_scheduleEdit, &ScheduleEdit::SigUIInited, this, &FullCameraEdit::SlotScheduleEditInit);
        connect(m_scheduleEdit, &ScheduleEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_scheduleEdit;
}

void FullCameraEdit::SlotScheduleEditInit()
{
    RunScheduleBatch();
    m_scheduleEdit->SaveOriginalState();
}

void FullCameraEdit::RunScheduleBatch()
{
    const bool saved = m_camInfo && m_camInfo->IsDataReady() && !m_refreshing;
    // A saved camera still loading fills the page when its capability arrives.
    if (m_mode == MODE_EDIT && !saved)
        return;
    // A model the user picked offers its own detections and inputs, all chosen; the grid keeps
    // what it shows.
    const bool newModel = m_capSource != CMD_SOURCE_CAM_INFO;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = saved && !newModel ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    if (!(saved && newModel))
        AddCommand(new CmdSchedulePickerSelect(source));
    AddCommand(new CmdScheduleDetectionLoad);
    AddCommand(new CmdScheduleDetectionSelect(source));
    AddCommand(new CmdScheduleDigitalInputLoad);
    AddCommand(new CmdScheduleDigitalInputSelect(source));
    AddCommand(new CmdScheduleDigitalInputEnable);
    CamEditCmdParams params = RunParams();
    params.capSource = source;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
}

bool FullCameraEdit::IsWarmingUp() const
{
    return m_warmUp->isActive();
}

void FullCameraEdit::ScheduleSlot(void (FullCameraEdit::*slot)())
{
    // The edit window builds its pages ahead of the user's clicks only while it is shown: hidden
    // (or closed and not yet deleted), a late reply or a page asking for the video page (a save
    // builds the pages it reads) must not start building every other page behind the user's
    // back; those are built when asked for, and the step waits for the window to show (a reply
    // may come before the first showing). The add modes' editor is never shown: its pages are
    // the wizards' steps.
    if (m_mode == MODE_EDIT && !isVisible()) {
        m_warmUp->stop();
        m_heldWarmUpStep = slot;
        return;
    }
    m_heldWarmUpStep = nullptr;
    m_warmUp->disconnect();
    connect(m_warmUp, &QTimer::timeout, this, slot);
    m_warmUp->start();
}

void FullCameraEdit::SlotEnsureVideoEditInited()
{
    GetVideoEdit()->InitUI();
    ScheduleSlot(&FullCameraEdit::SlotEnsureRecordEditInited);
}

void FullCameraEdit::SlotEnsureRecordEditInited()
{
    GetRecordEdit()->InitUI();
    ScheduleSlot(m_mode == MODE_EDIT ? &FullCameraEdit::SlotEnsureExtDiEditInited
                                     : &FullCameraEdit::SlotEnsureRecordProfileEditInited);
}

void FullCameraEdit::SlotEnsureExtDiEditInited()
{
    GetIoPortExtDiEdit()->InitUi();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureRecordProfileEditInited);
}

void FullCameraEdit::SlotEnsureRecordProfileEditInited()
{
    GetRecordProfileEdit()->InitUi();
    ScheduleSlot(&FullCameraEdit::SlotEnsureScheduleEditInited);
}

void FullCameraEdit::SlotEnsureScheduleEditInited()
{
    GetScheduleEdit()->InitUI();
    ScheduleSlot(&FullCameraEdit::SlotEnsureDevAdvEditInited);
}

void FullCameraEdit::SlotEnsureDevAdvEditInited()
{
    GetDevAdvEdit()->InitUI();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureRecAdvEditInited);
}

void FullCameraEdit::SlotEnsureRecAdvEditInited()
{
    GetRecAdvEdit()->InitUi();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureEdgeStorageEditInited);
}

void FullCameraEdit::SlotEnsureEdgeStorageEditInited()
{
    GetEdgeStorageEdit()->InitUi();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureEdgeRetrieveEditInited);
}

void FullCameraEdit::SlotEnsureEdgeRetrieveEditInited()
{
    GetEdgeRetrieveEdit()->InitUi();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureLiveviewEditInited);
}

void FullCameraEdit::SlotEnsureLiveviewEditInited()
{
    GetLiveviewEdit()->InitUI();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureOptimizationEditInited);
}

void FullCameraEdit::SlotEnsureOptimizationEditInited()
{
    GetOptimizationGeneral()->InitUI();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureOptimizAdvEditInited);
}

void FullCameraEdit::SlotEnsureOptimizAdvEditInited()
{
    GetOptimizationAdvanced()->InitUI();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureIntercomEditInited);
}

void FullCameraEdit::SlotEnsureIntercomEditInited()
{
    GetIntercomEdit()->InitUi();
    if (m_mode == MODE_EDIT)
        ScheduleSlot(&FullCameraEdit::SlotEnsureEventDetectionTabInited);
}

void FullCameraEdit::SlotEnsureEventDetectionTabInited()
{
    GetEventDetectionTab()->InitUi();
}

void FullCameraEdit::SlotTabChanged(int)
{
    if (auto *tabs = qobject_cast<BorvTabWidget *>(m_leftTabs->GetTabWidgetContent()->currentWidget()))
        if (tabs->count() > 0)
            tabs->setCurrentIndex(0);
}

void FullCameraEdit::SlotShowProgressWidget(QString text)
{
    if (m_mode == MODE_ADD || !m_uiInited)
        return;
    if (!m_progress)
        m_progress = BorvProgressWidget::Create(this, QString(), BorvProgressWidget::AUTO_UPDATE);
    m_progress->SetText(text);
    m_progress->show();
    m_progress->raise();
}

void FullCameraEdit::SlotHideProgressWidget()
{
    if (m_mode == MODE_ADD || !m_uiInited || !m_progress)
        return;
    m_progress->hide();
}

LiveviewAdvanceEdit *FullCameraEdit::GetLiveviewAdvanceEdit()
{
    if (!m_liveviewAdvanceEdit) {
        m_liveviewAdvanceEdit = new LiveviewAdvanceEdit(PageHolder(m_liveviewTabs));
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigUiInited, this,
                &FullCameraEdit::SlotLiveviewAdvanceEditInit);
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigSetStatusWidget, this,
                &FullCameraEdit::SlotSetStatusWidget);
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigEnsureVideoEditInited, this,
                &FullCameraEdit::SlotEnsureVideoEditInited);
    }
    return m_liveviewAdvanceEdit;
}

void FullCameraEdit::SlotEnsureLiveviewAdvanceEditInited()
{
    GetLiveviewAdvanceEdit()->InitUi();
}

void FullCameraEdit::SlotLiveviewAdvanceEditInit()
{
    if (auto *check = qobject_cast<BorvCheckBox *>(m_liveviewAdvanceEdit->GetEditor(EDITOR_IDX_MULTICAST_ENABLE)))
        connect(check, &QAbstractButton::toggled, this, &FullCameraEdit::SlotUpdateMulticastEnable);
    if (!m_refreshing)
        RunLiveviewAdvanceBatch();
}

void FullCameraEdit::RunLiveviewAdvanceBatch()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Init liveview advance edit data, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source =
        m_capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    AddCommand(new CmdLiveviewSourceClear);
    AddCommand(new CmdLiveviewSourceLoad);
    AddCommand(new CmdLiveviewSourceSelect);
    AddCommand(new CmdLiveviewSourceShow);
    AddCommand(new CmdMulticastSelect(source));
    AddCommand(new CmdMulticastEnable);
    AddCommand(new CmdMulticastShow);
    AddCommand(new CmdLvAdvBufSettingClear);
    AddCommand(new CmdLvAdvBufSettingSelect);
    AddCommand(new CmdLvAdvBufSettingShow);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_liveviewAdvanceEdit->SaveOriginalState();
    m_liveviewAdvanceEdit->UpdateValidate();
    if (m_liveviewTabs) {
        // The tab follows what the camera offers, both ways: a reload that offers a group again
        // brings it back in its place after "Streaming".
        const int tab = m_liveviewTabs->indexOf(m_liveviewAdvanceEdit);
        if (!m_liveviewAdvanceEdit->IsVisible() && tab >= 0)
            m_liveviewTabs->RemoveTab(tab);
        else if (m_liveviewAdvanceEdit->IsVisible() && tab < 0)
            m_liveviewTabs->InsertTab(1, m_liveviewAdvanceEdit, StrTable::LoadStr(StrTable::camera_camera_advanced));
    }
}

void FullCameraEdit::SlotUpdateMulticastEnable()
{
    if (m_mode == MODE_ADD)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Update multicast enable");
    ClearCommands();
    AddCommand(new CmdMulticastEnable);
    ExecuteAll();
    if (m_liveviewAdvanceEdit)
        m_liveviewAdvanceEdit->UpdateValidate();
}

void FullCameraEdit::SlotVideoEditInit()
{
    ConnectVideoEditChange();
    if (m_mode == MODE_ADD) {
        FillModelPages();
        return;
    }
    if (m_mode == MODE_BATCH_ADD) {
        // The model's streams; a record still on its way fills the page when it arrives.
        if (m_videoEdit && m_videoEdit->IsUIInited() && HandedCapReady())
            RunModelVideoBatch();
        return;
    }
    // Before the saved camera and its capability are there the page keeps its empty fields; the
    // capability's arrival fills it.
    if (!m_refreshing && m_camInfo && m_camInfo->IsDataReady())
        RunSavedVideoBatch();
}

void FullCameraEdit::SlotDevAdvEditInit()
{
    if (!m_refreshing)
        RunDevAdvBatch();
    m_devAdvEdit->SaveOriginalState();
}

void FullCameraEdit::RunDevAdvBatch()
{
    // The paired speaker from the source list; with the capability the RTSP settings, the codec
    // optimization group and the PTZ option for the streams the video page chose (hidden until
    // that page holds them).
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source =
        m_capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    AddCommand(new CmdSpeakerAudioClear);
    AddCommand(new CmdSpeakerAudioLoad);
    if (m_capReady) {
        AddCommand(new CmdRtspProtocolClear);
        AddCommand(new CmdRtspProtocolLoad);
        AddCommand(new CmdRtspProtocolSelect(source));
        AddCommand(new CmdRtspProtocolEnable);
        AddCommand(new CmdCodecOptimizationClear);
        AddCommand(new CmdCodecOptimizationLoad);
        AddCommand(new CmdCodecOptimizationSelect(source));
        AddCommand(new CmdCodecOptimizationShow);
        AddCommand(new CmdPTZCapSettingsClear);
        AddCommand(new CmdPTZCapSettingsLoad);
        AddCommand(new CmdPTZCapSettingsSelect(source));
        AddCommand(new CmdPTZCapSettingsShow);
    }
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotLiveviewEditInit()
{
    // The profiles and the dynamic stream settings, from the saved camera once it is loaded, else
    // the defaults; the event menu is shaped by the capability (without it Load leaves it whole).
    // Load also reads the external input switch: that page is built first, as the warm-up does,
    // so the menu offers the same events however early this page is built.
    if (m_mode == MODE_EDIT)
        GetIoPortExtDiEdit()->InitUi();
    ClearCommands();
    AddCommand(new CmdLiveviewProfileSelect);
    AddCommand(new CmdLiveviewAdvanceLoad);
    AddCommand(new CmdLiveviewAdvanceSelect);
    AddCommand(new CmdLiveviewAdvanceEnable);
    CamEditCmdParams params = RunParams();
    params.capSource = m_camInfo && m_camInfo->IsDataReady() ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    m_liveviewEdit->SaveOriginalState();
}

void FullCameraEdit::QueryModelOptions()
{
    // The model's options (resolutions, frame rates, bit-rate controls) for the stream commands'
    // lists; the saved camera's values are selected over them.
    DpCameraSelector *selector = GetDpCameraSelector();
    if (!selector || !m_capInfo || !m_capInfo->IsJsonReady())
        return;
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(m_capInfo->GetCapType()));
    selector->SetCamEditCmdParams(RunParams());
    if (!selector->GetRuledSelection(m_capInfo->GetRawJson(), 0, -1))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Model options query of the video page failed");
}

void FullCameraEdit::RunSavedVideoBatch()
{
    CamEditCmdParams params = RunParams();
    params.capSource = CMD_SOURCE_CAM_INFO;
    // First the saved camera's video format, audio and streams: the rule engine reads the page's
    // fields, and asked over empty ones it offers no resolution, rate or field of view at all.
    ClearCommands();
    AddCommand(new CmdVideoClear);
    AddCommand(new CmdVideoLoad);
    AddCommand(new CmdVideoSelect);
    AddCommand(new CmdVideoEnable);
    AddCommand(new CmdVideoShow);
    // The model's audio formats, the saved one chosen (kept when the model no longer lists it).
    AddCommand(new CmdAudioClear);
    AddCommand(new CmdAudioLoad(CMD_SOURCE_CAP_INFO));
    AddCommand(new CmdAudioSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdAudioShow);
    AddCommand(new CmdStmSetupClear);
    AddCommand(new CmdStmSetupLoad);
    AddCommand(new CmdStmSetupSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdStmProfileClear);
    AddCommand(new CmdStmProfileLoad);
    AddCommand(new CmdStmProfileSelect(CMD_SOURCE_CAM_INFO));
    // The saved field of view alone for now: the model's streams depend on it too.
    AddCommand(new CmdFovClear);
    AddCommand(new CmdFovSelect(CMD_SOURCE_CAM_INFO));
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    // Then the model's options for those values, the saved ones selected over them (and kept
    // when the model no longer offers them).
    QueryModelOptions();
    ClearCommands();
    AddCommand(new CmdFovClear);
    AddCommand(new CmdFovLoad);
    AddCommand(new CmdFovSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdFovShow);
    AddCommand(new CmdStmProfileClear);
    AddCommand(new CmdStmProfileLoad);
    AddCommand(new CmdStmProfileSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdStmProfileEnable);
    AddCommand(new CmdStmProfileShow);
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    m_videoEdit->SaveOriginalState();
    // The saved format and field of view are what a refused change of either returns to.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_FOV}) {
        if (auto *box = qobject_cast<BorvComboBox *>(GetEditor(index, {})))
            box->CommitChange();
    }
}

void FullCameraEdit::RunModelVideoBatch()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Init video edit data, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    const auto cap = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(m_capSource);
    const auto dp = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(m_dpSource);
    ClearCommands();
    // A stream source's format is the device page's (DisableVideoForUserDefined).
    if (!(m_mode == MODE_ADD && m_capInfo && m_capInfo == m_userCap)) {
        AddCommand(new CmdVideoClear);
        AddCommand(new CmdVideoLoad);
        AddCommand(new CmdVideoSelect);
        AddCommand(new CmdVideoEnable);
        AddCommand(new CmdVideoShow);
    }
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdAudioClear, new CmdAudioLoad(CMD_SOURCE_CAP_INFO), new CmdAudioSelect(cap),
             new CmdAudioShow, new CmdFovClear, new CmdFovLoad, new CmdFovSelect(dp), new CmdFovShow,
             new CmdStmSetupClear, new CmdStmSetupLoad, new CmdStmSetupSelect(dp), new CmdStmProfileClear,
             new CmdStmProfileLoad, new CmdStmProfileSelect(dp), new CmdStmProfileShow,
             new CmdStmProfileEnable})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    // The model's own selection: the answers are not needed, the selection they leave is.
    CameraCapInfo *record = GetCapInfo();
    if (DpCameraSelector *selector = GetDpCameraSelector()) {
        selector->SetCapType(static_cast<CAM_CAP_TYPE>(record->GetCapType()));
        selector->SetCamEditCmdParams(RunParams());
        selector->SetCamCapScript(record->GetRawJson());
        selector->GetRuledSelection(QString(), SEL_MODEL, -1);
        selector->GetRuledSelection(QString(), SEL_MOUNT_TYPE, -1);
    }
    ApplySelectionInfo();
    m_videoEdit->SaveOriginalState();
    m_videoEdit->SaveCurrentState();
    m_dpSource = CMD_SOURCE_CAP_INFO;
    CamEditCmdParams params = GetCmdExecutor()->GetCmdParams();
    params.dpSource = m_dpSource;
    m_executor->SetCmdParams(params);
    if (auto *format = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})))
        format->CommitChange();
}

bool FullCameraEdit::HandedCapReady()
{
    return m_handedCap && m_handedCap->IsDataReady();
}

bool FullCameraEdit::ModelCapReady()
{
    if (m_mode == MODE_BATCH_ADD)
        return HandedCapReady();
    return m_mode == MODE_ADD && !m_refreshing && m_capReady && m_capInfo && m_capInfo->IsDataReady();
}

void FullCameraEdit::FillModelPages()
{
    if (m_mode != MODE_ADD || !ModelCapReady())
        return;
    if (m_videoStale && m_videoEdit && m_videoEdit->IsUIInited()) {
        m_videoStale = false;
        RunModelVideoBatch();
    }
    if (m_recordStale && m_recordEdit && m_recordEdit->IsUIInited()) {
        m_recordStale = false;
        RunRecordingBatch(true, false, false);
        m_recordEdit->SaveOriginalState();
    }
}

void FullCameraEdit::FillFromHandedCap()
{
    ApplyCapInfo();
    // The pages built before the record arrived; those built later fill themselves.
    if (m_videoEdit && m_videoEdit->IsUIInited())
        RunModelVideoBatch();
    if (m_recordEdit && m_recordEdit->IsUIInited()) {
        RunRecordingBatch(true, false, false);
        m_recordEdit->SaveOriginalState();
    }
    if (m_scheduleEdit && m_scheduleEdit->IsUIInited()) {
        RunScheduleBatch();
        m_scheduleEdit->SaveOriginalState();
    }
    if (m_intercomEdit && m_intercomEdit->IsUiInited())
        SlotIntercomEditInit();
}

void FullCameraEdit::SlotHandedCapRefetched(CAMERA_CAP_REFETCH_STATE state)
{
    if (m_mode != MODE_BATCH_ADD || !m_handedCapPending || sender() != m_handedCap.data() ||
        m_capInfo != m_handedCap.data())
        return;
    m_handedCapPending = false;
    if (state == CAMERA_CAP_REFETCH_SUCCESS) {
        GetDeviceEdit()->SlotUpdateFootnote(m_capInfo);
        FillFromHandedCap();
    }
    m_refreshing = false;
    m_capReady = state == CAMERA_CAP_REFETCH_SUCCESS;
    emit SigRefresh(m_capReady ? 0 : 1);
}

void FullCameraEdit::SlotDeviceEditInit()
{
    // The brand and the source type decide which rows the page shows.
    if (auto *brand = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_BRAND)))
        connect(brand, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotVendorChanged);
    if (auto *model = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_MODEL)))
        connect(model, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotModelChanged);
    if (auto *type = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_SOURCE_TYPE)))
        connect(type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotSourceTypeChanged);
    const QList<QPair<CAMERA_EDITOR_IDX, void (FullCameraEdit::*)()>> changes = {
        {EDITOR_IDX_FIRMWARE, &FullCameraEdit::SlotFirmwareChanged},
        {EDITOR_IDX_VIDEO_MODE, &FullCameraEdit::SlotVideoModeChanged},
        {EDITOR_IDX_TV_STANDARD, &FullCameraEdit::SlotTvStandardChanged},
        {EDITOR_IDX_MOUNT_TYPE, &FullCameraEdit::SlotMntTypeChanged},
        {EDITOR_IDX_CHANNEL, &FullCameraEdit::SlotChannelChanged}};
    for (const auto &change : changes) {
        if (auto *box = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(change.first)))
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, change.second);
    }
}

CamEditCmdParams FullCameraEdit::RunParams() const
{
    CamEditCmdParams params;
    params.editorType = m_mode == MODE_EDIT        ? CAM_EDITOR_EDIT
                        : m_mode == MODE_BATCH_ADD ? CAM_EDITOR_BATCH_ADD
                                                   : CAM_EDITOR_ADD;
    params.capSource = m_capSource;
    params.dpSource = m_dpSource;
    // The batch-add wizard's brand, model and choices, which its Select commands take.
    if (m_executor && m_mode == MODE_BATCH_ADD) {
        const CamEditCmdParams &handed = m_executor->GetCmdParams();
        params.vendor = handed.vendor;
        params.model = handed.model;
        params.firmware = handed.firmware;
        params.videoMode = handed.videoMode;
        params.channel = handed.channel;
        params.mountType = handed.mountType;
        params.tvStandard = handed.tvStandard;
    }
    return params;
}

void FullCameraEdit::QueueShowCommands()
{
    AddCommand(new CmdModelShow);
    AddCommand(new CmdIpEnable);
    AddCommand(new CmdIpShow);
    AddCommand(new CmdPortEnable);
    AddCommand(new CmdPortShow);
    AddCommand(new CmdSourceTypeShow);
    AddCommand(new CmdSourcePathStmShow);
    AddCommand(new CmdSourcePathStmProtocolLoad);
    AddCommand(new CmdSourcePathFileShow);
    AddCommand(new CmdTestBtnLoad);
    AddCommand(new CmdUserShow);
    AddCommand(new CmdPasswordShow);
    AddCommand(new CmdClientIdShow);
    AddCommand(new CmdClientSecretShow);
}

void FullCameraEdit::RunSavedDeviceBatch()
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE saved = CMD_SOURCE_CAM_INFO;
    ClearCommands();
    AddCommand(new CmdVendorClear);
    AddCommand(new CmdVendorLoad);
    AddCommand(new CmdVendorSelect(saved));
    AddCommand(new CmdNameClear);
    AddCommand(new CmdNameSelect);
    AddCommand(new CmdIpClear);
    AddCommand(new CmdIpSelect);
    AddCommand(new CmdPortClear);
    AddCommand(new CmdPortSelect);
    AddCommand(new CmdModelClear);
    AddCommand(new CmdModelLoad);
    AddCommand(new CmdModelSelect(saved));
    AddCommand(new CmdSourceTypeClear);
    AddCommand(new CmdSourceTypeLoad);
    AddCommand(new CmdSourceTypeSelect(saved));
    AddCommand(new CmdSourcePathStmClear);
    AddCommand(new CmdSourcePathStmSelect(saved));
    AddCommand(new CmdSourcePathFileClear);
    AddCommand(new CmdSourcePathFileSelect(saved));
    AddCommand(new CmdUserClear);
    AddCommand(new CmdUserSelect(saved));
    AddCommand(new CmdPasswordClear);
    AddCommand(new CmdPasswordSelect(saved));
    // The cloud client identity, after the brand it depends on.
    AddCommand(new CmdClientIdSelect);
    AddCommand(new CmdClientSecretSelect);
    QueueShowCommands();
    CamEditCmdParams params = RunParams();
    params.capSource = CMD_SOURCE_CAM_INFO;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
}

void FullCameraEdit::RunCapabilityBatch()
{
    // A model the user picked is a new camera: its defaults fill the fields; otherwise the saved
    // camera's values are selected among the capability's choices.
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source =
        m_capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    AddCommand(new CmdFirmwareClear);
    AddCommand(new CmdFirmwareLoad);
    AddCommand(new CmdFirmwareSelect);
    AddCommand(new CmdFirmwareShow);
    AddCommand(new CmdVideoModeClear);
    AddCommand(new CmdVideoModeLoad);
    AddCommand(new CmdVideoModeSelect);
    AddCommand(new CmdVideoModeShow);
    AddCommand(new CmdTvClear);
    AddCommand(new CmdTvLoad);
    AddCommand(new CmdTvSelect);
    AddCommand(new CmdTvShow);
    AddCommand(new CmdMountClear);
    AddCommand(new CmdMountLoad);
    AddCommand(new CmdMountSelect);
    AddCommand(new CmdMountShow);
    AddCommand(new CmdChannelClear);
    AddCommand(new CmdChannelLoad);
    AddCommand(new CmdChannelSelect);
    AddCommand(new CmdChannelShow);
    if (m_newModel) {
        AddCommand(new CmdPortSelect);
        AddCommand(new CmdUserSelect(source));
        AddCommand(new CmdPasswordSelect(source));
        AddCommand(new CmdNameComplete);
    }
    // The stream page's field of view and the advanced page's RTSP settings, once this editor
    // holds those pages.
    if (GetEditor(EDITOR_IDX_FOV, {})) {
        AddCommand(new CmdFovClear);
        AddCommand(new CmdFovLoad);
        AddCommand(new CmdFovSelect(source));
        AddCommand(new CmdFovShow);
    }
    if (GetEditor(EDITOR_IDX_TRANSPORT_PROTOCOL, {})) {
        AddCommand(new CmdRtspProtocolClear);
        AddCommand(new CmdRtspProtocolLoad);
        AddCommand(new CmdRtspProtocolSelect(source));
        AddCommand(new CmdRtspProtocolEnable);
        AddCommand(new CmdCodecOptimizationClear);
        AddCommand(new CmdCodecOptimizationLoad);
        AddCommand(new CmdCodecOptimizationSelect(source));
        AddCommand(new CmdCodecOptimizationShow);
    }
    // The live view page's profiles and dynamic stream settings, once that page is built.
    if (GetEditor(EDITOR_IDX_LIVE_PROFILE, {})) {
        AddCommand(new CmdLiveviewProfileSelect);
        AddCommand(new CmdLiveviewAdvanceLoad);
        AddCommand(new CmdLiveviewAdvanceSelect);
        AddCommand(new CmdLiveviewAdvanceEnable);
    }
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotSourceTypeChanged()
{
    ClearCommands();
    QueueShowCommands();
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_deviceEdit->SlotUpdateUserDefineFootnote();
}

UpnpCapInfo *FullCameraEdit::GetUpnpCapInfo()
{
    if (!m_upnpCap) {
        m_upnpCap = new UpnpCapInfo(this);
        m_upnpCap->SetCameraEdit(this);
        m_upnpCap->PreloadCap(GlobalStore::GetCamVendorInfo());
        ConnectCapInfo(m_upnpCap);
    }
    return m_upnpCap;
}

OnvifCapInfo *FullCameraEdit::GetOnvifCapInfo()
{
    if (!m_onvifCap) {
        m_onvifCap = new OnvifCapInfo(this);
        m_onvifCap->SetCameraEdit(this);
        ConnectCapInfo(m_onvifCap);
    }
    return m_onvifCap;
}

UserDefinedCapInfo *FullCameraEdit::GetUserDefinedCapInfo()
{
    if (!m_userCap) {
        m_userCap = new UserDefinedCapInfo(this);
        m_userCap->SetCameraEdit(this);
        ConnectCapInfo(m_userCap);
        connect(m_userCap, &UserDefinedCapInfo::SlgUserCapInfoRefreshError, this,
                &FullCameraEdit::SlotUserCapInfoRefreshError);
    }
    return m_userCap;
}

void FullCameraEdit::ConnectCapInfo(CameraCapInfo *info)
{
    connect(info, &CameraCapInfo::SigBeforeRefetch, this, &FullCameraEdit::SlotCapInfoBeforeRefresh);
    connect(info, &CameraCapInfo::SigRefetch, this, &FullCameraEdit::SlotCapInfoRefreshed);
}

CameraCapInfo *FullCameraEdit::GetCapInfo()
{
    if (!m_capInfo)
        m_capInfo = GetUpnpCapInfo();
    return m_capInfo;
}

void FullCameraEdit::SetCapInfo(CameraCapInfo *info)
{
    if (!info)
        return;
    m_capInfo = info;
    m_prevCapInfo = info;
    if (m_mode == MODE_BATCH_ADD) {
        // The model filter fetches this record; only the end of a fetch a Refresh waits for is
        // taken here (its start, and what the filter does with it, are the filter's).
        m_handedCap = info;
        connect(info, &CameraCapInfo::SigRefetch, this, &FullCameraEdit::SlotHandedCapRefetched,
                Qt::UniqueConnection);
    }
    switch (info->GetCapType()) {
        case 0:
            m_upnpCap = qobject_cast<UpnpCapInfo *>(info);
            break;
        case 1:
            m_onvifCap = qobject_cast<OnvifCapInfo *>(info);
            break;
        case 2:
            m_userCap = qobject_cast<UserDefinedCapInfo *>(info);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Set cap info unhandled cap type [%d]",
                     info->GetCapType());
            break;
    }
    info->SetCameraEdit(this);
}

CamInfo *FullCameraEdit::GetCamInfo()
{
    if (!m_camInfo) {
        m_camInfo = new CamInfo(this);
        connect(m_camInfo, &CamInfo::SigCamInfoBeforeRefresh, this,
                &FullCameraEdit::SlotCamInfoBeforeRefresh);
        connect(m_camInfo, &CamInfo::SigCamInfoRefresh, this, &FullCameraEdit::SlotCamInfoRefresh);
    }
    return m_camInfo;
}

DpCameraSelector *FullCameraEdit::GetDpCameraSelector()
{
    if (!m_selector) {
        m_selector = DpCameraSelector::Create(this);
        m_selector->SetCameraEdit(this);
    }
    return m_selector;
}

CameraVendorInfo *FullCameraEdit::GetVendorInfo()
{
    return GlobalStore::GetCamVendorInfo();
}

int FullCameraEdit::GetCamIdOnRec()
{
    if (!m_camInfo)
        return 0;
    return GetCrvId() != 0 ? m_camInfo->GetCamIdOnRecServer() : m_camId;
}

QString FullCameraEdit::GetHelpIndex()
{
    const QString page = m_deviceEdit ? m_deviceEdit->GetHelpIndex() : QString();
    return page.isEmpty() ? HelpUtils::GetHelpIndex(APP_CAMERA) : page;
}

CamEditCmdExecutor *FullCameraEdit::GetCmdExecutor()
{
    if (!m_executor) {
        m_executor = new CamEditCmdExecutor(this);
        CamEditCmdParams params = m_executor->GetCmdParams();
        switch (m_mode) {
            case MODE_ADD:
                params.editorType = CAM_EDITOR_ADD;
                break;
            case MODE_EDIT:
                params.editorType = CAM_EDITOR_EDIT;
                break;
            case MODE_BATCH_ADD:
                params.editorType = CAM_EDITOR_BATCH_ADD;
                break;
            default:
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
                break;
        }
        params.capSource = m_capSource;
        params.dpSource = m_dpSource;
        m_executor->SetCmdParams(params);
    }
    return m_executor;
}

void FullCameraEdit::SetCmdParams(const CamEditCmdParams &params)
{
    GetCmdExecutor()->SetCmdParams(params);
}

void FullCameraEdit::ResetDataSource()
{
    switch (m_mode) {
        case MODE_ADD:
        case MODE_BATCH_ADD:
            m_capSource = CMD_SOURCE_CAP_INFO;
            m_dpSource = CMD_SOURCE_CAP_INFO;
            break;
        case MODE_EDIT:
            m_capSource = CMD_SOURCE_CAM_INFO;
            m_dpSource = CMD_SOURCE_CAM_INFO;
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
            return;
    }
    CamEditCmdParams params = GetCmdExecutor()->GetCmdParams();
    params.capSource = m_capSource;
    params.dpSource = m_dpSource;
    m_executor->SetCmdParams(params);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Cap source = '%d', Dp source = '%d'", m_capSource,
             m_dpSource);
}

// ---- Editor indices ------------------------------------------------------------------------

QWidget *FullCameraEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    const bool userDefinedAdd =
        m_mode == MODE_ADD && index == EDITOR_IDX_VIDEO_FORMAT && IsCurrentCameraUserDefined();
    switch (CamEditorRoute::EditorPage(index, m_mode == MODE_EDIT, userDefinedAdd)) {
        case CAM_PAGE_INVALID:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "invalid Index = %d", static_cast<int>(index));
            return nullptr;
        case CAM_PAGE_NONE:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled case, Index = %d",
                     static_cast<int>(index));
            return nullptr;
        case CAM_PAGE_DEVICE:
            return GetDeviceEdit()->GetEditor(index);
        case CAM_PAGE_VIDEO:
            return GetVideoEdit()->GetEditor(index, args);
        case CAM_PAGE_DEV_ADV:
            return GetDevAdvEdit()->GetEditor(index, args);
        case CAM_PAGE_LIVEVIEW:
            return GetLiveviewEdit()->GetEditor(index, args);
        case CAM_PAGE_LIVEVIEW_ADVANCE:
            return GetLiveviewAdvanceEdit()->GetEditor(index, args);
        case CAM_PAGE_RECORD:
            return GetRecordEdit()->GetEditor(index, args);
        case CAM_PAGE_RECORD_PROFILE:
            return GetRecordProfileEdit()->GetEditor(index, args);
        case CAM_PAGE_SCHEDULE:
            return GetScheduleEdit()->GetEditor(index, args);
        case CAM_PAGE_REC_ADV:
            return GetRecAdvEdit()->GetEditor(index, args);
        case CAM_PAGE_EDGE_STORAGE:
            return GetEdgeStorageEdit()->GetEditor(index, args);
        case CAM_PAGE_EDGE_RETRIEVE:
            return GetEdgeRetrieveEdit()->GetEditor(index, args);
        case CAM_PAGE_INTERCOM:
            return GetIntercomEdit()->GetEditor(index, args);
        case CAM_PAGE_OPT_GENERAL:
            return GetOptimizationGeneral()->GetEditor(index, args);
        case CAM_PAGE_OPT_ADVANCED:
            return GetOptimizationAdvanced()->GetEditor(index, args);
        case CAM_PAGE_EXT_DI:
            return GetIoPortExtDiEdit()->GetEditor(index, args);
        default:
            // The page of this index is not part of this editor yet.
            return nullptr;
    }
}

void FullCameraEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args)
{
    switch (CamEditorRoute::VisibilityPage(index, m_mode == MODE_EDIT)) {
        case CAM_PAGE_INVALID:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "invalid Index = %d", static_cast<int>(index));
            break;
        case CAM_PAGE_NONE:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled case, Index = %d",
                     static_cast<int>(index));
            break;
        case CAM_PAGE_DEVICE:
            GetDeviceEdit()->SetEditorVisible(index, visible);
            break;
        case CAM_PAGE_VIDEO:
            GetVideoEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_DEV_ADV:
            GetDevAdvEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_LIVEVIEW:
            GetLiveviewEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_LIVEVIEW_ADVANCE:
            GetLiveviewAdvanceEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_RECORD:
            GetRecordEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_RECORD_PROFILE:
            GetRecordProfileEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_SCHEDULE:
            GetScheduleEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_REC_ADV:
            GetRecAdvEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EDGE_STORAGE:
            GetEdgeStorageEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EDGE_RETRIEVE:
            GetEdgeRetrieveEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_INTERCOM:
            GetIntercomEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_OPT_GENERAL:
            GetOptimizationGeneral()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_OPT_ADVANCED:
            GetOptimizationAdvanced()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EXT_DI:
            GetIoPortExtDiEdit()->SetEditorVisible(index, visible, args);
            break;
        default:
            break;
    }
}

// ---- Loading ---------------------------------------------------------------------------------

void FullCameraEdit::Refresh()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Full camera editor refreshing");
    m_refreshing = true;
    ResetDataSource();
    if (m_mode == MODE_ADD || m_mode == MODE_BATCH_ADD) {
        // A new camera: no saved record, the device page is filled from the vendor database (in
        // the batch-add mode with the wizard's brand, model and choices), then the pages from
        // the model's capability.
        if (m_mode == MODE_BATCH_ADD)
            m_handedCapPending = !HandedCapReady();
        // The recording page offers the receiving server's shares (listed when first asked;
        // the wizard gives another server's id and relists them).
        GetShareFolderInfo();
        SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        emit SigBeforeRefresh();
        SlotVendorInfoRefreshed();
        // The batch's pages are filled (or wait for the record): later fills are the user's.
        if (m_mode == MODE_BATCH_ADD && !m_handedCapPending)
            m_refreshing = false;
        return;
    }
    if (m_mode != MODE_EDIT) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        return;
    }
    if (!IsValidCamId(m_camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id in camera editor is not valid");
        return;
    }
    // Built in steps: the camera is asked for once the device page is there to take its record.
    if (m_frameInited && !m_uiInited) {
        m_refreshAfterBuild = true;
        return;
    }
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    emit SigBeforeRefresh();
    GetCamInfo()->SetCamId(m_camId);
    m_camInfo->Refresh(false);
    if (m_eventTab)
        m_eventTab->SetCamData(m_camId, EventDetectionTab::TAB_MOTION);
}

EventDetectionTab *FullCameraEdit::GetEventDetectionTab()
{
    if (!m_eventTab) {
        m_eventTab = new EventDetectionTab(m_leftTabs ? static_cast<QWidget *>(m_leftTabs->GetTabWidgetContent())
                                                      : static_cast<QWidget *>(this),
                                           this);
        connect(m_eventTab, &EventDetectionTab::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
        m_eventGroup = new EventDetectionGroup(this, m_eventTab);
    }
    return m_eventTab;
}

EventDetectionMotion *FullCameraEdit::GetEventDetectionMotion()
{
    return GetEventDetectionTab()->GetEventDetectionMotion();
}

void FullCameraEdit::SlotSaveEventDetection()
{
    if (m_eventGroup && m_leftTabs && m_leftTabs->GetCurrentPage() == m_eventTab)
        m_eventGroup->Save();
}

void FullCameraEdit::SlotCamInfoBeforeRefresh()
{
}

void FullCameraEdit::SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg)
{
    if (!blSuccess) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
        m_postSaveRefresh = false;
        SlotSetStatusWidget(3, QString(), 2, 0);
        m_refreshing = false;
        return;
    }
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_edit_camera),
                                           m_camInfo->GetCamDeviceInfo().name));
    GetDeviceEdit()->InitUi();
    // The I/O modules of the camera's own recording server.
    GetIOModuleCap()->SetCrvId(m_camInfo->GetOwnerCrvId());
    m_ioModuleCap->Refresh();
    // The recording page picks its archive folder from the server's shares: listed now, they are
    // there however late the page is built (a save may build it).
    GetShareFolderInfo();
    RunSavedDeviceBatch();
    m_deviceEdit->UpdateUniqueNameList();
    SwitchCapInfo();
    // The record of the saved camera is the accepted one: only a later switch counts as changed.
    m_prevCapInfo = m_capInfo;
    RefetchCurrent();
}

void FullCameraEdit::SlotVendorInfoRefreshed()
{
    GetDeviceEdit()->InitUi();
    ApplyVendorInfo();
    emit SigRefresh(0);
    if (m_mode == MODE_ADD && m_refreshing) {
        m_refreshing = false;
        CheckSwitchCap();
        UpdateRenewCapVisible();
        // The model the list starts on is a choice like any other: its record is fetched (or
        // taken from the preload) so that the pages can follow it.
        auto *model = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_MODEL, {}));
        if (model && model->currentIndex() >= 0 && !model->currentText().isEmpty() && IsTimeToRefreshCap())
            RefreshCapInfo();
    } else {
        SlotModelChanged();
    }
}

CameraCapInfo *FullCameraEdit::SwitchCapInfo()
{
    CheckSwitchCap();
    return m_capInfo;
}

bool FullCameraEdit::RefetchCurrent()
{
    // A user-defined source is known from the saved camera; asking the server would probe it.
    if (m_capInfo == m_userCap) {
        m_userCap->FakeRefresh();
        return false;
    }
    return m_capInfo->Refetch();
}

void FullCameraEdit::SlotCapInfoBeforeRefresh()
{
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
}

void FullCameraEdit::SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state)
{
    if (sender() && sender() != m_capInfo)
        return;
    // The next ONVIF request is an ordinary one again.
    if (m_capInfo && m_capInfo == m_onvifCap)
        m_onvifCap->SetCommand(OnvifCapInfo::COMMAND_NORMAL);
    if (!m_refreshing) {
        CapRefetchedOutsideReload(state);
        return;
    }
    m_capReady = state == CAMERA_CAP_REFETCH_SUCCESS;
    if (!m_capReady)
        m_refetchFailedNow = true;
    if (m_capReady)
        RunCapabilityBatch();
    GetDeviceEdit()->SetCapRefreshSuccess(m_capReady);
    if (m_mode == MODE_EDIT && m_uiInited) {
        UpdateLeftTabPageVisible();
        UpdateIoPortTab();
    }
    emit SigCapRefreshed(m_capInfo);
    UpdateRenewCapVisible();
    if (m_refreshing) {
        m_refreshing = false;
        m_deviceEdit->SaveOriginalState();
        // The video page's fields follow the saved camera over the model's options; a page not
        // built yet is filled when it is.
        if (m_camInfo && m_camInfo->IsDataReady()) {
            if (GetVideoEdit()->IsUIInited())
                RunSavedVideoBatch();
            else
                m_videoEdit->InitUI();
            // The pages not built yet follow, one per tick.
            ScheduleSlot(&FullCameraEdit::SlotEnsureVideoEditInited);
        }
        if (m_devAdvEdit && m_devAdvEdit->IsUIInited()) {
            RunDevAdvBatch();
            m_devAdvEdit->SaveOriginalState();
        }
        // The live view advanced page is built at once: whether its tab stays depends on what
        // the camera offers.
        if (m_mode == MODE_EDIT && m_camInfo && m_camInfo->IsDataReady()) {
            if (GetLiveviewAdvanceEdit()->IsUiInited())
                RunLiveviewAdvanceBatch();
            else
                m_liveviewAdvanceEdit->InitUi();
        }
        // A schedule page built before the data came is filled now.
        if (m_scheduleEdit && m_scheduleEdit->IsUIInited()) {
            RunScheduleBatch();
            m_scheduleEdit->SaveOriginalState();
        }
        // So are the recording pages.
        const bool record = m_recordEdit && m_recordEdit->IsUIInited();
        const bool profile = m_recordProfileEdit && m_recordProfileEdit->IsUiInited();
        const bool advanced = m_recAdvEdit && m_recAdvEdit->IsUiInited();
        RunRecordingBatch(record, profile, advanced);
        for (BorvStateSaver *page : {static_cast<BorvStateSaver *>(record ? m_recordEdit : nullptr),
                                     static_cast<BorvStateSaver *>(profile ? m_recordProfileEdit : nullptr),
                                     static_cast<BorvStateSaver *>(advanced ? m_recAdvEdit : nullptr)}) {
            if (page)
                page->SaveOriginalState();
        }
        // And the edge pages.
        RunEdgeStorageBatch(true);
        RunEdgeRetrieveBatch(true);
        // So are the Optimization tab's pages.
        RunOptimizationBatch();
        RunOptimizAdvBatch();
        if (m_postSaveRefresh) {
            // The reload after a save is over: the saved values are every page's baseline.
            SaveAllEditOriginalState();
            m_postSaveRefresh = false;
            SlotUnmask();
            emit SigRefresh(m_capReady ? 0 : 1);
            FinishCapWait(false);
            return;
        }
    } else if (m_capReady) {
        if (m_scheduleEdit && m_scheduleEdit->IsUIInited())
            RunScheduleBatch();
        // Another model's edge options (and defaults, for a model the user picked); the pages
        // keep their baseline, so the change shows as unsaved.
        RunEdgeStorageBatch(false);
        RunEdgeRetrieveBatch(false);
    }
    SlotSetStatusWidget(3, QString(), 2, 0);
    emit SigRefresh(m_capReady ? 0 : 1);
    FinishCapWait(false);
}

void FullCameraEdit::SlotUserCapInfoRefreshError(QString strErrorMsg)
{
    SlotSetStatusWidget(3, QString(), 2, 0);
    m_capReady = false;
    m_renewCap = false;
    m_leavingPage = false;
    m_refetchFailedNow = true;
    if (m_uiInited)
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
    emit SigRefresh(0);
    FinishCapWait(false);
}

void FullCameraEdit::UpdateRenewCapVisible()
{
    GetDeviceEdit()->SetRenewCapVisible(IsCurrentCameraOnvif() || IsCurrentCameraGeneric());
}

// ---- The device page's results ---------------------------------------------------------------

void FullCameraEdit::SlotCamSearchApplied()
{
    // The search filled brand, model, address and port: only the rows and the capability follow.
    ClearCommands();
    QueueShowCommands();
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    UpdateRenewCapVisible();
    m_deviceEdit->SlotUpdateFootnote(nullptr);
    SlotModelChanged();
}

void FullCameraEdit::SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval)
{
    if (m_mode == MODE_ADD || !m_uiInited)
        return;
    // While the camera reloads after a save, "Setting applied." stays: loading and clear
    // requests change only the mask.
    const bool keepStatus = m_postSaveRefresh && Type != 1 && Type != 2;
    switch (keepStatus ? -1 : Type) {
        case -1:
            break;
        case 0:
            m_bottomBar->SlotShowLoading(strText, Interval);
            break;
        case 1:
            m_bottomBar->SlotShowSuccess(strText, Interval);
            break;
        case 2:
            m_bottomBar->SlotShowWarning(strText, Interval);
            break;
        default:
            m_bottomBar->SlotClearStatus(0);
            break;
    }
    if (Mask == 1 && !IsMasking()) {
        SlotMask(true);
        repaint();
    } else if (Mask == 2) {
        SlotUnmask();
    }
}

void FullCameraEdit::SlotClose()
{
    // Any group with a change is asked about, not only the current one: a refused save may
    // have taken the user away from the page that holds it.
    auto *grouped = qobject_cast<BorvGroupedLeftTabWidget *>(m_leftTabs);
    if (grouped && grouped->IsAnyGroupDirty()) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
        return;
    }
    close();
}

void FullCameraEdit::showEvent(QShowEvent *event)
{
    // Shown before its building in steps ended: built now, and not shown again.
    if (m_stepShow || IsBuildingInSteps()) {
        StopSteps();
        InitUi();
    }
    CamBaseEditWindow::showEvent(event);
    // A warm-up step asked for while the window was hidden starts now.
    if (m_heldWarmUpStep && isVisible())
        ScheduleSlot(m_heldWarmUpStep);
}

void FullCameraEdit::hideEvent(QHideEvent *event)
{
    m_warmUp->stop();
    m_heldWarmUpStep = nullptr;
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    // The next showing starts on the first page of every tab (without asking about changes).
    if (m_leftTabs && m_deviceTabs)
        m_leftTabs->SetTabChecked(m_leftTabs->GetPageList().indexOf(m_deviceTabs));
    const std::pair<BorvTabWidget *, QWidget *> firstPages[] = {{m_deviceTabs, m_deviceEdit},
                                                               {m_recordTabs, m_recordEdit},
                                                               {m_edgeTabs, m_edgeStorageEdit},
                                                               {m_liveviewTabs, m_liveviewEdit}};
    for (const auto &entry : firstPages) {
        if (entry.first && entry.second && entry.first->indexOf(entry.second) >= 0)
            entry.first->setCurrentWidget(entry.second);
    }
    CamBaseEditWindow::hideEvent(event);
}

// ---- The other left tabs ---------------------------------------------------------------------

namespace FullCameraEditFile {

constexpr int kIntercomDeviceType = 128;

bool ServiceEnabled(ADDON_SERVICE service)
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return status && status->IsServiceEnabled(service);
}

template <typename Page, typename Make>
Page *MakePage(Page *&page, FullCameraEdit *editor, Make make)
{
    if (!page) {
        page = make();
        // Until a tab holds it: a page not in a tab (an I/O page the camera lacks) would show as
        // a loose child of the window.
        page->hide();
        QObject::connect(page, &Page::SigSetStatusWidget, editor, &FullCameraEdit::SlotSetStatusWidget);
    }
    return page;
}

}  // namespace FullCameraEditFile

RecordEdit *FullCameraEdit::GetRecordEdit()
{
    if (!m_recordEdit) {
        FullCameraEditFile::MakePage(m_recordEdit, this,
                                     [this] { return new RecordEdit(this, PageHolder(m_recordTabs)); });
        connect(m_recordEdit, &RecordEdit::SigUIInited, this, &FullCameraEdit::SlotRecordEditInit);
    }
    return m_recordEdit;
}

RecordProfileEdit *FullCameraEdit::GetRecordProfileEdit()
{
    if (!m_recordProfileEdit) {
        FullCameraEditFile::MakePage(m_recordProfileEdit, this, [this] {
            return new RecordProfileEdit(PageHolder(m_recordTabs), this);
        });
        connect(m_recordProfileEdit, &RecordProfileEdit::SigUiInited, this,
                &FullCameraEdit::SlotRecordProfileEditInit);
    }
    return m_recordProfileEdit;
}

RecAdvEdit *FullCameraEdit::GetRecAdvEdit()
{
    if (!m_recAdvEdit) {
        FullCameraEditFile::MakePage(m_recAdvEdit, this,
                                     [this] { return new RecAdvEdit(PageHolder(m_recordTabs)); });
        connect(m_recAdvEdit, &RecAdvEdit::SigUiInited, this, &FullCameraEdit::SlotRecAdvEditInit);
    }
    return m_recAdvEdit;
}

ShareFolderInfo *FullCameraEdit::GetShareFolderInfo()
{
    if (!m_shareFolders) {
        m_shareFolders = new ShareFolderInfo(this);
        // The archive rows follow the list once it is there, unless the user changed the page.
        connect(m_shareFolders, &ShareFolderInfo::SigRefresh, this, [this]() {
            if (m_recordEdit && m_recordEdit->IsUIInited() && !m_recordEdit->IsDirty()) {
                RunRecordingBatch(true, false, false);
                m_recordEdit->SaveOriginalState();
            }
        });
        m_shareFolders->SetCrvId(GetCrvId());
        m_shareFolders->Refresh();
    }
    return m_shareFolders;
}

void FullCameraEdit::SlotRecordEditInit()
{
    connect(m_recordEdit->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE), &QAbstractButton::toggled, this,
            [this]() {
                ClearCommands();
                AddCommand(new CmdRecordFolderEnable);
                ExecuteAll();
            });
    connect(m_recordEdit->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_PREFIX_ENABLE), &QAbstractButton::toggled, this,
            [this]() {
                ClearCommands();
                AddCommand(new CmdRecordPrefixEnable);
                ExecuteAll();
            });
    if (m_mode == MODE_ADD) {
        FillModelPages();
        return;
    }
    RunRecordingBatch(true, false, false);
    m_recordEdit->SaveOriginalState();
}

void FullCameraEdit::SlotRecordProfileEditInit()
{
    // Its advanced recording events read the external input switch: that page is built first
    // (as the warm-up does), not by a command of this page's batch, whose executor its own
    // batch would take over.
    if (m_mode == MODE_EDIT)
        GetIoPortExtDiEdit()->InitUi();
    RunRecordingBatch(false, true, false);
    m_recordProfileEdit->SaveOriginalState();
}

void FullCameraEdit::SlotRecAdvEditInit()
{
    RunRecordingBatch(false, false, true);
    m_recAdvEdit->SaveOriginalState();
}

void FullCameraEdit::RunRecordingBatch(bool record, bool profile, bool advanced)
{
    const bool saved = m_camInfo && m_camInfo->IsDataReady() && !m_refreshing;
    // A saved camera still loading fills the pages when its capability arrives; a model being
    // added (alone or in a batch), when its record does.
    const bool model = m_mode != MODE_EDIT;
    if (model ? !ModelCapReady() : !saved)
        return;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = model ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    ClearCommands();
    if (record) {
        GetShareFolderInfo();
        AddCommand(new CmdPrerecordTimeClear);
        AddCommand(new CmdPrerecordTimeLoad);
        AddCommand(new CmdPrerecordTimeSelect(source));
        AddCommand(new CmdPostrecordTimeClear);
        AddCommand(new CmdPostrecordTimeLoad);
        AddCommand(new CmdPostrecordTimeSelect(source));
        AddCommand(new CmdRecordArchiveClear);
        AddCommand(new CmdRecordArchiveSelect);
        AddCommand(new CmdRecordArchiveEnable);
        AddCommand(new CmdRecordArchiveShow);
        AddCommand(new CmdRecordFolderEnable);
        AddCommand(new CmdRecordPrefixEnable);
    }
    if (profile) {
        AddCommand(new CmdScheduleRecordSelect);
        // The advanced continuous recording's switch, events, profile and duration.
        AddCommand(new CmdAdvanceRecordLoad);
        AddCommand(new CmdAdvanceRecordSelect);
        AddCommand(new CmdAdvanceRecordEnable);
    }
    if (advanced) {
        AddCommand(new CmdRecordingSelect);
        AddCommand(new CmdRecordIntervalClear);
        AddCommand(new CmdRecordIntervalLoad);
        AddCommand(new CmdRecordIntervalSelect(source));
        AddCommand(new CmdRotateSettingSelect(source));
        AddCommand(new CmdOtherRecordSelect);
    }
    CamEditCmdParams params = RunParams();
    params.capSource = source;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    if (record) {
        m_recordEdit->UpdateUniqueFolderNameList();
        m_recordEdit->SlotUpdateSpaceEstimateEnable();
    }
}

IntercomEdit *FullCameraEdit::GetIntercomEdit()
{
    if (!m_intercomEdit) {
        FullCameraEditFile::MakePage(m_intercomEdit, this, [this] {
            return new IntercomEdit(
                this, m_leftTabs ? static_cast<QWidget *>(m_leftTabs->GetTabWidgetContent()) : this);
        });
        connect(m_intercomEdit, &IntercomEdit::SigUiInited, this, &FullCameraEdit::SlotIntercomEditInit);
    }
    return m_intercomEdit;
}

void FullCameraEdit::SlotIntercomEditInit()
{
    if (m_refreshing)
        return;
    ClearCommands();
    AddCommand(new CmdIntercomClear);
    AddCommand(new CmdIntercomLoad);
    AddCommand(new CmdIntercomSelect);
    AddCommand(new CmdIntercomEnable);
    ExecuteAll();
    // Filled from the camera: the baseline of its changes, as for the other pages built late.
    GetIntercomEdit()->SaveOriginalState();
}

OptimizationGeneral *FullCameraEdit::GetOptimizationGeneral()
{
    if (!m_optGeneral) {
        FullCameraEditFile::MakePage(
            m_optGeneral, this, [this] { return new OptimizationGeneral(PageHolder(m_optimizationTabs)); });
        m_optGeneral->SetCameraEdit(this);
        connect(m_optGeneral, &OptimizationGeneral::SigUIInited, this, &FullCameraEdit::SlotOptimizationEditInit);
        connect(m_optGeneral, &OptimizationGeneral::SigTimeStampChanged, this, [this] {
            ClearCommands();
            AddCommand(new CmdOsdEnable);
            ExecuteAll();
        });
    }
    return m_optGeneral;
}

OptimizationAdvanced *FullCameraEdit::GetOptimizationAdvanced()
{
    if (!m_optAdvanced) {
        FullCameraEditFile::MakePage(
            m_optAdvanced, this, [this] { return new OptimizationAdvanced(PageHolder(m_optimizationTabs)); });
        m_optAdvanced->SetCameraEdit(this);
        connect(m_optAdvanced, &OptimizationAdvanced::SigUIInited, this, &FullCameraEdit::SlotOptimizAdvEditInit);
    }
    return m_optAdvanced;
}

void FullCameraEdit::SlotOptimizationEditInit()
{
    RunOptimizationBatch();
}

void FullCameraEdit::SlotOptimizAdvEditInit()
{
    RunOptimizAdvBatch();
}

void FullCameraEdit::RunOptimizationBatch()
{
    // Before the saved camera and its capability are there the page keeps its empty fields; the
    // capability's arrival fills it. Until then the empty fields are the page's baseline: a page
    // never filled (the capability could not be fetched) holds no change to ask about or save.
    if (!m_optGeneral || !m_optGeneral->IsUIInited())
        return;
    if (!m_capReady || m_refreshing) {
        if (!m_optGeneral->HasOriginalState())
            m_optGeneral->SaveOriginalState();
        return;
    }
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source =
        m_mode == MODE_EDIT && m_camInfo && m_camInfo->IsDataReady() ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    AddCommand(new CmdTimeSyncClear);
    AddCommand(new CmdTimeSyncLoad);
    AddCommand(new CmdTimeSyncSelect(source));
    AddCommand(new CmdTimeSyncEnable);
    AddCommand(new CmdTimeSyncShow);
    AddCommand(new CmdExpoModeClear);
    AddCommand(new CmdExpoModeLoad);
    AddCommand(new CmdExpoModeSelect);
    AddCommand(new CmdExpoModeEnable);
    AddCommand(new CmdExpoModeShow);
    AddCommand(new CmdOsdClear);
    AddCommand(new CmdOsdLoad);
    AddCommand(new CmdOsdSelect(source));
    AddCommand(new CmdOsdEnable);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_optGeneral->SaveOriginalState();
}

void FullCameraEdit::RunOptimizAdvBatch()
{
    if (!m_optAdvanced || !m_optAdvanced->IsUIInited())
        return;
    if (!m_capReady || m_refreshing) {
        // Its empty fields are its baseline until the capability fills it (as the general page's).
        if (!m_optAdvanced->HasOriginalState())
            m_optAdvanced->SaveOriginalState();
        return;
    }
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source =
        m_mode == MODE_EDIT && m_camInfo && m_camInfo->IsDataReady() ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    AddCommand(new CmdVideoOriClear);
    AddCommand(new CmdVideoOriLoad);
    AddCommand(new CmdVideoOriSelect(source));
    AddCommand(new CmdVideoOriEnable);
    AddCommand(new CmdForceRestartClear);
    AddCommand(new CmdForceRestartSelect);
    AddCommand(new CmdForceRestartShow);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_optAdvanced->SaveOriginalState();
}

DIEdit *FullCameraEdit::GetDIEdit()
{
    return FullCameraEditFile::MakePage(m_diEdit, this, [this] { return new DIEdit(PageHolder(m_ioTabs)); });
}

DOEdit *FullCameraEdit::GetDOEdit()
{
    return FullCameraEditFile::MakePage(m_doEdit, this, [this] { return new DOEdit(PageHolder(m_ioTabs)); });
}

IoPortExtDiEdit *FullCameraEdit::GetIoPortExtDiEdit()
{
    if (!m_extDiEdit) {
        FullCameraEditFile::MakePage(m_extDiEdit, this,
                                     [this] { return new IoPortExtDiEdit(PageHolder(m_ioTabs)); });
        connect(m_extDiEdit, &IoPortExtDiEdit::SigUiInited, this, &FullCameraEdit::SlotIoPortExtDiEditInit);
        connect(m_extDiEdit, &IoPortExtDiEdit::SigIOModualDevChanged, this, &FullCameraEdit::SlotIOModuleSelect);
        connect(m_extDiEdit, &IoPortExtDiEdit::SigExtDIStsChanged, this, &FullCameraEdit::SlotExtDIStsChanged);
    }
    return m_extDiEdit;
}

IOModuleCap *FullCameraEdit::GetIOModuleCap()
{
    if (!m_ioModuleCap) {
        m_ioModuleCap = new IOModuleCap(this);
        connect(m_ioModuleCap, &IOModuleCap::SigRefresh, this, &FullCameraEdit::SlotUpdateIOModule);
    }
    return m_ioModuleCap;
}

void FullCameraEdit::RunIOModuleCommand(AbstractCamEditCmd *cmd)
{
    ClearCommands();
    AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotIoPortExtDiEditInit()
{
    RunIOModuleCommand(new CmdIOModuleLoad);
    m_extDiEdit->SaveOriginalState();
}

void FullCameraEdit::SlotUpdateIOModule()
{
    // Only a built page has fields to fill; its build fills it.
    if (!m_extDiEdit || !m_extDiEdit->IsUiInited())
        return;
    RunIOModuleCommand(new CmdIOModuleLoad);
    m_extDiEdit->SaveOriginalState();
}

void FullCameraEdit::SlotIOModuleSelect()
{
    RunIOModuleCommand(new CmdIOModuleSelect);
}

void FullCameraEdit::SlotExtDIStsChanged()
{
    // The schedule's digital input menus offer the external input while it is on.
    if (!m_scheduleEdit || !m_scheduleEdit->IsUIInited())
        return;
    ClearCommands();
    AddCommand(new CmdScheduleExtDIChanged);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotSaveIoPort()
{
    if (m_ioGroup && m_leftTabs && m_leftTabs->GetCurrentPage() == m_ioTabs)
        m_ioGroup->Save();
}

EdgeStorageEdit *FullCameraEdit::GetEdgeStorageEdit()
{
    if (!m_edgeStorageEdit) {
        FullCameraEditFile::MakePage(m_edgeStorageEdit, this,
                                     [this] { return new EdgeStorageEdit(this, PageHolder(m_edgeTabs)); });
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigUiInited, this, &FullCameraEdit::SlotEdgeStorageEditInit);
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigShowFormatProcess, this,
                &FullCameraEdit::SlotShowProgressWidget);
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigHideFormatProcess, this,
                &FullCameraEdit::SlotHideProgressWidget);
    }
    return m_edgeStorageEdit;
}

EdgeRetrieveEdit *FullCameraEdit::GetEdgeRetrieveEdit()
{
    if (!m_edgeRetrieveEdit) {
        FullCameraEditFile::MakePage(m_edgeRetrieveEdit, this,
                                     [this] { return new EdgeRetrieveEdit(this, PageHolder(m_edgeTabs)); });
        connect(m_edgeRetrieveEdit, &EdgeRetrieveEdit::SigUiInited, this, &FullCameraEdit::SlotEdgeRetrieveEditInit);
    }
    return m_edgeRetrieveEdit;
}

CAMERA_EDIT_COMMAND_DATA_SOURCE FullCameraEdit::EdgeDataSource(bool &ready) const
{
    const bool saved = m_camInfo && m_camInfo->IsDataReady() && !m_refreshing;
    // A saved camera still loading fills the pages once its capability is there.
    ready = m_capInfo && (m_mode != MODE_EDIT || saved);
    return saved && m_capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
}

void FullCameraEdit::RunEdgeStorageBatch(bool baseline)
{
    bool ready = false;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = EdgeDataSource(ready);
    if (!ready || !m_edgeStorageEdit || !m_edgeStorageEdit->IsUiInited())
        return;
    ClearCommands();
    AddCommand(new CmdEdgeStorageClear);
    AddCommand(new CmdEdgeStorageLoad);
    AddCommand(new CmdEdgeStorageSelect(source));
    AddCommand(new CmdEdgeStorageEnable);
    AddCommand(new CmdEdgeStorageShow);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    if (baseline)
        m_edgeStorageEdit->SaveOriginalState();
}

void FullCameraEdit::RunEdgeRetrieveBatch(bool baseline)
{
    bool ready = false;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = EdgeDataSource(ready);
    if (!ready || !m_edgeRetrieveEdit || !m_edgeRetrieveEdit->IsUiInited())
        return;
    ClearCommands();
    AddCommand(new CmdEdgeRetrieveClear);
    AddCommand(new CmdEdgeRetrieveLoad);
    AddCommand(new CmdEdgeRetrieveSelect(source));
    AddCommand(new CmdEdgeRetrieveEnable);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    if (baseline)
        m_edgeRetrieveEdit->SaveOriginalState();
}

void FullCameraEdit::SlotEdgeStorageEditInit()
{
    RunEdgeStorageBatch(true);
}

void FullCameraEdit::SlotEdgeRetrieveEditInit()
{
    RunEdgeRetrieveBatch(true);
}

void FullCameraEdit::SlotSaveEdge()
{
    if (m_edgeGroup && m_leftTabs && m_edgeTabs && m_leftTabs->GetCurrentPage() == m_edgeTabs)
        m_edgeGroup->Save();
}

void FullCameraEdit::InitOtherTabs()
{
    QWidget *content = m_leftTabs->GetTabWidgetContent();
    m_recordTabs = new BorvTabWidget(content);
    m_recordTabs->EnableDirtyCheck(false);
    m_recordTabs->AddTab(GetRecordEdit(), StrTable::LoadStr(StrTable::camera_recording));
    m_recordTabs->AddTab(GetScheduleEdit(), StrTable::LoadStr(StrTable::camera_camera_schedule));
    m_recordTabs->AddTab(GetRecordProfileEdit(), StrTable::LoadStr(StrTable::vtry_common_stream));
    m_recordTabs->AddTab(GetRecAdvEdit(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_leftTabs->AddTab(QString(), StrTable::camera_recording_setting_header, m_recordTabs);

    m_leftTabs->AddTab(QString(), StrTable::camera_edit_intercom_settings, GetIntercomEdit());

    m_optimizationTabs = new BorvTabWidget(content);
    m_optimizationTabs->EnableDirtyCheck(false);
    m_optimizationTabs->AddTab(GetOptimizationGeneral(), StrTable::LoadStr(StrTable::vtry_common_general));
    m_optimizationTabs->AddTab(GetOptimizationAdvanced(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_leftTabs->AddTab(QString(), StrTable::camera_edit_optimization, m_optimizationTabs);

    m_leftTabs->AddTab(QString(), StrTable::camera_edit_event_detection, GetEventDetectionTab());

    // Its pages follow the capability (UpdateIoPortTab).
    m_ioTabs = new BorvTabWidget(content);
    m_leftTabs->AddTab(QString(), StrTable::camera_io_port, m_ioTabs);
    m_leftTabs->HideTab(m_ioTabs);
    m_ioGroup = new IoPortGroup(this, m_ioTabs);

    m_edgeTabs = new BorvTabWidget(content);
    m_edgeTabs->EnableDirtyCheck(false);
    m_edgeTabs->AddTab(GetEdgeStorageEdit(), StrTable::LoadStr(StrTable::edge_storage_camera_storage_title));
    m_edgeTabs->AddTab(GetEdgeRetrieveEdit(), StrTable::LoadStr(StrTable::edge_storage_retrieve_from_camera_title));
    m_edgeTabs->hide();
    m_edgeGroup = new EdgeSettingsGroup(this, m_edgeTabs);
    connect(m_edgeGroup, &EdgeSettingsGroup::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    if (FullCameraEditFile::ServiceEnabled(ADDON_SERVICE_EDGE_RECORDING)) {
        m_leftTabs->AddTab(QString(), StrTable::edge_storage_edge_recording, m_edgeTabs);
        m_leftTabs->HideTab(m_edgeTabs);
    }
    // Until the capability says otherwise.
    m_leftTabs->HideTab(GetIntercomEdit());
    m_leftTabs->HideTab(m_optimizationTabs);
}

bool FullCameraEdit::IsLeftTabShown(QWidget *page) const
{
    BorvTabButton *button = m_leftTabs ? m_leftTabs->GetTabBtn(page) : nullptr;
    return button && !button->isHidden();
}

void FullCameraEdit::UpdateLeftTabPageVisible()
{
    if (!m_leftTabs || !m_capInfo)
        return;
    const int status = m_camInfo ? m_camInfo->GetCamStatus() : 0;
    const bool normal = status == 1 || status == 5 || status == 9;
    const CamRecCap *rec = m_capReady ? m_capInfo->GetCamRecCap() : nullptr;
    const CamDeviceCap *device = m_capReady ? m_capInfo->GetCamDeviceCap() : nullptr;
    const CamOptimizationCap *optimization = m_capReady ? m_capInfo->GetCamOptimizationCap() : nullptr;
    const bool edge = rec && rec->hasEdgeStg;
    // The intercom bit of the device type, as the camera list reads it.
    const bool intercom = device && (device->deviceType & FullCameraEditFile::kIntercomDeviceType) != 0;
    const bool params = optimization && optimization->camParamCap;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam status normal = [%d], optimization cap = [%d]", normal ? 1 : 0,
             params ? 1 : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge cap = [%d], intercom cap = [%d]", edge ? 1 : 0,
             intercom ? 1 : 0);
    auto show = [this](QWidget *page, bool visible) {
        if (visible)
            m_leftTabs->ShowTab(page);
        else
            m_leftTabs->HideTab(page);
    };
    show(m_edgeTabs, edge);
    show(GetIntercomEdit(), intercom);
    show(m_optimizationTabs, params);
}

void FullCameraEdit::UpdateIoPortTab()
{
    if (!m_ioTabs || !m_capInfo)
        return;
    setUpdatesEnabled(false);
    QWidget *current = m_ioTabs->currentWidget();
    while (m_ioTabs->count() > 0)
        m_ioTabs->RemoveTab(0);
    const CamDigitalIOCap *io = m_capReady ? m_capInfo->GetCamDigitalIOCap() : nullptr;
    if (io && io->DINum > 0) {
        m_ioTabs->AddTab(GetDIEdit(), StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input));
        m_diEdit->InitUI();
        m_diEdit->SetCamId(m_camId);
        m_diEdit->SetOwnerCrvId(m_camInfo ? m_camInfo->GetOwnerCrvId() : 0);
        m_diEdit->SetCamIdOnRecServer(m_camInfo ? m_camInfo->GetCamIdOnRecServer() : m_camId);
        m_diEdit->SetDINum(io->DINum, io->multiDI);
        m_diEdit->SetSetDICap(m_camInfo && m_camInfo->GetSetDICap());
        m_diEdit->CheckDIFieldNum();
        m_diEdit->HideAllDIFieldSets();
        m_diEdit->SetDoorButtonId(m_camInfo ? m_camInfo->GetCamIntercomInfo().rexButton : 0);
        m_diEdit->InitData();
    }
    if (io && io->DONum > 0) {
        m_ioTabs->AddTab(GetDOEdit(), StrTable::LoadStr(StrTable::digital_output_digital_output));
        m_doEdit->InitUI();
        m_doEdit->SetCamId(m_camId);
        m_doEdit->SetOwnerCrvId(m_camInfo ? m_camInfo->GetOwnerCrvId() : 0);
        m_doEdit->SetCamIdOnRecServer(m_camInfo ? m_camInfo->GetCamIdOnRecServer() : m_camId);
        m_doEdit->SetDONum(io->DONum);
        m_doEdit->SetSetDOCap(m_camInfo && m_camInfo->GetSetDOCap());
        m_doEdit->CheckDOFieldNum();
        m_doEdit->HideAllDOFieldSets();
        m_doEdit->SetDoorLockId(m_camInfo ? m_camInfo->GetCamIntercomInfo().doorLock : 0);
        m_doEdit->InitData();
    }
    if (FullCameraEditFile::ServiceEnabled(ADDON_SERVICE_IOMODULE)) {
        m_ioTabs->AddTab(GetIoPortExtDiEdit(), StrTable::LoadStr(StrTable::camera_iomodule_external_di_header));
        m_extDiEdit->SetCamId(m_camId);
    }
    if (current && m_ioTabs->indexOf(current) >= 0)
        m_ioTabs->setCurrentWidget(current);
    if (m_ioTabs->count() > 0)
        m_leftTabs->ShowTab(m_ioTabs);
    else
        m_leftTabs->HideTab(m_ioTabs);
    setUpdatesEnabled(true);
}

// ---- Capability application ------------------------------------------------------------------

void FullCameraEdit::SetBothSources(int source)
{
    m_capSource = source;
    m_dpSource = source;
    CamEditCmdParams params = GetCmdExecutor()->GetCmdParams();
    params.capSource = m_capSource;
    params.dpSource = m_dpSource;
    m_executor->SetCmdParams(params);
}

bool FullCameraEdit::CheckSwitchCap()
{
    m_prevCapInfo = m_capInfo;
    CameraCapInfo *picked = nullptr;
    if (m_mode == MODE_BATCH_ADD && m_handedCap) {
        // The batch's model is the wizard's choice: its record is the one, whatever the brand.
        picked = m_handedCap;
    } else if (IsCurrentCameraGeneric() || IsCurrentCameraOnvif()) {
        picked = GetOnvifCapInfo();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to onvif");
    } else if (IsCurrentCameraUserDefined()) {
        picked = GetUserDefinedCapInfo();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to user defined");
    } else {
        picked = GetUpnpCapInfo();
    }
    if (picked == m_capInfo)
        return false;
    if (picked == m_upnpCap)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to upnp");
    m_capInfo = picked;
    return true;
}

void FullCameraEdit::ApplyCapInfo()
{
    GetCapInfo();
    if (m_mode == MODE_EDIT && m_leavingPage && m_capInfo == m_userCap)
        return;
    if (m_postSaveRefresh) {
        // The values just saved stay until the reload after the save is over.
        ClearCommands();
        AddCommand(new CmdSchedulePickerSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(m_capSource)));
        ExecuteAll();
        return;
    }
    const auto cap = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(m_capSource);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Update cap info, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    // A camera being added: the video and recording pages follow this record, now when they are
    // built, else when they are.
    if (m_mode == MODE_ADD) {
        m_videoStale = true;
        m_recordStale = true;
    }
    ClearCommands();
    if (m_skipFirmwareOnce) {
        m_skipFirmwareOnce = false;
    } else {
        AddCommand(new CmdFirmwareClear);
        AddCommand(new CmdFirmwareLoad);
        AddCommand(new CmdFirmwareSelect);
        AddCommand(new CmdFirmwareShow);
    }
    if (m_skipPortOnce || m_leavingPage) {
        m_skipPortOnce = false;
    } else {
        AddCommand(new CmdPortClear);
        AddCommand(new CmdPortSelect);
    }
    for (AbstractCamEditCmd *cmd :
         std::initializer_list<AbstractCamEditCmd *>{new CmdVideoModeClear,
                                                     new CmdVideoModeLoad,
                                                     new CmdVideoModeSelect,
                                                     new CmdVideoModeShow,
                                                     new CmdTvClear,
                                                     new CmdTvLoad,
                                                     new CmdTvSelect,
                                                     new CmdTvShow,
                                                     new CmdMountClear,
                                                     new CmdMountLoad,
                                                     new CmdMountSelect,
                                                     new CmdMountShow,
                                                     new CmdChannelClear,
                                                     new CmdChannelLoad,
                                                     new CmdChannelSelect,
                                                     new CmdChannelShow,
                                                     new CmdVideoClear,
                                                     new CmdVideoLoad,
                                                     new CmdVideoSelect,
                                                     new CmdVideoEnable,
                                                     new CmdVideoShow,
                                                     new CmdAudioClear,
                                                     new CmdAudioLoad(CMD_SOURCE_CAP_INFO),
                                                     new CmdAudioSelect(cap),
                                                     new CmdAudioShow})
        AddCommand(cmd);
    if (!m_leavingPage || m_capInfo != m_userCap) {
        for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
                 new CmdSourceTypeClear, new CmdSourceTypeLoad, new CmdSourceTypeSelect(cap),
                 new CmdSourceTypeShow, new CmdSourcePathStmClear, new CmdSourcePathStmSelect(cap),
                 new CmdSourcePathStmShow, new CmdSourcePathStmProtocolLoad, new CmdSourcePathFileClear,
                 new CmdSourcePathFileSelect(cap), new CmdSourcePathFileShow})
            AddCommand(cmd);
    }
    // A camera being added: the account the model suggests (none for ONVIF or a stream), unless
    // the user is past the page or typed it for a test or a renew.
    if (m_mode == MODE_ADD && !m_leavingPage && !m_renewCap) {
        AddCommand(new CmdUserClear);
        AddCommand(new CmdPasswordClear);
        if (!IsCurrentCameraOnvif() && !IsCurrentCameraUserDefined()) {
            AddCommand(new CmdUserSelect(cap));
            AddCommand(new CmdPasswordSelect(cap));
        }
    }
    for (AbstractCamEditCmd *cmd :
         std::initializer_list<AbstractCamEditCmd *>{new CmdPrerecordTimeClear,
                                                     new CmdPrerecordTimeLoad,
                                                     new CmdPrerecordTimeSelect(cap),
                                                     new CmdPostrecordTimeClear,
                                                     new CmdPostrecordTimeLoad,
                                                     new CmdPostrecordTimeSelect(cap),
                                                     new CmdRecordArchiveClear,
                                                     new CmdRecordArchiveSelect,
                                                     new CmdRecordArchiveEnable,
                                                     new CmdRecordArchiveShow,
                                                     new CmdRecordFolderEnable,
                                                     new CmdRecordPrefixEnable,
                                                     new CmdRotateSettingSelect(cap),
                                                     new CmdEdgeStorageClear,
                                                     new CmdEdgeStorageLoad,
                                                     new CmdEdgeStorageSelect(cap),
                                                     new CmdEdgeStorageEnable,
                                                     new CmdEdgeStorageShow,
                                                     new CmdEdgeRetrieveClear,
                                                     new CmdEdgeRetrieveLoad,
                                                     new CmdEdgeRetrieveSelect(cap),
                                                     new CmdEdgeRetrieveEnable,
                                                     new CmdScheduleRecordSelect,
                                                     new CmdAdvanceRecordLoad,
                                                     new CmdAdvanceRecordSelect,
                                                     new CmdAdvanceRecordEnable,
                                                     new CmdSchedulePickerSelect(cap),
                                                     new CmdScheduleDetectionLoad,
                                                     new CmdScheduleDetectionSelect(cap),
                                                     new CmdScheduleDigitalInputLoad,
                                                     new CmdScheduleDigitalInputSelect(cap),
                                                     new CmdScheduleDigitalInputEnable,
                                                     new CmdCustomSettingsShow,
                                                     new CmdSpeakerAudioClear,
                                                     new CmdSpeakerAudioLoad,
                                                     new CmdRtspProtocolClear,
                                                     new CmdRtspProtocolLoad,
                                                     new CmdRtspProtocolSelect(cap),
                                                     new CmdRtspProtocolEnable,
                                                     new CmdCodecOptimizationClear,
                                                     new CmdCodecOptimizationLoad,
                                                     new CmdCodecOptimizationSelect(cap),
                                                     new CmdCodecOptimizationShow,
                                                     new CmdPTZCapSettingsClear,
                                                     new CmdPTZCapSettingsLoad,
                                                     new CmdPTZCapSettingsSelect(cap),
                                                     new CmdPTZCapSettingsShow,
                                                     new CmdRecordIntervalClear,
                                                     new CmdRecordIntervalLoad,
                                                     new CmdRecordIntervalSelect(cap),
                                                     new CmdRecordIntervalShow,
                                                     new CmdRecordingSelect,
                                                     new CmdOtherRecordSelect,
                                                     new CmdLiveviewSourceClear,
                                                     new CmdLiveviewSourceLoad,
                                                     new CmdLiveviewSourceSelect,
                                                     new CmdLiveviewSourceShow,
                                                     new CmdLiveviewProfileSelect,
                                                     new CmdLiveviewAdvanceLoad,
                                                     new CmdLiveviewAdvanceSelect,
                                                     new CmdLiveviewAdvanceEnable,
                                                     new CmdMulticastSelect(cap),
                                                     new CmdMulticastEnable,
                                                     new CmdMulticastShow,
                                                     new CmdLvAdvBufSettingClear,
                                                     new CmdLvAdvBufSettingSelect,
                                                     new CmdLvAdvBufSettingShow,
                                                     new CmdIntercomClear,
                                                     new CmdIntercomLoad,
                                                     new CmdIntercomSelect,
                                                     new CmdIntercomEnable,
                                                     new CmdTimeSyncClear,
                                                     new CmdTimeSyncLoad,
                                                     new CmdTimeSyncSelect(cap),
                                                     new CmdTimeSyncEnable,
                                                     new CmdTimeSyncShow,
                                                     new CmdVideoOriClear,
                                                     new CmdVideoOriLoad,
                                                     new CmdVideoOriSelect(cap),
                                                     new CmdVideoOriEnable,
                                                     new CmdExpoModeClear,
                                                     new CmdExpoModeLoad,
                                                     new CmdExpoModeSelect,
                                                     new CmdExpoModeEnable,
                                                     new CmdExpoModeShow,
                                                     new CmdOsdClear,
                                                     new CmdOsdLoad,
                                                     new CmdOsdSelect(cap),
                                                     new CmdOsdEnable,
                                                     new CmdForceRestartClear,
                                                     new CmdForceRestartSelect,
                                                     new CmdForceRestartShow,
                                                     new CmdIpEnable,
                                                     new CmdPortEnable,
                                                     new CmdClientIdShow,
                                                     new CmdClientSecretShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    // The choice just made counts as unchanged.
    if (auto *format = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})))
        format->CommitChange();
    m_leavingPage = false;
}

void FullCameraEdit::ApplyVendorInfo()
{
    if (m_postSaveRefresh)
        return;
    CameraVendorInfo *vendors = GetVendorInfo();
    GetUpnpCapInfo()->PreloadCap(vendors);
    GetOnvifCapInfo()->PreloadCap(vendors);
    const auto cap = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(m_capSource);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Apply vendor info, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    ClearCommands();
    if (m_mode == MODE_EDIT) {
        for (AbstractCamEditCmd *cmd :
             std::initializer_list<AbstractCamEditCmd *>{new CmdNameClear,
                                                         new CmdNameSelect,
                                                         new CmdIpClear,
                                                         new CmdIpSelect,
                                                         new CmdIpEnable,
                                                         new CmdIpShow,
                                                         new CmdUserClear,
                                                         new CmdUserSelect(cap),
                                                         new CmdUserShow,
                                                         new CmdPasswordClear,
                                                         new CmdPasswordSelect(cap),
                                                         new CmdPasswordShow,
                                                         new CmdSourceTypeClear,
                                                         new CmdSourceTypeLoad,
                                                         new CmdSourceTypeSelect(cap),
                                                         new CmdSourceTypeShow,
                                                         new CmdSourcePathStmClear,
                                                         new CmdSourcePathStmSelect(cap),
                                                         new CmdSourcePathStmShow,
                                                         new CmdSourcePathStmProtocolLoad,
                                                         new CmdSourcePathFileClear,
                                                         new CmdSourcePathFileSelect(cap),
                                                         new CmdSourcePathFileShow})
            AddCommand(cmd);
    }
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdPortClear,         new CmdPortSelect,        new CmdPortEnable,
             new CmdPortShow,          new CmdVendorClear,       new CmdVendorLoad,
             new CmdVendorSelect(cap), new CmdModelClear,        new CmdModelLoad,
             new CmdModelSelect(cap),  new CmdModelShow,         new CmdFirmwareClear,
             new CmdFirmwareLoad,      new CmdFirmwareSelect,    new CmdFirmwareShow,
             new CmdVideoModeClear,    new CmdVideoModeLoad,     new CmdVideoModeSelect,
             new CmdVideoModeShow,     new CmdClientIdClear,     new CmdClientIdSelect,
             new CmdClientIdShow,      new CmdClientSecretClear, new CmdClientSecretSelect,
             new CmdClientSecretShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::ClosePendingBox()
{
    if (!m_pendingBox)
        return;
    // Its answer belongs to a question that no longer stands.
    BorvMsgWidget *box = m_pendingBox;
    m_pendingBox = nullptr;
    box->disconnect();
    box->close();
}

BorvMsgWidget *FullCameraEdit::ShowPendingBox(const QString &text, int icon, int buttons)
{
    ClosePendingBox();
    QWidget *parent = this;
    if (m_mode != MODE_EDIT && GetWrapperWin())
        parent = GetWrapperWin();
    m_pendingBox = BorvMsgWidget::ShowMsgBox(parent, text, static_cast<BORV_ICON_TYPE>(icon),
                                             static_cast<BORV_BOTTOM_BTN_TYPE>(buttons));
    return m_pendingBox;
}

void FullCameraEdit::QuerySelectionInfo(int action, int stmNo)
{
    DpCameraSelector *selector = GetDpCameraSelector();
    CameraCapInfo *cap = GetCapInfo();
    if (!selector || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No rule engine or capability to query");
        return;
    }
    // Before the first capability arrived there is nothing to decide on.
    if (!cap->IsDataReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Capability not fetched, no selection asked for action '%d'", action);
        return;
    }
    // A newer question replaces the one still open.
    ClosePendingBox();
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(cap->GetCapType()));
    selector->SetCamEditCmdParams(RunParams());
    selector->GetRuledSelection(cap->GetRawJson(), action, stmNo);
    if (!selector->IsNeedShowAlertMsg()) {
        ApplySelectionInfo();
        return;
    }
    const QString text = GetAlertString(action);
    if (selector->IsForceApply()) {
        BorvMsgWidget *box = ShowPendingBox(text, ICON_TYPE_NONE, MSG_BTNS_OK);
        connect(box, &BorvMsgWidget::SigOkClicked, this, &FullCameraEdit::ApplySelectionInfo);
        return;
    }
    BorvMsgWidget *box = ShowPendingBox(text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &FullCameraEdit::ApplySelectionInfo);
    const auto field = static_cast<CAMERA_EDITOR_IDX>(GetEditorIdxFromAction(action));
    connect(box, &BorvMsgWidget::SigNoClicked, this, [this, field, stmNo] {
        if (m_videoEdit)
            m_videoEdit->Revert(field, {stmNo});
    });
}

void FullCameraEdit::ApplySelectionInfo()
{
    if (m_postSaveRefresh)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Apply selection info, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    ClearCommands();
    for (AbstractCamEditCmd *cmd :
         std::initializer_list<AbstractCamEditCmd *>{new CmdVideoReload,
                                                     new CmdAudioClear,
                                                     new CmdAudioLoad(CMD_SOURCE_RULE_ENGINE),
                                                     new CmdAudioSelect(CMD_SOURCE_RULE_ENGINE),
                                                     new CmdAudioShow,
                                                     new CmdFovClear,
                                                     new CmdFovLoad,
                                                     new CmdFovSelect(CMD_SOURCE_CAP_INFO),
                                                     new CmdFovShow,
                                                     new CmdStmSetupClear,
                                                     new CmdStmSetupLoad,
                                                     new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO),
                                                     new CmdStmProfileClear,
                                                     new CmdStmProfileLoad,
                                                     new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO),
                                                     new CmdStmProfileShow,
                                                     new CmdStmProfileEnable,
                                                     new CmdRtspProtocolEnable,
                                                     new CmdPTZCapSettingsClear,
                                                     new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO),
                                                     new CmdPTZCapSettingsShow,
                                                     new CmdPreRecordTimeReload,
                                                     new CmdPostRecordTimeReload})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    // The applied selection is what a later No returns to.
    if (m_videoEdit)
        m_videoEdit->SaveCurrentState();
}

// ---- Refetching and waiting ------------------------------------------------------------------

bool FullCameraEdit::IsTimeToRefreshCap()
{
    const bool upnpCurrent = GetCapInfo() == m_upnpCap;
    const bool due = m_leavingPage ? !upnpCurrent : upnpCurrent;
    switch (m_mode) {
        case MODE_ADD:
            return due;
        case MODE_EDIT:
            return due || m_refreshing;
        case MODE_BATCH_ADD:
            return false;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is time to refresh unhandled mode [%d]",
                     static_cast<int>(m_mode));
            return false;
    }
}

bool FullCameraEdit::IsOnvifParamChanged()
{
    if (m_mode != MODE_EDIT || !m_capInfo || m_capInfo != m_onvifCap)
        return false;
    if (m_prevCapInfo != m_onvifCap)
        return true;
    if (!m_deviceEdit)
        return false;
    const QHash<QString, QVariant> state = m_deviceEdit->GetCurrentState();
    auto differs = [&state](const QString &key, const QVariant &value) {
        return value.toString() != state.value(key).toString();
    };
    if (auto *model = qobject_cast<QComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_MODEL)))
        if (differs(QStringLiteral("model"), model->currentData()))
            return true;
    if (auto *vendor = qobject_cast<QComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_BRAND)))
        if (differs(QStringLiteral("vendor"), vendor->currentData()))
            return true;
    if (auto *ip = qobject_cast<QLineEdit *>(m_deviceEdit->GetEditor(EDITOR_IDX_IP)))
        if (differs(QStringLiteral("ip"), ip->text()))
            return true;
    auto *port = qobject_cast<QLineEdit *>(m_deviceEdit->GetEditor(EDITOR_IDX_PORT));
    return port && differs(QStringLiteral("port"), port->text());
}

bool FullCameraEdit::RefreshCapInfo()
{
    emit SigBeforeRefresh();
    CameraCapInfo *cap = GetCapInfo();
    if (cap == m_upnpCap)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with upnp cap info");
    else if (cap == m_onvifCap)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with onvif cap info");
    else if (cap == m_userCap)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with user defined cap info");
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Refreshing with unknown cap info");
    // A refresh of its own replaces the one a wait is bound to (the record drops that request).
    if (!m_startingWait)
        FinishCapWait(true);
    if (!m_renewCap && !IsTimeToRefreshCap() && !IsOnvifParamChanged()) {
        emit SigRefresh(0);
        return false;
    }
    return cap->Refetch();
}

void FullCameraEdit::FinishCapWait(bool replaced)
{
    if (!m_capWait.active)
        return;
    m_capWaitTimer->stop();
    std::function<void(bool)> then = std::move(m_capWait.then);
    m_capWait = CapWait();
    if (then)
        then(!replaced && m_capReady);
}

void FullCameraEdit::WaitForNewCap(std::function<void(bool ready)> then)
{
    // An earlier wait's refresh is replaced by this one: it ends as failed.
    FinishCapWait(true);
    m_capWait.active = true;
    m_capWait.then = std::move(then);
    m_refetchFailedNow = false;
    m_startingWait = true;
    const bool sent = RefreshCapInfo();
    m_startingWait = false;
    if (sent) {
        // Still waiting unless the answer came at once.
        if (m_capWait.active)
            m_capWaitTimer->start(m_capWaitLimitMs);
        return;
    }
    // Nothing was sent: ready unless the record reported a failure meanwhile.
    if (!m_refetchFailedNow)
        m_capReady = true;
    FinishCapWait(false);
}

void FullCameraEdit::RestoreToDefaultCap()
{
    SetBothSources(CMD_SOURCE_CAP_INFO);
    if (IsTimeToRefreshCap()) {
        WaitForNewCap();
        return;
    }
    GetDeviceEdit()->SlotUpdateFootnote(GetCapInfo());
    if (m_capInfo == m_userCap)
        m_userCap->FakeRefresh();
    else
        ApplyCapInfo();
}

void FullCameraEdit::CapRefetchedOutsideReload(CAMERA_CAP_REFETCH_STATE state)
{
    if (state == CAMERA_CAP_REFETCH_FAILURE) {
        SlotSetStatusWidget(3, QString(), 2, 0);
        m_capReady = false;
        m_renewCap = false;
        m_leavingPage = false;
        m_refetchFailedNow = true;
        if (m_uiInited)
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_error), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        emit SigRefresh(1);
        FinishCapWait(false);
        return;
    }
    const bool userLeaving = m_mode == MODE_EDIT && m_leavingPage && m_capInfo == m_userCap;
    if (!userLeaving)
        ApplyCapInfo();
    m_capReady = true;
    emit SigRefresh(0);
    emit SigCapRefreshed(m_capInfo);
    switch (m_mode) {
        case MODE_EDIT:
            if (m_uiInited) {
                UpdateLeftTabPageVisible();
                UpdateIoPortTab();
            }
            SlotEnsureVideoEditInited();
            if (!userLeaving)
                QuerySelectionInfo(SEL_MODEL, -1);
            SlotSetStatusWidget(3, QString(), 2, 0);
            break;
        case MODE_BATCH_ADD:
            m_refreshing = false;
            QuerySelectionInfo(SEL_MODEL, -1);
            break;
        case MODE_ADD:
            QuerySelectionInfo(SEL_MODEL, -1);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid mode '%d'", static_cast<int>(m_mode));
            break;
    }
    UpdateRenewCapVisible();
    // The pages built before the record arrived follow it now.
    FillModelPages();
    FinishCapWait(false);
}

// ---- Device field changes --------------------------------------------------------------------

void FullCameraEdit::ConfirmDeviceChange(const QString &text, void (FullCameraEdit::*confirm)(),
                                         void (FullCameraEdit::*deny)())
{
    if (m_mode != MODE_EDIT || m_refreshing) {
        (this->*confirm)();
        return;
    }
    BorvMsgWidget *box = ShowPendingBox(text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, confirm);
    connect(box, &BorvMsgWidget::SigNoClicked, this, deny);
}

bool FullCameraEdit::HasFetchedCap()
{
    // These fields offer what a fetched capability lists; before one arrived their changes come
    // from filling them, not from the user.
    return m_capInfo && m_capInfo->IsDataReady();
}

void FullCameraEdit::RevertDeviceField(CAMERA_EDITOR_IDX index)
{
    QWidget *box = m_deviceEdit ? m_deviceEdit->GetEditor(index) : nullptr;
    const bool blocked = box && box->signalsBlocked();
    if (box)
        box->blockSignals(true);
    if (m_deviceEdit)
        m_deviceEdit->Revert(index);
    if (box)
        box->blockSignals(blocked);
}

void FullCameraEdit::SlotVendorChanged()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdIpEnable, new CmdIpShow, new CmdPortEnable, new CmdPortShow, new CmdModelClear,
             new CmdModelLoad, new CmdModelSelect(CMD_SOURCE_CAP_INFO), new CmdModelShow, new CmdUserShow,
             new CmdPasswordShow, new CmdClientIdClear, new CmdClientIdShow, new CmdClientSecretClear,
             new CmdClientSecretShow})
        AddCommand(cmd);
    CamEditCmdParams params = RunParams();
    params.capSource = CMD_SOURCE_CAP_INFO;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    GetCmdExecutor()->SetCmdParams(RunParams());
    SlotModelChanged();
}

void FullCameraEdit::SlotModelChanged()
{
    // The reload of a saved camera fetches its capability itself (SlotCamInfoRefresh).
    if (!m_deviceEdit || (m_mode == MODE_EDIT && m_refreshing))
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_model_change_reset),
                        &FullCameraEdit::SlotConfirmModelChange, &FullCameraEdit::SlotDenyModelChange);
}

void FullCameraEdit::SlotConfirmModelChange()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetDeviceEdit()->GetEditor(EDITOR_IDX_BRAND));
    auto *model = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_MODEL));
    m_deviceEdit->SetTestConnectEnabled(!IsCurrentCameraVirtualCamera());
    if (!m_refreshing) {
        ClearCommands();
        AddCommand(new CmdFirmwareClear);
        ExecuteAll();
        HideEditor(EDITOR_IDX_FIRMWARE);
    }
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Model or Vendor combo box is null");
        return;
    }
    vendor->CommitChange();
    model->CommitChange();
    m_deviceEdit->SaveCurrentState();
    emit SigModelChanged(model->currentData().toString());
    SlotCapChanged();
}

void FullCameraEdit::SlotDenyModelChange()
{
    auto *vendor = qobject_cast<BorvComboBox *>(GetDeviceEdit()->GetEditor(EDITOR_IDX_BRAND));
    auto *model = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_MODEL));
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Model or Vendor combo box is null");
        return;
    }
    const bool vendorBlocked = vendor->blockSignals(true);
    const bool modelBlocked = model->blockSignals(true);
    vendor->Revert();
    // The model list of the vendor returned to, then its committed model.
    ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdIpEnable, new CmdIpSelect, new CmdIpShow, new CmdPortEnable, new CmdPortSelect,
             new CmdPortShow, new CmdModelClear, new CmdModelLoad, new CmdModelShow, new CmdUserShow,
             new CmdPasswordShow, new CmdClientIdSelect, new CmdClientIdShow, new CmdClientSecretSelect,
             new CmdClientSecretShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    model->Revert();
    model->blockSignals(modelBlocked);
    vendor->blockSignals(vendorBlocked);
}

void FullCameraEdit::SlotFirmwareChanged()
{
    if (!HasFetchedCap())
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_firmware_change_reset),
                        &FullCameraEdit::SlotConfirmFirmwareChange, &FullCameraEdit::SlotDenyFirmwareChange);
}

void FullCameraEdit::SlotConfirmFirmwareChange()
{
    GetDeviceEdit()->SaveCurrentState();
    m_skipFirmwareOnce = true;
    SlotCapChanged();
}

void FullCameraEdit::SlotDenyFirmwareChange()
{
    RevertDeviceField(EDITOR_IDX_FIRMWARE);
}

void FullCameraEdit::SlotVideoModeChanged()
{
    if (!HasFetchedCap())
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_video_mode_change_reset),
                        &FullCameraEdit::SlotConfirmVideoModeChange,
                        &FullCameraEdit::SlotDenyVideoModeChange);
}

void FullCameraEdit::SlotConfirmVideoModeChange()
{
    GetDeviceEdit()->SaveCurrentState();
    QuerySelectionInfo(SEL_VIDEO_MODE, -1);
    // The channels again without choosing one: the first offered becomes current.
    ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdTvClear, new CmdTvLoad, new CmdTvSelect, new CmdTvShow, new CmdChannelClear,
             new CmdChannelLoad, new CmdChannelShow, new CmdPTZCapSettingsClear,
             new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO), new CmdPTZCapSettingsShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotDenyVideoModeChange()
{
    RevertDeviceField(EDITOR_IDX_VIDEO_MODE);
}

void FullCameraEdit::SlotTvStandardChanged()
{
    if (!HasFetchedCap())
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_alert_tv_standard_change),
                        &FullCameraEdit::SlotConfirmTvStandardChange,
                        &FullCameraEdit::SlotDenyTvStandardChange);
}

void FullCameraEdit::SlotConfirmTvStandardChange()
{
    GetDeviceEdit()->SaveCurrentState();
    QuerySelectionInfo(SEL_TV_STANDARD, -1);
}

void FullCameraEdit::SlotDenyTvStandardChange()
{
    RevertDeviceField(EDITOR_IDX_TV_STANDARD);
}

void FullCameraEdit::SlotMntTypeChanged()
{
    if (!HasFetchedCap())
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_alert_mount_type_change),
                        &FullCameraEdit::SlotConfirmMntTypeChange, &FullCameraEdit::SlotDenyMntTypeChange);
}

void FullCameraEdit::SlotConfirmMntTypeChange()
{
    GetDeviceEdit()->SaveCurrentState();
    QuerySelectionInfo(SEL_MOUNT_TYPE, -1);
    ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdChannelClear, new CmdChannelLoad, new CmdChannelSelect, new CmdChannelShow,
             new CmdPTZCapSettingsClear, new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO),
             new CmdPTZCapSettingsShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotDenyMntTypeChange()
{
    RevertDeviceField(EDITOR_IDX_MOUNT_TYPE);
}

void FullCameraEdit::SlotChannelChanged()
{
    if (!HasFetchedCap())
        return;
    // Applied at once a channel change only asks the rule engine: the page's state keeps the
    // channel it had.
    if (m_mode != MODE_EDIT || m_refreshing) {
        QuerySelectionInfo(SEL_CHANNEL, -1);
        return;
    }
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_alert_channel_change),
                        &FullCameraEdit::SlotConfirmChannelChange, &FullCameraEdit::SlotDenyChannelChange);
}

void FullCameraEdit::SlotConfirmChannelChange()
{
    GetDeviceEdit()->SaveCurrentState();
    QuerySelectionInfo(SEL_CHANNEL, -1);
}

void FullCameraEdit::SlotDenyChannelChange()
{
    RevertDeviceField(EDITOR_IDX_CHANNEL);
}

void FullCameraEdit::SlotCapChanged()
{
    m_renewCap = false;
    CheckSwitchCap();
    switch (m_mode) {
        case MODE_EDIT:
            UpdateRenewCapVisible();
            if (!m_refreshing) {
                RestoreToDefaultCap();
                return;
            }
            m_prevCapInfo = m_capInfo;
            if (m_capInfo == m_userCap && m_videoEdit)
                m_videoEdit->InitUI();
            WaitForNewCap();
            return;
        case MODE_BATCH_ADD:
            GetDeviceEdit()->SlotUpdateFootnote(GetCapInfo());
            // Before the record arrived its fields would be emptied: its arrival fills them.
            if (!m_handedCapPending)
                FillFromHandedCap();
            return;
        case MODE_ADD:
            UpdateRenewCapVisible();
            if (!m_refreshing) {
                ClearCommands();
                AddCommand(new CmdNameComplete);
                ExecuteAll();
            }
            if (IsTimeToRefreshCap()) {
                WaitForNewCap();
            } else if (!m_refreshing && !m_leavingPage && IsCurrentCameraGeneric()) {
                // A generic camera shows the model database's values until its own are read.
                m_capInfo = GetUpnpCapInfo();
                m_capInfo->Refetch();
            } else {
                GetDeviceEdit()->SlotUpdateFootnote(GetCapInfo());
                ApplyCapInfo();
            }
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
            return;
    }
}

// ---- Renew, update and tests -------------------------------------------------------------------

void FullCameraEdit::SlotCapRenewed(const bool &blCapNeedUpdate)
{
    switch (m_mode) {
        case MODE_EDIT: {
            if (!blCapNeedUpdate) {
                ShowPendingBox(StrTable::LoadStr(StrTable::camera_cam_cap_unchanged), ICON_TYPE_EXCLAMATION,
                               MSG_BTNS_OK);
                return;
            }
            BorvMsgWidget *box = ShowPendingBox(StrTable::LoadStr(StrTable::camera_cam_cap_reload_ask),
                                                ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            connect(box, &BorvMsgWidget::SigYesClicked, GetDeviceEdit(), &DeviceEdit::SlotUpdateCap);
            return;
        }
        case MODE_ADD:
            if (m_renewCap)
                return;
            m_renewCap = true;
            m_skipPortOnce = true;
            CheckSwitchCap();
            RefreshCapInfo();
            return;
        case MODE_BATCH_ADD:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Batch add is not able to use renew cap");
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled camera editor mode = '%d'",
                     static_cast<int>(m_mode));
            return;
    }
}

void FullCameraEdit::SlotCapUpdated(const QString &strErrorMessage)
{
    if (!strErrorMessage.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMessage, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    // The server holds the camera's new capability: fresh records, fetched again. The old ones
    // are only cut off, not deleted: a page may still hold one (the event detection tab keeps
    // the record it was made with); they go with the editor.
    for (CameraCapInfo *record : std::initializer_list<CameraCapInfo *>{m_upnpCap, m_onvifCap, m_userCap}) {
        if (record) {
            record->disconnect(this);
            disconnect(record, nullptr, this, nullptr);
        }
    }
    m_upnpCap = nullptr;
    m_onvifCap = nullptr;
    m_userCap = nullptr;
    SetBothSources(CMD_SOURCE_CAP_INFO);
    m_capInfo = nullptr;
    m_prevCapInfo = nullptr;
    m_skipPortOnce = true;
    CheckSwitchCap();
    if (m_capInfo == m_onvifCap)
        m_onvifCap->SetCommand(OnvifCapInfo::COMMAND_RENEWED);
    RefreshCapInfo();
}

void FullCameraEdit::SlotConnectionTested(const QString &strErrorMessage)
{
    if (!strErrorMessage.isEmpty())
        return;
    switch (m_mode) {
        case MODE_ADD:
            if (m_renewCap || !(IsCurrentCameraGeneric() || IsCurrentCameraOnvif()))
                return;
            m_renewCap = true;
            m_skipPortOnce = true;
            CheckSwitchCap();
            RefreshCapInfo();
            return;
        case MODE_EDIT:
        case MODE_BATCH_ADD:
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode in connection tested '%d'",
                     static_cast<int>(m_mode));
            return;
    }
}

void FullCameraEdit::SlotUserDefinedCapTested(Json::Value jsonParam)
{
    if (!IsCurrentCameraUserDefined() || !jsonParam.isObject() || !jsonParam.isMember("videoType") ||
        m_renewCap)
        return;
    CheckSwitchCap();
    GetUserDefinedCapInfo()->UpdateParam(jsonParam);
    // A batch of its own: the commands of the previous run do not run again with it.
    ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdVideoClear, new CmdVideoLoad, new CmdVideoSelect, new CmdVideoEnable, new CmdVideoShow})
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_renewCap = true;
    QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
}

BorvMsgWidget *FullCameraEdit::GetPendingBox() const
{
    return m_pendingBox;
}

void FullCameraEdit::SlotDeviceTabBeforeChange(QWidget *pCurTabPage, QWidget *pNextTabPage)
{
    if (!m_deviceEdit || pCurTabPage != m_deviceEdit || pNextTabPage == m_deviceEdit ||
        !m_deviceEdit->IsLegal())
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Tab change from device to other detected");
    if (!IsOnvifParamChanged())
        return;
    // The page changes at once; the loading mask covers the fetch, and its end settles the
    // device page (dropped with the window). The port just typed is what is being fetched with:
    // the refill keeps it.
    m_skipPortOnce = true;
    WaitForNewCap([this](bool ready) {
        m_deviceEdit->SetCapRefreshSuccess(ready);
        if (!ready)
            return;
        m_prevCapInfo = m_capInfo;
        m_deviceEdit->SaveCurrentState();
    });
}

// ---- Saving ----------------------------------------------------------------------------------

void FullCameraEdit::InitGroups()
{
    m_groupHash.clear();
    if (!m_basicGroup) {
        m_basicGroup = new BasicTabGroup(this);
        connect(m_basicGroup, &BasicTabGroup::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
        connect(m_basicGroup, &BasicTabGroup::SigSaved, this, &FullCameraEdit::SlotSaved);
    }
    for (QWidget *page : {static_cast<QWidget *>(m_deviceTabs), static_cast<QWidget *>(m_recordTabs),
                          static_cast<QWidget *>(m_liveviewTabs), static_cast<QWidget *>(GetIntercomEdit()),
                          static_cast<QWidget *>(m_optimizationTabs)}) {
        if (page)
            m_groupHash.insert(page, m_basicGroup);
    }
    if (m_eventTab && m_eventGroup) {
        m_groupHash.insert(m_eventTab, m_eventGroup);
        connect(m_eventGroup, &EventDetectionGroup::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget,
                Qt::UniqueConnection);
    }
    if (m_ioTabs && m_ioGroup) {
        m_groupHash.insert(m_ioTabs, m_ioGroup);
        connect(m_ioGroup, &IoPortGroup::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget,
                Qt::UniqueConnection);
    }
    if (m_edgeTabs && m_edgeGroup)
        m_groupHash.insert(m_edgeTabs, m_edgeGroup);
}

BorvRevertable *FullCameraEdit::GetGroupRevertable(QWidget *page)
{
    if (!page) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "widget for getting group revertable is null");
        return nullptr;
    }
    CamEditLeftTabGroup *group = m_groupHash.value(page);
    if (!group)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "widget not found in group hash");
    return group;
}

bool FullCameraEdit::IsSameGroup(QWidget *first, QWidget *second)
{
    if (!first) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "first widget for checking same group is null");
        return true;
    }
    if (!second) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "second widget for checking same group is null");
        return true;
    }
    CamEditLeftTabGroup *a = m_groupHash.value(first);
    if (!a) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "first widget not found in group hash");
        return true;
    }
    CamEditLeftTabGroup *b = m_groupHash.value(second);
    if (!b) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "second widget not found in group hash");
        return true;
    }
    return a == b;
}

bool FullCameraEdit::ShowLockedPage()
{
    if (!m_leftTabs)
        return false;
    // The current left tab first, then every offered one in tab order; a tab the camera does not
    // offer cannot be reached, so it cannot hold the save back.
    QWidget *root = m_leftTabs->GetCurrentPage();
    if (!BorvInvalidField::FirstLockedPage(root))
        root = m_leftTabs;
    if (!BorvInvalidField::FirstLockedPage(root))
        return false;
    SlotSetStatusWidget(2, BorvInvalidField::GoTo(root), 2, 5000);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Current left tab is locked, saving abort");
    return true;
}

void FullCameraEdit::SlotSave()
{
    if (m_mode != MODE_EDIT || !m_leftTabs)
        return;
    QWidget *current = m_leftTabs->GetCurrentPage();
    CamEditLeftTabGroup *group = m_groupHash.value(current);
    if (!group) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Group hash does not contain the needed group instance");
        return;
    }
    if (ShowLockedPage())
        return;
    if (IsOnvifParamChanged() || group->IsDirty()) {
        SlotPerformSave();
        return;
    }
    SlotSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 0, 5000);
}

void FullCameraEdit::SlotPerformSave()
{
    CamEditLeftTabGroup *group = m_leftTabs ? m_groupHash.value(m_leftTabs->GetCurrentPage()) : nullptr;
    m_leavingPage = true;
    if (!group)
        return;
    CameraCapInfo *cap = GetCapInfo();
    if ((cap && !cap->IsJsonReady()) || IsOnvifParamChanged()) {
        // The save goes on once the capability of the new parameters is there; a window closed
        // meanwhile drops the continuation.
        QPointer<FullCameraEdit> self(this);
        WaitForNewCap([self, group](bool ready) {
            if (!self)
                return;
            self->m_leavingPage = false;
            if (ready)
                group->Save();
        });
        return;
    }
    // The page is not left after all: later capability answers are the page's own again.
    m_leavingPage = false;
    if (m_capReady)
        group->Save();
}

void FullCameraEdit::SlotSaved(bool blSaveSuccess, QString strErrorMsg)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "After save, Save success = '%d', Error msg = '%s'",
             blSaveSuccess ? 1 : 0, qUtf8Printable(strErrorMsg));
    if (blSaveSuccess) {
        PostSave();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void FullCameraEdit::PostSave()
{
    emit SigSave();
    if (m_mode == MODE_ADD) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Post save should not be called in create mode");
        return;
    }
    if (m_mode != MODE_EDIT) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Handling post save");
    m_refreshing = true;
    ResetDataSource();
    if (!IsValidCamId(m_camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id in camera editor is not valid");
        return;
    }
    m_postSaveRefresh = true;
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    emit SigBeforeRefresh();
    GetCamInfo()->SetCamId(m_camId);
    // The saved record, not the cached one.
    m_camInfo->Refresh(true);
}

void FullCameraEdit::SaveAllEditOriginalState()
{
    GetDeviceEdit()->SaveOriginalState();
    GetVideoEdit()->SaveOriginalState();
    GetDevAdvEdit()->SaveOriginalState();
    GetRecordEdit()->SaveOriginalState();
    GetRecordProfileEdit()->SaveOriginalState();
    GetScheduleEdit()->SaveOriginalState();
    GetRecAdvEdit()->SaveOriginalState();
    GetEdgeStorageEdit()->SaveOriginalState();
    GetEdgeRetrieveEdit()->SaveOriginalState();
    GetLiveviewEdit()->SaveOriginalState();
    GetLiveviewAdvanceEdit()->SaveOriginalState();
    GetIntercomEdit()->SaveOriginalState();
    GetOptimizationGeneral()->SaveOriginalState();
    GetOptimizationAdvanced()->SaveOriginalState();
}

void FullCameraEdit::DisableVideoForUserDefined()
{
    auto *device = qobject_cast<BorvComboBox *>(GetDeviceEdit()->GetEditor(EDITOR_IDX_VIDEO_FORMAT));
    auto *video = qobject_cast<BorvComboBox *>(GetVideoEdit()->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    if (!device || !video) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video combobox from device or video is null");
        return;
    }
    const bool deviceBlocked = device->blockSignals(true);
    const bool videoBlocked = video->blockSignals(true);
    if (IsCurrentCameraUserDefined()) {
        video->clear();
        video->addItem(device->currentText());
        video->setEnabled(false);
    } else {
        video->setEnabled(true);
    }
    video->blockSignals(videoBlocked);
    device->blockSignals(deviceBlocked);
}

// ---- The video page's changes ----------------------------------------------------------------

void FullCameraEdit::ConnectVideoEditChange()
{
    if (!m_videoEdit || !m_videoEdit->IsUIInited())
        return;
    const std::pair<CAMERA_EDITOR_IDX, void (FullCameraEdit::*)()> boxes[] = {
        {EDITOR_IDX_VIDEO_FORMAT, &FullCameraEdit::SlotVideoFormatChanged},
        {EDITOR_IDX_AUDIO_FORMAT, &FullCameraEdit::SlotAudioFormatChanged},
        {EDITOR_IDX_FOV, &FullCameraEdit::SlotFovChanged}};
    for (const auto &entry : boxes) {
        if (auto *box = qobject_cast<BorvComboBox *>(m_videoEdit->GetEditor(entry.first, {})))
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, entry.second,
                    Qt::UniqueConnection);
    }
    connect(m_videoEdit, &VideoEdit::SigStmAllocChanged, this, &FullCameraEdit::SlotStmAllocChanged,
            Qt::UniqueConnection);
    connect(m_videoEdit, &VideoEdit::SigStmProfileChanged, this, &FullCameraEdit::SlotStmProfileChanged,
            Qt::UniqueConnection);
}

void FullCameraEdit::SlotVideoFormatChanged()
{
    if (m_mode != MODE_EDIT) {
        QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
        return;
    }
    BorvMsgWidget *box = ShowPendingBox(StrTable::LoadStr(StrTable::camera_video_format_change_reset),
                                        ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &FullCameraEdit::SlotApplyVideoChange);
    connect(box, &BorvMsgWidget::SigNoClicked, this, &FullCameraEdit::SlotRevertVideoChange);
}

void FullCameraEdit::SlotApplyVideoChange()
{
    ClearCommands();
    AddCommand(new CmdMulticastShow);
    AddCommand(new CmdLvAdvBufSettingShow);
    AddCommand(new CmdCodecOptimizationShow);
    ExecuteAll();
    if (auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}))) {
        box->CommitChange();
        QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
    }
}

void FullCameraEdit::SlotRevertVideoChange()
{
    if (auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}))) {
        const bool blocked = box->blockSignals(true);
        box->Revert();
        box->blockSignals(blocked);
    }
}

void FullCameraEdit::SlotAudioFormatChanged()
{
    QuerySelectionInfo(SEL_AUDIO_TYPE, -1);
}

void FullCameraEdit::SlotFovChanged()
{
    if (m_mode != MODE_EDIT) {
        SlotApplyFovChange();
        return;
    }
    BorvMsgWidget *box = ShowPendingBox(StrTable::LoadStr(StrTable::camera_fov_change_reset), ICON_TYPE_QUESTION,
                                        MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &FullCameraEdit::SlotApplyFovChange);
    connect(box, &BorvMsgWidget::SigNoClicked, this, &FullCameraEdit::SlotRevertFovChange);
}

void FullCameraEdit::SlotApplyFovChange()
{
    if (auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_FOV, {}))) {
        box->CommitChange();
        QuerySelectionInfo(SEL_FOV, -1);
    }
}

void FullCameraEdit::SlotRevertFovChange()
{
    if (auto *box = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_FOV, {}))) {
        const bool blocked = box->blockSignals(true);
        box->Revert();
        box->blockSignals(blocked);
    }
}

int FullCameraEdit::StreamNumberOf(const QString &text)
{
    for (int number = 1; number <= 6; ++number) {
        if (text.contains(QString::number(number)))
            return number;
    }
    return -1;
}

void FullCameraEdit::SlotStmAllocChanged(const QString &strStreamNo)
{
    QuerySelectionInfo(SEL_STREAM_NO, StreamNumberOf(strStreamNo));
}

void FullCameraEdit::SlotStmProfileChanged(int Action, int StmNo)
{
    QuerySelectionInfo(Action, StmNo);
}
