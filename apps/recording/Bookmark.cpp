/*
 * Converts a bookmark between JSON, plain fields and a row item for a model. FromJson and ToJson
 * use the same member names, so a new field has to be added to both to survive the round trip.
 * ToItem leaves out the event, camera and archive ids and turns the absolute time into an offset.
 */
#include "apps/recording/Bookmark.h"

#include <QStandardItem>

#include <algorithm>
#include <limits>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace BookmarkFile {

// The registration runs as a side effect of initialising this constant.
const int kMetaType = qRegisterMetaType<Bookmark>("Bookmark");

}  // namespace BookmarkFile

Bookmark::Bookmark(const Json::Value &json)
{
    FromJson(json);
}

void Bookmark::FromJson(const Json::Value &json)
{
    Q_UNUSED(BookmarkFile::kMetaType);
    id = JsonIn(json, "id", 0);
    eventId = JsonIn(json, "eventId", 0);
    cameraId = JsonIn(json, "cameraId", 0);
    archId = JsonIn(json, "archId", 0);
    timestamp = JsonIn(json, "timestamp", 0LL);
    name = QString::fromStdString(JsonIn(json, "name", ""));
    comment = QString::fromStdString(JsonIn(json, "comment", ""));
}

Json::Value Bookmark::ToJson() const
{
    Json::Value json(Json::objectValue);
    json["id"] = id;
    json["eventId"] = eventId;
    json["cameraId"] = cameraId;
    json["archId"] = archId;
    json["timestamp"] = Json::Int64(timestamp);
    json["name"] = name.toStdString();
    json["comment"] = comment.toStdString();
    return json;
}

QStandardItem *Bookmark::ToItem(qint64 baseTime) const
{
    // Both are at most 2^63 apart in magnitude only when hostile; saturate instead of wrapping.
    qint64 offset = 0;
    if (__builtin_sub_overflow(timestamp, baseTime, &offset)) {
        // A subtraction overflows only when the operands have opposite signs, so comparing them
        // tells which end of the range was passed.
        offset = timestamp < baseTime ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    // Limits before the cast to int below: an offset of 3000000000 is stored as 2147483647 instead
    // of wrapping to a negative number.
    offset = std::clamp<qint64>(offset, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto *item = new QStandardItem();
    item->setData(id, BKM_ROLE_ID);
    item->setData(name, BKM_ROLE_NAME);
    item->setData(comment, BKM_ROLE_COMMENT);
    item->setData(static_cast<int>(offset), BKM_ROLE_OFFSET);
    return item;
}
