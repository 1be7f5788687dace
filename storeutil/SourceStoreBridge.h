#pragma once
// Stand-in for the stores these helpers read that are not built yet: camera and IP speaker
// records, per-camera configuration (fisheye regions, presets, patrols), analytics tasks,
// central management's relay setting and the live view's layout rules. It is replaced as they
// land: the source and device stores, the analytics task store and central management go into
// store/ (below this folder), and the helpers then read them directly; the layout rules belong
// to the live view above, which installs its answers here at start-up. Until something is
// installed the answers are those of empty stores: unknown sources, no configuration, no relay.
// Install() once at start-up; the answers are read on the GUI thread.

#include <json/json.h>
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
    bool audioOut = false;  // the camera has an audio output of its own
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
    int status = -1;  // 0 normal; -1 unknown speaker
};

struct BridgeSpeakerGroupRecord
{
    int id = 0;
    int pairedCamId = 0;
    bool pairedCamEnabled = false;
    QList<BridgeSpeakerRecord> members;
};

class SourceStoreBridge
{
public:
    virtual ~SourceStoreBridge() = default;

    static SourceStoreBridge *Get();
    // Installs a bridge (not owned); null restores the default one.
    static void Install(SourceStoreBridge *bridge);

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
