/*
 * Loads the live-view and timeline layout lists, filters the live-view data, merges later changes
 * and reports them by signals. Requests go out through Send, one running per purpose, and come
 * back in the matching handler, which clears its request id. A list load replaces the stored list
 * whole, while pushes and the reloaded automatic layout go through UpdateStore. Signals follow the
 * change of the store, so a listener can read the new list at once.
 */
#include "store/BorvLayoutInfo.h"

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GblStoreUtils.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace BorvLayoutInfoFile {
const int kSequenceType = 0;
// Also what a layout without a type reads as, so such a layout is not kept as a sequence step.
const int kInvalidType = -1;
const int kCamGroupItem = 3;

bool IsDefault(const Json::Value &layout)
{
    return JsonIn(layout, "isDefault", false);
}
}  // namespace BorvLayoutInfoFile

BorvLayoutInfo::BorvLayoutInfo(QObject *parent)
    : QObject(parent),
      m_lvSort(BORV_SORT_ROLE_ID, Qt::AscendingOrder),
      m_tlSort(BORV_SORT_ROLE_ID, Qt::AscendingOrder),
      m_cmbSort(BORV_SORT_ROLE_NAME, Qt::AscendingOrder)
{
    StorePushLink::Connect(this);
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigServiceStatusChanged, this,
            &BorvLayoutInfo::SlotServiceStatusChanged);
}

BorvLayoutInfo::~BorvLayoutInfo() = default;

QString BorvLayoutInfo::GetLiveviewLayoutNameById(int id) const
{
    if (!m_lvLayouts.isArray()) {
        return QString();
    }
    for (const Json::Value &layout : m_lvLayouts) {
        if (JsonIn(layout, "id", 0) == id) {
            return QString::fromStdString(JsonIn(layout, "name", ""));
        }
    }
    return QString();
}

// Aborts the request held in reqId, sends the new one and stores its id in the same variable.
// Taking the member by reference lets live-view, timeline and automatic-layout requests replace
// only their own kind.
int BorvLayoutInfo::Send(int &reqId, const char *method, const Json::Value &params,
                         void (BorvLayoutInfo::*back)(bool, const Json::Value &, const Json::Value &,
                                                      QSharedPointer<Destructible>))
{
    if (reqId > 0) {
        AbortReq(reqId);
    }
    reqId = SendWebApi(
        QStringLiteral("BORV.Vantory.Layout"), QString::fromLatin1(method), 2, 0, params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvLayoutInfo>(this, back)));
    return reqId;
}

int BorvLayoutInfo::UpdateLvLayout()
{
    Json::Value params(Json::objectValue);
    params["appType"] = static_cast<int>(LAYOUT_APP_LIVEVIEW);
    params["blGetSortInfo"] = true;
    return Send(m_lvReqId, "List", params, &BorvLayoutInfo::LoadLiveviewLayoutListDone);
}

int BorvLayoutInfo::UpdateTlLayout()
{
    Json::Value params(Json::objectValue);
    params["appType"] = static_cast<int>(LAYOUT_APP_TIMELINE);
    params["blGetSortInfo"] = true;
    params["blIncludeLiveviewForTimeline"] = true;
    return Send(m_tlReqId, "List", params, &BorvLayoutInfo::LoadTimelineLayoutListDone);
}

int BorvLayoutInfo::ReloadAutoLayout()
{
    Json::Value params(Json::objectValue);
    params["idList"] = 0;
    params["appType"] = static_cast<int>(LAYOUT_APP_LIVEVIEW);
    params["blCamDetail"] = false;
    return Send(m_autoReqId, "LayoutLoad", params, &BorvLayoutInfo::LoadAutoLayoutBack);
}

void BorvLayoutInfo::Reset()
{
    for (int *id : {&m_lvReqId, &m_tlReqId, &m_autoReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = 0;
    }
    m_lvLayouts = Json::Value();
    m_tlLayouts = Json::Value();
}

void BorvLayoutInfo::FilterPreviewFromLayout(Json::Value &layout)
{
    // Tested through the const view: the non-const operator[] would add the member it asks for.
    if (!VTRYJson::MemberOrNull(layout, "Channels").isArray()) {
        return;
    }
    for (Json::Value &channel : layout["Channels"]) {
        // JsonCpp's removeMember must not be called on a scalar or an array, so such entries are
        // skipped.
        if (!channel.isObject()) {
            continue;
        }
        channel.removeMember("preview");
        if (JsonIn(channel, "itemType", -2) == BorvLayoutInfoFile::kCamGroupItem &&
            VTRYJson::MemberOrNull(channel, "grpCamList").isArray()) {
            for (Json::Value &camera : channel["grpCamList"]) {
                if (camera.isObject()) {
                    camera.removeMember("preview");
                }
            }
        }
    }
}

// Rebuilds the step list of sequence layouts by looking their steps up in the same map. With
// layout 5 of type 1, 6 of type 0 and sequence 7 stepping through 5, 6 and 9, layout 7 keeps only
// step 5: 6 is itself a sequence and 9 is not in the map. The order of the layouts does not
// matter, since only the type and name of a step's layout are read and neither is changed here.
void BorvLayoutInfo::FilterInvalidChannel(QMap<int, Json::Value *> &layouts)
{
    for (Json::Value *layout : layouts) {
        if (JsonIn(*layout, "type", -1) != BorvLayoutInfoFile::kSequenceType) {
            continue;
        }
        // Collected apart because channels refers into the layout being rewritten; a sequence
        // without a channel array ends with an empty one.
        Json::Value kept(Json::arrayValue);
        const Json::Value &channels = VTRYJson::MemberOrNull(*layout, "Channels");
        if (channels.isArray()) {
            for (const Json::Value &channel : channels) {
                const Json::Value *step = layouts.value(JsonIn(channel, "itemId", -1), nullptr);
                if (!step) {
                    continue;
                }
                const int type = JsonIn(*step, "type", -1);
                if (type == BorvLayoutInfoFile::kInvalidType || type == BorvLayoutInfoFile::kSequenceType) {
                    continue;
                }
                Json::Value copy = channel;
                copy["cameraname"] = JsonIn(*step, "name", "");
                kept.append(copy);
            }
        }
        (*layout)["Channels"] = kept;
    }
}

// Applies updates first and deletions last, so an id in both ends up deleted. With 3 (the default)
// and 7 stored, updates for 7 and 9 and a deletion of 3, layout 7 is merged, 9 is appended and 3
// is dropped, which leaves 7 and 9 with 7 as the default.
void BorvLayoutInfo::UpdateStore(Json::Value &list, QMap<int, Json::Value> &updates, QList<int> &deletedIds)
{
    // A list that was never loaded is null; it becomes an array so that a push can add to it.
    if (!list.isArray()) {
        list = Json::Value(Json::arrayValue);
    }
    // ids[i] is the id of list[i]; an append must extend both, or indexOf would give wrong
    // positions.
    QList<int> ids;
    for (const Json::Value &layout : list) {
        ids.append(JsonIn(layout, "id", 0));
    }
    for (auto it = updates.begin(); it != updates.end(); ++it) {
        // Runs first so that the update's preview data takes no part in the comparison or the
        // merge.
        FilterPreviewFromLayout(it.value());
        const int pos = ids.indexOf(it.key());
        if (pos < 0) {
            list.append(it.value());
            ids.append(it.key());
        } else if (list[pos] != it.value()) {
            list[pos] = VTRYJson::Apply(list[pos], it.value(), true);
        }
    }
    bool anyDeleted = false;
    bool defaultDeleted = false;
    // Nothing is removed in this loop, so the positions taken from ids stay valid; unknown ids are
    // ignored.
    for (int id : deletedIds) {
        const int pos = ids.indexOf(id);
        if (pos < 0) {
            continue;
        }
        anyDeleted = true;
        defaultDeleted = defaultDeleted || BorvLayoutInfoFile::IsDefault(list[pos]);
    }
    if (!anyDeleted) {
        return;
    }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value &layout : list) {
        if (!deletedIds.contains(JsonIn(layout, "id", 0))) {
            kept.append(layout);
        }
    }
    // The live view opens the default layout first: when it goes, the first one that remains
    // takes its place (also when the deleted default layout was the first one).
    if (defaultDeleted && !kept.empty()) {
        kept[0u]["isDefault"] = true;
    }
    list = kept;
}

void BorvLayoutInfo::LoadLiveviewLayoutListDone(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_lvReqId = 0;
    // A failed load keeps the old list and emits only SigLvLayoutUpdated, without naming changed
    // ids.
    if (!ok || !HasJsonMember(data, "layout")) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to fetch layout.");
        emit SigLvLayoutUpdated();
        return;
    }
    m_lvSort.Parse(QString::fromStdString(JsonIn(data, "sortInfo", "id,asc")));
    Json::Value layouts = data["layout"];
    if (!layouts.isArray()) {
        layouts = Json::Value(Json::arrayValue);
    }
    QList<int> ids;
    // The pointers reach into layouts, so filtering through them must finish before layouts is
    // copied to m_lvLayouts.
    QMap<int, Json::Value *> byId;
    for (Json::Value &layout : layouts) {
        const int id = JsonIn(layout, "id", 0);
        ids.append(id);
        FilterPreviewFromLayout(layout);
        byId.insert(id, &layout);
    }
    // Runs after the loop because a sequence may name a layout that comes later in the reply.
    FilterInvalidChannel(byId);
    m_lvLayouts = layouts;
    emit SigLvLayoutUpdated();
    emit SigLvLayoutModified(ids, QList<int>());
}

void BorvLayoutInfo::LoadTimelineLayoutListDone(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_tlReqId = 0;
    if (ok && HasJsonMember(data, "layout")) {
        m_tlSort.Parse(QString::fromStdString(JsonIn(data, "sortInfo", "id,asc")));
        m_tlLayouts = data["layout"];
    } else {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to fetch layout.");
    }
    emit SigTlLayoutUpdated();
}

void BorvLayoutInfo::LoadAutoLayoutBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_autoReqId = 0;
    // A failure is reported, so that a window waiting for the layout can stop waiting.
    if (!ok) {
        emit SigAutoLayoutLoadFailed(GetErrorMsg(data));
        return;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "layout");
    if (!list.isArray() || list.empty()) {
        emit SigAutoLayoutLoadFailed(GetErrorMsg(Json::Value()));
        return;
    }
    Json::Value layout = list[0u];
    if (layout.isObject()) {
        // This reply carries its channels as cameraList, while the preview filter reads Channels.
        // A missing cameraList gives a null Channels.
        layout["Channels"] = layout["cameraList"];
        layout.removeMember("cameraList");
    }
    // The map key, not the record's own id, picks the entry to merge into: the one with id 0, or a
    // new one at the end if the list has none.
    QMap<int, Json::Value> updates{{0, layout}};
    QList<int> none;
    UpdateStore(m_lvLayouts, updates, none);
    emit SigLvLayoutUpdated();
    emit SigLvLayoutModified(QList<int>{0}, QList<int>());
}

void BorvLayoutInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    QMap<int, Json::Value> updated;
    QList<int> deleted;
    if (CmdType == WS_CMD_LAYOUT_UPDATE) {
        if (!GblStoreUtils::ParseWebSocketData(updated, deleted, jsonData, "layoutRecord", "id", "layout")) {
            return;
        }
        UpdateStore(m_lvLayouts, updated, deleted);
        emit SigLvLayoutUpdated();
        emit SigLvLayoutModified(updated.keys(), deleted);
    } else if (CmdType == WS_CMD_TIMELINE_LAYOUT_UPDATE) {
        if (!GblStoreUtils::ParseWebSocketData(updated, deleted, jsonData, "timelineLayoutRecord", "id",
                                               "layout")) {
            return;
        }
        UpdateStore(m_tlLayouts, updated, deleted);
        // The timeline has no counterpart to SigLvLayoutModified, so its listeners get no ids.
        emit SigTlLayoutUpdated();
    }
}

void BorvLayoutInfo::SlotServiceStatusChanged(ADDON_SERVICE Service)
{
    if (Service == ADDON_SERVICE_DOOR || Service == ADDON_SERVICE_TRANSACTIONS ||
        Service == ADDON_SERVICE_IPSPEAKER) {
        // Goes through Send, so a second service change aborts a live-view request that is still
        // running and starts a new one.
        UpdateLvLayout();
    }
}
