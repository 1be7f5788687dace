#include "apps/camera/editor/CamEditFieldChanges.h"

#include <initializer_list>

#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdCodecOptimization.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdPTZCapSettings.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditCmdGroups.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/CamEditPageFill.h"
#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/CamEditState.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

CamEditFieldChanges::CamEditFieldChanges(FullCameraEdit *editor, CamEditState &state)
    : QObject(editor), m_editor(editor), m_state(state)
{
}

CamEditPageBuilder &CamEditFieldChanges::Pages() const
{
    return *m_editor->Pages();
}

CamEditCapFlow &CamEditFieldChanges::Caps() const
{
    return *m_editor->CapFlow();
}

// ---- Device page ---------------------------------------------------------------------------------

void CamEditFieldChanges::ConfirmDeviceChange(const QString &text, void (CamEditFieldChanges::*confirm)(),
                                              void (CamEditFieldChanges::*deny)())
{
    if (!m_state.IsEdit() || m_state.refreshing) {
        (this->*confirm)();
        return;
    }
    BorvMsgWidget *box = Caps().ShowPendingBox(text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, confirm);
    connect(box, &BorvMsgWidget::SigNoClicked, this, deny);
}

bool CamEditFieldChanges::HasFetchedCap() const
{
    CameraCapInfo *cap = Caps().Current();
    return cap && cap->IsDataReady();
}

void CamEditFieldChanges::AskIfFetched(const QString &text, void (CamEditFieldChanges::*confirm)(),
                                       void (CamEditFieldChanges::*deny)())
{
    if (HasFetchedCap())
        ConfirmDeviceChange(text, confirm, deny);
}

void CamEditFieldChanges::RevertDeviceField(CAMERA_EDITOR_IDX index)
{
    DeviceEdit *device = Pages().DeviceIfMade();
    QWidget *box = device ? device->GetEditor(index) : nullptr;
    const bool blocked = box && box->signalsBlocked();
    if (box)
        box->blockSignals(true);
    if (device)
        device->Revert(index);
    if (box)
        box->blockSignals(blocked);
}

void CamEditFieldChanges::AcceptAndQuery(int action)
{
    Pages().Device()->SaveCurrentState();
    Caps().QuerySelectionInfo(action, -1);
}

void CamEditFieldChanges::SlotVendorChanged()
{
    m_editor->ClearCommands();
    CamEditCmdGroups::AddressRows(*m_editor);
    CamEditCmdGroups::ModelList(*m_editor, CMD_SOURCE_CAP_INFO);
    CamEditCmdGroups::AccountRows(*m_editor);
    CamEditCmdParams params = m_editor->RunParams();
    params.capSource = CMD_SOURCE_CAP_INFO;
    m_editor->GetCmdExecutor()->SetCmdParams(params);
    m_editor->ExecuteAll();
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    SlotModelChanged();
}

void CamEditFieldChanges::SlotModelChanged()
{
    // The reload of a saved camera fetches its capability itself (SlotCamInfoRefresh).
    if (!Pages().DeviceIfMade() || (m_state.IsEdit() && m_state.refreshing))
        return;
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_model_change_reset),
                        &CamEditFieldChanges::SlotConfirmModelChange,
                        &CamEditFieldChanges::SlotDenyModelChange);
}

void CamEditFieldChanges::SlotConfirmModelChange()
{
    DeviceEdit *device = Pages().Device();
    auto *vendor = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_BRAND));
    auto *model = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_MODEL));
    device->SetTestConnectEnabled(!m_editor->IsCurrentCameraVirtualCamera());
    if (!m_state.refreshing) {
        m_editor->ClearCommands();
        m_editor->AddCommand(new CmdFirmwareClear);
        m_editor->ExecuteAll();
        m_editor->HideEditor(EDITOR_IDX_FIRMWARE);
    }
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Model or Vendor combo box is null");
        return;
    }
    vendor->CommitChange();
    model->CommitChange();
    device->SaveCurrentState();
    emit m_editor->SigModelChanged(model->currentData().toString());
    SlotCapChanged();
}

void CamEditFieldChanges::SlotDenyModelChange()
{
    DeviceEdit *device = Pages().Device();
    auto *vendor = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_BRAND));
    auto *model = qobject_cast<BorvComboBox *>(device->GetEditor(EDITOR_IDX_MODEL));
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Model or Vendor combo box is null");
        return;
    }
    const bool vendorBlocked = vendor->blockSignals(true);
    const bool modelBlocked = model->blockSignals(true);
    vendor->Revert();
    // The model list of the vendor returned to, then its committed model.
    m_editor->ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdIpEnable, new CmdIpSelect, new CmdIpShow, new CmdPortEnable, new CmdPortSelect,
             new CmdPortShow, new CmdModelClear, new CmdModelLoad, new CmdModelShow, new CmdUserShow,
             new CmdPasswordShow, new CmdClientIdSelect, new CmdClientIdShow, new CmdClientSecretSelect,
             new CmdClientSecretShow})
        m_editor->AddCommand(cmd);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
    model->Revert();
    model->blockSignals(modelBlocked);
    vendor->blockSignals(vendorBlocked);
}

void CamEditFieldChanges::SlotFirmwareChanged()
{
    AskIfFetched(StrTable::LoadStr(StrTable::camera_firmware_change_reset),
                 &CamEditFieldChanges::SlotConfirmFirmwareChange,
                 &CamEditFieldChanges::SlotDenyFirmwareChange);
}

void CamEditFieldChanges::SlotConfirmFirmwareChange()
{
    Pages().Device()->SaveCurrentState();
    Caps().SkipFirmwareOnce();
    SlotCapChanged();
}

void CamEditFieldChanges::SlotDenyFirmwareChange()
{
    RevertDeviceField(EDITOR_IDX_FIRMWARE);
}

void CamEditFieldChanges::SlotVideoModeChanged()
{
    AskIfFetched(StrTable::LoadStr(StrTable::camera_video_mode_change_reset),
                 &CamEditFieldChanges::SlotConfirmVideoModeChange,
                 &CamEditFieldChanges::SlotDenyVideoModeChange);
}

void CamEditFieldChanges::SlotConfirmVideoModeChange()
{
    AcceptAndQuery(SEL_VIDEO_MODE);
    // The channels again without choosing one: the first offered becomes current.
    m_editor->ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdTvClear, new CmdTvLoad, new CmdTvSelect, new CmdTvShow, new CmdChannelClear,
             new CmdChannelLoad, new CmdChannelShow, new CmdPTZCapSettingsClear,
             new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO), new CmdPTZCapSettingsShow})
        m_editor->AddCommand(cmd);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
}

void CamEditFieldChanges::SlotDenyVideoModeChange()
{
    RevertDeviceField(EDITOR_IDX_VIDEO_MODE);
}

void CamEditFieldChanges::SlotTvStandardChanged()
{
    AskIfFetched(StrTable::LoadStr(StrTable::camera_alert_tv_standard_change),
                 &CamEditFieldChanges::SlotConfirmTvStandardChange,
                 &CamEditFieldChanges::SlotDenyTvStandardChange);
}

void CamEditFieldChanges::SlotConfirmTvStandardChange()
{
    AcceptAndQuery(SEL_TV_STANDARD);
}

void CamEditFieldChanges::SlotDenyTvStandardChange()
{
    RevertDeviceField(EDITOR_IDX_TV_STANDARD);
}

void CamEditFieldChanges::SlotMntTypeChanged()
{
    AskIfFetched(StrTable::LoadStr(StrTable::camera_alert_mount_type_change),
                 &CamEditFieldChanges::SlotConfirmMntTypeChange, &CamEditFieldChanges::SlotDenyMntTypeChange);
}

void CamEditFieldChanges::SlotConfirmMntTypeChange()
{
    AcceptAndQuery(SEL_MOUNT_TYPE);
    m_editor->ClearCommands();
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdChannelClear, new CmdChannelLoad, new CmdChannelSelect, new CmdChannelShow,
             new CmdPTZCapSettingsClear, new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO),
             new CmdPTZCapSettingsShow})
        m_editor->AddCommand(cmd);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
}

void CamEditFieldChanges::SlotDenyMntTypeChange()
{
    RevertDeviceField(EDITOR_IDX_MOUNT_TYPE);
}

void CamEditFieldChanges::SlotChannelChanged()
{
    if (!HasFetchedCap())
        return;
    // Applied at once a channel change only asks the rule engine: the page's state keeps the
    // channel it had.
    if (!m_state.IsEdit() || m_state.refreshing) {
        Caps().QuerySelectionInfo(SEL_CHANNEL, -1);
        return;
    }
    ConfirmDeviceChange(StrTable::LoadStr(StrTable::camera_alert_channel_change),
                        &CamEditFieldChanges::SlotConfirmChannelChange,
                        &CamEditFieldChanges::SlotDenyChannelChange);
}

void CamEditFieldChanges::SlotConfirmChannelChange()
{
    AcceptAndQuery(SEL_CHANNEL);
}

void CamEditFieldChanges::SlotDenyChannelChange()
{
    RevertDeviceField(EDITOR_IDX_CHANNEL);
}

void CamEditFieldChanges::SlotCapChanged()
{
    CamEditCapFlow &caps = Caps();
    m_state.renewCap = false;
    caps.CheckSwitchCap();
    switch (m_state.mode) {
        case FullCameraEdit::MODE_EDIT:
            caps.UpdateRenewCapVisible();
            if (!m_state.refreshing) {
                caps.RestoreToDefaultCap();
                return;
            }
            caps.AcceptCurrent();
            if (caps.IsUserDefinedCurrent() && Pages().VideoIfMade())
                Pages().VideoIfMade()->InitUI();
            caps.WaitForNewCap();
            return;
        case FullCameraEdit::MODE_BATCH_ADD:
            Pages().Device()->SlotUpdateFootnote(caps.CurrentOrDefault());
            // Before the record arrived its fields would be emptied: its arrival fills them.
            if (!caps.IsHandedCapPending())
                m_editor->Fill()->FillFromHandedCap();
            return;
        case FullCameraEdit::MODE_ADD:
            caps.UpdateRenewCapVisible();
            if (!m_state.refreshing) {
                m_editor->ClearCommands();
                m_editor->AddCommand(new CmdNameComplete);
                m_editor->ExecuteAll();
            }
            if (caps.IsTimeToRefreshCap()) {
                caps.WaitForNewCap();
            } else if (!m_state.refreshing && !m_state.leavingPage && m_editor->IsCurrentCameraGeneric()) {
                // A generic camera shows the model database's values until its own are read.
                caps.ShowModelDatabaseMeanwhile();
            } else {
                Pages().Device()->SlotUpdateFootnote(caps.CurrentOrDefault());
                caps.ApplyCapInfo();
            }
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", m_state.mode);
            return;
    }
}

void CamEditFieldChanges::SlotSourceTypeChanged()
{
    m_editor->ClearCommands();
    CamEditCmdGroups::DeviceRows(*m_editor);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
    Pages().DeviceIfMade()->SlotUpdateUserDefineFootnote();
}

void CamEditFieldChanges::SlotCamSearchApplied()
{
    m_editor->ClearCommands();
    CamEditCmdGroups::DeviceRows(*m_editor);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
    Caps().UpdateRenewCapVisible();
    Pages().DeviceIfMade()->SlotUpdateFootnote(nullptr);
    SlotModelChanged();
}

// ---- Video page --------------------------------------------------------------------------------

void CamEditFieldChanges::ConnectVideoPage()
{
    VideoEdit *video = Pages().VideoIfMade();
    if (!video || !video->IsUIInited())
        return;
    const std::pair<CAMERA_EDITOR_IDX, void (CamEditFieldChanges::*)()> boxes[] = {
        {EDITOR_IDX_VIDEO_FORMAT, &CamEditFieldChanges::SlotVideoFormatChanged},
        {EDITOR_IDX_AUDIO_FORMAT, &CamEditFieldChanges::SlotAudioFormatChanged},
        {EDITOR_IDX_FOV, &CamEditFieldChanges::SlotFovChanged}};
    for (const auto &entry : boxes) {
        if (auto *box = qobject_cast<BorvComboBox *>(video->GetEditor(entry.first, {})))
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, entry.second,
                    Qt::UniqueConnection);
    }
    connect(video, &VideoEdit::SigStmAllocChanged, this, &CamEditFieldChanges::SlotStmAllocChanged,
            Qt::UniqueConnection);
    connect(video, &VideoEdit::SigStmProfileChanged, this, &CamEditFieldChanges::SlotStmProfileChanged,
            Qt::UniqueConnection);
}

void CamEditFieldChanges::ConfirmVideoChange(const QString &text, void (CamEditFieldChanges::*apply)(),
                                             void (CamEditFieldChanges::*revert)())
{
    BorvMsgWidget *box = Caps().ShowPendingBox(text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, apply);
    connect(box, &BorvMsgWidget::SigNoClicked, this, revert);
}

void CamEditFieldChanges::RevertVideoField(CAMERA_EDITOR_IDX index)
{
    if (auto *box = qobject_cast<BorvComboBox *>(m_editor->GetEditor(index, {}))) {
        const bool blocked = box->blockSignals(true);
        box->Revert();
        box->blockSignals(blocked);
    }
}

void CamEditFieldChanges::SlotVideoFormatChanged()
{
    if (!m_state.IsEdit()) {
        Caps().QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
        return;
    }
    ConfirmVideoChange(StrTable::LoadStr(StrTable::camera_video_format_change_reset),
                       &CamEditFieldChanges::SlotApplyVideoChange,
                       &CamEditFieldChanges::SlotRevertVideoChange);
}

void CamEditFieldChanges::SlotApplyVideoChange()
{
    m_editor->ClearCommands();
    m_editor->AddCommand(new CmdMulticastShow);
    m_editor->AddCommand(new CmdLvAdvBufSettingShow);
    m_editor->AddCommand(new CmdCodecOptimizationShow);
    m_editor->ExecuteAll();
    if (auto *box = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}))) {
        box->CommitChange();
        Caps().QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
    }
}

void CamEditFieldChanges::SlotRevertVideoChange()
{
    RevertVideoField(EDITOR_IDX_VIDEO_FORMAT);
}

void CamEditFieldChanges::SlotAudioFormatChanged()
{
    Caps().QuerySelectionInfo(SEL_AUDIO_TYPE, -1);
}

void CamEditFieldChanges::SlotFovChanged()
{
    if (!m_state.IsEdit()) {
        SlotApplyFovChange();
        return;
    }
    ConfirmVideoChange(StrTable::LoadStr(StrTable::camera_fov_change_reset),
                       &CamEditFieldChanges::SlotApplyFovChange, &CamEditFieldChanges::SlotRevertFovChange);
}

void CamEditFieldChanges::SlotApplyFovChange()
{
    if (auto *box = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_FOV, {}))) {
        box->CommitChange();
        Caps().QuerySelectionInfo(SEL_FOV, -1);
    }
}

void CamEditFieldChanges::SlotRevertFovChange()
{
    RevertVideoField(EDITOR_IDX_FOV);
}

void CamEditFieldChanges::SlotStmAllocChanged(const QString &strStreamNo)
{
    Caps().QuerySelectionInfo(SEL_STREAM_NO, CamEditRules::StreamNumberOf(strStreamNo));
}

void CamEditFieldChanges::SlotStmProfileChanged(int Action, int StmNo)
{
    Caps().QuerySelectionInfo(Action, StmNo);
}
