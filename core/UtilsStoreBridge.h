#pragma once
// What the common helpers read from the global stores that are not part of this layer
// (session settings, server clock, sources, per-camera configuration, analytics tasks,
// central management, layout rules). Each store answers through the bridge installed with
// Install(); until one is installed the default answers are those of empty stores: no
// session settings, this computer's clock and zone, unknown sources.

#include <json/json.h>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "store/FisheyeRegionInfo.h"

struct sMediaInfo;

// The fields of a camera's device record that the helpers read.
struct BridgeCamRecord
{
    int id = 0;
    QString name;
    unsigned privilege = 0;
    bool pairedSpeakerEnabled = false;
    int pairedSpeakerId = 0;
};

// The fields of an IP speaker record that the helpers read.
struct BridgeSpeakerRecord
{
    int id = 0;
    int idOnRec = 0;
    int ownerServerId = 0;
    bool pairedCamEnabled = false;
    int pairedCamId = 0;
    int liveviewAudioSrc = 0;
    bool g726LE = false;
    int groupMember = 0;
};

struct BridgeSpeakerGroupRecord
{
    int id = 0;
    int pairedCamId = 0;
    bool pairedCamEnabled = false;
    QList<BridgeSpeakerRecord> members;
};

class UtilsStoreBridge
{
public:
    virtual ~UtilsStoreBridge() = default;

    static UtilsStoreBridge *Get();
    // Installs a bridge (not owned); null restores the default one.
    static void Install(UtilsStoreBridge *bridge);

    // Session data: a text value, or def when the key is absent.
    virtual QString GetSessionStr(const QString &key, const QString &def) const;
    // Server time zone and clock.
    virtual QDateTime GetDateTimeFromUtc(qint64 utcSeconds, bool applyTimeDiff) const;
    virtual QDateTime CurrentDateTime() const;
    virtual int GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool applyTimeDiff) const;
    // Sources.
    virtual BridgeCamRecord GetCamInfo(int serverId, int cameraId) const;
    virtual BridgeSpeakerRecord GetIpSpeakerInfo(int serverId, int idOnHost, int idOnRecServer) const;
    virtual BridgeSpeakerGroupRecord GetIpSpeakerGrpInfo(int groupId) const;
    // Camera extra configuration: fisheye regions, presets and patrols (id to name).
    virtual FisheyeRegionInfo GetRegionInfo(int serverId, int cameraId, int regionId) const;
    virtual QMap<int, QString> GetPresetNames(int serverId, int cameraId) const;
    virtual QMap<int, QString> GetPatrolNames(int serverId, int cameraId) const;
    // Analytics tasks.
    virtual Json::Value GetTaskJson(int taskId) const;
    // Central management.
    virtual bool IsVideoRelayEnabled() const;
    // Layout rules.
    virtual bool IsRegionSupported(int mountType, int regionType) const;
    virtual Json::Value GetLayoutChnPosList(int layoutType) const;
    // Fills the camera part of a media description from the source store.
    virtual void BuildMediaInfoFromSrcList(int cameraId, sMediaInfo &media) const;
};
