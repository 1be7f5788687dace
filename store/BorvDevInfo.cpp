#include "store/BorvDevInfo.h"

#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/PaddedNumber.h"
#include "core/VTRYJson.h"

namespace BorvDevInfoFile {

QString Text(const Json::Value &item, const char *key, const char *def = "")
{
    return QString::fromStdString(JsonIn(item, key, def));
}

// Converted from the member's own bytes: a camera record has a dozen texts, read for every
// camera of a list.
QString Text(const JsonMemberIndex &item, const char *key, const char *def = "")
{
    return JsonTextIn(item, key, def);
}

// The member, or null: a lookup in the object or in an index of its members.
const Json::Value &Member(const Json::Value &item, const char *key)
{
    return VTRYJson::MemberOrNull(item, key);
}

const Json::Value &Member(const JsonMemberIndex &item, const char *key)
{
    return JsonMemberOrNull(item, key);
}

// Codec text of a camera record to the video type numbering of the players.
int MapVideoType(const QString &text)
{
    static const QList<QPair<QString, int>> table = {
        {QStringLiteral("MJPEG"), 1},  {QStringLiteral("MPEG4"), 2},  {QStringLiteral("H.264"), 3},
        {QStringLiteral("EMAP"), 4},   {QStringLiteral("MXPEG"), 5},  {QStringLiteral("H.265"), 6},
        {QStringLiteral("H.264+"), 7}, {QStringLiteral("H.265+"), 8},
    };
    for (const auto &entry : table) {
        if (entry.first == text) {
            return entry.second;
        }
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Mapping video type with unhandled string [%s]",
             text.toUtf8().constData());
    return 0;
}

// Fills the fisheye parameters only from a non-empty "fisheyeParam" object, else resets them.
template <class Item>
void ReadFisheye(FisheyeParameter &fisheye, const Item &item)
{
    fisheye.Reset();
    const Json::Value &param = Member(item, "fisheyeParam");
    if (param.isObject() && !param.empty()) {
        fisheye.LoadJson(param);
    }
}

int IdOnRec(const Json::Value &item, const char *key, int serverId, int id)
{
    return serverId != 0 ? JsonIn(item, key, 0) : id;
}

int IdOnRec(const JsonMemberIndex &item, const char *key, int serverId, int id)
{
    return serverId != 0 ? JsonIn(item, key, 0) : id;
}

}  // namespace BorvDevInfoFile

namespace BorvDevInfoFile {

// The ports of a camera or I/O module record, or of an index of its members.
template <class Item>
QList<IOPortDevInfo> PortList(const Item &item, const char *alertKey)
{
    QList<IOPortDevInfo> ports;
    if (!HasJsonMember(item, "io_list")) {
        return ports;
    }
    const unsigned mask = JsonIn(item, alertKey, 0u);
    const Json::Value &list = Member(item, "io_list");
    const Json::Value &pairing = Member(item, "io_port_pairing");
    if (!list.isArray()) {
        return ports;
    }
    for (const Json::Value &entry : list) {
        IOPortDevInfo port;
        port.idx = JsonIn(entry, "idx", -1);
        port.keepSetting = JsonIn(entry, "keep_setting", false);
        port.name = Text(entry, "name");
        port.currentState = JsonIn(entry, "current_state", -1);
        port.normalState = JsonIn(entry, "normal_state", -1);
        port.ioType = JsonIn(entry, "io_type", 0);
        port.triggerState = JsonIn(entry, "trigger_state", false);
        // The mask is 32 bits wide: other port numbers are never alert-checked.
        port.alertChecked = port.idx >= 0 && port.idx < 32 && (mask & (1u << port.idx)) != 0;
        if (pairing.isArray() && port.idx >= 0 && port.idx < static_cast<int>(pairing.size())) {
            const Json::Value &entryPairing = pairing[port.idx];
            port.pairingEnabled = JsonIn(entryPairing, "blEnablePairing", false);
            port.pairedCamId = JsonIn(entryPairing, "cam_id", 0);
        }
        ports.append(port);
    }
    return ports;
}

// CamAddonInfo::Parse on the record's index of members, which the camera reader shares.
void ParseAddon(CamAddonInfo &addon, const JsonMemberIndex &item)
{
    addon.objTrack = JsonIn(item, "objTrack", false);
    addon.audioDetect = JsonIn(item, "ADCap", false);
    addon.advLiveTrigAuto = JsonIn(item, "advLiveTrigAuto", false);
    addon.acap = JsonIn(item, "application", false);
    addon.audioOut = JsonIn(item, "audioOut", false);
    addon.autoFocus = JsonIn(item, "autoFocus", false);
    addon.disableRec = JsonIn(item, "blDisableRec", false);
    addon.advLive = JsonIn(item, "enableAdvLive", false);
    addon.ledCap = JsonIn(item, "ledCap", false);
    addon.mute = JsonIn(item, "mute", 0) != 0;
    addon.pirDetect = JsonIn(item, "PDCap", false);
    addon.pairedSpeaker = JsonIn(item, "pairedSpeakerEnabled", false);
    addon.receivePocZero = JsonIn(item, "blReceivePocZero", false);
    addon.speedDryCap = JsonIn(item, "speedDryCap", false);
    addon.liveFromCam = JsonIn(item, "camLiveMode", 0) == 1;
    addon.mobileLiveFromCam = JsonIn(item, "camMobileLiveMode", 0) == 1;
    addon.tamperDetect = JsonIn(item, "TDCap", false);
    addon.thirdStream = JsonIn(item, "blThirdStream", false);
    addon.advLiveTrigSingle = JsonIn(item, "advLiveTrigSingle", false);
    addon.wiperCap = JsonIn(item, "wiperCap", false);
    addon.g726Le = JsonIn(item, "blG726LE", false);
    addon.liveBuffering = JsonIn(item, "blEnableLiveBuffering", false);
    addon.alertEvents = JsonIn(item, "alertEvents", 0);
    addon.audioType = JsonIn(item, "audioType", 0);
    addon.doNum = JsonIn(item, "DONum", 0);
    addon.advLiveMinDuration = JsonIn(item, "advLiveMinDuration", 10);
    addon.pairedSpeakerId = JsonIn(item, "pairedSpeakerId", 0);
    addon.ptzCap = JsonIn(item, "ptzCap", 0);
    addon.autoPan = JsonIn(item, "autoPan", 0);
    addon.ptzContinuous = JsonIn(item, "ptzContinuous", 0);
    addon.ptzDirection = JsonIn(item, "ptzDirection", 0);
    addon.presetNum = JsonIn(item, "presetNum", 0);
    addon.recStatus = JsonIn(item, "recStatus", 0);
    addon.camStatus = JsonIn(item, "camStatus", 0);
    addon.stmFisheyeType = JsonIn(item, "stmFisheyeType", 0);
    if (HasJsonMember(item, "camVideoType")) {
        addon.videoType = BorvDevInfoFile::MapVideoType(Text(item, "camVideoType"));
    }
    addon.volume = JsonIn(item, "volume", 0);
    addon.liveBufferingSec = JsonIn(item, "liveBufferingSec", 1);
    addon.advLiveTrigEvt = Text(item, "advLiveTrigEvt");
    addon.defLiveProfile = JsonIn(item, "defLiveProfile", 1);
    addon.advLiveProfile = JsonIn(item, "advLiveProfile", 1);
    addon.apps.clear();
    const Json::Value *appListMember = item.Find("AppList");
    const Json::Value &appList = appListMember ? *appListMember : Json::Value::nullSingleton();
    if (appList.isArray()) {
        for (const Json::Value &entry : appList) {
            AcapAppInfo app;
            app.idx = JsonIn(entry, "idx", -1);
            app.application = Text(entry, "application");
            app.asEvent = JsonIn(entry, "asEvent", false);
            addon.apps.append(app);
        }
    }
    addon.pirDepend = JsonIn(item, "PDDepend", 0);
    addon.videoRotation = JsonIn(item, "video_rotation", 0);
    const Json::Value *streams = item.Find("stm_info");
    addon.streamInfo = streams ? *streams : Json::Value();
    addon.analytics.LoadCameraFields(item);
    addon.rtspProtocol = JsonIn(item, "camRtspProtocol", 4);
}

}  // namespace BorvDevInfoFile

void CamAddonInfo::Parse(const Json::Value &item)
{
    BorvDevInfoFile::ParseAddon(*this, JsonMemberIndex(item));
}

BorvDevInfo::BorvDevInfo(const QString &devName) : name(devName), constructionName(devName)
{
}

void BorvDevInfo::ParseCamJson(const Json::Value &record)
{
    using BorvDevInfoFile::Text;
    // About seventy members are read from each record, in lists of thousands of records.
    const JsonMemberIndex item(record);
    id = JsonIn(item, "id", 0);
    crvId = JsonIn(item, "ownerCrvId", 0);
    idOnRec = BorvDevInfoFile::IdOnRec(item, "camIdOnRecServer", crvId, id);
    port = JsonIn(item, "port", 0);
    camMountType = JsonIn(item, "camMountType", 0);
    BorvDevInfoFile::ReadFisheye(fisheye, item);
    stmFisheyeType = JsonIn(item, "stmFisheyeType", 0);
    name = Text(item, "name");
    folder = Text(item, "folder");
    host = Text(item, "host");
    vendor = Text(item, "vendor");
    model = Text(item, "model");
    firmware = Text(item, "firmware");
    videoMode = Text(item, "videoMode");
    channelId = Text(item, "channel_id", "1");
    deleted = JsonIn(item, "deleted", false);
    privilege = JsonIn(item, "privilege", 3);
    camStatus = JsonIn(item, "camStatus", 0);
    deviceType = JsonIn(item, "deviceType", 0);
    if (HasJsonMember(item, "io_list")) {
        ioPorts = BorvDevInfoFile::PortList(item, "checkedAlertDIs");
    }
    callingNotify = JsonIn(item, "enable_calling_notify", false);
    callingNotifyAudioSrcId = JsonIn(item, "calling_notify_ado_src_id", 0);
    callingNotifyDuration = JsonIn(item, "calling_notify_duration", 0);
    multicast = JsonIn(item, "enableMulticast", false);
    BorvDevInfoFile::ParseAddon(addon, item);
}

void BorvDevInfo::ParsePreloadJson(const Json::Value &item, int defaultCrvId)
{
    using BorvDevInfoFile::Text;
    id = JsonIn(item, "id", 0);
    crvId = JsonIn(item, "crvId", defaultCrvId);
    idOnRec = BorvDevInfoFile::IdOnRec(item, "camIdOnRecServer", crvId, id);
    camMountType = JsonIn(item, "camMountType", 0);
    BorvDevInfoFile::ReadFisheye(fisheye, item);
    name = Text(item, "name");
    folder = Text(item, "folder");
    host = Text(item, "ip");
    videoMode = Text(item, "videoMode");
    privilege = JsonIn(item, "privilege", 3);
    const int status = JsonIn(item, "status", 0);
    camStatus = status == 1 ? 1 : (status == 3 ? 7 : 3);
    deviceType = JsonIn(item, "deviceType", 0);
    addon.Parse(item);
}

void BorvDevInfo::ParseIOModuleJson(const Json::Value &item)
{
    using BorvDevInfoFile::Text;
    id = JsonIn(item, "id", 0);
    crvId = JsonIn(item, "owner_crv_id", 0);
    idOnRec = BorvDevInfoFile::IdOnRec(item, "id_on_rec_server", crvId, id);
    port = JsonIn(item, "port", 0);
    name = Text(item, "name");
    folder = Text(item, "cap_file_path");
    host = Text(item, "hostname");
    vendor = Text(item, "vendor");
    model = Text(item, "model");
    if (HasJsonMember(item, "io_list")) {
        ioPorts = GetIOPortListFromJson(item, "alertEvents");
    }
}

QList<IOPortDevInfo> BorvDevInfo::GetIOPortListFromJson(const Json::Value &item, const std::string &alertKey)
{
    return BorvDevInfoFile::PortList(item, alertKey.c_str());
}

QString BorvDevInfo::GetUniqueIdString(int serverId, int devId)
{
    // Written in one allocation without the locale's number formatting: lists of cameras ask
    // for one per row, and the camera picker for one per chosen camera.
    QChar text[2 * kPaddedNumberMaxLength + 1];
    int length = WritePaddedNumber(text, serverId, 0);
    text[length++] = QLatin1Char('_');
    length += WritePaddedNumber(text + length, devId, 0);
    return QString(text, length);
}

bool BorvDevInfo::IsPocketlens() const
{
    return vendor == QLatin1String("Borvath") && model == QLatin1String("Pocketlens");
}

bool BorvDevInfo::IsCamHasDi() const
{
    for (const IOPortDevInfo &port : ioPorts) {
        if (port.ioType == 3) {
            return true;
        }
    }
    return false;
}

bool BorvDevInfo::operator==(const BorvDevInfo &o) const
{
    return id == o.id && idOnRec == o.idOnRec && crvId == o.crvId && port == o.port && auxId == o.auxId &&
           camMountType == o.camMountType && name == o.name && displayText == o.displayText &&
           folder == o.folder && host == o.host && vendor == o.vendor && model == o.model &&
           firmware == o.firmware && videoMode == o.videoMode && channelId == o.channelId &&
           deleted == o.deleted && privilege == o.privilege && multicast == o.multicast;
}
