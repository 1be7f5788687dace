#include "apps/camera/editor/CamEditPageFill.h"

#include <QAbstractButton>

#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdFov.h"
#include "apps/camera/command/CmdIOModule.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdOtherRecord.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditCmdGroups.h"
#include "apps/camera/editor/CamEditFieldChanges.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/CamEditState.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvStateSaver.h"

CamEditPageFill::CamEditPageFill(FullCameraEdit *editor, CamEditState &state)
    : QObject(editor), m_editor(editor), m_state(state)
{
}

CamEditPageBuilder &CamEditPageFill::Pages() const
{
    return *m_editor->Pages();
}

CamEditCapFlow &CamEditPageFill::Caps() const
{
    return *m_editor->CapFlow();
}

void CamEditPageFill::Execute(const CamEditCmdParams &params)
{
    m_editor->GetCmdExecutor()->SetCmdParams(params);
    m_editor->ExecuteAll();
}

// ---- Device page ---------------------------------------------------------------------------------

void CamEditPageFill::SlotDeviceEditInit()
{
    DeviceEdit *device = Pages().DeviceIfMade();
    CamEditFieldChanges *changes = m_editor->FieldChanges();
    // The brand and the source type decide which rows the page shows.
    if (auto *brand = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_BRAND)))
        connect(brand, QOverload<int>::of(&QComboBox::currentIndexChanged), changes,
                &CamEditFieldChanges::SlotVendorChanged);
    if (auto *model = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_MODEL)))
        connect(model, QOverload<int>::of(&QComboBox::currentIndexChanged), changes,
                &CamEditFieldChanges::SlotModelChanged);
    if (auto *type = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_SOURCE_TYPE)))
        connect(type, QOverload<int>::of(&QComboBox::currentIndexChanged), changes,
                &CamEditFieldChanges::SlotSourceTypeChanged);
    const QList<QPair<CAMERA_EDITOR_IDX, void (CamEditFieldChanges::*)()>> fields = {
        {EDITOR_IDX_FIRMWARE, &CamEditFieldChanges::SlotFirmwareChanged},
        {EDITOR_IDX_VIDEO_MODE, &CamEditFieldChanges::SlotVideoModeChanged},
        {EDITOR_IDX_TV_STANDARD, &CamEditFieldChanges::SlotTvStandardChanged},
        {EDITOR_IDX_MOUNT_TYPE, &CamEditFieldChanges::SlotMntTypeChanged},
        {EDITOR_IDX_CHANNEL, &CamEditFieldChanges::SlotChannelChanged}};
    for (const auto &field : fields) {
        if (auto *box = qobject_cast<BorvComboBox *>(device->GetEditor(field.first)))
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), changes, field.second);
    }
}

void CamEditPageFill::RunSavedDeviceBatch()
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE saved = CMD_SOURCE_CAM_INFO;
    m_editor->ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdVendorClear, new CmdVendorLoad, new CmdVendorSelect(saved), new CmdNameClear,
             new CmdNameSelect, new CmdIpClear, new CmdIpSelect, new CmdPortClear, new CmdPortSelect,
             new CmdModelClear, new CmdModelLoad, new CmdModelSelect(saved), new CmdSourceTypeClear,
             new CmdSourceTypeLoad, new CmdSourceTypeSelect(saved), new CmdSourcePathStmClear,
             new CmdSourcePathStmSelect(saved), new CmdSourcePathFileClear,
             new CmdSourcePathFileSelect(saved), new CmdUserClear, new CmdUserSelect(saved),
             new CmdPasswordClear, new CmdPasswordSelect(saved),
             // The cloud client identity, after the brand it depends on.
             new CmdClientIdSelect, new CmdClientSecretSelect})
        m_editor->AddCommand(cmd);
    CamEditCmdGroups::DeviceRows(*m_editor);
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = CMD_SOURCE_CAM_INFO;
    Execute(params);
}

void CamEditPageFill::RunCapabilityBatch()
{
    // A model the user picked is a new camera: its defaults fill the fields; otherwise the saved
    // camera's values are selected among the capability's choices.
    const int source = CamEditRules::FillSource(m_state.capSource);
    const auto from = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    m_editor->ClearCommands();
    CamEditCmdGroups::Firmware(*m_editor);
    CamEditCmdGroups::VideoModeToChannel(*m_editor);
    if (m_state.newModel) {
        m_editor->AddCommand(new CmdPortSelect);
        m_editor->AddCommand(new CmdUserSelect(from));
        m_editor->AddCommand(new CmdPasswordSelect(from));
        m_editor->AddCommand(new CmdNameComplete);
    }
    // The stream page's field of view and the advanced page's RTSP settings, once this editor
    // holds those pages.
    if (m_editor->GetEditor(EDITOR_IDX_FOV, {}))
        CamEditCmdGroups::FieldOfView(*m_editor, source);
    if (m_editor->GetEditor(EDITOR_IDX_TRANSPORT_PROTOCOL, {}))
        CamEditCmdGroups::RtspAndCodec(*m_editor, source);
    // The live view page's profiles and dynamic stream settings, once that page is built (asking
    // its field before the page is made would make it).
    if (Pages().LiveviewIfMade() && m_editor->GetEditor(EDITOR_IDX_LIVE_PROFILE, {}))
        CamEditCmdGroups::LiveviewProfiles(*m_editor);
    Execute(m_editor->RunParams());
}

// ---- After a load ------------------------------------------------------------------------------

void CamEditPageFill::FillAfterLoad()
{
    CamEditPageBuilder &pages = Pages();
    pages.DeviceIfMade()->SaveOriginalState();
    // Every page already built follows the saved camera; a page not built yet is filled when it
    // is (shown, or read by a save). The others' batches read the video page: built first when
    // any of them is.
    if (m_state.IsEdit() && m_state.IsCamLoaded() && AnyPageBuiltBesideTheVideoPage())
        pages.Video()->InitUI();
    if (VideoEdit *video = pages.VideoIfMade(); video && video->IsUIInited() && m_state.IsCamLoaded())
        RunSavedVideoBatch();
    if (DevAdvEdit *devAdv = pages.DevAdvIfMade(); devAdv && devAdv->IsUIInited()) {
        RunDevAdvBatch();
        devAdv->SaveOriginalState();
    }
    if (LiveviewAdvanceEdit *advance = pages.LiveviewAdvanceIfMade();
        advance && advance->IsUiInited() && m_state.IsEdit() && m_state.IsCamLoaded())
        RunLiveviewAdvanceBatch();
    // A schedule page built before the data came is filled now.
    if (ScheduleEdit *schedule = pages.ScheduleIfMade(); schedule && schedule->IsUIInited()) {
        RunScheduleBatch();
        schedule->SaveOriginalState();
    }
    // So are the recording pages.
    RecordEdit *recordEdit = pages.RecordIfMade();
    RecordProfileEdit *profileEdit = pages.RecordProfileIfMade();
    RecAdvEdit *advancedEdit = pages.RecAdvIfMade();
    const bool record = recordEdit && recordEdit->IsUIInited();
    const bool profile = profileEdit && profileEdit->IsUiInited();
    const bool advanced = advancedEdit && advancedEdit->IsUiInited();
    RunRecordingBatch(record, profile, advanced);
    for (BorvStateSaver *page : {static_cast<BorvStateSaver *>(record ? recordEdit : nullptr),
                                 static_cast<BorvStateSaver *>(profile ? profileEdit : nullptr),
                                 static_cast<BorvStateSaver *>(advanced ? advancedEdit : nullptr)}) {
        if (page)
            page->SaveOriginalState();
    }
    // And the edge pages.
    RunEdgeStorageBatch(true);
    RunEdgeRetrieveBatch(true);
    // So are the Optimization tab's pages.
    RunOptimizationBatch();
    RunOptimizAdvBatch();
}

bool CamEditPageFill::AnyPageBuiltBesideTheVideoPage() const
{
    const CamEditPageBuilder &pages = Pages();
    auto built = [](const auto *page) { return page && page->IsUIInited(); };
    auto builtUi = [](const auto *page) { return page && page->IsUiInited(); };
    return built(pages.DevAdvIfMade()) || built(pages.LiveviewIfMade()) || builtUi(pages.LiveviewAdvanceIfMade()) ||
           built(pages.RecordIfMade()) || built(pages.ScheduleIfMade()) || built(pages.RecordProfileIfMade()) ||
           built(pages.RecAdvIfMade()) || built(pages.IntercomIfMade()) || built(pages.OptGeneralIfMade()) ||
           built(pages.OptAdvancedIfMade()) || builtUi(pages.EdgeStorageIfMade()) ||
           builtUi(pages.EdgeRetrieveIfMade());
}

void CamEditPageFill::FillAfterRefetch()
{
    if (ScheduleEdit *schedule = Pages().ScheduleIfMade(); schedule && schedule->IsUIInited())
        RunScheduleBatch();
    RunEdgeStorageBatch(false);
    RunEdgeRetrieveBatch(false);
}

// ---- Video page ----------------------------------------------------------------------------------

void CamEditPageFill::VideoEditInit()
{
    m_editor->FieldChanges()->ConnectVideoPage();
    VideoEdit *video = Pages().VideoIfMade();
    if (m_state.IsAdd()) {
        FillModelPages();
        return;
    }
    if (m_state.IsBatchAdd()) {
        // The model's streams; a record still on its way fills the page when it arrives.
        if (video && video->IsUIInited() && Caps().HandedCapReady())
            RunModelVideoBatch();
        return;
    }
    // Before the saved camera and its capability are there the page keeps its empty fields; the
    // capability's arrival fills it.
    if (!m_state.refreshing && m_state.IsCamLoaded())
        RunSavedVideoBatch();
}

void CamEditPageFill::QueryModelOptions()
{
    DpCameraSelector *selector = m_editor->GetDpCameraSelector();
    CameraCapInfo *cap = Caps().Current();
    if (!selector || !cap || !cap->IsJsonReady())
        return;
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(cap->GetCapType()));
    selector->SetCamEditCmdParams(m_editor->RunParams());
    if (!selector->GetRuledSelection(cap->GetRawJson(), 0, -1))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Model options query of the video page failed");
}

void CamEditPageFill::RunSavedVideoBatch()
{
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = CMD_SOURCE_CAM_INFO;
    // First the saved camera's video format, audio and streams: the rule engine reads the page's
    // fields, and asked over empty ones it offers no resolution, rate or field of view at all.
    m_editor->ClearCommands();
    CamEditCmdGroups::VideoFormat(*m_editor);
    // The model's audio formats, the saved one chosen (kept when the model no longer lists it).
    CamEditCmdGroups::Audio(*m_editor, CMD_SOURCE_CAM_INFO);
    CamEditCmdGroups::StreamSetup(*m_editor, CMD_SOURCE_CAM_INFO);
    CamEditCmdGroups::StreamProfiles(*m_editor, CMD_SOURCE_CAM_INFO);
    // The saved field of view alone for now: the model's streams depend on it too.
    m_editor->AddCommand(new CmdFovClear);
    m_editor->AddCommand(new CmdFovSelect(CMD_SOURCE_CAM_INFO));
    Execute(params);
    // Then the model's options for those values, the saved ones selected over them (and kept
    // when the model no longer offers them).
    QueryModelOptions();
    m_editor->ClearCommands();
    CamEditCmdGroups::FieldOfView(*m_editor, CMD_SOURCE_CAM_INFO);
    CamEditCmdGroups::StreamProfiles(*m_editor, CMD_SOURCE_CAM_INFO);
    m_editor->AddCommand(new CmdStmProfileEnable);
    m_editor->AddCommand(new CmdStmProfileShow);
    Execute(params);
    Pages().VideoIfMade()->SaveOriginalState();
    // The saved format and field of view are what a refused change of either returns to.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_FOV}) {
        if (auto *box = qobject_cast<BorvComboBox *>(m_editor->GetEditor(index, {})))
            box->CommitChange();
    }
}

void CamEditPageFill::RunModelVideoBatch()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Init video edit data, Cap source = '%d', Dp source = '%d'",
             m_state.capSource, m_state.dpSource);
    m_editor->ClearCommands();
    // A stream source's format is the device page's (DisableVideoForUserDefined).
    if (!(m_state.IsAdd() && Caps().Current() && Caps().IsUserDefinedCurrent()))
        CamEditCmdGroups::VideoFormat(*m_editor);
    CamEditCmdGroups::Audio(*m_editor, m_state.capSource);
    CamEditCmdGroups::FieldOfView(*m_editor, m_state.dpSource);
    CamEditCmdGroups::StreamSetup(*m_editor, m_state.dpSource);
    CamEditCmdGroups::StreamProfiles(*m_editor, m_state.dpSource);
    m_editor->AddCommand(new CmdStmProfileShow);
    m_editor->AddCommand(new CmdStmProfileEnable);
    Execute(m_editor->RunParams());
    // The model's own selection: the answers are not needed, the selection they leave is.
    CameraCapInfo *record = m_editor->GetCapInfo();
    if (DpCameraSelector *selector = m_editor->GetDpCameraSelector()) {
        selector->SetCapType(static_cast<CAM_CAP_TYPE>(record->GetCapType()));
        selector->SetCamEditCmdParams(m_editor->RunParams());
        selector->SetCamCapScript(record->GetRawJson());
        selector->GetRuledSelection(QString(), SEL_MODEL, -1);
        selector->GetRuledSelection(QString(), SEL_MOUNT_TYPE, -1);
    }
    Caps().ApplySelectionInfo();
    VideoEdit *video = Pages().VideoIfMade();
    video->SaveOriginalState();
    video->SaveCurrentState();
    m_state.dpSource = CMD_SOURCE_CAP_INFO;
    CamEditCmdParams params = m_editor->GetCmdExecutor()->GetCmdParams();
    params.dpSource = m_state.dpSource;
    m_editor->GetCmdExecutor()->SetCmdParams(params);
    if (auto *format = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})))
        format->CommitChange();
}

// ---- Add modes ---------------------------------------------------------------------------------

bool CamEditPageFill::ModelCapReady() const
{
    if (m_state.IsBatchAdd())
        return Caps().HandedCapReady();
    CameraCapInfo *cap = Caps().Current();
    return m_state.IsAdd() && !m_state.refreshing && m_state.capReady && cap && cap->IsDataReady();
}

void CamEditPageFill::FillModelPages()
{
    if (!m_state.IsAdd() || !ModelCapReady())
        return;
    VideoEdit *video = Pages().VideoIfMade();
    if (m_state.videoStale && video && video->IsUIInited()) {
        m_state.videoStale = false;
        RunModelVideoBatch();
    }
    RecordEdit *record = Pages().RecordIfMade();
    if (m_state.recordStale && record && record->IsUIInited()) {
        m_state.recordStale = false;
        RunRecordingBatch(true, false, false);
        record->SaveOriginalState();
    }
}

void CamEditPageFill::FillFromHandedCap()
{
    Caps().ApplyCapInfo();
    CamEditPageBuilder &pages = Pages();
    // The pages built before the record arrived; those built later fill themselves.
    if (pages.VideoIfMade() && pages.VideoIfMade()->IsUIInited())
        RunModelVideoBatch();
    if (RecordEdit *record = pages.RecordIfMade(); record && record->IsUIInited()) {
        RunRecordingBatch(true, false, false);
        record->SaveOriginalState();
    }
    if (ScheduleEdit *schedule = pages.ScheduleIfMade(); schedule && schedule->IsUIInited()) {
        RunScheduleBatch();
        schedule->SaveOriginalState();
    }
    if (pages.IntercomIfMade() && pages.IntercomIfMade()->IsUiInited())
        SlotIntercomEditInit();
}

// ---- Advanced device and live view pages -----------------------------------------------------

void CamEditPageFill::BuildVideoPageFirst()
{
    if (m_state.IsEdit())
        Pages().Video()->InitUI();
}

void CamEditPageFill::SlotDevAdvEditInit()
{
    BuildVideoPageFirst();
    if (!m_state.refreshing)
        RunDevAdvBatch();
    Pages().DevAdvIfMade()->SaveOriginalState();
}

void CamEditPageFill::RunDevAdvBatch()
{
    // The paired speaker from the source list; with the capability the RTSP settings, the codec
    // optimization group and the PTZ option for the streams the video page chose (hidden until
    // that page holds them).
    const int source = CamEditRules::FillSource(m_state.capSource);
    m_editor->ClearCommands();
    CamEditCmdGroups::PairedSpeaker(*m_editor);
    if (m_state.capReady) {
        CamEditCmdGroups::RtspAndCodec(*m_editor, source);
        CamEditCmdGroups::PtzOption(*m_editor, source);
    }
    Execute(m_editor->RunParams());
}

void CamEditPageFill::SlotLiveviewEditInit()
{
    // The profiles and the dynamic stream settings, from the saved camera once it is loaded, else
    // the defaults; the event menu is shaped by the capability (without it Load leaves it whole).
    // Load also reads the external input switch: that page is built first, so the menu offers
    // the same events however this page comes to be built.
    if (m_state.IsEdit())
        Pages().ExtDi()->InitUi();
    m_editor->ClearCommands();
    CamEditCmdGroups::LiveviewProfiles(*m_editor);
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = m_state.IsCamLoaded() ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    Execute(params);
    Pages().LiveviewIfMade()->SaveOriginalState();
}

void CamEditPageFill::SlotLiveviewAdvanceEditInit()
{
    LiveviewAdvanceEdit *page = Pages().LiveviewAdvanceIfMade();
    if (auto *check = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_MULTICAST_ENABLE)))
        connect(check, &QAbstractButton::toggled, this, &CamEditPageFill::SlotUpdateMulticastEnable);
    if (!m_state.refreshing)
        RunLiveviewAdvanceBatch();
}

void CamEditPageFill::RunLiveviewAdvanceBatch()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Init liveview advance edit data, Cap source = '%d', Dp source = '%d'", m_state.capSource,
             m_state.dpSource);
    m_editor->ClearCommands();
    CamEditCmdGroups::LiveviewSource(*m_editor);
    CamEditCmdGroups::MulticastAndBuffer(*m_editor, CamEditRules::FillSource(m_state.capSource));
    Execute(m_editor->RunParams());
    LiveviewAdvanceEdit *page = Pages().LiveviewAdvanceIfMade();
    page->SaveOriginalState();
    page->UpdateValidate();
    Pages().UpdateLiveviewAdvanceTab();
}

void CamEditPageFill::SlotUpdateMulticastEnable()
{
    if (m_state.IsAdd())
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Update multicast enable");
    m_editor->ClearCommands();
    m_editor->AddCommand(new CmdMulticastEnable);
    m_editor->ExecuteAll();
    if (LiveviewAdvanceEdit *page = Pages().LiveviewAdvanceIfMade())
        page->UpdateValidate();
}

// ---- Recording pages ---------------------------------------------------------------------------

void CamEditPageFill::SlotScheduleEditInit()
{
    BuildVideoPageFirst();
    RunScheduleBatch();
    Pages().ScheduleIfMade()->SaveOriginalState();
}

void CamEditPageFill::RunScheduleBatch()
{
    // A saved camera still loading fills the page when its capability arrives. A model the user
    // picked offers its own detections and inputs, all chosen; the grid keeps what it shows.
    const CamEditRules::ScheduleFill fill =
        CamEditRules::ScheduleFillOf(m_state.mode, m_state.IsSaved(), m_state.capSource);
    if (!fill.ready)
        return;
    m_editor->ClearCommands();
    if (!fill.keepGrid)
        m_editor->AddCommand(
            new CmdSchedulePickerSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(fill.source)));
    CamEditCmdGroups::ScheduleMenus(*m_editor, fill.source);
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = fill.source;
    Execute(params);
}

void CamEditPageFill::SlotShareFoldersListed()
{
    RecordEdit *record = Pages().RecordIfMade();
    if (record && record->IsUIInited() && !record->IsDirty()) {
        RunRecordingBatch(true, false, false);
        record->SaveOriginalState();
    }
}

void CamEditPageFill::SlotRecordEditInit()
{
    RecordEdit *record = Pages().RecordIfMade();
    connect(record->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE), &QAbstractButton::toggled, this,
            [this]() {
                m_editor->ClearCommands();
                m_editor->AddCommand(new CmdRecordFolderEnable);
                m_editor->ExecuteAll();
            });
    connect(record->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_PREFIX_ENABLE), &QAbstractButton::toggled, this,
            [this]() {
                m_editor->ClearCommands();
                m_editor->AddCommand(new CmdRecordPrefixEnable);
                m_editor->ExecuteAll();
            });
    if (m_state.IsAdd()) {
        FillModelPages();
        return;
    }
    RunRecordingBatch(true, false, false);
    record->SaveOriginalState();
}

void CamEditPageFill::SlotRecordProfileEditInit()
{
    // Its advanced recording events read the external input switch: that page is built first,
    // not by a command of this page's batch, whose executor its own batch would take over.
    if (m_state.IsEdit())
        Pages().ExtDi()->InitUi();
    BuildVideoPageFirst();
    RunRecordingBatch(false, true, false);
    Pages().RecordProfileIfMade()->SaveOriginalState();
}

void CamEditPageFill::SlotRecAdvEditInit()
{
    BuildVideoPageFirst();
    RunRecordingBatch(false, false, true);
    Pages().RecAdvIfMade()->SaveOriginalState();
}

void CamEditPageFill::RunRecordingBatch(bool record, bool profile, bool advanced)
{
    // A saved camera still loading fills the pages when its capability arrives; a model being
    // added (alone or in a batch), when its record does.
    const bool model = !m_state.IsEdit();
    if (model ? !ModelCapReady() : !m_state.IsSaved())
        return;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE source = model ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    m_editor->ClearCommands();
    if (record) {
        m_editor->GetShareFolderInfo();
        CamEditCmdGroups::RecordTimes(*m_editor, source);
    }
    if (profile) {
        // The schedule's profile and the advanced continuous recording's switch, events,
        // profile and duration.
        CamEditCmdGroups::RecordProfile(*m_editor);
    }
    if (advanced) {
        for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
                 new CmdRecordingSelect, new CmdRecordIntervalClear, new CmdRecordIntervalLoad,
                 new CmdRecordIntervalSelect(source), new CmdRotateSettingSelect(source),
                 new CmdOtherRecordSelect})
            m_editor->AddCommand(cmd);
    }
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = source;
    Execute(params);
    if (record) {
        RecordEdit *page = Pages().RecordIfMade();
        page->UpdateUniqueFolderNameList();
        page->SlotUpdateSpaceEstimateEnable();
    }
}

// ---- Intercom and Optimization pages -------------------------------------------------------------

void CamEditPageFill::SlotIntercomEditInit()
{
    BuildVideoPageFirst();
    if (m_state.refreshing)
        return;
    m_editor->ClearCommands();
    CamEditCmdGroups::Intercom(*m_editor);
    m_editor->ExecuteAll();
    // Filled from the camera: the baseline of its changes, as for the other pages built late.
    Pages().Intercom()->SaveOriginalState();
}

void CamEditPageFill::SlotOptimizationEditInit()
{
    BuildVideoPageFirst();
    RunOptimizationBatch();
}

void CamEditPageFill::SlotOptimizAdvEditInit()
{
    BuildVideoPageFirst();
    RunOptimizAdvBatch();
}

void CamEditPageFill::SlotTimeStampChanged()
{
    m_editor->ClearCommands();
    m_editor->AddCommand(new CmdOsdEnable);
    m_editor->ExecuteAll();
}

template <typename Page>
void CamEditPageFill::RunOptimizationPage(Page *page, void (*queue)(AbstractCameraEdit &, int))
{
    // Before the saved camera and its capability are there the page keeps its empty fields; the
    // capability's arrival fills it. Until then the empty fields are the page's baseline: a page
    // never filled (the capability could not be fetched) holds no change to ask about or save.
    if (!page || !page->IsUIInited())
        return;
    if (!m_state.capReady || m_state.refreshing) {
        if (!page->HasOriginalState())
            page->SaveOriginalState();
        return;
    }
    const int source = m_state.IsEdit() && m_state.IsCamLoaded() ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    m_editor->ClearCommands();
    queue(*m_editor, source);
    Execute(m_editor->RunParams());
    page->SaveOriginalState();
}

void CamEditPageFill::RunOptimizationBatch()
{
    RunOptimizationPage(Pages().OptGeneralIfMade(), &CamEditCmdGroups::GeneralOptimization);
}

void CamEditPageFill::RunOptimizAdvBatch()
{
    RunOptimizationPage(Pages().OptAdvancedIfMade(), &CamEditCmdGroups::AdvancedOptimization);
}

// ---- I/O port pages ------------------------------------------------------------------------------

void CamEditPageFill::RunIOModuleCommand(AbstractCamEditCmd *cmd)
{
    m_editor->ClearCommands();
    m_editor->AddCommand(cmd);
    Execute(m_editor->RunParams());
}

void CamEditPageFill::SlotIoPortExtDiEditInit()
{
    RunIOModuleCommand(new CmdIOModuleLoad);
    Pages().ExtDiIfMade()->SaveOriginalState();
}

void CamEditPageFill::SlotUpdateIOModule()
{
    // Only a built page has fields to fill; its build fills it.
    IoPortExtDiEdit *page = Pages().ExtDiIfMade();
    if (!page || !page->IsUiInited())
        return;
    RunIOModuleCommand(new CmdIOModuleLoad);
    page->SaveOriginalState();
}

void CamEditPageFill::SlotIOModuleSelect()
{
    RunIOModuleCommand(new CmdIOModuleSelect);
}

void CamEditPageFill::SlotExtDIStsChanged()
{
    // The schedule's digital input menus offer the external input while it is on.
    ScheduleEdit *schedule = Pages().ScheduleIfMade();
    if (!schedule || !schedule->IsUIInited())
        return;
    m_editor->ClearCommands();
    m_editor->AddCommand(new CmdScheduleExtDIChanged);
    Execute(m_editor->RunParams());
}

// ---- Edge recording pages ------------------------------------------------------------------------

template <typename Page>
void CamEditPageFill::RunEdgeBatch(Page *page, void (*queue)(AbstractCameraEdit &, int), bool baseline)
{
    // A saved camera still loading fills the pages once its capability is there.
    const CamEditRules::Fill fill = CamEditRules::EdgeFill(m_state.mode, Caps().Current() != nullptr,
                                                           m_state.IsSaved(), m_state.capSource);
    if (!fill.ready || !page || !page->IsUiInited())
        return;
    m_editor->ClearCommands();
    queue(*m_editor, fill.source);
    Execute(m_editor->RunParams());
    if (baseline)
        page->SaveOriginalState();
}

void CamEditPageFill::RunEdgeStorageBatch(bool baseline)
{
    RunEdgeBatch(Pages().EdgeStorageIfMade(), &CamEditCmdGroups::EdgeStorage, baseline);
}

void CamEditPageFill::RunEdgeRetrieveBatch(bool baseline)
{
    RunEdgeBatch(Pages().EdgeRetrieveIfMade(), &CamEditCmdGroups::EdgeRetrieve, baseline);
}

void CamEditPageFill::SlotEdgeStorageEditInit()
{
    BuildVideoPageFirst();
    RunEdgeStorageBatch(true);
}

void CamEditPageFill::SlotEdgeRetrieveEditInit()
{
    BuildVideoPageFirst();
    RunEdgeRetrieveBatch(true);
}
