#pragma once
// A camera or I/O module of the source list, built from the server's JSON records (camera list
// item, preload item, I/O module item), with its I/O ports and camera add-on capabilities.
// A value type, copied freely.

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/json.h>

#include <string>

#include "store/FisheyeParameter.h"
#include "store/ImageAnalysisInfo.h"

// One I/O port of a device.
class IOPortDevInfo
{
public:
    int idx = -1;                 // "idx"
    bool keepSetting = false;     // "keep_setting"
    bool alertChecked = false;    // bit idx of the device's alert mask
    QString name;                 // "name"
    int currentState = -1;        // "current_state"
    int normalState = -1;         // "normal_state"
    int ioType = 0;               // "io_type"; 3 is a digital input
    bool triggerState = false;    // "trigger_state"
    bool pairingEnabled = false;  // "blEnablePairing" of the pairing entry
    int pairedCamId = 0;          // "cam_id" of the pairing entry
};

// One camera application ("AppList" entry).
class AcapAppInfo
{
public:
    int idx = -1;          // "idx"
    QString application;   // "application"
    QString displayText;   // left empty by parsing
    bool asEvent = false;  // "asEvent"
    QString vendor;        // the camera's vendor, set by the editor that lists it (not parsed)
};

// Capabilities and live-view options of a camera.
class CamAddonInfo
{
public:
    CamAddonInfo() = default;
    // Reads every field from one camera item.
    void Parse(const Json::Value &item);

    bool objTrack = false;
    bool audioDetect = false;
    bool advLiveTrigAuto = false;
    bool acap = false;
    bool audioOut = false;
    bool autoFocus = false;
    bool disableRec = false;
    bool advLive = false;
    bool ledCap = false;
    bool mute = false;
    bool pirDetect = false;
    bool pairedSpeaker = false;
    bool receivePocZero = false;
    bool speedDryCap = false;
    bool liveFromCam = false;
    bool mobileLiveFromCam = false;
    bool tamperDetect = false;
    bool thirdStream = false;
    bool advLiveTrigSingle = false;
    bool wiperCap = false;
    bool g726Le = false;
    bool liveBuffering = false;
    int alertEvents = 0;
    int audioType = 0;
    int doNum = 0;
    int advLiveMinDuration = 0;
    int pairedSpeakerId = 0;
    int ptzCap = 0;
    int autoPan = 0;
    int ptzContinuous = 0;
    int ptzDirection = 0;
    int presetNum = 0;
    int recStatus = 0;
    int camStatus = 0;
    int stmFisheyeType = 0;
    int videoType = 0;
    int volume = 0;
    int liveBufferingSec = 0;
    QString advLiveTrigEvt;
    int defLiveProfile = 0;
    int advLiveProfile = 0;
    QList<AcapAppInfo> apps;
    int pirDepend = 0;
    int videoRotation = 0;
    Json::Value streamInfo;
    ImageAnalysisInfo analytics;
    int rtspProtocol = 0;
};

class BorvDevInfo
{
public:
    explicit BorvDevInfo(const QString &name = QString());

    // Camera list item; the ports only when "io_list" is present, then the add-on part.
    void ParseCamJson(const Json::Value &item);
    // Preload item (group and mounted-recording camera lists); crvId is the default server id.
    void ParsePreloadJson(const Json::Value &item, int crvId);
    // I/O module item; the ports only when "io_list" is present.
    void ParseIOModuleJson(const Json::Value &item);

    static QList<IOPortDevInfo> GetIOPortListFromJson(const Json::Value &item, const std::string &alertKey);
    static QString GetUniqueIdString(int crvId, int id);
    QString GetUniqueId() const { return GetUniqueIdString(crvId, id); }

    // The maker's phone-camera app.
    bool IsPocketlens() const;
    bool IsMxpegCodec() const { return addon.videoType == 5; }
    bool IsCamHasTd() const { return addon.tamperDetect; }
    bool IsCamHasAd() const { return addon.audioDetect; }
    bool IsCamHasAcap() const { return addon.acap; }
    bool IsCamHasPir() const { return addon.pirDetect && addon.pirDepend == 0; }
    bool IsCamHasDi() const;

    // Identity and settings; status and capabilities do not take part.
    bool operator==(const BorvDevInfo &o) const;
    bool operator!=(const BorvDevInfo &o) const { return !(*this == o); }

    int id = 0;
    int idOnRec = 0;
    int crvId = -2;
    int port = 0;
    int mountId = 0;
    int auxId = 0;
    int camMountType = 0;
    FisheyeParameter fisheye;
    int stmFisheyeType = 0;
    QString name;
    QString displayText;
    QString folder;
    QString host;
    QString vendor;
    QString model;
    QString firmware;
    QString videoMode;
    QString constructionName;
    QString channelId;
    bool deleted = false;
    int privilege = 3;
    int camStatus = 0;
    int deviceType = 0;
    QList<IOPortDevInfo> ioPorts;
    bool callingNotify = false;
    int callingNotifyAudioSrcId = 0;
    int callingNotifyDuration = 0;
    bool multicast = false;
    int portIdx = -1;
    CamAddonInfo addon;
};

// Selectors keep cameras as row keys in a QVariant.
Q_DECLARE_METATYPE(BorvDevInfo)
