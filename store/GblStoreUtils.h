#pragma once
// Applying push messages that carry record updates and deletions. A record group has the
// form {group: {"updData": {"data": {list: [records]}}, "delData": {"data": [{"id": n}]}}};
// either part may be absent. Records without an int id count as id 0.

#include <QList>
#include <QMap>

#include <json/json.h>

#include <functional>
#include <string>

class GblStoreUtils
{
public:
    GblStoreUtils() = delete;

    // Reads the record group groupKey of a push message: the updated records by their idKey
    // (a later record with the same id replaces an earlier one) and the deleted ids (always
    // read from "id"). False, with nothing changed, when data has no member groupKey.
    static bool ParseWebSocketData(QMap<int, Json::Value> &updated, QList<int> &deletedIds,
                                   const Json::Value &data, std::string groupKey, std::string idKey,
                                   std::string listKey);

    // Applies a record group (the group object itself) to an array of records.
    static void OnDataUpdate(Json::Value &store, QList<int> &updatedIds, QList<int> &deletedIds,
                             Json::Value group, std::string idKey, std::string listKey);

    // Merges updates into store by idKey (members of an update replace or add members of the
    // stored record, the others stay; unknown ids are appended), then drops the deleted ids.
    static void MergeUpdateData(Json::Value &store, QList<int> &updatedIds, QList<int> &deletedIds,
                                const Json::Value &updList, const Json::Value &delList, std::string idKey);

    // The updated and deleted parts of a record group: the array group.updData.data[listKey]
    // and the array group.delData.data, each null when missing or of another shape.
    static void TakeLists(const Json::Value &group, const std::string &listKey, Json::Value &updList,
                          Json::Value &delList);

    // Walks a record group: update gets each updated record in order, then remove each
    // deleted id. Parts of another shape are skipped.
    static void ForEachChange(const Json::Value &group, const std::string &listKey,
                              const std::function<void(const Json::Value &)> &update,
                              const std::function<void(int)> &remove);

    // The record group of a task store ({"updData": {"data": {"task": [...]}}, "delData":
    // {"data": [{"id": n}]}}).
    static void ForEachTaskChange(const Json::Value &record,
                                  const std::function<void(const Json::Value &)> &update,
                                  const std::function<void(int)> &remove)
    {
        ForEachChange(record, "task", update, remove);
    }
};
