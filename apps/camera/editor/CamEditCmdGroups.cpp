#include "apps/camera/editor/CamEditCmdGroups.h"

#include <initializer_list>

#include "apps/camera/command/CmdAdvanceRecord.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdCodecOptimization.h"
#include "apps/camera/command/CmdEdgeRetrieve.h"
#include "apps/camera/command/CmdEdgeStorage.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdFov.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/command/CmdLiveviewSource.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdPTZCapSettings.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRtspProtocol.h"
#include "apps/camera/command/CmdScheduleDetection.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdScheduleRecord.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourcePathStmProtocol.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdSpeakerAudio.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/command/CmdTestBtn.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/editor/intercom/CmdIntercom.h"

namespace CamEditCmdGroupsFile {

void Add(AbstractCameraEdit &editor, std::initializer_list<AbstractCamEditCmd *> commands)
{
    for (AbstractCamEditCmd *cmd : commands)
        editor.AddCommand(cmd);
}

CAMERA_EDIT_COMMAND_DATA_SOURCE Source(int source)
{
    return static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
}

}  // namespace CamEditCmdGroupsFile

using CamEditCmdGroupsFile::Add;
using CamEditCmdGroupsFile::Source;

void CamEditCmdGroups::DeviceRows(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdModelShow, new CmdIpEnable, new CmdIpShow, new CmdPortEnable, new CmdPortShow,
                 new CmdSourceTypeShow, new CmdSourcePathStmShow, new CmdSourcePathStmProtocolLoad,
                 new CmdSourcePathFileShow, new CmdTestBtnLoad, new CmdUserShow, new CmdPasswordShow,
                 new CmdClientIdShow, new CmdClientSecretShow});
}

void CamEditCmdGroups::AddressRows(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdIpEnable, new CmdIpShow, new CmdPortEnable, new CmdPortShow});
}

void CamEditCmdGroups::Port(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdPortClear, new CmdPortSelect, new CmdPortEnable, new CmdPortShow});
}

void CamEditCmdGroups::VendorAndModel(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdVendorClear, new CmdVendorLoad, new CmdVendorSelect(Source(source))});
    ModelList(editor, source);
}

void CamEditCmdGroups::ModelList(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdModelClear, new CmdModelLoad, new CmdModelSelect(Source(source)), new CmdModelShow});
}

void CamEditCmdGroups::AccountRows(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdUserShow, new CmdPasswordShow, new CmdClientIdClear, new CmdClientIdShow,
                 new CmdClientSecretClear, new CmdClientSecretShow});
}

void CamEditCmdGroups::SuggestedAccount(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdUserClear, new CmdPasswordClear});
    if (!editor.IsCurrentCameraOnvif() && !editor.IsCurrentCameraUserDefined())
        Add(editor, {new CmdUserSelect(Source(source)), new CmdPasswordSelect(Source(source))});
}

void CamEditCmdGroups::Firmware(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdFirmwareClear, new CmdFirmwareLoad, new CmdFirmwareSelect, new CmdFirmwareShow});
}

void CamEditCmdGroups::VideoMode(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdVideoModeClear, new CmdVideoModeLoad, new CmdVideoModeSelect, new CmdVideoModeShow});
}

void CamEditCmdGroups::VideoModeToChannel(AbstractCameraEdit &editor)
{
    VideoMode(editor);
    Add(editor, {new CmdTvClear, new CmdTvLoad, new CmdTvSelect, new CmdTvShow, new CmdMountClear,
                 new CmdMountLoad, new CmdMountSelect, new CmdMountShow, new CmdChannelClear,
                 new CmdChannelLoad, new CmdChannelSelect, new CmdChannelShow});
}

void CamEditCmdGroups::SourceFields(AbstractCameraEdit &editor, int source)
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE from = Source(source);
    Add(editor, {new CmdSourceTypeClear, new CmdSourceTypeLoad, new CmdSourceTypeSelect(from),
                 new CmdSourceTypeShow, new CmdSourcePathStmClear, new CmdSourcePathStmSelect(from),
                 new CmdSourcePathStmShow, new CmdSourcePathStmProtocolLoad, new CmdSourcePathFileClear,
                 new CmdSourcePathFileSelect(from), new CmdSourcePathFileShow});
}

void CamEditCmdGroups::VideoFormat(AbstractCameraEdit &editor)
{
    Add(editor,
        {new CmdVideoClear, new CmdVideoLoad, new CmdVideoSelect, new CmdVideoEnable, new CmdVideoShow});
}

void CamEditCmdGroups::Audio(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdAudioClear, new CmdAudioLoad(CMD_SOURCE_CAP_INFO), new CmdAudioSelect(Source(source)),
                 new CmdAudioShow});
}

void CamEditCmdGroups::RuleEngineAudio(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdAudioClear, new CmdAudioLoad(CMD_SOURCE_RULE_ENGINE),
                 new CmdAudioSelect(CMD_SOURCE_RULE_ENGINE), new CmdAudioShow});
}

void CamEditCmdGroups::FieldOfView(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdFovClear, new CmdFovLoad, new CmdFovSelect(Source(source)), new CmdFovShow});
}

void CamEditCmdGroups::StreamSetup(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdStmSetupClear, new CmdStmSetupLoad, new CmdStmSetupSelect(Source(source))});
}

void CamEditCmdGroups::StreamProfiles(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdStmProfileClear, new CmdStmProfileLoad, new CmdStmProfileSelect(Source(source))});
}

void CamEditCmdGroups::PairedSpeaker(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdSpeakerAudioClear, new CmdSpeakerAudioLoad});
}

void CamEditCmdGroups::RtspAndCodec(AbstractCameraEdit &editor, int source)
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE from = Source(source);
    Add(editor, {new CmdRtspProtocolClear, new CmdRtspProtocolLoad, new CmdRtspProtocolSelect(from),
                 new CmdRtspProtocolEnable, new CmdCodecOptimizationClear, new CmdCodecOptimizationLoad,
                 new CmdCodecOptimizationSelect(from), new CmdCodecOptimizationShow});
}

void CamEditCmdGroups::PtzOption(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdPTZCapSettingsClear, new CmdPTZCapSettingsLoad,
                 new CmdPTZCapSettingsSelect(Source(source)), new CmdPTZCapSettingsShow});
}

void CamEditCmdGroups::RecordTimes(AbstractCameraEdit &editor, int source)
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE from = Source(source);
    Add(editor, {new CmdPrerecordTimeClear, new CmdPrerecordTimeLoad, new CmdPrerecordTimeSelect(from),
                 new CmdPostrecordTimeClear, new CmdPostrecordTimeLoad, new CmdPostrecordTimeSelect(from),
                 new CmdRecordArchiveClear, new CmdRecordArchiveSelect, new CmdRecordArchiveEnable,
                 new CmdRecordArchiveShow, new CmdRecordFolderEnable, new CmdRecordPrefixEnable});
}

void CamEditCmdGroups::RecordProfile(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdScheduleRecordSelect, new CmdAdvanceRecordLoad, new CmdAdvanceRecordSelect,
                 new CmdAdvanceRecordEnable});
}

void CamEditCmdGroups::ScheduleMenus(AbstractCameraEdit &editor, int source)
{
    const CAMERA_EDIT_COMMAND_DATA_SOURCE from = Source(source);
    Add(editor,
        {new CmdScheduleDetectionLoad, new CmdScheduleDetectionSelect(from), new CmdScheduleDigitalInputLoad,
         new CmdScheduleDigitalInputSelect(from), new CmdScheduleDigitalInputEnable});
}

void CamEditCmdGroups::EdgeStorage(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdEdgeStorageClear, new CmdEdgeStorageLoad, new CmdEdgeStorageSelect(Source(source)),
                 new CmdEdgeStorageEnable, new CmdEdgeStorageShow});
}

void CamEditCmdGroups::EdgeRetrieve(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdEdgeRetrieveClear, new CmdEdgeRetrieveLoad, new CmdEdgeRetrieveSelect(Source(source)),
                 new CmdEdgeRetrieveEnable});
}

void CamEditCmdGroups::LiveviewSource(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdLiveviewSourceClear, new CmdLiveviewSourceLoad, new CmdLiveviewSourceSelect,
                 new CmdLiveviewSourceShow});
}

void CamEditCmdGroups::LiveviewProfiles(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdLiveviewProfileSelect, new CmdLiveviewAdvanceLoad, new CmdLiveviewAdvanceSelect,
                 new CmdLiveviewAdvanceEnable});
}

void CamEditCmdGroups::MulticastAndBuffer(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdMulticastSelect(Source(source)), new CmdMulticastEnable, new CmdMulticastShow,
                 new CmdLvAdvBufSettingClear, new CmdLvAdvBufSettingSelect, new CmdLvAdvBufSettingShow});
}

void CamEditCmdGroups::Intercom(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdIntercomClear, new CmdIntercomLoad, new CmdIntercomSelect, new CmdIntercomEnable});
}

void CamEditCmdGroups::TimeSync(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdTimeSyncClear, new CmdTimeSyncLoad, new CmdTimeSyncSelect(Source(source)),
                 new CmdTimeSyncEnable, new CmdTimeSyncShow});
}

void CamEditCmdGroups::ExposureMode(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdExpoModeClear, new CmdExpoModeLoad, new CmdExpoModeSelect, new CmdExpoModeEnable,
                 new CmdExpoModeShow});
}

void CamEditCmdGroups::Osd(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdOsdClear, new CmdOsdLoad, new CmdOsdSelect(Source(source)), new CmdOsdEnable});
}

void CamEditCmdGroups::VideoOrientation(AbstractCameraEdit &editor, int source)
{
    Add(editor, {new CmdVideoOriClear, new CmdVideoOriLoad, new CmdVideoOriSelect(Source(source)),
                 new CmdVideoOriEnable});
}

void CamEditCmdGroups::ForceRestart(AbstractCameraEdit &editor)
{
    Add(editor, {new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow});
}

void CamEditCmdGroups::GeneralOptimization(AbstractCameraEdit &editor, int source)
{
    TimeSync(editor, source);
    ExposureMode(editor);
    Osd(editor, source);
}

void CamEditCmdGroups::AdvancedOptimization(AbstractCameraEdit &editor, int source)
{
    VideoOrientation(editor, source);
    ForceRestart(editor);
}
