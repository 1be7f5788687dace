#include "store/BorvEmapInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GblStoreUtils.h"
#include "store/GlobalStore.h"
#include "store/EmapUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvEmapInfoFile {
const int kItemEmap = 1;

const Json::Value &ItemsOf(const Json::Value &record)
{
    return VTRYJson::MemberOrNull(record, "item");
}
}  // namespace BorvEmapInfoFile

BorvEmapInfo::BorvEmapInfo() : QObject(nullptr)
{
    StorePushLink::Connect(this);
}

BorvEmapInfo::~BorvEmapInfo() = default;

int BorvEmapInfo::List()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    Json::Value params(Json::objectValue);
    params["includeItems"] = true;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("List"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<BorvEmapInfo>(this, &BorvEmapInfo::ListBack)));
    return m_reqId;
}

void BorvEmapInfo::PreloadBack(const Json::Value &data)
{
    ListBack(true, data, Json::Value(), QSharedPointer<Destructible>());
}

void BorvEmapInfo::StoreRecords(const Json::Value &list, int count)
{
    if (!list.isArray()) {
        return;
    }
    // A "total" beyond the array would read missing elements as records of id 0: only the
    // elements that exist are kept.
    const int end = qMin(count, static_cast<int>(list.size()));
    for (int i = 0; i < end; ++i) {
        StoreRecord(list[static_cast<Json::ArrayIndex>(i)]);
    }
}

void BorvEmapInfo::StoreRecord(const Json::Value &element)
{
    const int id = JsonIn(element, "id", 0);
    auto it = m_emaps.find(id);
    if (it != m_emaps.end() && it.value()) {
        *it.value() = element;  // holders of the record see the new content
    } else {
        m_emaps.insert(id, QSharedPointer<Json::Value>::create(element));
    }
}

void BorvEmapInfo::ListBack(bool ok, const Json::Value &data, const Json::Value &,
                            QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok || !HasJsonMember(data, "emap")) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Failed to list emap");
        return;
    }
    const int total = JsonIn(data, "total", 0);
    m_emaps.clear();
    StoreRecords(data["emap"], total);
}

void BorvEmapInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType != WS_CMD_EMAP_UPDATE) {
        return;
    }
    const Json::Value &record = VTRYJson::MemberOrNull(jsonData, "emapRecord");
    if (!HasJsonMember(jsonData, "emapRecord")) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unexpected websocket update data format");
        return;
    }
    // Only the first "total" records count, as in a full list.
    const int total = JsonIn(VTRYJson::MemberOrNull(record, "updData"), "total", 0);
    int index = 0;
    GblStoreUtils::ForEachChange(
        record, "emap",
        [this, total, &index](const Json::Value &emap) {
            if (index++ < total) {
                StoreRecord(emap);
            }
        },
        [this](int id) { m_emaps.remove(id); });
    emit SigEmapUpdated();
}

void BorvEmapInfo::GetEmapTreeIdSet(int emapId, QSet<int> &ids) const
{
    if (ids.contains(emapId)) {
        return;  // already walked: e-maps placed on each other end here
    }
    auto it = m_emaps.constFind(emapId);
    if (it == m_emaps.constEnd() || !it.value()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Globalstore does not have this emap id [%d]", emapId);
        return;
    }
    const Json::Value &record = *it.value();
    if (!HasJsonMember(record, "item")) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Unexpected json structure");
        return;
    }
    ids.insert(emapId);
    QList<int> nested;
    const Json::Value &items = BorvEmapInfoFile::ItemsOf(record);
    if (items.isArray()) {
        for (const Json::Value &item : items) {
            if (JsonIn(item, "type", -1) == BorvEmapInfoFile::kItemEmap) {
                nested.append(JsonIn(item, "id", 0));
            }
        }
    }
    for (int id : nested) {
        if (!ids.contains(id)) {
            GetEmapTreeIdSet(id, ids);
        }
    }
}

const Json::Value &BorvEmapInfo::TreeItems(int emapId) const
{
    static const Json::Value kNone(Json::arrayValue);
    auto it = m_emaps.constFind(emapId);
    if (it == m_emaps.constEnd() || !it.value()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Cannot find emap %d", emapId);
        return kNone;
    }
    const Json::Value &list = BorvEmapInfoFile::ItemsOf(*it.value());
    return list.isArray() ? list : kNone;
}

void BorvEmapInfo::GetEmapTreeItemSet(int emapId, QSet<ItemIdentifier> &items) const
{
    QSet<int> tree;
    GetEmapTreeIdSet(emapId, tree);
    const BorvServerList *servers = GlobalStore::GetServerList();
    for (int id : tree) {
        for (const Json::Value &item : TreeItems(id)) {
            if (JsonIn(item, "type", -1) == BorvEmapInfoFile::kItemEmap) {
                continue;
            }
            if (!servers->IsRecServExist(JsonIn(item, "crvId", 0))) {
                continue;
            }
            ItemIdentifier key = EmapItem2Identifier(item);
            key.SetPortType(0);
            items.insert(key);
        }
    }
}

ItemIdentifier BorvEmapInfo::EmapItem2Identifier(const Json::Value &item)
{
    const LAYOUT_ITEM_TYPE type =
        EmapUtils::EmapType2LayoutType(static_cast<EMAP_ITEM_TYPE>(JsonIn(item, "type", -1)));
    const int crvId = JsonIn(item, "crvId", 0);
    const int devId = crvId != 0 ? JsonIn(item, "id", 0) : JsonIn(item, "uniqueId", 0);
    ItemIdentifier key(type, devId, crvId);
    const int portIdx = JsonIn(item, "portIdx", -1);
    // The port field holds a bit mask; ports past the mask's width have no bit.
    key.SetDIPortIdx(portIdx >= 0 && portIdx < 32 ? static_cast<int>(1u << portIdx) : 0);
    key.SetPortType(JsonIn(item, "portType", 0));
    return key;
}

bool BorvEmapInfo::IsEmapTreeHasItem(int emapId, const ItemIdentifier &item, bool includeRoot) const
{
    QSet<int> tree;
    GetEmapTreeIdSet(emapId, tree);
    if (!includeRoot) {
        tree.remove(emapId);
    }
    for (int id : tree) {
        for (const Json::Value &placed : TreeItems(id)) {
            const ItemIdentifier key = EmapItem2Identifier(placed);
            if (key.IsVisibleOnEmap() && key.IsSameDevice(item) &&
                (key.GetDIPortIdx() == 0 || (key.GetDIPortIdx() & item.GetDIPortIdx()) != 0)) {
                return true;
            }
        }
    }
    return false;
}

void BorvEmapInfo::Reset()
{
    // A reply of the previous server must not fill the cache again after sign-out.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    m_emaps.clear();
}
