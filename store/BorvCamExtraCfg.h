#pragma once
// Store of the per-camera configuration the server keeps beside the camera records: the
// fisheye regions (dewarped views), the PTZ presets and the PTZ patrols of every camera of
// every recording server, keyed by server id and the camera's id on that server. Loaded once
// per sign-in; "camFeRegionUpdate", "camPresetUpdate" and "camPatrolUpdate" push messages
// replace one camera's list at a time. A failed or malformed load keeps the previous content.
// Reset (sign-out) aborts a running load and empties the three maps. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include "store/FisheyeRegionInfo.h"
#include "store/PtzPatrolInfo.h"
#include "store/PtzPresetInfo.h"
#include "store/StorePushLink.h"

class Destructible;

class BorvCamExtraCfg : public QObject
{
    Q_OBJECT
public:
    typedef QMap<int, QMap<int, QMap<int, FisheyeRegionInfo>>> RegionStore;
    typedef QMap<int, QMap<int, QMap<int, PtzPresetInfo>>> PresetStore;
    typedef QMap<int, QMap<int, QMap<int, PtzPatrolInfo>>> PatrolStore;

    explicit BorvCamExtraCfg(QObject *parent = nullptr);
    ~BorvCamExtraCfg() override;

    // "BORV.Vantory.Preload" "CamExtraSettingsLoad" v1; returns the request id.
    int LoadCamExtraCfg();
    void Reset();

    // The stored region completed with the camera's lens parameters and mount type from the
    // source list (a default region when none is stored).
    FisheyeRegionInfo GetRegionInfo(int crvId, int camId, int regionId) const;
    // The type and mount type of that region without the rest of it (what deciding whether a
    // channel's region fits its camera needs).
    void GetRegionKind(int crvId, int camId, int regionId, int &type, int &mountType) const;
    QMap<int, FisheyeRegionInfo> GetRegionMap(int crvId, int camId) const;
    // How many times the fisheye regions have changed (emptied, loaded or one camera's replaced):
    // what was built from them stands while the count stays.
    quint64 GetRegionChangeCount() const { return m_regionChanges; }
    QMap<int, PtzPresetInfo> GetPresetMap(int crvId, int camId) const;
    QMap<int, PtzPatrolInfo> GetPatrolMap(int crvId, int camId) const;
    PtzPresetInfo GetPresetInfo(int crvId, int camId, int presetId) const;
    PtzPatrolInfo GetPatrolInfo(int crvId, int camId, int patrolId) const;

    // A section: {"<server id>": [{"id": camera id, "<list>": [...]}, ...], ...}.
    void ParseRegionConfig(const Json::Value &section);
    void ParsePresetConfig(const Json::Value &section);
    void ParsePatrolConfig(const Json::Value &section);
    // Replace one camera's map from an element array.
    void InsertRegion(int crvId, int camId, const Json::Value &list);
    void InsertPreset(int crvId, int camId, const Json::Value &list);
    void InsertPatrol(int crvId, int camId, const Json::Value &list);

    void LoadCamExtraCfgBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

signals:
    // Ids on the signed-in server of the cameras whose presets or patrols were replaced.
    void SigCamPresetUpdated(QList<int> ListCamId);
    void SigCamPatrolUpdated(QList<int> ListCamId);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    // Walks a section; insert is called per valid camera entry, and the cameras' ids on the
    // signed-in server are returned.
    QList<int> ParseSection(const Json::Value &section, const char *listKey,
                            void (BorvCamExtraCfg::*insert)(int, int, const Json::Value &));

    int m_reqId = 0;
    RegionStore m_regions;
    quint64 m_regionChanges = 0;
    PresetStore m_presets;
    PatrolStore m_patrols;
};
