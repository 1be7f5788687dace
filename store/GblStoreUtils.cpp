/*
 * Splits a pushed record group into its updates and deletions and either hands them to the caller
 * or merges them into a stored array. TakeLists does the splitting for every route and turns an
 * absent or misshapen part into null, so the loops that follow simply have nothing to walk.
 * Updates are handled before deletions, which lets a deletion win when both name the same id.
 */
#include "store/GblStoreUtils.h"

#include <QHash>
#include <QSet>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"

namespace GblStoreUtilsFile {

// The member path of a record group, each step an object; null when a step is missing.
const Json::Value *Path(const Json::Value &root, std::initializer_list<const char *> keys)
{
    const Json::Value *node = &root;
    for (const char *key : keys) {
        if (!node->isObject()) {
            return nullptr;
        }
        // This find takes the key as a begin and end pointer and gives null for an absent member,
        // without adding one. It may be used on an object or null only, hence the check above.
        node = node->find(key, key + strlen(key));
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

int IdOf(const Json::Value &record, const std::string &idKey)
{
    return JsonIn(record, idKey.c_str(), 0);
}

void LogList(const char *format, const Json::Value &list)
{
    // Records may carry session material (a recording server's access token, cookies): dump
    // the redacted form, and only when the line is written at all.
    if (VTRY_LOG_ENABLED(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, format, VTRYJson::WriteRedacted(list).c_str());
    }
}

}  // namespace GblStoreUtilsFile

void GblStoreUtils::TakeLists(const Json::Value &group, const std::string &listKey, Json::Value &updList,
                              Json::Value &delList)
{
    using namespace GblStoreUtilsFile;
    // Cleared first, so that nothing the caller held before survives when a part is absent.
    updList = Json::Value();
    delList = Json::Value();
    const Json::Value *data = Path(group, {"updData", "data"});
    if (data && data->isObject()) {
        const Json::Value *list = data->find(listKey.data(), listKey.data() + listKey.size());
        if (list && list->isArray()) {
            updList = *list;
        }
    }
    const Json::Value *del = Path(group, {"delData", "data"});
    if (del && del->isArray()) {
        delList = *del;
    }
    LogList("jsonUpdData = %s", updList);
    LogList("jsonDelData = %s", delList);
}

bool GblStoreUtils::ParseWebSocketData(QMap<int, Json::Value> &updated, QList<int> &deletedIds,
                                       const Json::Value &data, std::string groupKey, std::string idKey,
                                       std::string listKey)
{
    if (!data.isObject() || !data.isMember(groupKey)) {
        return false;
    }
    Json::Value updList;
    Json::Value delList;
    TakeLists(data[groupKey], listKey, updList, delList);
    // Both outputs are added to and not cleared, so a caller can gather several messages in them.
    for (const Json::Value &record : updList) {
        updated[GblStoreUtilsFile::IdOf(record, idKey)] = record;
    }
    for (const Json::Value &element : delList) {
        deletedIds.append(JsonIn(element, "id", 0));
    }
    return true;
}

void GblStoreUtils::OnDataUpdate(Json::Value &store, QList<int> &updatedIds, QList<int> &deletedIds,
                                 Json::Value group, std::string idKey, std::string listKey)
{
    Json::Value updList;
    Json::Value delList;
    TakeLists(group, listKey, updList, delList);
    MergeUpdateData(store, updatedIds, deletedIds, updList, delList, idKey);
    GblStoreUtilsFile::LogList("jsonStore = %s", store);
}

void GblStoreUtils::MergeUpdateData(Json::Value &store, QList<int> &updatedIds, QList<int> &deletedIds,
                                    const Json::Value &updList, const Json::Value &delList, std::string idKey)
{
    using GblStoreUtilsFile::IdOf;
    if (!store.isArray()) {
        // Nothing stored yet (null) becomes an empty list; any other kind is not a record list.
        if (!store.isNull()) {
            // Leaves before either id list is touched, so the caller sees no change reported.
            return;
        }
        store = Json::Value(Json::arrayValue);
    }
    // First position of every id: one hash lookup per update instead of a walk of the list.
    QHash<int, Json::ArrayIndex> firstIndex;
    firstIndex.reserve(static_cast<int>(store.size() + updList.size()));
    // Walked from the end because insert replaces an earlier entry: for the ids 7, 5, 7 the index
    // 0 is written last and stays as the position of 7.
    for (Json::ArrayIndex i = store.size(); i > 0; --i) {
        firstIndex.insert(IdOf(store[i - 1], idKey), i - 1);
    }
    for (const Json::Value &record : updList) {
        const int id = IdOf(record, idKey);
        auto it = firstIndex.constFind(id);
        if (it == firstIndex.constEnd()) {
            // The size before the append is the index the new record gets. Entering it here makes
            // a second update of the same new id merge into that record instead of appending a
            // duplicate.
            firstIndex.insert(id, store.size());
            store.append(record);
        } else {
            VTRYJson::ApplyTo(store[it.value()], record, true);
        }
        // An id updated twice in one batch is reported twice.
        updatedIds.append(id);
    }
    QSet<int> deleted;
    bool anyStored = false;
    for (const Json::Value &element : delList) {
        const int id = JsonIn(element, "id", 0);
        deletedIds.append(id);
        deleted.insert(id);
        // The index also holds the records just appended, so a record that is both new and deleted
        // in one batch is removed again, and its id appears in both lists.
        anyStored = anyStored || firstIndex.contains(id);
    }
    // No deleted id is stored, so the array need not be rebuilt.
    if (!anyStored) {
        return;
    }
    Json::Value kept(Json::arrayValue);
    for (Json::Value &record : store) {
        // The id is read before the record is moved away. Every record with a deleted id goes, not
        // just the first, and the rest keep their order.
        if (!deleted.contains(IdOf(record, idKey))) {
            kept.append(std::move(record));
        }
    }
    // The moved-from elements leave with the old array when kept goes out of scope.
    store.swap(kept);
}

void GblStoreUtils::ForEachChange(const Json::Value &group, const std::string &listKey,
                                  const std::function<void(const Json::Value &)> &update,
                                  const std::function<void(int)> &remove)
{
    // The lists are copies, so a callback may change the group it came from without disturbing the
    // walk.
    Json::Value updList;
    Json::Value delList;
    TakeLists(group, listKey, updList, delList);
    for (const Json::Value &record : updList) {
        update(record);
    }
    for (const Json::Value &element : delList) {
        remove(JsonIn(element, "id", 0));
    }
}
