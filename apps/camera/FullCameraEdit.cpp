/*
 * Builds the camera editor window and fills its pages from two sources, the saved camera (CamInfo)
 * and the capability of its model (a CameraCapInfo). Refresh loads the camera, SlotCamInfoRefresh
 * fills the device page and asks for the capability, and SlotCapInfoRefreshed fills the pages that
 * depend on it. Pages are created on first use, and the UI of those not needed at once is built
 * one per timer tick. Filling a page means queueing commands on one shared executor, so a batch
 * starts by clearing the queue. m_refreshing, m_capReady, m_capSource and m_dpSource steer the
 * batches.
 */
#include "apps/camera/FullCameraEdit.h"

#include <QHideEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/CamEditorRoute.h"
#include "apps/camera/CamDeviceCap.h"
#include "apps/camera/CamDigitalIOCap.h"
#include "apps/camera/CamInfo.h"
#include "apps/camera/CamOptimizationCap.h"
#include "apps/camera/CamRecCap.h"
#include "apps/camera/Command/CamEditCmdExecutor.h"
#include "apps/camera/Command/CmdChannel.h"
#include "apps/camera/Command/CmdClientId.h"
#include "apps/camera/Command/CmdFirmware.h"
#include "apps/camera/Command/CmdFov.h"
#include "apps/camera/Command/CmdIp.h"
#include "apps/camera/Command/CmdLiveviewAdvance.h"
#include "apps/camera/Command/CmdLiveviewSource.h"
#include "apps/camera/Command/CmdLvAdvBufSetting.h"
#include "apps/camera/Command/CmdMulticast.h"
#include "apps/camera/Command/CmdModel.h"
#include "apps/camera/Command/CmdPTZCapSettings.h"
#include "apps/camera/Command/CmdMount.h"
#include "apps/camera/Command/CmdName.h"
#include "apps/camera/Command/CmdPassword.h"
#include "apps/camera/Command/CmdPort.h"
#include "apps/camera/Command/CmdRtspProtocol.h"
#include "apps/camera/Command/CmdScheduleDetection.h"
#include "apps/camera/Command/CmdScheduleDigitalInput.h"
#include "apps/camera/Command/CmdSchedulePicker.h"
#include "apps/camera/Command/CmdSourcePathFile.h"
#include "apps/camera/Command/CmdSourcePathStm.h"
#include "apps/camera/Command/CmdSourcePathStmProtocol.h"
#include "apps/camera/Command/CmdSourceType.h"
#include "apps/camera/Command/CmdSpeakerAudio.h"
#include "apps/camera/Command/CmdStmProfile.h"
#include "apps/camera/Command/CmdStmSetup.h"
#include "apps/camera/Command/CmdTestBtn.h"
#include "apps/camera/Command/CmdTv.h"
#include "apps/camera/Command/CmdUser.h"
#include "apps/camera/Command/CmdVendor.h"
#include "apps/camera/Command/CmdVideo.h"
#include "apps/camera/Command/CmdVideoMode.h"
#include "apps/camera/Command/CmdExpoMode.h"
#include "apps/camera/Command/CmdForceRestart.h"
#include "apps/camera/Command/CmdOsd.h"
#include "apps/camera/Command/CmdTimeSync.h"
#include "apps/camera/Command/CmdVideoOri.h"
#include "apps/camera/OptimizationAdvanced.h"
#include "apps/camera/OptimizationGeneral.h"
#include "apps/camera/DevAdvEdit.h"
#include "apps/camera/DeviceEdit.h"
#include "apps/camera/EventDetectionGroup.h"
#include "apps/camera/EventDetectionTab.h"
#include "apps/camera/DpCameraSelector.h"
#include "apps/camera/LiveviewAdvanceEdit.h"
#include "apps/camera/LiveviewEdit.h"
#include "apps/camera/OnvifCapInfo.h"
#include "apps/camera/ScheduleEdit.h"
#include "apps/camera/UpnpCapInfo.h"
#include "apps/camera/UserDefinedCapInfo.h"
#include "apps/camera/VideoEdit.h"
#include "apps/camera/standin/CmdCodecOptimizationStandIn.h"
#include "apps/camera/standin/DIEdit.h"
#include "apps/camera/standin/DOEdit.h"
#include "apps/camera/standin/EdgeRetrieveEdit.h"
#include "apps/camera/standin/EdgeStorageEdit.h"
#include "apps/camera/standin/IntercomEdit.h"
#include "apps/camera/standin/IoPortExtDiEdit.h"
#include "apps/camera/standin/RecAdvEdit.h"
#include "apps/camera/standin/RecordEdit.h"
#include "apps/camera/standin/RecordProfileEdit.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLeftTabWidget.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvProgressWidget.h"
#include "widget/BorvTabButton.h"
#include "widget/BorvTabWidget.h"
#include "widget/BorvWindowDefs.h"

// Sets up only the window and the warm-up timer; the widgets wait for InitUi and the data for
// Refresh. A mode outside MODE_ADD to MODE_BATCH_ADD is logged but kept, which is why the switches
// on m_mode further down have a default branch. The range test relies on the valid modes lying
// between those two.
FullCameraEdit::FullCameraEdit(BorvBaseWindow *parent, MODE mode) : CamBaseEditWindow(parent), m_mode(mode)
{
    // With this attribute an accepted close() also deletes the editor, and with it the pages,
    // capability providers and timer it is the parent of.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FULL_EDITOR_MIN_SIZE));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_HELP, true);
    if (mode < MODE_ADD || mode > MODE_BATCH_ADD)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera editor mode invalid '%d'",
                 static_cast<int>(mode));
    // The window's own close signal takes the same way as the Close button of the bottom bar, so
    // both ask before changes are lost.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &FullCameraEdit::SlotClose);
    // One single-shot timer serves the whole warm-up chain: ScheduleSlot points it at the next
    // step. The 10 ms between two steps give the event loop a chance to paint and handle input
    // while the pages are being built.
    m_warmUp = new QTimer(this);
    m_warmUp->setSingleShot(true);
    m_warmUp->setInterval(10);
}

// Cancels a pending warm-up step so that no page is built while the editor is being torn down.
FullCameraEdit::~FullCameraEdit()
{
    m_warmUp->stop();
}

// Builds the frame once: the left tabs with their pages, then the bottom bar. The getters create
// the page objects here, but apart from the device page their inner UI is built later, by the
// warm-up chain or when the capability arrives. A second call returns at once.
void FullCameraEdit::InitUi()
{
    if (m_uiInited)
        return;
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 10, 10, 0);
    m_leftTabs = new BorvLeftTabWidget(content);
    m_deviceTabs = new BorvTabWidget(m_leftTabs->GetTabWidgetContent());
    m_deviceTabs->EnableDirtyCheck(false);
    m_deviceTabs->AddTab(GetDeviceEdit(), StrTable::LoadStr(StrTable::camera_camera_device));
    m_deviceTabs->AddTab(GetVideoEdit(), StrTable::LoadStr(StrTable::camera_camera_video));
    m_deviceTabs->AddTab(GetDevAdvEdit(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_liveviewTabs = new BorvTabWidget(m_leftTabs->GetTabWidgetContent());
    m_liveviewTabs->EnableDirtyCheck(false);
    m_liveviewTabs->AddTab(GetLiveviewEdit(), StrTable::LoadStr(StrTable::camera_streaming));
    m_liveviewTabs->AddTab(GetLiveviewAdvanceEdit(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_leftTabs->AddTab(QString(), StrTable::camera_device_setting, m_deviceTabs);
    m_leftTabs->AddTab(QString(), StrTable::camera_liveview_setting_header, m_liveviewTabs);
    // Must run after the device and live view tabs are added, since the left tabs appear in the
    // order of the AddTab calls. It also creates m_eventTab, which the Save button below is tied
    // to.
    InitOtherTabs();
    // Connected after the tabs are in place, so adding them does not reach SlotTabChanged.
    connect(m_leftTabs, &BorvLeftTabWidget::SigLeftTabChanged, this, &FullCameraEdit::SlotTabChanged);
    layout->addWidget(m_leftTabs, 1);

    m_bottomBar = new BorvBottomBar(GetBody());
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &FullCameraEdit::SlotSaveEventDetection);
    // Only the event detection tab saves here so far: Save shows with it.
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->hide();
    // Runs on a tab change and compares the current page with m_eventTab. SlotSaveEventDetection
    // repeats the comparison, so a click cannot save the event page while another page is in
    // front.
    connect(m_leftTabs, &BorvLeftTabWidget::SigLeftTabChanged, this, [this] {
        m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setVisible(m_leftTabs->GetCurrentPage() == m_eventTab);
    });
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &FullCameraEdit::SlotClose);

    AddContent(content);
    AddBottom(m_bottomBar);
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    // Beside the left tabs the device page keeps its form and snapshot side by side.
    resize(minimumSize().expandedTo(QSize(1040, 640)));
    // The first page a user sees is built right away. Its SigUiInited leads to SlotDeviceEditInit,
    // which connects the brand, model and source type boxes before any saved values are put into
    // them.
    GetDeviceEdit()->InitUi();
    // Set last: until then SlotSetStatusWidget and the progress slots drop their calls, so nothing
    // reaches for the bottom bar or covers the window while it is half built.
    m_uiInited = true;
}

// ---- Pages and data ------------------------------------------------------------------------

DeviceEdit *FullCameraEdit::GetDeviceEdit()
{
    // The page is created and connected on the first call, and later calls return the same object.
    // Keeping the connections inside this block matters: outside it, each call would add another
    // set and the slots would run several times for one signal.
    if (!m_deviceEdit) {
        m_deviceEdit = new DeviceEdit(this);
        connect(m_deviceEdit, &DeviceEdit::SigUiInited, this, &FullCameraEdit::SlotDeviceEditInit);
        connect(m_deviceEdit, &DeviceEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
        connect(m_deviceEdit, &DeviceEdit::SigCamSearchApplied, this, &FullCameraEdit::SlotCamSearchApplied);
        connect(m_deviceEdit, &DeviceEdit::SigCapRenewed, this, &FullCameraEdit::SlotCapRenewed);
        connect(m_deviceEdit, &DeviceEdit::SigCapUpdated, this, &FullCameraEdit::SlotCapUpdated);
        connect(m_deviceEdit, &DeviceEdit::SigConnectionTested, this, &FullCameraEdit::SlotConnectionTested);
        connect(m_deviceEdit, &DeviceEdit::SigUserDefinedCapTested, this,
                &FullCameraEdit::SlotUserDefinedCapTested);
        // This one runs the other way, from the editor to the page: once a capability has arrived,
        // the page updates its footnote from it.
        connect(this, &FullCameraEdit::SigCapRefreshed, m_deviceEdit, &DeviceEdit::SlotUpdateFootnote);
    }
    return m_deviceEdit;
}

// Returns the page whether or not its UI is built; IsUIInited tells the two states apart. InitUI
// leads through SigUIInited to SlotVideoEditInit, which fills the fields, so a caller that needs
// filled fields has to call InitUI and not just this getter.
VideoEdit *FullCameraEdit::GetVideoEdit()
{
    if (!m_videoEdit) {
        m_videoEdit = new VideoEdit(this);
        m_videoEdit->SetCameraEdit(this);
        connect(m_videoEdit, &VideoEdit::SigUIInited, this, &FullCameraEdit::SlotVideoEditInit);
        connect(m_videoEdit, &VideoEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_videoEdit;
}

DevAdvEdit *FullCameraEdit::GetDevAdvEdit()
{
    if (!m_devAdvEdit) {
        m_devAdvEdit = new DevAdvEdit(this);
        connect(m_devAdvEdit, &DevAdvEdit::SigUIInited, this, &FullCameraEdit::SlotDevAdvEditInit);
        connect(m_devAdvEdit, &DevAdvEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_devAdvEdit;
}

LiveviewEdit *FullCameraEdit::GetLiveviewEdit()
{
    if (!m_liveviewEdit) {
        m_liveviewEdit = new LiveviewEdit(this, this);
        connect(m_liveviewEdit, &LiveviewEdit::SigUIInited, this, &FullCameraEdit::SlotLiveviewEditInit);
        connect(m_liveviewEdit, &LiveviewEdit::SigSetStatusWidget, this,
                &FullCameraEdit::SlotSetStatusWidget);
        // The live view page can ask for the video page ahead of its turn. That request also
        // restarts the warm-up chain from its first step.
        connect(m_liveviewEdit, &LiveviewEdit::SigEnsureVideoEditInited, this,
                &FullCameraEdit::SlotEnsureVideoEditInited);
    }
    return m_liveviewEdit;
}

ScheduleEdit *FullCameraEdit::GetScheduleEdit()
{
    if (!m_scheduleEdit) {
        m_scheduleEdit = new ScheduleEdit(this, SCHEDULE_EDIT_MODE_CAMERA);
        connect(m_scheduleEdit, &ScheduleEdit::SigUIInited, this, &FullCameraEdit::SlotScheduleEditInit);
        connect(m_scheduleEdit, &ScheduleEdit::SigSetStatusWidget, this, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_scheduleEdit;
}

// The original state is stored after the batch, so the values just loaded form the baseline for
// later change checks. If the batch returned early because the camera is still loading, the
// baseline is the unfilled page, and SlotCapInfoRefreshed fills the page and stores the state
// again.
void FullCameraEdit::SlotScheduleEditInit()
{
    RunScheduleBatch();
    m_scheduleEdit->SaveOriginalState();
}

void FullCameraEdit::RunScheduleBatch()
{
    // A camera counts as saved only once its data is ready and the first load is over.
    // SlotCapInfoRefreshed clears m_refreshing before it calls this method; with the flag still
    // set, an edit would stop at the next check.
    const bool saved = m_camInfo && m_camInfo->IsDataReady() && !m_refreshing;
    // A saved camera still loading fills the page when its capability arrives.
    if (m_mode == MODE_EDIT && !saved)
        return;
    // A model the user picked offers its own detections and inputs, all chosen; the grid keeps
    // what it shows.
    const bool newModel = m_capSource != CMD_SOURCE_CAM_INFO;
    // Three cases remain here. A saved camera with its own model selects its stored values. A
    // saved camera with a newly picked model uses the capability's defaults and leaves the
    // schedule grid alone. An editor that adds cameras uses the defaults and sets the grid as
    // well.
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = saved && !newModel ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    ClearCommands();
    if (!(saved && newModel))
        AddCommand(new CmdSchedulePickerSelect(source));
    AddCommand(new CmdScheduleDetectionLoad);
    AddCommand(new CmdScheduleDetectionSelect(source));
    AddCommand(new CmdScheduleDigitalInputLoad);
    AddCommand(new CmdScheduleDigitalInputSelect(source));
    AddCommand(new CmdScheduleDigitalInputEnable);
    // Only this batch's copy of the parameters gets the chosen source; m_capSource keeps its value
    // for the batches that follow.
    CamEditCmdParams params = RunParams();
    params.capSource = source;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
}

// True while a warm-up step is waiting for its tick. It turns false while a step runs, until that
// step schedules the next one, because the timer is single-shot.
bool FullCameraEdit::IsWarmingUp() const
{
    return m_warmUp->isActive();
}

// Makes the given slot the one pending step. The old connections are dropped first, since
// otherwise a tick would run every slot scheduled so far. Calling this while a step is waiting
// replaces that step and starts the 10 ms anew, so two chains can never run side by side.
void FullCameraEdit::ScheduleSlot(void (FullCameraEdit::*slot)())
{
    m_warmUp->disconnect();
    connect(m_warmUp, &QTimer::timeout, this, slot);
    m_warmUp->start();
}

// First link of the warm-up chain. In edit mode the order is video, recording, external inputs,
// recording profile, schedule, device advanced, recording advanced, edge storage, edge retrieval,
// live view, optimization, optimization advanced and intercom. The other modes skip the external
// inputs and stop after the device advanced page. Entering the chain again is harmless only as
// long as a page's InitUI can be called twice, because the steps do not check for pages already
// built.
void FullCameraEdit::SlotEnsureVideoEditInited()
{
    GetVideoEdit()->InitUI();
    ScheduleSlot(&FullCameraEdit::SlotEnsureRecordEditInited);
}

void FullCameraEdit::SlotEnsureRecordEditInited()
{
    GetRecordEdit()->InitUi();
    // The external input page comes next only when a saved camera is edited; when adding, the
    // chain goes straight to the recording profile.
    ScheduleSlot(m_mode == MODE_EDIT ? &FullCameraEdit::SlotEnsureExtDiEditInited
                                     : &FullCameraEdit::SlotEnsureRecordProfileEditInited);
}

// The mode is tested again because this slot can also be called outside the chain, and then it
// must not start the rest for an editor that adds cameras.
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

// Here the chain ends for the modes that add cameras; the remaining pages are warmed up only for a
// saved one.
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

// Building the page leads through SigUIInited to SlotLiveviewEditInit, which fills it in the same
// tick. The next step is therefore scheduled after this page's batch has run.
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

// Last link: nothing is scheduled, so the timer stays idle and IsWarmingUp returns false from here
// on.
void FullCameraEdit::SlotEnsureIntercomEditInited()
{
    GetIntercomEdit()->InitUi();
}

// Switching the left tab puts its group of pages back on the first one. Pages added directly, such
// as intercom and event detection, are no BorvTabWidget, so the cast yields null and they are left
// alone. The count check covers the I/O tab, which can be empty.
void FullCameraEdit::SlotTabChanged(int)
{
    if (auto *tabs = qobject_cast<BorvTabWidget *>(m_leftTabs->GetTabWidgetContent()->currentWidget()))
        if (tabs->count() > 0)
            tabs->setCurrentIndex(0);
}

// The progress widget is created on the first call and reused afterwards with a new text. raise()
// brings it above pages that were created later and would otherwise be stacked over it. Nothing is
// shown in MODE_ADD or before InitUi has finished.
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

// Follows the same pattern as the other getters: one page, connected once. Like the live view page
// it can ask for the video page to be built early.
LiveviewAdvanceEdit *FullCameraEdit::GetLiveviewAdvanceEdit()
{
    if (!m_liveviewAdvanceEdit) {
        m_liveviewAdvanceEdit = new LiveviewAdvanceEdit(this);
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

// The checkbox is connected whether or not data is there yet. During the first load the batch is
// left out here, because SlotCapInfoRefreshed runs it as soon as the capability has arrived.
void FullCameraEdit::SlotLiveviewAdvanceEditInit()
{
    if (auto *check = qobject_cast<BorvCheckBox *>(m_liveviewAdvanceEdit->GetEditor(EDITOR_IDX_MULTICAST_ENABLE)))
        connect(check, &QAbstractButton::toggled, this, &FullCameraEdit::SlotUpdateMulticastEnable);
    if (!m_refreshing)
        RunLiveviewAdvanceBatch();
}

// Fills the page in the order the commands depend on: empty the lists, load the choices, select a
// value, then set what is enabled and shown. Expects the page to exist and its UI to be built, as
// both callers make sure.
void FullCameraEdit::RunLiveviewAdvanceBatch()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Init liveview advance edit data, Cap source = '%d', Dp source = '%d'",
             m_capSource, m_dpSource);
    // Anything other than the saved camera as source is treated as the capability, so the commands
    // are only ever given one of these two values.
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
    // The baseline is taken after the batch, so a freshly loaded page does not count as changed;
    // then the validation is matched to the new values.
    m_liveviewAdvanceEdit->SaveOriginalState();
    m_liveviewAdvanceEdit->UpdateValidate();
    // Whether the page has anything to show is known only now, after the show commands have run.
    // If not, its tab is removed. A later run then gets -1 from indexOf and leaves the tabs as
    // they are.
    if (m_liveviewTabs && !m_liveviewAdvanceEdit->IsVisible()) {
        const int tab = m_liveviewTabs->indexOf(m_liveviewAdvanceEdit);
        if (tab >= 0)
            m_liveviewTabs->RemoveTab(tab);
    }
}

// Toggling the checkbox only changes which multicast fields are enabled, so a single command runs
// and the values the user has entered stay. The executor keeps the parameters of the last batch.
// The validation follows because enabling fields can change which of them count.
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
    // Before the saved camera and its capability are there the page keeps its empty fields; the
    // capability's arrival fills it.
    if (!m_refreshing && m_camInfo && m_camInfo->IsDataReady())
        RunSavedVideoBatch();
}

// During the first load the batch waits for SlotCapInfoRefreshed, which runs it and stores the
// state again. The state is stored here in either case, so the page has a baseline from the start.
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
    // Without a capability only the speaker list is filled. The commands below select among
    // choices that the capability provides.
    if (m_capReady) {
        AddCommand(new CmdRtspProtocolClear);
        AddCommand(new CmdRtspProtocolLoad);
        AddCommand(new CmdRtspProtocolSelect(source));
        AddCommand(new CmdRtspProtocolEnable);
        AddCommand(new CmdCodecOptimizationStandIn(source));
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
    ClearCommands();
    AddCommand(new CmdLiveviewProfileSelect);
    AddCommand(new CmdLiveviewAdvanceLoad);
    AddCommand(new CmdLiveviewAdvanceSelect);
    AddCommand(new CmdLiveviewAdvanceEnable);
    CamEditCmdParams params = RunParams();
    // Looks at whether the saved camera is loaded and not at m_capSource, so its profiles are
    // selected even after the user has picked another model.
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
    // With no capability or no data in it yet there is nothing to query, and the lists keep what
    // they hold.
    if (!selector || !m_capInfo || !m_capInfo->IsJsonReady())
        return;
    // The selector needs the capability type and the run parameters before the query, since both
    // are input to it. A failed query is only logged: the video batch still runs, with whatever
    // options the selector has.
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(m_capInfo->GetCapType()));
    selector->SetCamEditCmdParams(RunParams());
    if (!selector->GetRuledSelection(m_capInfo->GetRawJson(), 0, -1))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Model options query of the video page failed");
}

// Fills the video page from the saved camera. The model's options are queried first, because the
// load commands build their lists from them and the saved values are then selected in those lists.
// General video settings come before the stream setup and the stream profiles. The page must exist
// when this is called, as its state is stored at the end.
void FullCameraEdit::RunSavedVideoBatch()
{
    QueryModelOptions();
    ClearCommands();
    AddCommand(new CmdVideoClear);
    AddCommand(new CmdVideoLoad);
    AddCommand(new CmdVideoSelect);
    AddCommand(new CmdVideoEnable);
    AddCommand(new CmdVideoShow);
    AddCommand(new CmdStmSetupClear);
    AddCommand(new CmdStmSetupLoad);
    AddCommand(new CmdStmSetupSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdStmProfileClear);
    AddCommand(new CmdStmProfileLoad);
    AddCommand(new CmdStmProfileSelect(CMD_SOURCE_CAM_INFO));
    AddCommand(new CmdStmProfileEnable);
    AddCommand(new CmdStmProfileShow);
    CamEditCmdParams params = RunParams();
    // Forced to the saved camera for this batch, whatever m_capSource says at the moment.
    params.capSource = CMD_SOURCE_CAM_INFO;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    m_videoEdit->SaveOriginalState();
}

void FullCameraEdit::SlotDeviceEditInit()
{
    // The brand and the source type decide which rows the page shows.
    if (auto *brand = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_BRAND)))
        connect(brand, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotBrandChanged);
    if (auto *model = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_MODEL)))
        connect(model, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotModelChanged);
    if (auto *type = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(EDITOR_IDX_SOURCE_TYPE)))
        connect(type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FullCameraEdit::SlotSourceTypeChanged);
}

// Builds a fresh copy from the editor's mode and its two sources. A batch may change its copy, for
// example to force one source, without touching m_capSource or m_dpSource. A mode that is neither
// edit nor batch add is passed on as add.
CamEditCmdParams FullCameraEdit::RunParams() const
{
    CamEditCmdParams params;
    params.editorType = m_mode == MODE_EDIT        ? CAM_EDITOR_EDIT
                        : m_mode == MODE_BATCH_ADD ? CAM_EDITOR_BATCH_ADD
                                                   : CAM_EDITOR_ADD;
    params.capSource = m_capSource;
    params.dpSource = m_dpSource;
    return params;
}

// Adds the commands that decide which device rows are shown and enabled. It neither clears the
// queue nor runs it, so the caller clears first, may queue its own commands ahead of these, and
// calls ExecuteAll afterwards. The saved load, a new brand, a new source type and an applied
// search all use it.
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

// Fills the device page from the saved camera, field by field: clear, load the choices where there
// is a list, select. The brand comes before the model because the models offered belong to a
// brand. The show commands go last, since which rows appear depends on the brand and source type
// selected before them.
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
    // Only after the user has picked a model are port, user, password and name filled in from it.
    // On a plain load they are left out, because RunSavedDeviceBatch has already put the saved
    // values there.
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
        AddCommand(new CmdCodecOptimizationStandIn(source));
    }
    // The live view page's profiles and dynamic stream settings, once that page is built.
    if (GetEditor(EDITOR_IDX_LIVE_PROFILE, {})) {
        AddCommand(new CmdLiveviewProfileSelect);
        AddCommand(new CmdLiveviewAdvanceLoad);
        AddCommand(new CmdLiveviewAdvanceSelect);
        AddCommand(new CmdLiveviewAdvanceEnable);
    }
    // Here the parameters carry m_capSource unchanged, so commands without a source of their own
    // follow the same choice as those that were given one.
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
}

void FullCameraEdit::SlotBrandChanged()
{
    // Another brand: its models, its default model selected, and the rows it uses.
    ClearCommands();
    AddCommand(new CmdModelClear);
    AddCommand(new CmdModelLoad);
    AddCommand(new CmdModelSelect(CMD_SOURCE_CAP_INFO));
    QueueShowCommands();
    // The models must come from the capability's side, not from the saved camera, whose model
    // belongs to the previous brand. The members themselves change only in SlotModelChanged.
    CamEditCmdParams params = RunParams();
    params.capSource = CMD_SOURCE_CAP_INFO;
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
    // Whether the capability can be renewed depends on the kind of camera, which a new brand may
    // have changed.
    UpdateRenewCapVisible();
    // The capability of another brand is not known yet: no footnote of the previous one stays.
    m_deviceEdit->SlotUpdateFootnote(nullptr);
    // Called directly, so the capability is switched and fetched even if the model box sends no
    // change signal of its own.
    SlotModelChanged();
}

// Switches the editor to the picked model: both sources move to the capability, the old firmware
// list is emptied and the matching provider is asked for data. The result comes back in
// SlotCapInfoRefreshed.
void FullCameraEdit::SlotModelChanged()
{
    // While a saved camera loads, the batches change the model box themselves. Taking that for a
    // user's choice would replace the saved values with defaults and start a second fetch.
    if (m_refreshing || !m_deviceEdit)
        return;
    // The picked model is a new camera for the capability commands: its own defaults apply.
    m_newModel = true;
    m_capSource = CMD_SOURCE_CAP_INFO;
    m_dpSource = CMD_SOURCE_CAP_INFO;
    // The firmware entries belong to the previous model. They are removed now, because the answer
    // for the new one arrives only later and may fail.
    ClearCommands();
    AddCommand(new CmdFirmwareClear);
    ExecuteAll();
    // Must come before the fetch: it sets m_capInfo to the provider for the camera as it now
    // stands, and SlotCapInfoRefreshed accepts an answer only from that object.
    SwitchCapInfo();
    // A user-defined source is known only once its stream or file is probed (Test Connection).
    if (m_capInfo != m_userCap)
        m_capInfo->Refetch();
}

// Only the rows change with the source type. No value is cleared or selected, so what the user has
// typed stays when switching back and forth.
void FullCameraEdit::SlotSourceTypeChanged()
{
    ClearCommands();
    QueueShowCommands();
    GetCmdExecutor()->SetCmdParams(RunParams());
    ExecuteAll();
    m_deviceEdit->SlotUpdateUserDefineFootnote();
}

// One of three capability providers, each created on first use and kept for the life of the
// editor. Switching between cameras therefore reuses them. This one is also preloaded from the
// global vendor data, and it is the default when no other has been chosen.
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

// Besides the shared signals this provider reports an error of its own, with a text, which goes to
// SlotUserCapInfoRefreshError.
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

// The providers share these two slots. All of them stay connected after a switch, so
// SlotCapInfoRefreshed compares sender() with m_capInfo to drop answers from one that is no longer
// in use.
void FullCameraEdit::ConnectCapInfo(CameraCapInfo *info)
{
    connect(info, &CameraCapInfo::SigBeforeRefetch, this, &FullCameraEdit::SlotCapInfoBeforeRefresh);
    connect(info, &CameraCapInfo::SigRefetch, this, &FullCameraEdit::SlotCapInfoRefreshed);
}

// Never returns null: before a provider has been chosen, the UPnP one becomes the current one.
CameraCapInfo *FullCameraEdit::GetCapInfo()
{
    if (!m_capInfo)
        m_capInfo = GetUpnpCapInfo();
    return m_capInfo;
}

// Takes a provider from outside and stores it both as the current one and in the slot of its kind,
// so the getters return it instead of creating another. A null is ignored and the present provider
// stays. An unknown type is logged, but the provider still becomes the current one. The previous
// provider is set to the same object, so the two do not differ after this call.
void FullCameraEdit::SetCapInfo(CameraCapInfo *info)
{
    if (!info)
        return;
    m_capInfo = info;
    m_prevCapInfo = info;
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

// The object exists from the first call, but its data arrives only after a refresh. Code that
// reads the camera therefore checks IsDataReady as well as the pointer.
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

// The selector holds the options of a model. It is created once per editor, and QueryModelOptions
// gives it the current type and parameters before each query.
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

// Returns the id the camera has on its recording server when GetCrvId names one, else the local
// id. Before the camera object exists the result is 0.
int FullCameraEdit::GetCamIdOnRec()
{
    if (!m_camInfo)
        return 0;
    return GetCrvId() != 0 ? m_camInfo->GetCamIdOnRecServer() : m_camId;
}

// Uses the device page's own help topic if it has one; an empty answer, or no device page yet,
// falls back to the topic of the whole application.
QString FullCameraEdit::GetHelpIndex()
{
    const QString page = m_deviceEdit ? m_deviceEdit->GetHelpIndex() : QString();
    return page.isEmpty() ? HelpUtils::GetHelpIndex(APP_CAMERA) : page;
}

// All batches share this one executor. It starts with the editor's mode and sources, so commands
// run before the first SetCmdParams already have usable parameters. Later batches replace the
// parameters as a whole, and they stay in place until the next call.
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

// Sets both sources back to what the mode starts with: the saved camera when editing, the
// capability when adding. Refresh calls it, so a model picked before a reload no longer steers the
// batches. An unknown mode leaves sources and executor as they were.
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
    // GetCmdExecutor creates the executor if needed, which is what allows m_executor to be used
    // directly a few lines below.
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
    // The video format is the one field whose page depends on the camera as well as on the mode.
    // Since the camera is tested last, IsCurrentCameraUserDefined is called only for this index in
    // MODE_ADD.
    const bool userDefinedAdd =
        m_mode == MODE_ADD && index == EDITOR_IDX_VIDEO_FORMAT && IsCurrentCameraUserDefined();
    // CamEditorRoute names the page, and the page finds the widget. The getters create a missing
    // page object but do not build its UI. A null result is a normal answer that callers test for,
    // as RunCapabilityBatch does before it queues commands for a page.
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

// Counterpart of GetEditor with a routing of its own: VisibilityPage may name another page than
// EditorPage does for the same index. A new page needs a case in both switches, otherwise its
// fields are silently passed over here. The device page takes no extra arguments.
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
    // Set before anything is loaded and cleared when the capability has answered or the camera
    // failed to load. In between, changes in the model box are ignored and most page batches wait.
    m_refreshing = true;
    ResetDataSource();
    if (m_mode != MODE_EDIT) {
        // The wizards' data arrive with the wizards; nothing of theirs is loaded here.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        return;
    }
    if (!IsValidCamId(m_camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id in camera editor is not valid");
        return;
    }
    // Shows the loading text and masks the window. The mask is taken off by the status call with
    // Mask 2 at the end of the load or on an error.
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    emit SigBeforeRefresh();
    // The id has to be set before the refresh that uses it. GetCamInfo also creates the object, so
    // m_camInfo can be used directly in the next line.
    GetCamInfo()->SetCamId(m_camId);
    m_camInfo->Refresh(false);
    // The event detection page loads its own data by camera id and does not wait for the camera or
    // capability answers.
    if (m_eventTab)
        m_eventTab->SetCamData(m_camId, EventDetectionTab::TAB_MOTION);
}

// Creates the tab together with the group that saves it, so m_eventGroup exists whenever
// m_eventTab does. The parent is the left tabs' content area, or the editor itself if the page is
// asked for before InitUi.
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

// Saves only while the event page is in front. The null checks cover a call before the tabs or the
// page exist.
void FullCameraEdit::SlotSaveEventDetection()
{
    if (m_eventGroup && m_leftTabs && m_leftTabs->GetCurrentPage() == m_eventTab)
        m_eventGroup->Save();
}

void FullCameraEdit::SlotCamInfoBeforeRefresh()
{
}

// Second stage of a load. On success the title gets the camera's name, the device page is filled
// and the capability is requested. m_refreshing stays set until that capability answers, so the
// boxes this batch changes do not count as choices of the user.
void FullCameraEdit::SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg)
{
    if (!blSuccess) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
        SlotSetStatusWidget(3, QString(), 2, 0);
        // No capability request follows a failed load, so the flag has to be cleared here;
        // otherwise SlotModelChanged would go on ignoring the user's choices.
        m_refreshing = false;
        return;
    }
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_edit_camera),
                                           m_camInfo->GetCamDeviceInfo().name));
    // The fields must exist before the batch selects values in them, also when Refresh runs before
    // the window has been set up.
    GetDeviceEdit()->InitUi();
    RunSavedDeviceBatch();
    m_deviceEdit->UpdateUniqueNameList();
    SwitchCapInfo();
    RefreshCapInfo();
}

// Chooses the provider by the kind of camera and remembers the one before. User-defined is tested
// first; ONVIF and generic cameras share a provider; the rest use the UPnP one. It only switches:
// fetching is up to the caller. Afterwards m_capInfo is never null.
CameraCapInfo *FullCameraEdit::SwitchCapInfo()
{
    m_prevCapInfo = m_capInfo;
    if (IsCurrentCameraUserDefined())
        m_capInfo = GetUserDefinedCapInfo();
    else if (IsCurrentCameraOnvif() || IsCurrentCameraGeneric())
        m_capInfo = GetOnvifCapInfo();
    else
        m_capInfo = GetUpnpCapInfo();
    return m_capInfo;
}

void FullCameraEdit::RefreshCapInfo()
{
    // A user-defined source is known from the saved camera; asking the server would probe it.
    if (m_capInfo == m_userCap)
        m_userCap->FakeRefresh();
    else
        m_capInfo->Refetch();
}

void FullCameraEdit::SlotCapInfoBeforeRefresh()
{
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
}

// Last stage of a load, and also the answer to a newly picked model or a renewed capability. The
// first load fills the remaining pages and stores their original states. A later answer refreshes
// the capability fields and the schedule page only.
void FullCameraEdit::SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state)
{
    // Providers stay connected after a switch. If the user goes from an ONVIF camera to a brand
    // with the UPnP provider while a request is running, the late ONVIF answer ends here and does
    // not overwrite the new camera's fields.
    if (sender() != m_capInfo)
        return;
    // Must be set before the calls below, which read it. After a failure the batch is skipped and
    // the fields keep what they have.
    m_capReady = state == CAMERA_CAP_REFETCH_SUCCESS;
    if (m_capReady)
        RunCapabilityBatch();
    GetDeviceEdit()->SetCapRefreshSuccess(m_capReady);
    // Runs after a failure as well: without a ready capability both methods treat its features as
    // missing and hide the tabs that need them.
    if (m_mode == MODE_EDIT && m_uiInited) {
        UpdateLeftTabPageVisible();
        UpdateIoPortTab();
    }
    emit SigCapRefreshed(m_capInfo);
    UpdateRenewCapVisible();
    if (m_refreshing) {
        // Cleared before the pages are filled, because RunScheduleBatch, the optimization batches
        // and the pages' init slots do nothing while it is set.
        m_refreshing = false;
        m_deviceEdit->SaveOriginalState();
        // The video page's fields follow the saved camera over the model's options; a page not
        // built yet is filled when it is.
        if (m_camInfo && m_camInfo->IsDataReady()) {
            // Both ways end in RunSavedVideoBatch: a built page is filled directly, and a new one
            // through SigUIInited and SlotVideoEditInit.
            if (GetVideoEdit()->IsUIInited())
                RunSavedVideoBatch();
            else
                m_videoEdit->InitUI();
            // The pages not built yet follow, one per tick.
            ScheduleSlot(&FullCameraEdit::SlotEnsureVideoEditInited);
        }
        // This page does not depend on the camera check above. If it is not built yet,
        // SlotDevAdvEditInit fills it when its turn in the chain comes.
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
        // So are the Optimization tab's pages.
        RunOptimizationBatch();
        // Both optimization batches check for themselves whether their page is built and the
        // capability is ready, so no test is needed here.
        RunOptimizAdvBatch();
    } else if (m_capReady && m_scheduleEdit && m_scheduleEdit->IsUIInited()) {
        // A newly picked model or a renewed capability changes the detections and inputs on offer.
        // The original state is not stored this time, so the difference still counts as a change
        // by the user.
        RunScheduleBatch();
    }
    // Clears the loading text and takes off the mask, after success and failure alike. SigRefresh
    // then reports 0 for a usable capability and 1 for none.
    SlotSetStatusWidget(3, QString(), 2, 0);
    emit SigRefresh(m_capReady ? 0 : 1);
}

// A probe of a user-defined source can fail with a text of its own. The mask is removed before the
// message appears, and m_capReady is cleared so that later batches do not rely on an earlier
// capability. The message is left out while the window is not set up.
void FullCameraEdit::SlotUserCapInfoRefreshError(QString strErrorMsg)
{
    SlotSetStatusWidget(3, QString(), 2, 0);
    m_capReady = false;
    if (m_uiInited)
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
    emit SigRefresh(0);
}

// Renewing is offered for the cameras served by the ONVIF provider, the same test that
// SwitchCapInfo uses. It has to be called again whenever the brand may have changed.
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
    // The footnote described the camera before the search, so it is emptied until the new
    // capability arrives.
    m_deviceEdit->SlotUpdateFootnote(nullptr);
    SlotModelChanged();
}

// Reports the result of a check for a changed capability. If nothing changed, a message says so;
// otherwise the user is asked first, and only Yes starts the update on the device page. The
// question does not block: the answer arrives through the signal after this method has returned.
void FullCameraEdit::SlotCapRenewed(const bool &blCapNeedUpdate)
{
    if (m_mode != MODE_EDIT)
        return;
    if (!blCapNeedUpdate) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_unchanged),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::camera_cam_cap_reload_ask), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, m_deviceEdit, &DeviceEdit::SlotUpdateCap);
}

// An empty message means success; any other text is shown and everything stays as it was.
void FullCameraEdit::SlotCapUpdated(const QString &strErrorMessage)
{
    if (!strErrorMessage.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMessage, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    // The server holds the camera's new capability: fetch it again.
    m_capSource = CMD_SOURCE_CAP_INFO;
    m_dpSource = CMD_SOURCE_CAP_INFO;
    // Unlike the batches, this starts from the executor's present parameters and changes just the
    // two sources, so the editor type set earlier stays.
    CamEditCmdParams params = GetCmdExecutor()->GetCmdParams();
    params.capSource = m_capSource;
    params.dpSource = m_dpSource;
    m_executor->SetCmdParams(params);
    SwitchCapInfo();
    // The command must be set before RefreshCapInfo, as it tells the ONVIF provider what kind of
    // request comes next. The other providers have no such state.
    if (m_capInfo == m_onvifCap)
        m_onvifCap->SetCommand(OnvifCapInfo::COMMAND_RENEWED);
    RefreshCapInfo();
}

void FullCameraEdit::SlotConnectionTested(const QString &)
{
    // Only the add wizard's editor acts on a test; editing a saved camera changes nothing.
}

void FullCameraEdit::SlotUserDefinedCapTested(Json::Value jsonParam)
{
    // The result is dropped if the user has meanwhile switched to another kind of camera, or if
    // the answer lacks the video type. isObject is tested before isMember because JsonCpp looks up
    // members only in objects.
    if (!IsCurrentCameraUserDefined() || !jsonParam.isObject() || !jsonParam.isMember("videoType"))
        return;
    GetUserDefinedCapInfo()->UpdateParam(jsonParam);
}

// Single place through which pages and loading steps report their state. Type 0 shows loading, 1
// success, 2 a warning, and any other value clears the bar. Mask 1 covers the window, 2 uncovers
// it, and other values leave it alone. A load begins with Type 0 and Mask 1 and ends with Type 3
// and Mask 2. Calls before InitUi has finished are dropped, since the bottom bar may not exist
// yet.
void FullCameraEdit::SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval)
{
    if (m_mode == MODE_ADD || !m_uiInited)
        return;
    switch (Type) {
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
    // Masking is skipped if the window is already covered, as happens when the camera and then the
    // capability start loading. repaint() draws the mask at once instead of waiting for the event
    // loop, which the following work may keep busy.
    if (Mask == 1 && !IsMasking()) {
        SlotMask(true);
        repaint();
    } else if (Mask == 2) {
        SlotUnmask();
    }
}

// Closes at once or, if the device page has changes, only after Yes. The message box does not
// block, so the method returns first and the box's signal calls close() later. IsUiInited comes
// before IsDirty because a page without its fields has nothing to compare.
void FullCameraEdit::SlotClose()
{
    if (m_deviceEdit && m_deviceEdit->IsUiInited() && m_deviceEdit->IsDirty()) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
        return;
    }
    close();
}

// A hidden window needs no more pages, so the pending step is dropped and the chain stays cut
// until something schedules it again. The title loses the camera's name, which the next successful
// load puts back.
void FullCameraEdit::hideEvent(QHideEvent *event)
{
    m_warmUp->stop();
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    CamBaseEditWindow::hideEvent(event);
}

// ---- The other left tabs ---------------------------------------------------------------------

namespace FullCameraEditFile {

// Bit 7 of the device type, tested as a flag: 130 & 128 gives 128, so intercom is present, while 3
// & 128 gives 0.
constexpr int kIntercomDeviceType = 128;

// While the status of the add-on services is not available, a service counts as disabled and its
// tab is left out.
bool ServiceEnabled(ADDON_SERVICE service)
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return status && status->IsServiceEnabled(service);
}

// Shared lazy creation for the simpler pages. The member pointer comes in by reference, so the new
// page is stored there and the next call finds it. A page type used here needs a constructor that
// takes the editor and a SigSetStatusWidget signal that fits the editor's slot.
template <typename Page>
Page *MakePage(Page *&page, FullCameraEdit *editor)
{
    if (!page) {
        page = new Page(editor);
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
    return FullCameraEditFile::MakePage(m_recordEdit, this);
}

RecordProfileEdit *FullCameraEdit::GetRecordProfileEdit()
{
    return FullCameraEditFile::MakePage(m_recordProfileEdit, this);
}

RecAdvEdit *FullCameraEdit::GetRecAdvEdit()
{
    return FullCameraEditFile::MakePage(m_recAdvEdit, this);
}

IntercomEdit *FullCameraEdit::GetIntercomEdit()
{
    return FullCameraEditFile::MakePage(m_intercomEdit, this);
}

OptimizationGeneral *FullCameraEdit::GetOptimizationGeneral()
{
    // The outer check keeps the extra connections to one set; MakePage alone protects only the
    // creation and the status connection.
    if (!m_optGeneral) {
        FullCameraEditFile::MakePage(m_optGeneral, this);
        m_optGeneral->SetCameraEdit(this);
        connect(m_optGeneral, &OptimizationGeneral::SigUIInited, this, &FullCameraEdit::SlotOptimizationEditInit);
        // A change of the time stamp option affects which overlay fields can be used. Only the
        // enable command runs, so the values on the page are neither reloaded nor reset.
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
        FullCameraEditFile::MakePage(m_optAdvanced, this);
        m_optAdvanced->SetCameraEdit(this);
        connect(m_optAdvanced, &OptimizationAdvanced::SigUIInited, this, &FullCameraEdit::SlotOptimizAdvEditInit);
    }
    return m_optAdvanced;
}

// Called when the page's UI is ready. If the capability has not arrived by then, the batch returns
// without effect and SlotCapInfoRefreshed runs it later.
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
    // capability's arrival fills it.
    if (!m_optGeneral || !m_optGeneral->IsUIInited() || !m_capReady || m_refreshing)
        return;
    // Stored values are selected only when a saved camera is edited and its data is there;
    // otherwise the capability's defaults are used.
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
    // Stored only after a completed batch. The early return above leaves the baseline alone, so an
    // unfilled page is never recorded here as the original state.
    m_optGeneral->SaveOriginalState();
}

void FullCameraEdit::RunOptimizAdvBatch()
{
    // Same conditions as for the general page: the UI must be built, the capability ready and the
    // first load finished.
    if (!m_optAdvanced || !m_optAdvanced->IsUIInited() || !m_capReady || m_refreshing)
        return;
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
    return FullCameraEditFile::MakePage(m_diEdit, this);
}

DOEdit *FullCameraEdit::GetDOEdit()
{
    return FullCameraEditFile::MakePage(m_doEdit, this);
}

IoPortExtDiEdit *FullCameraEdit::GetIoPortExtDiEdit()
{
    return FullCameraEditFile::MakePage(m_extDiEdit, this);
}

EdgeStorageEdit *FullCameraEdit::GetEdgeStorageEdit()
{
    return FullCameraEditFile::MakePage(m_edgeStorageEdit, this);
}

EdgeRetrieveEdit *FullCameraEdit::GetEdgeRetrieveEdit()
{
    return FullCameraEditFile::MakePage(m_edgeRetrieveEdit, this);
}

// Adds the left tabs after device and live view: recording, intercom, optimization, event
// detection, I/O and edge recording. Tabs that depend on the camera are added now but hidden, so
// their order stays fixed and UpdateLeftTabPageVisible and UpdateIoPortTab only have to show them.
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

    m_edgeTabs = new BorvTabWidget(content);
    m_edgeTabs->EnableDirtyCheck(false);
    m_edgeTabs->AddTab(GetEdgeStorageEdit(), StrTable::LoadStr(StrTable::edge_storage_camera_storage_title));
    m_edgeTabs->AddTab(GetEdgeRetrieveEdit(), StrTable::LoadStr(StrTable::edge_storage_retrieve_from_camera_title));
    // Without the edge recording service the tab group is never added, so it is hidden here to
    // keep it from appearing as a loose child of the content area. The pages inside exist either
    // way, because the warm-up chain builds them in any case.
    m_edgeTabs->hide();
    if (FullCameraEditFile::ServiceEnabled(ADDON_SERVICE_EDGE_RECORDING)) {
        m_leftTabs->AddTab(QString(), StrTable::edge_storage_edge_recording, m_edgeTabs);
        m_leftTabs->HideTab(m_edgeTabs);
    }
    // Until the capability says otherwise.
    m_leftTabs->HideTab(GetIntercomEdit());
    m_leftTabs->HideTab(m_optimizationTabs);
}

// Asks for isHidden and not isVisible: isVisible is also false while the window itself is not
// shown, whereas isHidden tells whether the button was hidden on its own account. A page without a
// button counts as not shown.
bool FullCameraEdit::IsLeftTabShown(QWidget *page) const
{
    BorvTabButton *button = m_leftTabs ? m_leftTabs->GetTabBtn(page) : nullptr;
    return button && !button->isHidden();
}

// Shows or hides the edge, intercom and optimization tabs by what the camera offers. Without a
// ready capability the three pointers are null, the flags become false and the tabs are hidden.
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

// Rebuilds the I/O pages from scratch for the current capability. A camera with two inputs and no
// outputs, with the I/O module service enabled, gets the input page and the external input page.
// With no page left, the whole left tab is hidden.
void FullCameraEdit::UpdateIoPortTab()
{
    if (!m_ioTabs || !m_capInfo)
        return;
    // Painting is off during the rebuild, so the user does not see the tabs vanish and return. It
    // must be switched on again at the end, which is why the early return stands before this line.
    setUpdatesEnabled(false);
    // Remembered before the tabs are emptied, so the page the user was on can be selected again
    // afterwards if the new capability still has it. The pages themselves outlive the removal,
    // since the editor keeps them in its members.
    QWidget *current = m_ioTabs->currentWidget();
    while (m_ioTabs->count() > 0)
        m_ioTabs->RemoveTab(0);
    const CamDigitalIOCap *io = m_capReady ? m_capInfo->GetCamDigitalIOCap() : nullptr;
    if (io && io->DINum > 0) {
        m_ioTabs->AddTab(GetDIEdit(), StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input));
        // The fields have to exist before the camera id and the number of inputs are applied, and
        // both must be set before InitData loads the values. The output page below follows the
        // same order.
        m_diEdit->InitUI();
        m_diEdit->SetCamId(m_camId);
        m_diEdit->SetDINum(io->DINum, io->DINum > 1);
        m_diEdit->CheckDIFieldNum();
        m_diEdit->InitData();
    }
    if (io && io->DONum > 0) {
        m_ioTabs->AddTab(GetDOEdit(), StrTable::LoadStr(StrTable::digital_output_digital_output));
        m_doEdit->InitUI();
        m_doEdit->SetCamId(m_camId);
        m_doEdit->SetDONum(io->DONum);
        m_doEdit->CheckDOFieldNum();
        m_doEdit->InitData();
    }
    if (FullCameraEditFile::ServiceEnabled(ADDON_SERVICE_IOMODULE))
        m_ioTabs->AddTab(GetIoPortExtDiEdit(), StrTable::LoadStr(StrTable::camera_iomodule_external_di_header));
    if (current && m_ioTabs->indexOf(current) >= 0)
        m_ioTabs->setCurrentWidget(current);
    if (m_ioTabs->count() > 0)
        m_leftTabs->ShowTab(m_ioTabs);
    else
        m_leftTabs->HideTab(m_ioTabs);
    setUpdatesEnabled(true);
}
