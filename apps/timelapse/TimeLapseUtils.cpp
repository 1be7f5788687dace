/*
 * Classifies time-lapse task records and copies them into Qt item roles. Both GetStsCateg forms
 * only gather the same six fields and leave the decision to StsCateg, so a record and the row
 * SetItemData filled from it get the same category. SetItemData writes the map that ItemRoles
 * builds, and ItemRoles reads the two limit counts through ReadCount. The functions keep no state
 * between calls.
 */
#include "apps/timelapse/TimeLapseUtils.h"

#include <QMap>
#include <QVariant>

#include <QStandardItem>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace TimeLapseUtilsFile {

QString Text(const Json::Value &task, const char *key)
{
    return QString::fromStdString(JsonIn(task, key, ""));
}

}  // namespace TimeLapseUtilsFile

int TimeLapseUtils::StsCateg(bool deleted, bool enabled, bool migrating, bool storageAvailable, int status,
                             int type)
{
    // The order of these tests is the rule: a task both deleted and disabled gives 3, not 1,
    // because the first match returns.
    if (deleted) {
        return STS_DELETED;
    }
    if (!enabled) {
        return STS_DISABLED;
    }
    // A migrating task is excused from the storage test only; with status 3 it is still abnormal
    // by the next test.
    if (!migrating && !storageAvailable) {
        return STS_ABNORMAL;
    }
    if (status == 3) {
        return STS_ABNORMAL;
    }
    // Status 2 counts as completed for a one-time task alone. A scheduled task (type 2) with
    // status 2 falls through to enabled.
    if (type == kTypeOneTime && status == 2) {
        return STS_COMPLETED;
    }
    return STS_ENABLED;
}

int TimeLapseUtils::GetStsCateg(const Json::Value &task)
{
    // With these defaults an empty record is not deleted and not enabled, so it gives
    // STS_DISABLED.
    return StsCateg(JsonIn(task, "deleted", false), JsonIn(task, "enabled", false), JsonIn(task, "migrating", false),
                    JsonIn(task, "storageAvailable", false), JsonIn(task, "status", 0), JsonIn(task, "type", 0));
}

int TimeLapseUtils::GetStsCateg(const QModelIndex &row)
{
    // A role that was never set yields an invalid QVariant, which converts to false or 0, so an
    // unfilled row gives STS_DISABLED too.
    return StsCateg(row.data(TL_ROLE_DELETED).toBool(), row.data(TL_ROLE_ENABLED).toBool(),
                    row.data(TL_ROLE_MIGRATING).toBool(), row.data(TL_ROLE_STORAGE_AVAILABLE).toBool(),
                    row.data(TL_ROLE_STATUS).toInt(), row.data(TL_ROLE_TYPE).toInt());
}

int TimeLapseUtils::GetTypeCateg(const Json::Value &task)
{
    switch (JsonIn(task, "type", 0)) {
        case kTypeOneTime:
            return 0;
        case kTypeSchedule:
            return 1;
        default:
            return -1;
    }
}

int TimeLapseUtils::ReadCount(const Json::Value &task, const char *key, int defaultValue)
{
    // Looking up a member by name is an error in jsoncpp on an array or a plain value, so those
    // leave before the lookup.
    if (!task.isObject()) {
        return defaultValue;
    }
    const Json::Value &value = task[key];
    if (value.isString()) {
        const std::string text = value.asString();
        // Nine digits reach at most 999999999, which fits an int, so the sum below cannot
        // overflow. Without the empty test, an empty text would give 0 instead of the default.
        if (text.empty() || text.size() > 9) {
            return defaultValue;
        }
        int number = 0;
        // For "25" the number goes 2, then 2 * 10 + 5 = 25. One other character, as in "-5" or
        // "1.5", rejects the whole text.
        for (char c : text) {
            if (c < '0' || c > '9') {
                return defaultValue;
            }
            number = number * 10 + (c - '0');
        }
        return number;
    }
    return JsonIn(task, key, defaultValue);
}

QMap<int, QVariant> TimeLapseUtils::ItemRoles(const Json::Value &task)
{
    using namespace TimeLapseUtilsFile;
    QMap<int, QVariant> roles;
    roles.insert(TL_ROLE_CUSTOM_FOLDER_ON, JsonIn(task, "blCustomFolder", false));
    roles.insert(TL_ROLE_LIMIT_BY_DATE, JsonIn(task, "blLimitByDate", false));
    roles.insert(TL_ROLE_LIMIT_BY_SIZE, JsonIn(task, "blLimitBySize", false));
    roles.insert(TL_ROLE_REDUCE_TIME_FACTOR, JsonIn(task, "blReduceTimeFactor", false));
    roles.insert(TL_ROLE_ROTATE_FILE, JsonIn(task, "blRotateFile", false));
    roles.insert(TL_ROLE_CAMERA_ID, JsonIn(task, "cameraId", 0));
    roles.insert(TL_ROLE_CAMERA_NAME, Text(task, "cameraName"));
    roles.insert(TL_ROLE_COMPRESS_FACTOR, JsonIn(task, "compressFactor", 0));
    roles.insert(TL_ROLE_CONFIGURING, JsonIn(task, "configuring", false));
    roles.insert(TL_ROLE_CUSTOM_FOLDER, Text(task, "customFolder"));
    roles.insert(TL_ROLE_DAY_LIMIT, ReadCount(task, "dayLimit", 0));
    roles.insert(TL_ROLE_DELETED, JsonIn(task, "deleted", false));
    roles.insert(TL_ROLE_DETECT_MODE, Text(task, "detectMode"));
    roles.insert(TL_ROLE_ENABLED, JsonIn(task, "enabled", false));
    roles.insert(TL_ROLE_MIGRATING, JsonIn(task, "migrating", false));
    roles.insert(TL_ROLE_ID, JsonIn(task, "id", 0));
    roles.insert(TL_ROLE_NAME, Text(task, "name"));
    roles.insert(TL_ROLE_OCCUPIED_SIZE, JsonIn(task, "occupiedSize", 0LL));
    roles.insert(TL_ROLE_PROGRESS_PERCENT, JsonIn(task, "progressPercent", 0));
    roles.insert(TL_ROLE_REC_END_TIME, JsonIn(task, "recEndTime", 0LL));
    roles.insert(TL_ROLE_REC_START_TIME, JsonIn(task, "recStartTime", 0LL));
    roles.insert(TL_ROLE_REDUCED_COMPRESS_FACTOR, JsonIn(task, "reducedCompressFactor", 0));
    roles.insert(TL_ROLE_REDUCED_COMP_TYPE, JsonIn(task, "reducedCompType", 0));
    roles.insert(TL_ROLE_SCHEDULE, Text(task, "schedule"));
    roles.insert(TL_ROLE_SIZE_LIMIT_GB, ReadCount(task, "sizeLimitGB", 0));
    roles.insert(TL_ROLE_STATUS, JsonIn(task, "status", 0));
    roles.insert(TL_ROLE_STORAGE_AVAILABLE, JsonIn(task, "storageAvailable", false));
    roles.insert(TL_ROLE_STORAGE_PATH, Text(task, "storagePath"));
    roles.insert(TL_ROLE_STREAM_PROF_TYPE, JsonIn(task, "streamProfType", 0));
    roles.insert(TL_ROLE_TRUNCATE_MINUTE, JsonIn(task, "trucateMinute", 0));
    roles.insert(TL_ROLE_TYPE, JsonIn(task, "type", 0));
    roles.insert(TL_ROLE_VIDEO_SMOOTH, JsonIn(task, "videoSmooth", 0));
    roles.insert(TL_ROLE_SORT_ID, JsonIn(task, "id", 0));
    // Folding the case here lets a sort on this role ignore it without converting at each
    // comparison; TL_ROLE_NAME keeps the spelling for display.
    roles.insert(TL_ROLE_SORT_NAME, Text(task, "name").toCaseFolded());
    return roles;
}

void TimeLapseUtils::SetItemData(QStandardItem *item, const Json::Value &task)
{
    if (!item) {
        return;
    }
    QMap<int, QVariant> roles = ItemRoles(task);
    // An item looks its roles up one by one from the first it was given: the sort roles first,
    // since a sort of 10,000 rows reads them some 280,000 times.
    if (item->data(TL_ROLE_SORT_ID).isNull()) {
        // take() also removes the two from the map, so the loop does not write them twice. On a
        // refill they stay in the map and the loop updates them. An id of 0 is still a non-null
        // QVariant, so it counts as filled.
        item->setData(roles.take(TL_ROLE_SORT_ID), TL_ROLE_SORT_ID);
        item->setData(roles.take(TL_ROLE_SORT_NAME), TL_ROLE_SORT_NAME);
    }
    // TL_ROLE_EXPANDED is not in the map, so refilling an existing item leaves its expanded state
    // alone.
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        item->setData(it.value(), it.key());
    }
}
