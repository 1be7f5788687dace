#include "storeutil/MediaInfoUtils.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkInterface>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/SourceStoreBridge.h"

namespace MediaInfoUtilsFile {
const QHash<QString, QString> &ResolutionNames()
{
    static const QHash<QString, QString> table = {
        {"QCIF", "176x144"},    {"QVGA", "352x240"},     {"SXGA", "1280x1024"},  {"CIF", "352x288"},
        {"VGA", "720x480"},     {"XGA", "1024x768"},     {"2CIF", "704x288"},    {"UXGA", "1600x1200"},
        {"1944P", "2592x1944"}, {"2CIFEXP", "704x224"},  {"DCIF", "528x384"},    {"1536P", "2048x1536"},
        {"4CIF", "704x576"},    {"HD720P", "1280x720"},  {"1440P", "2560x1440"}, {"D1", "720x576"},
        {"HD960P", "1280x960"}, {"1200P", "1600x1200"},  {"HALF", "176x144"},    {"SIF", "352x288"},
        {"1080P", "1920x1080"}, {"STANDARD", "352x288"}, {"480P", "852x480"},    {"960P", "1280x960"},
        {"DOUBLE", "704x576"},  {"QQVGA", "160x160"},    {"720P", "1280x720"},   {"EXTENDEDD1", "768x576"},
        {"SVGA", "800x600"},    {"HD900P", "1600x912"},
    };
    return table;
}

QString Text(const Json::Value &obj, const char *key, const char *def = "")
{
    return QString::fromStdString(JsonIn(obj, key, def));
}

// Camera path: standard Base64, read as UTF-8 up to the first NUL byte.
QString DecodeCamPath(const std::string &base64)
{
    QByteArray data = QByteArray::fromBase64(QByteArray::fromStdString(base64));
    const int nul = data.indexOf('\0');
    if (nul >= 0) {
        data.truncate(nul);
    }
    return QString::fromUtf8(data);
}

void MaskCamPaths(Json::Value &value)
{
    if (value.isObject()) {
        for (const std::string &name : value.getMemberNames()) {
            if (name == "camPath") {
                value[name] = "***";
            } else {
                MaskCamPaths(value[name]);
            }
        }
    } else if (value.isArray()) {
        for (Json::Value &v : value) {
            MaskCamPaths(v);
        }
    }
}

// The address of a server the stores know. The host's record holds a placeholder naming this
// machine (port 0) until the sign-in gives it the connection: that is no address, so that a
// player fails with its mask instead of asking this machine. An unknown recording server's
// record is empty already.
QString KnownServerAddress(int serverId)
{
    const BorvServerInfo info = GlobalStore::GetServerList()->GetServerInfo(serverId);
    return serverId == 0 && info.GetPort() <= 0 ? QString() : info.GetIp();
}

void FillPairedSpeaker(sMediaInfo &media, const BorvIpSpeakerInfo &speaker, bool audioOut)
{
    media.lvInfo.pairedSpeakerEnabled = true;
    media.audioOut = audioOut;
    media.lvInfo.speakerId = speaker.id;
    media.lvInfo.speakerIdOnRec = speaker.idOnRec;
    media.lvInfo.speakerServerId = speaker.ownerCrvId;
}
}  // namespace MediaInfoUtilsFile

std::string MediaJsonForLog(const Json::Value &value)
{
    Json::Value copy = value;
    MediaInfoUtilsFile::MaskCamPaths(copy);
    return VTRYJson::WriteRedacted(copy);
}

QSize GetResoPair(const QString &resolution, VIDEO_ROTATE rotation)
{
    QString text = resolution.toUpper();
    text = MediaInfoUtilsFile::ResolutionNames().value(text, text).toUpper();
    QStringList parts = text.split(QLatin1Char('X'), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        return QSize(0, 0);
    }
    for (QString &p : parts) {
        QString digits;
        for (const QChar c : p) {
            const ushort u = c.unicode();
            if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) {
                digits += c;
            }
        }
        p = digits;
    }
    int w = parts[0].toInt(nullptr, 10);
    int h = parts[1].toInt(nullptr, 10);
    if (rotation == VIDEO_ROTATE_90 || rotation == VIDEO_ROTATE_270) {
        std::swap(w, h);
    }
    return QSize(w, h);
}

bool IsResoSupport(VIDEO_TYPE type, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    switch (type) {
        case VIDEO_TYPE_MJPEG:
        case VIDEO_TYPE_MPEG4:
        case VIDEO_TYPE_H264:
        case VIDEO_TYPE_MXPEG:
        case VIDEO_TYPE_H265:
        case VIDEO_TYPE_H264_PLUS:
        case VIDEO_TYPE_H265_PLUS:
            return width <= 8192 && height <= 8192;
        case VIDEO_TYPE_EMAP_IMAGE:
            return width <= 5000 && height <= 4000;
        default:
            return false;
    }
}

bool IsVideoUnsupported(VIDEO_TYPE type, const QSize &size)
{
    return type == VIDEO_TYPE_NONE || size.width() <= 0 || size.height() <= 0 ||
           !IsResoSupport(type, size.width(), size.height());
}

VIDEO_TYPE MapVideoType(VIDEO_TYPE type)
{
    return (static_cast<int>(type) >= 9 || static_cast<int>(type) < 0) ? VIDEO_TYPE_NONE : type;
}

void ParseImageAnalysisInfo(sMediaInfo &media, const Json::Value &camera)
{
    media.imageAnalysis.LoadCameraFields(camera);
}

void ParseFisheyeParam(FisheyeParameter &param, const Json::Value &json)
{
    param.LoadJson(json);
}

void ParseStmInfo(sMediaInfo &media, const Json::Value &camera)
{
    StreamInfo &si = media.streamInfo;
    si.profileToStm.clear();
    si.stmProfiles.clear();
    si.stmType = 0;
    si.profile = CAM_PROFILE_BALANCED;
    si.stmNo = 0;
    si.thirdStream = false;
    si.defLiveProfile = 1;
    si.advLiveMode = 0;
    si.advLiveProfile = 1;
    si.advLiveTrigEvt.clear();
    si.advLiveTrigSingle = false;
    si.advLiveMinDuration = 10;

    const Json::Value &list = VTRYJson::MemberOrNull(camera, "stm_info");
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "jsonStmPrflList = %s", MediaJsonForLog(list).c_str());
    si.thirdStream = JsonIn(camera, "blThirdStream", false);
    si.defLiveProfile = JsonIn(camera, "defLiveProfile", 1);
    if (list.isArray()) {
        for (const Json::Value &element : list) {
            const int type = JsonIn(element, "type", -1);
            if (type < 0 || type > 2 || (type == 2 && !si.thirdStream)) {
                continue;
            }
            const int stmNo = JsonIn(element, "stmNo", 0);
            si.profileToStm[static_cast<CAM_PROFILE_TYPE>(type)] = stmNo;
            StreamProfile &profile = si.stmProfiles[stmNo];
            profile.stmNo = stmNo;
            const QSize size = GetResoPair(MediaInfoUtilsFile::Text(element, "resolution", "0x0"),
                                           static_cast<VIDEO_ROTATE>(media.videoRotation));
            profile.width = size.width();
            profile.height = size.height();
            profile.fps = JsonIn(element, "fps", 0);
            profile.camPath = MediaInfoUtilsFile::DecodeCamPath(JsonIn(element, "camPath", ""));
        }
    }
    if (JsonIn(camera, "enableAdvLive", false)) {
        si.advLiveMode = JsonIn(camera, "advLiveTrigAuto", false) ? 1 : 2;
        si.advLiveProfile = JsonIn(camera, "advLiveProfile", 1);
        si.advLiveTrigEvt = MediaInfoUtilsFile::Text(camera, "advLiveTrigEvt");
        si.advLiveTrigSingle = JsonIn(camera, "advLiveTrigSingle", false);
        si.advLiveMinDuration = JsonIn(camera, "advLiveMinDuration", 10);
    } else {
        si.advLiveMode = 0;
    }
}

bool FillMediaInfoByJson(int serverId, sMediaInfo &media, const Json::Value &item)
{
    if (!item.isObject()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Layout item is not an object.");
        return false;
    }
    const SourceStoreBridge *stores = SourceStoreBridge::Get();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int camId = JsonIn(item, "id", 0);
    const int regionId = JsonIn(item, "regionId", 0);
    const int port = serverId != 0 ? GetSlaveCrvHttpPort(serverId) : GetMasterHttpPort();
    const QString address = MediaInfoUtilsFile::KnownServerAddress(serverId);
    const int itemType = JsonIn(item, "itemType", -2);

    const BorvDevInfo cam = sources->GetCamInfo(serverId, 0, camId, 0);
    media.cameraId = camId;
    media.archId = JsonIn(item, "archId", 0);
    media.privilege = static_cast<int>(cam.privilege);

    if (media.privilege & 8) {
        media.hasAudio = JsonIn(item, "audioType", 0) != 0;
        media.audioOut = JsonIn(item, "audioOut", false);
    } else {
        media.hasAudio = false;
        media.audioOut = false;
    }
    media.disableRec = JsonIn(item, "blDisableRec", false);
    media.g726LE = JsonIn(item, "blG726LE", false);
    media.videoType = static_cast<VIDEO_TYPE>(JsonIn(item, "videoType", 0));

    media.cameraName = cam.name;
    media.name = MediaInfoUtilsFile::Text(item, "name");
    media.vendor = MediaInfoUtilsFile::Text(item, "vendor");
    media.serverId = serverId;
    media.serverPort = port;
    media.serverAddress = address;

    media.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    media.ptzCap = JsonIn(item, "ptz", 0);
    media.ptzDirection = JsonIn(item, "ptzDirection", 0);
    media.ptzContinuous = JsonIn(item, "ptzContinuous", 0);
    media.autoPan = JsonIn(item, "ptzAutoPanType", 0);
    media.objTrack = JsonIn(item, "ptzHasObjTracking", false);
    media.videoRotation = JsonIn(item, "video_rotation", 0);

    LiveviewInfo &lv = media.lvInfo;
    lv.liveFromCam = JsonIn(item, "liveviewFromCam", false);
    lv.multicast = JsonIn(item, "enableMulticast", false);
    lv.rtspProtocol = lv.liveFromCam ? JsonIn(item, "camRtspProtocol", 4) : 1;
    lv.rtspKeepAlive = JsonIn(item, "camRtspKeepAlive", 0);
    lv.receivePocZero = JsonIn(item, "blReceivePocZero", false);
    lv.instantPlay = JsonIn(item, "enableInstPlay", false);
    lv.status = JsonIn(item, "status", 1);
    lv.wiperCap = JsonIn(item, "blWiper", false);
    lv.ledCap = JsonIn(item, "blLed", false);
    lv.speedDryCap = JsonIn(item, "speedDryCap", false);
    lv.liveBuffering = JsonIn(item, "blEnableLiveBuffering", false);
    lv.liveBufferingSec = JsonIn(item, "liveBufferingSec", 1);
    media.mountId = JsonIn(item, "mountId", 0);
    media.deviceType = JsonIn(item, "deviceType", 1);

    // Whether a paired camera's record gave the stream part (a layout item carries none of it).
    bool cameraStreams = false;
    switch (itemType) {
        case LAYOUT_ITEM_EMAP:
            lv.itemId = JsonIn(item, "id", 0);
            break;
        case LAYOUT_ITEM_DOOR:
            lv.itemId = JsonIn(item, "itemId", 0);
            lv.operationPriv = JsonIn(item, "operationPriv", 0);
            break;
        case LAYOUT_ITEM_POS:
            lv.itemId = JsonIn(item, "itemIdOnRec", 0);
            if (lv.itemId <= 0) {
                // A channel the layout editor saved names the device by its id on the host alone
                // ("itemId"): the cell's own device, by its id on its server.
                const int onHost = JsonIn(item, "itemId", 0);
                const int onRec = sources->GetPosIdOnRec(serverId, onHost);
                lv.itemId = onRec > 0 ? onRec : onHost;
            }
            break;
        case LAYOUT_ITEM_IVA_TASK: {
            lv.itemId = JsonIn(item, "itemId", 0);
            lv.taskJson = GlobalStore::GetIvaInfo()->GetTaskJson(lv.itemId);
            lv.liveBuffering = true;
            lv.analyticsTask = true;
            lv.liveBufferingSec = 1;
            lv.taskStreamProfile = JsonIn(lv.taskJson, "stream_profile", 1);
            break;
        }
        case LAYOUT_ITEM_IPSPEAKER: {
            lv.itemId = JsonIn(item, "itemId", 0);
            const BorvIpSpeakerInfo speaker = sources->GetIpSpeakerInfo(-1, lv.itemId, 0);
            const BorvDevInfo paired = sources->GetCamInfo(speaker.ownerCrvId, 0, speaker.pairedCamId, 0);
            media.audioOut = true;
            media.deviceType = 512;
            lv.speakerId = speaker.id;
            lv.speakerIdOnRec = speaker.idOnRec;
            lv.speakerServerId = speaker.ownerCrvId;
            lv.speakerHasCamera = speaker.pairedCamEnabled;
            if (paired.id > 0) {
                // By the camera's id on the host: the speaker names it by its id on the
                // speaker's own server.
                stores->BuildMediaInfoFromSrcList(paired.id, media);
                cameraStreams = true;
                lv.speakerLiveAudioSrc = speaker.liveviewAudioSource;
                if (speaker.liveviewAudioSource == 0) {
                    media.hasAudio = true;
                    media.g726LE = speaker.g726Le;
                }
            } else {
                media.cameraId = speaker.idOnRec;
                lv.speakerOnly = true;
                media.hasAudio = true;
                media.g726LE = speaker.g726Le;
            }
            break;
        }
        case LAYOUT_ITEM_IPSPEAKER_GRP: {
            const BorvIpSpeakerGrpInfo group = sources->GetIpSpeakerGrpInfo(JsonIn(item, "itemId", 0));
            lv.itemId = group.id;
            // The group-member flag of a member record is its role in the group.
            for (const BorvIpSpeakerInfo &member : group.members) {
                if (member.role == 1) {
                    lv.speakerId = member.id;
                    lv.speakerIdOnRec = member.idOnRec;
                    lv.speakerServerId = member.ownerCrvId;
                    break;
                }
            }
            media.deviceType = 512;
            media.audioOut = lv.speakerId > 0;
            lv.speakerHasCamera = group.paired;
            if (group.paired) {
                stores->BuildMediaInfoFromSrcList(group.pairedCamId, media);
                media.hasAudio = false;
                return true;
            }
            media.cameraId = 0;
            media.hasAudio = false;
            break;
        }
        default:
            break;
    }

    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "jsonCamera = %s", MediaJsonForLog(item).c_str());
    if (!cameraStreams) {
        ParseStmInfo(media, item);
    }
    if (media.mountId < 1) {
        media.fisheyeRegion =
            GlobalStore::GetCamExtraCfg()->GetRegionInfo(serverId, media.cameraId, regionId);
    }
    ParseImageAnalysisInfo(media, item);
    if (itemType == LAYOUT_ITEM_CAMERA && cam.addon.pairedSpeaker) {
        const BorvIpSpeakerInfo speaker = sources->GetIpSpeakerInfo(serverId, 0, cam.addon.pairedSpeakerId);
        MediaInfoUtilsFile::FillPairedSpeaker(media, speaker, (media.privilege & 8) != 0);
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "crvId/crvPort: [%d][%d]", serverId, port);
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ptz cap/dir/cont/autopan: [%d][%d][%d][%d]", media.ptzCap,
             media.ptzDirection, media.ptzContinuous, media.autoPan);
    return true;
}

int ParseDoorOperationPrivFromInfoV8(const Json::Value &reply, int doorId)
{
    const Json::Value &cameras = VTRYJson::MemberOrNull(reply, "cameras");
    if (doorId <= 0 || !cameras.isArray() || cameras.empty()) {
        return 0;
    }
    const Json::Value &doors = VTRYJson::MemberOrNull(cameras[0u], "doors");
    if (!doors.isArray()) {
        return 0;
    }
    for (const Json::Value &door : doors) {
        if (JsonIn(door, "id", 0) == doorId) {
            return std::max(0, JsonIn(door, "operationPriv", 0));
        }
    }
    return 0;
}

bool ParseMediaInfoFromInfoV8(const Json::Value &reply, sMediaInfo &media)
{
    const Json::Value &cameras = VTRYJson::MemberOrNull(reply, "cameras");
    if (!cameras.isArray() || cameras.empty() || !cameras[0u].isObject()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Camera info reply without a camera.");
        return false;
    }
    const Json::Value &camera = cameras[0u];
    const Json::Value &detail = VTRYJson::MemberOrNull(camera, "detailInfo");

    media.serverId = JsonIn(camera, "ownerCrvId", 0);
    media.cameraId = media.serverId != 0 ? JsonIn(camera, "camIdOnRecServer", -1) : JsonIn(camera, "id", -1);
    media.cameraName = MediaInfoUtilsFile::Text(camera, "name");
    media.vendor = MediaInfoUtilsFile::Text(camera, "vendor");

    media.serverAddress = MediaInfoUtilsFile::KnownServerAddress(media.serverId);
    media.serverPort = JsonIn(camera, "crvPort", 5000);
    media.useTls = GlobalStore::GetServerList()->GetServerInfo(media.serverId).IsHttps();

    media.videoType = MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(camera, "type", 0)));
    media.videoRotation = JsonIn(camera, "video_rotation", 0);
    media.privilege = JsonIn(camera, "privilege", 0);
    const bool audioAllowed = (media.privilege & 8) != 0;
    media.hasAudio = audioAllowed && JsonIn(camera, "audioType", 0) != 0;
    media.audioOut = audioAllowed && JsonIn(camera, "audioOut", false);
    media.g726LE = JsonIn(camera, "blG726LE", false);
    media.itemType = LAYOUT_ITEM_CAMERA;
    media.disableRec = JsonIn(camera, "blDisableRec", false);
    media.deviceType = JsonIn(camera, "deviceType", 1);

    LiveviewInfo &lv = media.lvInfo;
    lv.liveFromCam = JsonIn(camera, "camLiveMode", 0) == 1;
    lv.multicast = JsonIn(camera, "enableMulticast", false);
    lv.rtspProtocol = lv.liveFromCam ? JsonIn(detail, "camRtspProtocol", 4) : 1;
    lv.rtspKeepAlive = JsonIn(detail, "camRtspKeepAlive", 0);
    lv.receivePocZero = JsonIn(camera, "blReceivePocZero", false);
    lv.wiperCap = JsonIn(camera, "wiperCap", false);
    lv.ledCap = JsonIn(camera, "ledCap", false);
    lv.speedDryCap = JsonIn(camera, "speedDryCap", false);
    lv.liveBuffering = JsonIn(camera, "blEnableLiveBuffering", false);
    lv.liveBufferingSec = JsonIn(camera, "liveBufferingSec", 1);

    media.presetNum = JsonIn(camera, "presetNum", 0);
    media.autoPan = JsonIn(camera, "autoPan", 0);
    media.objTrack = JsonIn(camera, "objTrack", false);
    media.autoFocus = JsonIn(camera, "autoFocus", false);
    media.ptzContinuous = JsonIn(camera, "ptzContinuous", 0);
    media.ptzDirection = JsonIn(camera, "ptzDirection", 1);
    media.ptzCap = JsonIn(camera, "ptzCap", 0);
    media.presetSpeed = JsonIn(camera, "blPresetSpeed", false);
    media.ptzHomeType = JsonIn(camera, "ptzHomeType", 0);
    media.autoPanPreSleepTime = JsonIn(camera, "autoPanPreSleepTime", 3);
    media.autoPanInitPos = JsonIn(camera, "autoPanInitPos", -2);
    media.ptzSpeedConfig = JsonIn(camera, "ptzSpeedConfig", -1);

    if (JsonIn(camera, "pairedSpeakerEnabled", false)) {
        const BorvIpSpeakerInfo speaker = GlobalStore::GetSrcList()->GetIpSpeakerInfo(
            media.serverId, 0, JsonIn(camera, "pairedSpeakerId", 0));
        MediaInfoUtilsFile::FillPairedSpeaker(media, speaker, audioAllowed);
    }

    ParseStmInfo(media, camera);
    const Json::Value &fisheye = VTRYJson::MemberOrNull(camera, "fisheyeParam");
    if (!fisheye.isNull()) {
        ParseFisheyeParam(media.fisheyeRegion.param, fisheye);
        media.fisheyeRegion.mountType = JsonIn(camera, "camMountType", 0);
    }
    ParseImageAnalysisInfo(media, camera);

    if (media.serverAddress.isEmpty()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "No address for server [%d] of camera [%d].",
                 media.serverId, media.cameraId);
        return false;
    }
    return true;
}

bool IsInSubnet(QString address)
{
    if (address.isEmpty()) {
        return false;
    }
    const QHostAddress target(address);
    if (target.isNull()) {
        return false;
    }
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) {
                continue;
            }
            const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(
                QStringLiteral("%1/%2").arg(entry.ip().toString(), entry.netmask().toString()));
            if (!subnet.first.isNull() && target.isInSubnet(subnet)) {
                return true;
            }
        }
    }
    return false;
}

bool IsMulticastSettingAvailable(const sMediaInfo &media)
{
    if (!media.lvInfo.multicast) {
        return true;
    }
    if (media.serverId != 0 && CMSInfo::GetInstance()->IsVideoRelayEnabled()) {
        return true;
    }
    const QString address = !media.serverAddress.isEmpty()
                                ? media.serverAddress
                                : GlobalStore::GetServerList()->GetServerInfo(media.serverId).GetIp();
    return IsInSubnet(address);
}

BorvDevInfo GetMediaCamInfo(const sMediaInfo &media)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return BorvDevInfo();
    }
    return media.serverId == 0 ? sources->GetCamInfo(0, media.cameraId, 0, 0)
                               : sources->GetCamInfo(media.serverId, 0, media.cameraId, 0);
}
