#include "storeutil/LiveviewUtils.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/SourceStoreBridge.h"

bool LiveviewUtils::IsLayoutItemTypeSupported(LAYOUT_ITEM_TYPE type)
{
    switch (type) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_EMAP:
    case LAYOUT_ITEM_DOOR:
    case LAYOUT_ITEM_CAM_GROUP:
    case LAYOUT_ITEM_POS:
    case LAYOUT_ITEM_IVA_TASK:
    case LAYOUT_ITEM_IPSPEAKER:
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        return true;
    default:
        return false;
    }
}

QString LiveviewUtils::GetDisplayName(const sMediaInfo &info)
{
    return info.name.isEmpty() ? info.cameraName : info.name;
}

bool LiveviewUtils::IsCamStatusReady(int status)
{
    switch (status) {
    case -100:
    case -2:
    case -1:
    case 0:
    case 5:
    case 6:
        return false;
    default:
        return true;
    }
}

bool LiveviewUtils::IsRegionSupported(int mountType, int regionType)
{
    return regionType == -1 || SourceStoreBridge::Get()->IsRegionSupported(mountType, regionType);
}

int LiveviewUtils::LayoutType2DeviceType(int itemType)
{
    switch (itemType) {
    case LAYOUT_ITEM_CAMERA:
        return 1;
    case LAYOUT_ITEM_DOOR:
        return 32;
    case LAYOUT_ITEM_IOMODULE:
        return 16;
    case LAYOUT_ITEM_POS:
        return 256;
    case LAYOUT_ITEM_IVA_TASK:
        return 1024;
    case LAYOUT_ITEM_IPSPEAKER:
        return 512;
    default:
        return -1;
    }
}

int LiveviewUtils::DeviceType2LayoutType(int deviceType)
{
    switch (deviceType) {
    case 1:
    case 4:
    case 8:  // a panoramic camera
        return LAYOUT_ITEM_CAMERA;
    case 16:
        return LAYOUT_ITEM_IOMODULE;
    case 32:
        return LAYOUT_ITEM_DOOR;
    case 256:
        return LAYOUT_ITEM_POS;
    case 512:
        return LAYOUT_ITEM_IPSPEAKER;
    case 1024:
        return LAYOUT_ITEM_IVA_TASK;
    default:
        return LAYOUT_ITEM_NONE;
    }
}

void LiveviewUtils::FillCamInfoByGblStore(Json::Value &channel)
{
    switch (JsonIn(channel, "itemType", -1)) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_DOOR:
    case LAYOUT_ITEM_POS:
    case LAYOUT_ITEM_IVA_TASK:
        FillCamObjByGblStore(channel);
        break;
    case LAYOUT_ITEM_CAM_GROUP:
        FillCamGrpByGblStore(channel);
        break;
    default:
        break;
    }
}

void LiveviewUtils::FillCamObjByGblStore(Json::Value &channel)
{
    if (!channel.isObject()) {
        return;
    }
    const int idOnHost = JsonIn(channel, "idOnHost", 0);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // The all-servers query needs a host id. A channel saved without one (a door, a POS device
    // or an analytics task names its camera by "id" on the server "crvId") is looked up there.
    BorvDevInfo cam;
    if (sources && idOnHost > 0) {
        cam = sources->GetCamInfo(-1, idOnHost, 0, 0);
    } else if (sources && JsonIn(channel, "id", 0) > 0 &&
               JsonIn(channel, "itemType", -1) != LAYOUT_ITEM_CAMERA) {
        const int crvId = JsonIn(channel, "crvId", 0);
        const int id = JsonIn(channel, "id", 0);
        cam = crvId == 0 ? sources->GetCamInfo(0, id, 0, 0) : sources->GetCamInfo(crvId, 0, id, 0);
    }
    if (cam.id == 0) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "device %d not found", idOnHost);
        return;
    }
    const CamAddonInfo &a = cam.addon;
    channel["audioOut"] = a.audioOut;
    channel["blDisableRec"] = a.disableRec;
    channel["blThirdStream"] = a.thirdStream;
    channel["enableMulticast"] = cam.multicast;
    channel["mute"] = a.mute;
    channel["ptzHasObjTracking"] = a.objTrack;
    channel["blLed"] = a.ledCap;
    channel["blWiper"] = a.wiperCap;
    channel["speedDryCap"] = a.speedDryCap;
    channel["liveviewFromCam"] = a.liveFromCam;
    channel["blReceivePocZero"] = a.receivePocZero;
    channel["autoFocus"] = a.autoFocus;
    channel["enableAdvLive"] = a.advLive;
    channel["advLiveTrigAuto"] = a.advLiveTrigAuto;
    channel["advLiveTrigSingle"] = a.advLiveTrigSingle;
    channel["blG726LE"] = a.g726Le;
    channel["blEnableLiveBuffering"] = a.liveBuffering;
    channel["audioType"] = a.audioType;
    channel["deviceType"] = cam.deviceType;
    channel["mountType"] = cam.camMountType;
    channel["ptzContinuous"] = a.ptzContinuous;
    channel["ptzDirection"] = a.ptzDirection;
    channel["status"] = cam.camStatus;
    channel["stmFisheyeType"] = cam.stmFisheyeType;
    channel["volume"] = a.volume;
    channel["digitalOut"] = a.doNum;
    channel["privilege"] = cam.privilege;
    channel["ptz"] = a.ptzCap;
    channel["ptzAutoPanType"] = a.autoPan;
    channel["alertEvents"] = a.alertEvents;
    channel["videoType"] = a.videoType;
    channel["recStatus"] = a.recStatus;
    channel["video_rotation"] = a.videoRotation;
    channel["presetNum"] = a.presetNum;
    channel["defLiveProfile"] = a.defLiveProfile;
    channel["advLiveProfile"] = a.advLiveProfile;
    channel["advLiveMinDuration"] = a.advLiveMinDuration;
    channel["camRtspProtocol"] = a.rtspProtocol;
    channel["liveBufferingSec"] = a.liveBufferingSec;
    channel["advLiveTrigEvt"] = a.advLiveTrigEvt.toStdString();
    channel["stm_info"] = a.streamInfo;
}

void LiveviewUtils::FillCamGrpByGblStore(Json::Value &channel)
{
    if (!channel.isObject()) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int groupId = JsonIn(channel, "idOnHost", 0);
    if (!sources || !sources->GetGroupSrcMap().contains(groupId)) {
        return;
    }
    Json::Value members(Json::arrayValue);
    for (const BorvDevInfo &cam : sources->GetGroupSrcMap().value(groupId).cameras) {
        Json::Value member(Json::objectValue);
        member["itemType"] = static_cast<int>(LAYOUT_ITEM_CAMERA);
        member["idOnHost"] = cam.id;
        member["crvId"] = cam.crvId;
        member["id"] = cam.crvId == 0 ? cam.id : cam.idOnRec;
        member["name"] = cam.name.toStdString();
        member["ip"] = cam.host.toStdString();
        FillCamObjByGblStore(member);
        members.append(member);
    }
    channel["grpCamList"] = members;
}
