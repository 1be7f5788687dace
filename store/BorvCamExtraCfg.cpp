#include "store/BorvCamExtraCfg.h"

#include <limits>

#include <QSet>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvCamExtraCfgFile {
const char kReplyRule[] =
    "{type: object, required: {feRegion: {type: object}, preset: {type: object}, patrol: {type: object}}}";

// Leading decimal digits of a member name; 0 when there are none.
int LeadingNumber(const std::string &name)
{
    long long value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > 0x7fffffff) {
            return 0;  // no server id is that large
        }
    }
    return static_cast<int>(value);
}

template <class Map>
Map Find3(const QMap<int, QMap<int, Map>> &store, int crvId, int camId)
{
    auto server = store.constFind(crvId);
    if (server == store.constEnd()) {
        return Map();
    }
    return server->value(camId);
}
}  // namespace BorvCamExtraCfgFile

BorvCamExtraCfg::BorvCamExtraCfg(QObject *parent) : QObject(parent)
{
    StorePushLink::Connect(this);
}

BorvCamExtraCfg::~BorvCamExtraCfg() = default;

int BorvCamExtraCfg::LoadCamExtraCfg()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("CamExtraSettingsLoad"), 1, 0,
                         Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvCamExtraCfg>(
                             this, &BorvCamExtraCfg::LoadCamExtraCfgBack)));
    return m_reqId;
}

void BorvCamExtraCfg::Reset()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    m_regions.clear();
    ++m_regionChanges;
    m_presets.clear();
    m_patrols.clear();
}

void BorvCamExtraCfg::LoadCamExtraCfgBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok || VTRYJson::Validate(BorvCamExtraCfgFile::kReplyRule, data) != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to fetch cam extra cfg");
        return;
    }
    m_regions.clear();
    ++m_regionChanges;
    m_presets.clear();
    m_patrols.clear();
    ParseRegionConfig(data["feRegion"]);
    ParsePresetConfig(data["preset"]);
    ParsePatrolConfig(data["patrol"]);
}

QList<int> BorvCamExtraCfg::ParseSection(const Json::Value &section, const char *listKey,
                                         void (BorvCamExtraCfg::*insert)(int, int, const Json::Value &))
{
    QSet<int> hostIds;
    if (!section.isObject()) {
        return QList<int>();
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (auto it = section.begin(); it != section.end(); ++it) {
        const int crvId = BorvCamExtraCfgFile::LeadingNumber(it.name());
        const Json::Value &cameras = *it;
        if (!cameras.isArray()) {
            continue;
        }
        for (const Json::Value &camera : cameras) {
            const int camId = JsonIn(camera, "id", 0);
            const Json::Value &list = VTRYJson::MemberOrNull(camera, listKey);
            if (camId <= 0 || !list.isArray()) {
                continue;
            }
            (this->*insert)(crvId, camId, list);
            hostIds.insert(sources->GetCamIdOnHost(crvId, camId));
        }
    }
    return hostIds.values();
}

void BorvCamExtraCfg::ParseRegionConfig(const Json::Value &section)
{
    ParseSection(section, "feRegionList", &BorvCamExtraCfg::InsertRegion);
}

void BorvCamExtraCfg::ParsePresetConfig(const Json::Value &section)
{
    emit SigCamPresetUpdated(ParseSection(section, "presetList", &BorvCamExtraCfg::InsertPreset));
}

void BorvCamExtraCfg::ParsePatrolConfig(const Json::Value &section)
{
    emit SigCamPatrolUpdated(ParseSection(section, "patrolList", &BorvCamExtraCfg::InsertPatrol));
}

void BorvCamExtraCfg::InsertRegion(int crvId, int camId, const Json::Value &list)
{
    QMap<int, FisheyeRegionInfo> regions;
    for (const Json::Value &element : list) {
        FisheyeRegionInfo region;
        region.id = JsonIn(element, "id", 0);
        region.name = QString::fromStdString(JsonIn(element, "name", ""));
        region.type = JsonIn(element, "type", 0);
        const Json::Value &panes = VTRYJson::MemberOrNull(element, "regions");
        if (panes.isArray()) {
            for (const Json::Value &pane : panes) {
                // A fractional zoom is cut toward zero; a missing one, or one no integer holds, is 25.
                const Json::Value &zoom = VTRYJson::MemberOrNull(pane, "zoom");
                const double zoomNumber = zoom.isNumeric() ? zoom.asDouble() : 25.0;
                const int zoomValue = zoomNumber > std::numeric_limits<int>::min() - 1.0 &&
                                              zoomNumber < std::numeric_limits<int>::max() + 1.0
                                          ? static_cast<int>(zoomNumber)
                                          : 25;
                region.subregions.append(FisheyeSubregionInfo(
                    JsonIn(pane, "type", 0), JsonIn(pane, "posX", 0), JsonIn(pane, "posY", 0), zoomValue));
            }
        }
        regions.insert(region.id, region);
    }
    m_regions[crvId][camId] = regions;
    ++m_regionChanges;
}

void BorvCamExtraCfg::InsertPreset(int crvId, int camId, const Json::Value &list)
{
    QMap<int, PtzPresetInfo> presets;
    for (const Json::Value &element : list) {
        PtzPresetInfo preset;
        preset.crvId = crvId;
        preset.camId = camId;
        preset.id = JsonIn(element, "id", 0);
        preset.name = QString::fromStdString(JsonIn(element, "name", ""));
        preset.position = JsonIn(element, "position", 0);
        preset.speed = JsonIn(element, "speed", 3);
        preset.type = JsonIn(element, "type", 0);
        presets.insert(preset.id, preset);
    }
    m_presets[crvId][camId] = presets;
}

void BorvCamExtraCfg::InsertPatrol(int crvId, int camId, const Json::Value &list)
{
    QMap<int, PtzPatrolInfo> patrols;
    for (const Json::Value &element : list) {
        PtzPatrolInfo patrol;
        patrol.id = JsonIn(element, "id", 0);
        patrol.name = QString::fromStdString(JsonIn(element, "name", ""));
        patrol.speed = JsonIn(element, "speed", 3);
        patrol.stayTime = JsonIn(element, "stayTime", 5);
        patrols.insert(patrol.id, patrol);
    }
    m_patrols[crvId][camId] = patrols;
}

void BorvCamExtraCfg::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    struct Handler
    {
        WEBSOCKET_MSG_CMD cmd;
        const char *key;
        void (BorvCamExtraCfg::*parse)(const Json::Value &);
    };
    static const Handler kHandlers[] = {
        {WS_CMD_CAM_FE_REGION_UPDATE, "feRegion", &BorvCamExtraCfg::ParseRegionConfig},
        {WS_CMD_CAM_PRESET_UPDATE, "preset", &BorvCamExtraCfg::ParsePresetConfig},
        {WS_CMD_CAM_PATROL_UPDATE, "patrol", &BorvCamExtraCfg::ParsePatrolConfig},
    };
    for (const Handler &handler : kHandlers) {
        if (handler.cmd != CmdType) {
            continue;
        }
        const QString rule =
            QStringLiteral(
                "{type: object, required: {%1: {type: object, required: {updData: {type: object, "
                "required: {%1: {type: object}}}}}}}")
                .arg(QLatin1String(handler.key));
        if (VTRYJson::Validate(rule.toStdString(), jsonData) != 0) {
            continue;
        }
        (this->*handler.parse)(jsonData[handler.key]["updData"][handler.key]);
    }
}

FisheyeRegionInfo BorvCamExtraCfg::GetRegionInfo(int crvId, int camId, int regionId) const
{
    FisheyeRegionInfo region = BorvCamExtraCfgFile::Find3(m_regions, crvId, camId).value(regionId);
    GlobalStore::GetSrcList()->GetCamFisheye(crvId, 0, camId, 0, region.param, region.mountType);
    return region;
}

void BorvCamExtraCfg::GetRegionKind(int crvId, int camId, int regionId, int &type, int &mountType) const
{
    static const FisheyeRegionInfo none;
    type = none.type;
    auto server = m_regions.constFind(crvId);
    if (server != m_regions.constEnd()) {
        auto camera = server->constFind(camId);
        if (camera != server->constEnd()) {
            auto region = camera->constFind(regionId);
            if (region != camera->constEnd()) {
                type = region->type;
            }
        }
    }
    mountType = GlobalStore::GetSrcList()->GetCamMountType(crvId, 0, camId, 0);
}

QMap<int, FisheyeRegionInfo> BorvCamExtraCfg::GetRegionMap(int crvId, int camId) const
{
    return BorvCamExtraCfgFile::Find3(m_regions, crvId, camId);
}

QMap<int, PtzPresetInfo> BorvCamExtraCfg::GetPresetMap(int crvId, int camId) const
{
    return BorvCamExtraCfgFile::Find3(m_presets, crvId, camId);
}

QMap<int, PtzPatrolInfo> BorvCamExtraCfg::GetPatrolMap(int crvId, int camId) const
{
    return BorvCamExtraCfgFile::Find3(m_patrols, crvId, camId);
}

PtzPresetInfo BorvCamExtraCfg::GetPresetInfo(int crvId, int camId, int presetId) const
{
    return GetPresetMap(crvId, camId).value(presetId);
}

PtzPatrolInfo BorvCamExtraCfg::GetPatrolInfo(int crvId, int camId, int patrolId) const
{
    return GetPatrolMap(crvId, camId).value(patrolId);
}
