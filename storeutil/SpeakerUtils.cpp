#include "storeutil/SpeakerUtils.h"

#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"

namespace SpeakerUtilsFile {
constexpr int kSpeakerDeviceType = 512;
constexpr int kSpeakerStatusNormal = 0;
}  // namespace SpeakerUtilsFile

bool SpeakerUtils::IsValidPairedCamStatus(int camStatus)
{
    return camStatus == 1 || camStatus == 13;
}

bool SpeakerUtils::IsOnlyPlayAdoFromSpeaker(const sMediaInfo &info)
{
    if (info.itemType != LAYOUT_ITEM_IPSPEAKER) {
        return false;
    }
    if (!info.lvInfo.speakerHasCamera) {
        return true;
    }
    const BorvDevInfo camera = GetMediaCamInfo(info);
    return camera.id <= 0 || !IsValidPairedCamStatus(camera.camStatus);
}

bool SpeakerUtils::IsPlayAudioOutFromSpeaker(const sMediaInfo &info)
{
    if (info.deviceType == SpeakerUtilsFile::kSpeakerDeviceType)
        return true;
    if (!info.lvInfo.pairedSpeakerEnabled)
        return false;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvDevInfo camera = sources->GetCamInfo(info.serverId, 0, info.cameraId, 0);
    if (!camera.addon.audioOut)
        return true;
    // An unknown speaker keeps the default status, which is not the normal one.
    const BorvIpSpeakerInfo speaker =
        sources->GetIpSpeakerInfo(info.lvInfo.speakerServerId, 0, info.lvInfo.speakerIdOnRec);
    return speaker.status == SpeakerUtilsFile::kSpeakerStatusNormal;
}

bool SpeakerUtils::IsSpeakerAndSpeakerGrpLayoutItem(int itemType)
{
    return itemType == LAYOUT_ITEM_IPSPEAKER || itemType == LAYOUT_ITEM_IPSPEAKER_GRP;
}

bool SpeakerUtils::IsSpeakerStatusAbnormal(IPSPEAKER_STATUS status)
{
    return status == 1 || status == 2 || status == 9 || status == 10 || status == 11;
}

// ---- Speaker status (status stream and lists) ----

int SpeakerUtils::SpeakerStatus2ConnectionStatus(IPSPEAKER_STATUS status)
{
    static const int kConnStatus[] = {1, 5, 0, -1, 0, 8};
    if (status < 0 || status >= int(sizeof(kConnStatus) / sizeof(kConnStatus[0])))
        return 0;
    return kConnStatus[status];
}

int SpeakerUtils::MapStatusToSpeakerListEntry(IPSPEAKER_STATUS status)
{
    switch (status) {
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
        return 3;
    case 2:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}

QString SpeakerUtils::GetAudioOutErrorMsg(int itemType)
{
    if (itemType == LAYOUT_ITEM_IPSPEAKER) {
        return StrTable::LoadStr(StrTable::ipspeaker_audio_out_err_paired_speaker);
    }
    if (itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        return StrTable::LoadStr(StrTable::ipspeaker_audio_out_err_speaker_grp);
    }
    return StrTable::LoadStr(GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(402)));
}

QString SpeakerUtils::GetSpeakerStatusStr(IPSPEAKER_STATUS status)
{
    switch (status) {
        case 0:
            return StrTable::LoadStr(StrTable::camera_conn_status_normal);
        case 1:
            return StrTable::LoadStr(StrTable::camera_conn_status_disabled);
        case 2:
        case 11:
            return StrTable::LoadStr(StrTable::camera_conn_status_failed);
        case 3:
            return StrTable::LoadStr(StrTable::camera_conn_status_others);
        case 5:
            return StrTable::LoadStr(StrTable::camera_conn_status_setting);
        case 8:
            return StrTable::LoadStr(StrTable::camera_conn_status_stopping);
        case 9:
            return StrTable::LoadStr(StrTable::camera_conn_status_unrecognized);
        case 10:
            return StrTable::LoadStr(StrTable::camera_conn_status_server_disconn);
        default:
            return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    }
}

IPSPEAKER_STATUS SpeakerUtils::GetSpeakerStatus(int speakerId)
{
    const BorvSrcList *list = GlobalStore::GetSrcList();
    if (!list) {
        return BorvIpSpeakerInfo().status;
    }
    return list->GetIpSpeakerInfo(-1, speakerId, 0).status;
}
