/*
 * Translates speaker status codes into texts, icons and the codes of other lists, decides whether
 * sound goes to a speaker or a camera, and fills media descriptions from the source store. Almost
 * everything is computed afresh from GlobalStore on each call. The one piece of changeable state
 * is the preview closer, which is installed first and run once the speaker app is found not
 * enabled. Each status function has its own table, so a new speaker code must be considered in
 * each of them.
 */
#include "storeutil/SpeakerUtils.h"

#include <QPair>
#include <QSet>

#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/WebApiErrorUtils.h"

namespace SpeakerUtilsFile {
constexpr int kSpeakerDeviceType = 512;
constexpr int kSpeakerStatusNormal = 0;
// The IP speaker app's type (the desktop's APP_IP_SPEAKER).
constexpr int kIpSpeakerApp = 55;

// Created on first use, so it exists however early the closer is installed. The reference lets the
// installer assign through it. No lock guards it, so install and run the closer on one thread.
std::function<void()> &PreviewCloser()
{
    static std::function<void()> closer;
    return closer;
}
}  // namespace SpeakerUtilsFile

bool SpeakerUtils::IsValidPairedCamStatus(int camStatus)
{
    return camStatus == 1 || camStatus == 13;
}

// True for a speaker item that has no usable picture: no paired camera, a camera the store doesn't
// know, or one whose status is neither 1 nor 13. Other item types are never audio-only here.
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
    // The order decides. A speaker item always plays on itself, and an item without an enabled
    // pairing never uses a speaker.
    if (info.deviceType == SpeakerUtilsFile::kSpeakerDeviceType)
        return true;
    if (!info.lvInfo.pairedSpeakerEnabled)
        return false;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvDevInfo camera = sources->GetCamInfo(info.serverId, 0, info.cameraId, 0);
    // A camera without audio output leaves the speaker as the only way out, whatever the speaker's
    // status. Only when both could play does that status decide: 0 picks the speaker, 2 leaves the
    // sound to the camera.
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

// Not the opposite of normal: 3, 4, 5 and 8 are neither status 0 nor abnormal here.
bool SpeakerUtils::IsSpeakerStatusAbnormal(IPSPEAKER_STATUS status)
{
    return status == 1 || status == 2 || status == 9 || status == 10 || status == 11;
}

// ---- Speaker status (status stream and lists) ----

int SpeakerUtils::SpeakerStatus2ConnectionStatus(IPSPEAKER_STATUS status)
{
    // Indexed by speaker status: 1 gives 5, 3 gives -1 and 5 gives 8. The bound is taken from the
    // array's size, so an added entry is picked up by itself. Codes beyond the table and negative
    // ones give 0.
    static const int kConnStatus[] = {1, 5, 0, -1, 0, 8};
    if (status < 0 || status >= int(sizeof(kConnStatus) / sizeof(kConnStatus[0])))
        return 0;
    return kConnStatus[status];
}

// Folds the codes into four list entries. Passing states such as 5 and 8 count as 0, together with
// the normal status and unknown codes.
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
    // Items that are no speaker take the text of web API error 402.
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
        // 4, 6 and 7 have no text of their own and read as unknown, as does any code above 11.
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
    // Looks the speaker up by its id on the host, with -1 for the server.
    // IsPlayAudioOutFromSpeaker uses the other form, a server plus the id on that server, so the
    // two kinds of id must not be mixed.
    return list->GetIpSpeakerInfo(-1, speakerId, 0).status;
}

int SpeakerUtils::SpeakerStatus2DeviceStatus(IPSPEAKER_STATUS status)
{
    // Speaker status 1 becomes device status 7 and 2 becomes 3, which NotifyUtils shows as
    // disabled and disconnected. The limit of 10 below is written by hand and must follow the
    // table's length. Codes outside it, 11 included, give 8.
    static const int kDeviceStatus[] = {1, 7, 3, 12, 8, 9, 8, 8, 8, 8, 10};
    if (status < 0 || status > 10) {
        return 8;
    }
    return kDeviceStatus[status];
}

QString SpeakerUtils::GetSpeakerTreeIconPath(IPSPEAKER_STATUS status)
{
    // The disabled icon is the starting value, so each code except 0, 2 and 10 keeps it, unknown
    // ones included.
    int key = SKIN_IP_SPEAKER::ICON_SPEAKER_DISABLED;
    if (status == 0) {
        key = SKIN_IP_SPEAKER::ICON_SPEAKER_ENABLE;
    } else if (status == 2 || status == 10) {
        key = SKIN_IP_SPEAKER::ICON_SPEAKER_DISCONNECTED;
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, key);
}

// ---- On-screen buttons of speaker items ----

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types{OSD_BTN_SPEAKER_EDIT, OSD_BTN_SPLIT, OSD_BTN_PAUSE, OSD_BTN_VOLUME,
                                             OSD_BTN_MICROPHONE};
    return types;
}

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types{OSD_BTN_MICROPHONE};
    return types;
}

// ---- Lists of the source store ----

QStringList SpeakerUtils::GetSpeakerNameList(const QStringList &leaveOut)
{
    QStringList names;
    const BorvSrcList *list = GlobalStore::GetSrcList();
    if (!list) {
        return names;
    }
    for (const BorvIpSpeakerInfo &speaker : list->GetAllIpSpeakerInfo()) {
        // Names are compared exactly, so "Hall" doesn't leave out "hall". Speakers that share a
        // name are each listed.
        if (!leaveOut.contains(speaker.name, Qt::CaseSensitive)) {
            names.append(speaker.name);
        }
    }
    return names;
}

QList<BorvIpSpeakerInfo> SpeakerUtils::GetGroupedInfoList()
{
    QList<BorvIpSpeakerInfo> grouped;
    const BorvSrcList *list = GlobalStore::GetSrcList();
    if (!list) {
        return grouped;
    }
    // A group pushed in or changed reaches the groups, not the speakers' records: once the groups
    // were read, their members say who is grouped; a speaker's own flag only before.
    const bool byGroups = list->HasIpSpeakerGrpList();
    // Keyed by owner and id together, so equal ids under different owners stay apart.
    QSet<QPair<int, int>> members;
    if (byGroups) {
        for (const BorvIpSpeakerGrpInfo &group : list->GetIpSpeakerGrpInfoList()) {
            for (const BorvIpSpeakerInfo &member : group.members) {
                members.insert(qMakePair(member.ownerCrvId, member.id));
            }
        }
    }
    // Walks the speakers rather than the groups, so a speaker in two groups is returned once and
    // the store's order is kept. If the groups were read and are empty, nobody is grouped,
    // whatever the speakers' own flags say.
    for (const BorvIpSpeakerInfo &speaker : list->GetAllIpSpeakerInfo()) {
        if (byGroups ? members.contains(qMakePair(speaker.ownerCrvId, speaker.id)) : speaker.grouped) {
            grouped.append(speaker);
        }
    }
    return grouped;
}

// ---- Media descriptions ----

void SpeakerUtils::BuildMediaInfoFromSrcList(int camIdOnHost, sMediaInfo &info)
{
    const BorvSrcList *list = GlobalStore::GetSrcList();
    // Without a source list a default record is used, so the fields below are still filled with
    // defined defaults.
    const BorvDevInfo camera = list ? list->GetCamInfo(-1, camIdOnHost, 0, 0) : BorvDevInfo();
    const CamAddonInfo &addon = camera.addon;
    info.cameraId = camera.idOnRec;
    // A negative owner is taken as the local host, id 0. The address and TLS lookups below use
    // this corrected id.
    info.serverId = camera.crvId < 0 ? 0 : camera.crvId;
    info.serverAddress = GetSlaveCrvIp(info.serverId);
    info.serverPort = camera.port;
    info.useTls = GlobalStore::GetServerList()->GetServerInfo(info.serverId).IsHttps();
    info.videoType = static_cast<VIDEO_TYPE>(addon.videoType);
    info.videoRotation = addon.videoRotation;
    info.privilege = camera.privilege;
    // Needs both the privilege bit 8 and an audio type other than 0. Privilege 12 contains the
    // bit, 7 doesn't.
    info.hasAudio = (camera.privilege & 8) != 0 && addon.audioType != 0;
    info.g726LE = addon.g726Le;
    info.disableRec = addon.disableRec;
    LiveviewInfo &lv = info.lvInfo;
    lv.liveFromCam = addon.liveFromCam;
    lv.multicast = camera.multicast;
    lv.receivePocZero = addon.receivePocZero;
    lv.wiperCap = addon.wiperCap;
    lv.ledCap = addon.ledCap;
    lv.speedDryCap = addon.speedDryCap;
    lv.status = addon.camStatus;
    lv.liveBuffering = addon.liveBuffering;
    lv.liveBufferingSec = addon.liveBufferingSec;
    info.presetNum = addon.presetNum;
    info.autoPan = addon.autoPan;
    info.objTrack = addon.objTrack;
    info.autoFocus = addon.autoFocus;
    info.ptzContinuous = addon.ptzContinuous;
    info.ptzDirection = addon.ptzDirection;
    info.ptzCap = addon.ptzCap;
    // An empty address would leave the stream without a target, so the loopback address takes its
    // place.
    if (info.serverAddress.isEmpty()) {
        info.serverAddress = QStringLiteral("127.0.0.1");
    }
    // The stream members of the record, in the shape the camera's own JSON has them.
    Json::Value streams(Json::objectValue);
    // The key names are the contract with ParseStmInfo: they must stay as in the camera's JSON,
    // not follow the names of the record's fields.
    streams["stm_info"] = addon.streamInfo;
    streams["blThirdStream"] = addon.thirdStream;
    streams["defLiveProfile"] = addon.defLiveProfile;
    streams["enableAdvLive"] = addon.advLive;
    streams["advLiveTrigAuto"] = addon.advLiveTrigAuto;
    streams["advLiveProfile"] = addon.advLiveProfile;
    streams["advLiveTrigEvt"] = addon.advLiveTrigEvt.toStdString();
    streams["advLiveTrigSingle"] = addon.advLiveTrigSingle;
    streams["advLiveMinDuration"] = addon.advLiveMinDuration;
    ParseStmInfo(info, streams);
}

// Replaces the closer installed before, so only one is active. An empty function removes it.
void SpeakerUtils::InstallPreviewCloser(std::function<void()> closer)
{
    SpeakerUtilsFile::PreviewCloser() = std::move(closer);
}

void SpeakerUtils::CheckCloseSpeakerPreviewPlayer()
{
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // If the app status isn't available, the app counts as not enabled and the preview is closed.
    if (apps && apps->IsAppEnabled(static_cast<BORV_APP>(SpeakerUtilsFile::kIpSpeakerApp))) {
        return;
    }
    // A copy: closing may reach code that installs again.
    const std::function<void()> closer = SpeakerUtilsFile::PreviewCloser();
    // Calling an empty std::function throws, so nothing happens until a closer is installed.
    if (closer) {
        closer();
    }
}
