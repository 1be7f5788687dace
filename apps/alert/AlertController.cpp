/*
 * Loads the alert records for the devices found in a layout, keeps the list current with
 * incremental updates, and sends lock, delete and download actions for selected rows. Two stores
 * with the same setup share the work: one holds the shown list, the other receives update replies
 * that are merged into it. Each accepted reply renews the per-server sequences and the action
 * timestamp, which the next update request sends back, so updates build on an earlier full load. A
 * successful lock or delete is followed by a full load with the last load parameters.
 */
#include "apps/alert/AlertController.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include "apps/recording/RecUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LiveviewUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace AlertControllerFile {

const char kApi[] = "BORV.Vantory.Alert";
constexpr int kVersion = 1;
constexpr int kRoleId = Qt::UserRole;
constexpr int kRoleDevType = Qt::UserRole + 1;
constexpr int kRoleCrvId = Qt::UserRole + 2;
constexpr int kDownloadRecordingFile = 2;
// The largest size in MiB taken from a record (a terabyte); anything else counts as unknown.
constexpr double kMaxEventSizeMb = 1048576.0;

// Demands only what the controller reads: the timestamp and the string ids of the deletion
// entries. AcceptAuInfo refuses a reply that does not fit as a whole, before any sequence or list
// row is touched.
const char kAuInfoRule[] =
    "{type: object, required: {auInfo: {type: object, required: {timestamp: number,deleteByRecordId: {type: "
    "object, required: {data: {type: array, element: {type: object, required: {id: string}}}}}}}}}";

const Json::Value &AuInfoRule()
{
    // Parsed on the first call only; later calls share the same value.
    static const Json::Value rule = [] {
        Json::Value parsed;
        VTRYJson::Parse(VTRYJson::RuleTextToJson(kAuInfoRule), parsed);
        return parsed;
    }();
    return rule;
}

std::map<std::string, std::string> RecordFields()
{
    return {{"archived", "bool"},
            {"camera_name", "string"},
            {"cameraId", "int"},
            {"closing", "bool"},
            {"crvId", "int"},
            {"devType", "int"},
            {"eventSize", "number"},
            {"id", "int"},
            {"mountId", "int"},
            {"name", "string"},
            {"sub_type", "int"},
            {"reason", "int"},
            {"event_type", "string"},
            {"recording", "bool"},
            {"snapshot_medium", "string"},
            {"startTime", "int"},
            {"stopTime", "int"},
            {"frameCount", "int"},
            {"video_type", "int"},
            {"blViewed", "bool"},
            {"blFileDel", "bool"},
            {"folder", "string"},
            {"audio_format", "string"},
            {"update_time", "number"},
            {"resoW", "int"},
            {"resoH", "int"},
            {"port_idx", "all"},
            {"index", "all"},
            {"event_name", "all"},
            {"pairedCamCrvId", "all"},
            {"pairedCamId", "all"},
            {"pairedCamIdOnRec", "all"}};
}

void SetupStore(BorvWebApiStore &store)
{
    store.SetApi(QString::fromLatin1(kApi), QStringLiteral("Enum"), kVersion);
    store.SetStructure(QStringLiteral("history"), QStringLiteral("total"), QStringLiteral("id"));
    store.SetCheckTotalProperty(true);
    store.SetFields(RecordFields());
    // The raw reply has to outlive the load, because the load slots read the timestamp and the
    // deletions from GetWebResponse.
    store.SetDropWebResponse(false);
    store.Setup();
}

// A 64-bit integer of a record or reply; a real number counts by its integral part.
qint64 Int64Of(const Json::Value &object, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(object, key);
    if (value.isInt64()) {
        return value.asInt64();
    }
    if (value.isUInt64()) {
        // Only values above the signed range get here, since the test before has taken the smaller
        // ones; they are capped instead of turning negative.
        return std::numeric_limits<qint64>::max();
    }
    if (value.isDouble()) {
        const double number = value.asDouble();
        // Casting a double outside the target range is undefined, so the bound stays just below
        // 2^63 (about 9.22e18). 1234.9 gives 1234, while infinity and NaN fall through to 0.
        if (std::isfinite(number) && std::fabs(number) < 9.2e18) {
            return static_cast<qint64>(number);
        }
    }
    return 0;
}

// An alert id alone does not identify a row, since rows of several servers may carry the same id;
// server and device type are therefore part of the key.
struct AlertKey
{
    int crvId;
    int devType;
    int id;
    bool operator==(const AlertKey &o) const
    {
        return crvId == o.crvId && devType == o.devType && id == o.id;
    }
};

AlertKey KeyOf(const Json::Value &rec)
{
    return {JsonIn(rec, "crvId", 0), JsonIn(rec, "devType", 0), JsonIn(rec, "id", 0)};
}

Json::Value DeviceEntry(const BorvDevInfo &dev)
{
    Json::Value entry(Json::objectValue);
    entry["deviceType"] = dev.deviceType;
    entry["idOnHost"] = dev.id;
    return entry;
}

// Keeps the order of first appearance; BorvDevInfo's operator== decides what counts as the same
// device.
void AddUnique(QList<BorvDevInfo> &list, const BorvDevInfo &dev)
{
    if (!list.contains(dev)) {
        list.append(dev);
    }
}

bool ServiceEnabled(EMAP_ITEM_TYPE kind)
{
    // Cameras and analytics tasks belong to no add-on service: nothing has to be enabled for them.
    const int service = EmapUtils::EmapType2ServiceType(kind);
    if (service == 0) {
        return true;
    }
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // Without a status store the service counts as disabled, and the kind then yields no devices.
    if (!apps || !apps->IsServiceEnabled(static_cast<ADDON_SERVICE>(service))) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG, "Service [%d] is not enabled", static_cast<int>(kind));
        return false;
    }
    return true;
}

// The devices of one kind placed on the e-map and, when e-maps are traversed, on the maps below it.
void AddEmapDevices(QList<BorvDevInfo> &list, EMAP_ITEM_TYPE kind, int emapId)
{
    // Analytics tasks are not looked up on maps, so a map channel adds nothing for them.
    if (kind != EMAP_ITEM_CAMERA && kind != EMAP_ITEM_IOMODULE && kind != EMAP_ITEM_POS) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!sources) {
        return;
    }
    // A set, so a map reached by more than one path is scanned once.
    QSet<int> visit;
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (info && info->IsEmapTraverse()) {
        sources->GetEmapTreeIdSet(emapId, visit);
    }
    // The starting map is added here because the set is still empty when traversal is off.
    visit.insert(emapId);
    QList<int> ids = visit.values();
    // QSet has no fixed iteration order; sorting gives the devices the same order on every call.
    std::sort(ids.begin(), ids.end());
    const QMap<int, QSharedPointer<Json::Value>> &emaps = sources->GetEmapIdJsonMap();
    for (int id : ids) {
        const QSharedPointer<Json::Value> emap = emaps.value(id);
        if (!emap || !emap->isObject()) {
            VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Cannot find emap %d", id);
            continue;
        }
        const Json::Value &items = VTRYJson::MemberOrNull(*emap, "item");
        if (!items.isArray()) {
            continue;
        }
        for (const Json::Value &item : items) {
            if (JsonIn(item, "type", -1) != static_cast<int>(kind)) {
                continue;
            }
            const int crvId = JsonIn(item, "crvId", 0);
            // Items of servers that are not in the server list are left out; without a server list
            // nothing is added at all.
            if (!servers || !servers->IsRecServExist(crvId)) {
                continue;
            }
            // Only cameras need the playback flag, and a missing flag counts as false.
            if (kind == EMAP_ITEM_CAMERA && !JsonIn(item, "blPlayback", false)) {
                continue;
            }
            BorvDevInfo dev;
            dev.id = JsonIn(item, "uniqueId", 0);
            dev.idOnRec = JsonIn(item, kind == EMAP_ITEM_IOMODULE ? "idOnRec" : "camIdOnRec", 0);
            dev.name = QString::fromStdString(JsonIn(item, "name", ""));
            dev.crvId = crvId;
            dev.deviceType = EmapUtils::EmapType2DeviceType(kind);
            // -1 means that the item names no port; GetRequestParams takes such an entry as the
            // device placed whole.
            dev.portIdx = JsonIn(item, "portIdx", -1);
            AddUnique(list, dev);
        }
    }
}

BorvDevInfo ChannelCamera(const Json::Value &channel, int itemType)
{
    BorvDevInfo dev;
    dev.id = JsonIn(channel, "idOnHost", 0);
    // In these channels the camera's name is in camName, while camera and door channels have it in
    // name.
    const bool camName = itemType == LAYOUT_ITEM_POS || itemType == LAYOUT_ITEM_IPSPEAKER ||
                         itemType == LAYOUT_ITEM_IPSPEAKER_GRP;
    dev.name = QString::fromStdString(JsonIn(channel, camName ? "camName" : "name", ""));
    dev.crvId = JsonIn(channel, "crvId", 0);
    dev.deviceType = 1;
    return dev;
}

BorvDevInfo ChannelDevice(const Json::Value &channel, int itemType)
{
    BorvDevInfo dev;
    dev.deviceType = LiveviewUtils::LayoutType2DeviceType(itemType);
    // The device's own id is itemId; ChannelCamera reads idOnHost, so one transaction channel can
    // yield both a camera and a device.
    dev.id = JsonIn(channel, "itemId", 0);
    dev.crvId = JsonIn(channel, "crvId", 0);
    if (itemType == LAYOUT_ITEM_POS) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        dev.name = sources ? sources->GetPosInfo(-1, dev.id, 0).name : QString();
    } else if (itemType == LAYOUT_ITEM_IVA_TASK) {
        const BorvIvaInfo *tasks = GlobalStore::GetIvaInfo();
        dev.name = tasks ? tasks->GetTaskName(dev.id) : QString();
    } else {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG, "Unhandle device type");
    }
    // The stores may not hold the device (the analytics tasks load only from a server of an
    // analytics model, the transaction devices with their service): the layout names it too.
    if (dev.name.isEmpty()) {
        dev.name = QString::fromStdString(JsonIn(channel, "itemName", ""));
    }
    if (dev.name.isEmpty()) {
        dev.name = QString::fromStdString(JsonIn(channel, "name", ""));
    }
    return dev;
}

}  // namespace AlertControllerFile

class AlertController::Private
{
public:
    // When false, requests name only transaction devices and analytics tasks; when true, cameras,
    // IO modules and the inputs on maps are added.
    bool includeCamera = false;
    QSharedPointer<BorvWebApiStore> store;
    QSharedPointer<BorvWebApiStore> updateStore;
    QSharedPointer<BorvWebApiCallback> apiCallback;
    // The caller's parameters from the last Load or DeleteAll, without the device lists, which are
    // built from the layout anew for each request.
    Json::Value loadParams;
    Json::Value layout;
    // The highest update_time seen, by server id; LoadUpdate sends these back.
    QMap<int, qint64> sequences;
    qint64 actionTimestamp = 0;
    // The callback of the latest full load, masked or not, and null once that load is answered or
    // aborted. It is not owned here.
    DataCallback *maskCallback = nullptr;

    bool AcceptAuInfo(const BorvWebApiStore *from) const
    {
        using namespace AlertControllerFile;
        // Validate returns 0 when the reply fits the rule.
        if (VTRYJson::Validate(AuInfoRule(), from->GetWebResponse()) != 0) {
            VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to validate auinfo");
            return false;
        }
        return true;
    }

    void TakeSequences(const BorvWebApiStore *from, const RecordPtrList &records)
    {
        using namespace AlertControllerFile;
        for (const QSharedPointer<Record> &record : records) {
            const int crvId = JsonIn(record->data, "crvId", 0);
            const qint64 time = Int64Of(record->data, "update_time");
            auto it = sequences.find(crvId);
            if (it == sequences.end()) {
                // A server's first time is raised to at least 0, and later ones can only raise it
                // further: times 50, 70 and 60 leave 70.
                sequences.insert(crvId, std::max<qint64>(0, time));
            } else if (time > it.value()) {
                it.value() = time;
            }
        }
        // Taken over as it is, even from a reply without records and even if it is lower than the
        // one before.
        actionTimestamp = Int64Of(VTRYJson::MemberOrNull(from->GetWebResponse(), "auInfo"), "timestamp");
    }
};

AlertController::AlertController(QObject *parent, bool blIncludeCamera) : QObject(parent), d(new Private)
{
    using namespace AlertControllerFile;
    d->includeCamera = blIncludeCamera;
    d->store.reset(new BorvWebApiStore);
    d->updateStore.reset(new BorvWebApiStore);
    SetupStore(*d->store);
    SetupStore(*d->updateStore);
    d->apiCallback.reset(new BorvWebApiCallbackAdapter<AlertController>(this, &AlertController::ApiCallback));
    connect(d->store.data(), &BorvWebApiStore::SigLoad, this, &AlertController::SlotEventLoaded);
    connect(d->updateStore.data(), &BorvWebApiStore::SigLoad, this, &AlertController::SlotUpdateEventLoaded);
}

AlertController::~AlertController() = default;

void AlertController::SetLayoutData(const Json::Value &layout)
{
    d->layout = layout;
}

const Json::Value &AlertController::GetLayoutData() const
{
    return d->layout;
}

BorvWebApiStore *AlertController::GetStore() const
{
    return d->store.data();
}

BorvWebApiStore *AlertController::GetUpdateStore() const
{
    return d->updateStore.data();
}

QMap<int, qint64> AlertController::GetUpdateSequences() const
{
    return d->sequences;
}

qint64 AlertController::GetActionTimestamp() const
{
    return d->actionTimestamp;
}

const Json::Value &AlertController::GetLoadParams() const
{
    return d->loadParams;
}

bool AlertController::RecordLessThan(const QSharedPointer<Record> &a, const QSharedPointer<Record> &b)
{
    // The comparison is reversed, so sorting with it puts the newest alert first. Alerts with
    // equal start times count as equivalent.
    return JsonIn(a->data, "startTime", 0) > JsonIn(b->data, "startTime", 0);
}

// ---- Devices of the layout ----

QList<BorvDevInfo> AlertController::GetItemInfos(EMAP_ITEM_TYPE kind) const
{
    using namespace AlertControllerFile;
    QList<BorvDevInfo> list;
    if (d->layout.isNull()) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG, "m_jsonLayout is nullValue");
        return list;
    }
    // One check covers the whole result, because every device returned is of the requested kind.
    if (!ServiceEnabled(kind)) {
        return list;
    }
    const Json::Value &channels = VTRYJson::MemberOrNull(d->layout, "Channels");
    if (!channels.isArray()) {
        return list;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (const Json::Value &channel : channels) {
        if (!channel.isObject()) {
            continue;
        }
        const int itemType = JsonIn(channel, "itemType", -1);
        const bool instantPlay = JsonIn(channel, "enableInstPlay", false);
        switch (itemType) {
            case LAYOUT_ITEM_EMAP:
                AddEmapDevices(list, kind, JsonIn(channel, "id", 0));
                break;
            case LAYOUT_ITEM_IVA_TASK:
                if (kind == EMAP_ITEM_VA_TASK) {
                    AddUnique(list, ChannelDevice(channel, itemType));
                }
                break;
            case LAYOUT_ITEM_CAMERA:
            case LAYOUT_ITEM_DOOR:
            case LAYOUT_ITEM_POS:
                // One transaction channel can answer two kinds: its camera when cameras are asked
                // for, which needs instant playback, and the device itself otherwise.
                if (kind == EMAP_ITEM_CAMERA && instantPlay) {
                    AddUnique(list, ChannelCamera(channel, itemType));
                } else if (kind == EMAP_ITEM_POS && itemType == LAYOUT_ITEM_POS) {
                    AddUnique(list, ChannelDevice(channel, itemType));
                }
                break;
            case LAYOUT_ITEM_IPSPEAKER:
                // A speaker counts only through its camera, so the pairing has to be enabled in
                // the source store as well as instant playback in the layout.
                if (kind == EMAP_ITEM_CAMERA && sources && instantPlay &&
                    sources->GetIpSpeakerInfo(-1, JsonIn(channel, "itemId", 0), 0).pairedCamEnabled) {
                    AddUnique(list, ChannelCamera(channel, itemType));
                }
                break;
            case LAYOUT_ITEM_IPSPEAKER_GRP:
                if (kind == EMAP_ITEM_CAMERA && sources) {
                    const BorvIpSpeakerGrpInfo group =
                        sources->GetIpSpeakerGrpInfo(JsonIn(channel, "itemId", 0));
                    // The group's camera comes from the source store, not from the channel; 0
                    // means that no camera is paired.
                    if (group.pairedCamId != 0) {
                        const BorvDevInfo cam = sources->GetCamInfo(0, group.pairedCamId, 0, 0);
                        BorvDevInfo dev;
                        dev.id = cam.id;
                        dev.idOnRec = cam.idOnRec;
                        dev.crvId = cam.crvId;
                        dev.name = cam.name;
                        dev.deviceType = 1;
                        AddUnique(list, dev);
                    }
                }
                break;
            default:
                break;
        }
    }
    return list;
}

QList<BorvServerInfo> AlertController::GetItemServers() const
{
    QList<int> ids;
    // All four kinds are asked for, whatever includeCamera says. A server is listed once, however
    // many of its devices the layout shows.
    for (EMAP_ITEM_TYPE kind : {EMAP_ITEM_CAMERA, EMAP_ITEM_IOMODULE, EMAP_ITEM_POS, EMAP_ITEM_VA_TASK}) {
        for (const BorvDevInfo &dev : GetItemInfos(kind)) {
            if (!ids.contains(dev.crvId)) {
                ids.append(dev.crvId);
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    QList<BorvServerInfo> servers;
    const BorvServerList *list = GlobalStore::GetServerList();
    for (int id : ids) {
        BorvServerInfo info;
        // Ids that the server list cannot resolve are dropped, so the result may be shorter than
        // ids.
        if (list && list->GetServerInfo(id, info, true) == 0) {
            servers.append(info);
        }
    }
    return servers;
}

// Derives the device lists of a request from the current layout. Load, LoadUpdate and DeleteAll
// all start from it and then apply the caller's parameters, so the three address the same devices.
Json::Value AlertController::GetRequestParams() const
{
    using namespace AlertControllerFile;
    Json::Value params(Json::objectValue);
    // The reference stays valid while further members are added to params, because jsoncpp keeps
    // object members in a std::map, whose nodes do not move.
    Json::Value &devices = params["deviceList"] = Json::Value(Json::arrayValue);
    if (d->includeCamera) {
        const QList<BorvDevInfo> cameras = GetItemInfos(EMAP_ITEM_CAMERA);
        QList<int> ids;
        for (const BorvDevInfo &cam : cameras) {
            ids.append(cam.id);
        }
        // Cameras 12 and 3 are sent as "3,12", independent of their order in the layout.
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (int id : ids) {
            texts << QString::number(id);
        }
        params["camIdList"] = texts.join(QLatin1Char(',')).toStdString();

        // The digital inputs placed on the layout's e-maps: ports of devices not placed whole.
        QList<BorvDevInfo> placed;
        const Json::Value &channels = VTRYJson::MemberOrNull(d->layout, "Channels");
        for (EMAP_ITEM_TYPE kind : {EMAP_ITEM_IOMODULE, EMAP_ITEM_CAMERA}) {
            if (!channels.isArray() || !ServiceEnabled(kind)) {
                continue;
            }
            for (const Json::Value &channel : channels) {
                if (JsonIn(channel, "itemType", -1) == LAYOUT_ITEM_EMAP) {
                    AddEmapDevices(placed, kind, JsonIn(channel, "id", 0));
                }
            }
        }
        // Devices placed whole are gathered in a pass of their own, because a port may come before
        // its device in placed. If camera 7 is placed whole, its ports are skipped below, but a
        // device 7 of another type is not, since the type is part of the key.
        QSet<QPair<int, int>> whole;
        for (const BorvDevInfo &dev : placed) {
            if (dev.portIdx == -1 && (dev.deviceType == 1 || dev.deviceType == 16)) {
                whole.insert(qMakePair(dev.deviceType, dev.id));
            }
        }
        Json::Value ports(Json::arrayValue);
        for (const BorvDevInfo &dev : placed) {
            if (whole.contains(qMakePair(dev.deviceType, dev.id))) {
                continue;
            }
            const bool camera = dev.deviceType == 1;
            bool merged = false;
            if (camera) {
                for (Json::Value &entry : ports) {
                    if (JsonIn(entry, "deviceType", 0) == 1 && JsonIn(entry, "idOnHost", 0) == dev.id) {
                        // The ports of one camera share an entry as a sum of powers of two: ports
                        // 0 and 2 give 1 + 4 = 5. The sum reads as a bit mask as long as each port
                        // is added once.
                        entry["portIdx"] = JsonIn(entry, "portIdx", 0.0) + std::ldexp(1.0, dev.portIdx);
                        merged = true;
                        break;
                    }
                }
            }
            if (merged) {
                continue;
            }
            Json::Value entry(Json::objectValue);
            entry["idOnHost"] = dev.id;
            entry["deviceType"] = dev.deviceType;
            // Without a server id the device's own id is sent in place of idOnRec.
            entry["idOnRec"] = dev.crvId != 0 ? dev.idOnRec : dev.id;
            entry["crvId"] = dev.crvId;
            // Port 3 is sent as 2^3 = 8 for a camera, but as plain 3 for another device, which
            // gets one entry per port. A camera with port -1 never gets here, as it is in whole.
            entry["portIdx"] = camera ? std::ldexp(1.0, dev.portIdx) : static_cast<double>(dev.portIdx);
            entry["devType"] = dev.deviceType;
            ports.append(entry);
        }
        params["emapDIList"] = ports;
        for (const BorvDevInfo &cam : cameras) {
            devices.append(DeviceEntry(cam));
        }
        for (const BorvDevInfo &dev : GetItemInfos(EMAP_ITEM_IOMODULE)) {
            devices.append(DeviceEntry(dev));
        }
    }
    for (EMAP_ITEM_TYPE kind : {EMAP_ITEM_POS, EMAP_ITEM_VA_TASK}) {
        for (const BorvDevInfo &dev : GetItemInfos(kind)) {
            devices.append(DeviceEntry(dev));
        }
    }
    return params;
}

// ---- Loading ----

void AlertController::Load(bool blMask, Json::Value params)
{
    // Stored before the device lists are added, so a later reload takes the devices from the
    // layout as it is then.
    d->loadParams = params;
    if (blMask) {
        emit SigMask();
    }
    Json::Value request = GetRequestParams();
    VTRYJson::ApplyTo(request, params, true);
    // The mask flag travels with the callback, so each answer lifts a mask only if its own load
    // had set one.
    auto *callback = new DataCallback(Json::Value(blMask));
    connect(callback, &DataCallback::SigCallback, this, &AlertController::SlotStoreApiCallback);
    d->maskCallback = callback;
    d->store->Load(request, callback);
}

void AlertController::SlotStoreApiCallback(const RecordPtrList &, bool)
{
    auto *callback = qobject_cast<DataCallback *>(sender());
    // sender() is null when the slot was not called by a signal.
    if (!callback) {
        return;
    }
    // The answer of an older load may come after a newer load has stored its callback; only the
    // current one clears the pointer.
    if (callback == d->maskCallback) {
        d->maskCallback = nullptr;
    }
    if (callback->GetData().isBool() && callback->GetData().asBool()) {
        emit SigUnmask();
    }
    // The callback is still emitting the signal that led here, so it may only be deleted once
    // control is back in the event loop.
    callback->deleteLater();
}

void AlertController::SlotEventLoaded(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    // A refused reply leaves the sequences as they were and sends no SigEventLoad. The mask does
    // not depend on this, as SlotStoreApiCallback lifts it.
    if (!d->AcceptAuInfo(pStore)) {
        return;
    }
    // A full load starts afresh, so servers that no longer appear in the result are not named in
    // later updates.
    d->sequences.clear();
    d->TakeSequences(pStore, Records);
    emit SigEventLoad(d->store.data(), d->store->GetList());
}

void AlertController::LoadUpdate()
{
    Json::Value update(Json::objectValue);
    for (auto it = d->sequences.constBegin(); it != d->sequences.constEnd(); ++it) {
        // JSON member names are strings: server 3 at sequence 1700 becomes the member "3" with the
        // value 1700. Write then turns the whole object into text.
        update[std::to_string(it.key())] = Json::Int64(it.value());
    }
    Json::Value request = GetRequestParams();
    request["update"] = VTRYJson::Write(update, true);
    request["auActionTimestamp"] = Json::Int64(d->actionTimestamp);
    VTRYJson::ApplyTo(request, d->loadParams, true);
    // No callback is needed, because updates show no mask and the reply arrives through the
    // store's SigLoad.
    d->updateStore->Load(request, nullptr);
}

// Stops only a pending update; a full load under way goes on and keeps its mask.
void AlertController::AbortUpdateEvent()
{
    d->updateStore->AbortWebapi();
}

void AlertController::AbortLoad()
{
    d->store->AbortWebapi();
    d->updateStore->AbortWebapi();
    if (d->maskCallback) {
        // The aborted request's holder deletes the callback.
        const bool masked = d->maskCallback->GetData().isBool() && d->maskCallback->GetData().asBool();
        // Cleared before the signal, so if a slot starts a new load from SigUnmask, the callback
        // of that load is not wiped here.
        d->maskCallback = nullptr;
        if (masked) {
            emit SigUnmask();
        }
    }
}

// Brings the shown list up to date in place: merge, delete, trim, then decide on a reload.
// Deletions come before trimming so that rows about to go do not push valid ones over the limit,
// and the size check needs the final list.
void AlertController::SlotUpdateEventLoaded(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    using namespace AlertControllerFile;
    RecordPtrList &list = d->store->GetList();
    // Taken before the merge changes the size. With 40 rows held and a limit of 50 the list may
    // grow to 50; with 80 rows held it stays at 80 at most.
    const int limit = std::max<int>(list.size(), JsonIn(d->loadParams, "limit", 0));
    if (!d->AcceptAuInfo(pStore)) {
        return;
    }
    d->TakeSequences(pStore, Records);
    bool reload = false;

    // Merge, both lists newest first: a record of the same alert takes its place in the list.
    RecordPtrList updated = Records;
    // The merge needs both sides in the same order; the order of the reply is not relied on. Being
    // stable, the sort keeps alerts with equal start times as they came.
    std::stable_sort(updated.begin(), updated.end(), &AlertController::RecordLessThan);
    int i = 0;
    int j = 0;
    AlertKey freshKey{0, 0, 0};
    int freshStart = 0;
    // The index whose key and start time are cached, -1 for none yet. One fresh record may be
    // compared with many rows, and this reads its JSON only once.
    int keyOf = -1;
    // Example: rows start at 90, 70 and 50, fresh records at 80 and 70, the latter being the alert
    // already held. 80 passes 90 and goes in before 70, then the held 70 is replaced, giving 90,
    // 80, 70, 50; the row at 50 is never compared.
    while (i < updated.size() && j < list.size()) {
        const Json::Value &fresh = updated.at(i)->data;
        const Json::Value &held = list.at(j)->data;
        if (keyOf != i) {
            freshKey = KeyOf(fresh);
            freshStart = JsonIn(fresh, "startTime", 0);
            keyOf = i;
        }
        // The id decides most steps; server and device type are read only for an equal id.
        if (JsonIn(held, "id", 0) == freshKey.id && KeyOf(held) == freshKey) {
            // j stays where it is, so if the next fresh record is of the same alert, it replaces
            // this row again instead of adding a second one.
            list[j] = updated.at(i);
            ++i;
        } else if (JsonIn(held, "startTime", 0) < freshStart) {
            list.insert(j, updated.at(i));
            ++i;
        } else {
            // The held row is as new or newer, so the fresh record belongs further down. With
            // equal start times it lands behind the rows already there.
            ++j;
        }
    }
    // The held rows have run out, so what is left goes to the end in sorted order. An empty list
    // takes all its records this way.
    for (; i < updated.size(); ++i) {
        list.append(updated.at(i));
    }

    // Deletions: "<kind>_<alert id>"; an id of -1 means more went than the reply lists.
    QSet<int> deleted;
    using VTRYJson::MemberOrNull;
    const Json::Value &entries = MemberOrNull(
        MemberOrNull(MemberOrNull(pStore->GetWebResponse(), "auInfo"), "deleteByRecordId"), "data");
    for (const Json::Value &entry : entries) {
        const QStringList parts = QString::fromStdString(JsonIn(entry, "id", "")).split(QLatin1Char('_'));
        // "1_42" gives id 42. "42" has no second part and "1_x" no number, so both are skipped.
        if (parts.size() < 2) {
            continue;
        }
        bool ok = false;
        const int id = parts.at(1).toInt(&ok, 10);
        if (!ok) {
            continue;
        }
        if (id == -1) {
            reload = true;
        } else {
            deleted.insert(id);
        }
    }
    if (!deleted.isEmpty()) {
        // The entry does not say whose alert it is: an id that rows of several servers carry
        // cannot be removed safely, so the whole list is loaded again instead.
        QMap<int, QSet<int>> serversOf;
        for (const QSharedPointer<Record> &record : list) {
            const int id = JsonIn(record->data, "id", 0);
            // Deleted ids that no row carries are not entered, so they cause neither a removal nor
            // a reload.
            if (deleted.contains(id)) {
                serversOf[id].insert(JsonIn(record->data, "crvId", 0));
            }
        }
        QSet<int> removable;
        for (auto it = serversOf.constBegin(); it != serversOf.constEnd(); ++it) {
            // Id 7 held from server 2 alone is removed. Held from servers 2 and 5, both rows stay
            // for now and the reload sorts it out.
            if (it.value().size() > 1) {
                reload = true;
            } else {
                removable.insert(it.key());
            }
        }
        // Going backwards, a removal does not shift the rows still to be visited.
        for (int k = list.size() - 1; k >= 0; --k) {
            if (removable.contains(JsonIn(list.at(k)->data, "id", 0))) {
                list.removeAt(k);
            }
        }
    }
    // Cuts from the end, which holds the oldest alerts: 50 rows with 3 new ones and a limit of 50
    // lose the last 3.
    if (limit < list.size()) {
        list.erase(list.begin() + limit, list.end());
    }
    const int total = pStore->GetTotalCount();
    // The list is shorter than the limit although the server counts more alerts, for example after
    // deletions: with a limit of 50, 48 rows and a total of 200, the missing rows can only come
    // from a full load.
    if (list.size() != limit && list.size() < total) {
        reload = true;
    }
    d->store->SetTotalCount(total);
    // The merged list is shown at once, even if a reload follows.
    emit SigEventLoad(d->store.data(), list);
    if (reload) {
        // Runs last, when the reference to the store's list is no longer used, and without a mask,
        // so the view stays usable meanwhile.
        Load(false, d->loadParams);
    }
}

// ---- Actions ----

namespace AlertControllerFile {

// Alert ids of the selection per server, servers ascending, ids in selection order.
QMap<int, QStringList> IdsByServer(const QList<QModelIndex> &indexes)
{
    QMap<int, QStringList> ids;
    for (const QModelIndex &index : indexes) {
        ids[index.data(kRoleCrvId).toInt()] << QString::number(index.data(kRoleId).toInt());
    }
    return ids;
}

// The flag goes along as the owner object of the request, where ApiCallback finds it again.
QSharedPointer<Destructible> MaskGuard(bool blMask)
{
    return QSharedPointer<Destructible>(new VTRYJson::DestructibleJson(Json::Value(blMask)));
}

}  // namespace AlertControllerFile

void AlertController::Lock(QList<QModelIndex> indexes, bool blLock, bool blMask)
{
    using namespace AlertControllerFile;
    const QMap<int, QStringList> ids = IdsByServer(indexes);
    if (blMask) {
        emit SigMask();
    }
    // Each server gets a request of its own, so a selection over two servers brings two replies,
    // and each successful one reloads the list.
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it) {
        Json::Value params(Json::objectValue);
        params["crvId"] = std::to_string(it.key());
        params["idList"] = it.value().join(QLatin1Char(',')).toStdString();
        SendWebApi(QString::fromLatin1(kApi), blLock ? QStringLiteral("Lock") : QStringLiteral("Unlock"),
                   kVersion, it.key(), params, MaskGuard(blMask), d->apiCallback, nullptr,
                   BorvWebApi::REDIRECT_NONE, false, false);
    }
}

void AlertController::Delete(QList<QModelIndex> indexes, bool blMask)
{
    using namespace AlertControllerFile;
    const QMap<int, QStringList> ids = IdsByServer(indexes);
    if (blMask) {
        emit SigMask();
    }
    Json::Value params(Json::objectValue);
    Json::Value &list = params["idList"] = Json::Value(Json::objectValue);
    // Unlike Lock, one request covers all servers: alerts 5 and 9 of server 1 and alert 4 of
    // server 2 become the members "1" with "5,9" and "2" with "4".
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it) {
        list[std::to_string(it.key())] = it.value().join(QLatin1Char(',')).toStdString();
    }
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("ClearSelected"), kVersion, 0, params,
               MaskGuard(blMask), d->apiCallback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AlertController::DeleteAll(Json::Value params)
{
    using namespace AlertControllerFile;
    // ApiCallback reloads with these parameters, so after a successful clear the view shows the
    // result for the same filter.
    d->loadParams = params;
    emit SigMask();
    Json::Value request = GetRequestParams();
    VTRYJson::ApplyTo(request, params, true);
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Clear"), kVersion, 0, request, MaskGuard(true),
               d->apiCallback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AlertController::ApiCallback(bool success, const Json::Value &, const Json::Value &,
                                  QSharedPointer<Destructible> owner)
{
    // The cast gives null for a missing owner as well as for one of another type; neither lifts a
    // mask.
    const auto *guard = dynamic_cast<const VTRYJson::DestructibleJson *>(owner.data());
    if (guard && guard->GetJson().isBool() && guard->GetJson().asBool()) {
        // Comes before the success check, so a failed action gives the view back too. On success
        // Load masks it again for the reload.
        emit SigUnmask();
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_WARNING, "WebApi error.");
        return;
    }
    Load(true, d->loadParams);
}

void AlertController::Download(QList<QModelIndex> indexes)
{
    using namespace AlertControllerFile;
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    const RecordPtrList &list = d->store->GetList();
    for (const QModelIndex &index : indexes) {
        // The row's record, found again by its key should the rows and the list differ.
        QSharedPointer<Record> record = d->store->GetAt(index.row());
        const AlertKey key{index.data(kRoleCrvId).toInt(), index.data(kRoleDevType).toInt(),
                           index.data(kRoleId).toInt()};
        if (!record || !(KeyOf(record->data) == key)) {
            record.reset();
            for (const QSharedPointer<Record> &candidate : list) {
                if (KeyOf(candidate->data) == key) {
                    record = candidate;
                    break;
                }
            }
        }
        // An alert that has left the list since it was selected is passed over, and the other
        // downloads go on.
        if (!record) {
            continue;
        }
        const Json::Value &rec = record->data;
        DownloadInfo info;
        info.m_FileType = kDownloadRecordingFile;
        info.m_FileName = RecUtils::GetDownloadName(QString::fromStdString(JsonIn(rec, "camera_name", "")),
                                                    JsonIn(rec, "startTime", 0u), REC_EVENT_ALERT);
        info.m_CrvId = JsonIn(rec, "crvId", 0);
        const double sizeMb = JsonIn(rec, "eventSize", 0.0);
        // 2.5 MiB give 2621440 bytes. A missing, negative, NaN or oversized value gives 0, and the
        // upper bound also keeps the product well within qint64.
        info.m_FileSizeByte = (std::isfinite(sizeMb) && sizeMb > 0 && sizeMb <= kMaxEventSizeMb)
                                  ? static_cast<qint64>(sizeMb * 1048576.0)
                                  : 0;
        info.m_JsonParams = Json::Value(Json::objectValue);
        info.m_JsonParams["eventId"] = JsonIn(rec, "id", 0);
        info.m_JsonParams["recEvtType"] = static_cast<int>(REC_EVENT_ALERT);
        if (downloads) {
            downloads->InsertTask(info);
        }
    }
}
