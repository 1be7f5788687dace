#include "apps/timelapse/TimeLapseUtils.h"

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
    if (deleted) {
        return STS_DELETED;
    }
    if (!enabled) {
        return STS_DISABLED;
    }
    if (!migrating && !storageAvailable) {
        return STS_ABNORMAL;
    }
    if (status == 3) {
        return STS_ABNORMAL;
    }
    if (type == kTypeOneTime && status == 2) {
        return STS_COMPLETED;
    }
    return STS_ENABLED;
}

int TimeLapseUtils::GetStsCateg(const Json::Value &task)
{
    return StsCateg(JsonIn(task, "deleted", false), JsonIn(task, "enabled", false), JsonIn(task, "migrating", false),
                    JsonIn(task, "storageAvailable", false), JsonIn(task, "status", 0), JsonIn(task, "type", 0));
}

int TimeLapseUtils::GetStsCateg(const QModelIndex &row)
{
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
    if (!task.isObject()) {
        return defaultValue;
    }
    const Json::Value &value = task[key];
    if (value.isString()) {
        const std::string text = value.asString();
        if (text.empty() || text.size() > 9) {
            return defaultValue;
        }
        int number = 0;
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

void TimeLapseUtils::SetItemData(QStandardItem *item, const Json::Value &task)
{
    using namespace TimeLapseUtilsFile;
    if (!item) {
        return;
    }
    item->setData(JsonIn(task, "blCustomFolder", false), TL_ROLE_CUSTOM_FOLDER_ON);
    item->setData(JsonIn(task, "blLimitByDate", false), TL_ROLE_LIMIT_BY_DATE);
    item->setData(JsonIn(task, "blLimitBySize", false), TL_ROLE_LIMIT_BY_SIZE);
    item->setData(JsonIn(task, "blReduceTimeFactor", false), TL_ROLE_REDUCE_TIME_FACTOR);
    item->setData(JsonIn(task, "blRotateFile", false), TL_ROLE_ROTATE_FILE);
    item->setData(JsonIn(task, "cameraId", 0), TL_ROLE_CAMERA_ID);
    item->setData(Text(task, "cameraName"), TL_ROLE_CAMERA_NAME);
    item->setData(JsonIn(task, "compressFactor", 0), TL_ROLE_COMPRESS_FACTOR);
    item->setData(JsonIn(task, "configuring", false), TL_ROLE_CONFIGURING);
    item->setData(Text(task, "customFolder"), TL_ROLE_CUSTOM_FOLDER);
    item->setData(ReadCount(task, "dayLimit", 0), TL_ROLE_DAY_LIMIT);
    item->setData(JsonIn(task, "deleted", false), TL_ROLE_DELETED);
    item->setData(Text(task, "detectMode"), TL_ROLE_DETECT_MODE);
    item->setData(JsonIn(task, "enabled", false), TL_ROLE_ENABLED);
    item->setData(JsonIn(task, "migrating", false), TL_ROLE_MIGRATING);
    item->setData(JsonIn(task, "id", 0), TL_ROLE_ID);
    item->setData(Text(task, "name"), TL_ROLE_NAME);
    item->setData(JsonIn(task, "occupiedSize", 0LL), TL_ROLE_OCCUPIED_SIZE);
    item->setData(JsonIn(task, "progressPercent", 0), TL_ROLE_PROGRESS_PERCENT);
    item->setData(JsonIn(task, "recEndTime", 0LL), TL_ROLE_REC_END_TIME);
    item->setData(JsonIn(task, "recStartTime", 0LL), TL_ROLE_REC_START_TIME);
    item->setData(JsonIn(task, "reducedCompressFactor", 0), TL_ROLE_REDUCED_COMPRESS_FACTOR);
    item->setData(JsonIn(task, "reducedCompType", 0), TL_ROLE_REDUCED_COMP_TYPE);
    item->setData(Text(task, "schedule"), TL_ROLE_SCHEDULE);
    item->setData(ReadCount(task, "sizeLimitGB", 0), TL_ROLE_SIZE_LIMIT_GB);
    item->setData(JsonIn(task, "status", 0), TL_ROLE_STATUS);
    item->setData(JsonIn(task, "storageAvailable", false), TL_ROLE_STORAGE_AVAILABLE);
    item->setData(Text(task, "storagePath"), TL_ROLE_STORAGE_PATH);
    item->setData(JsonIn(task, "streamProfType", 0), TL_ROLE_STREAM_PROF_TYPE);
    item->setData(JsonIn(task, "trucateMinute", 0), TL_ROLE_TRUNCATE_MINUTE);
    item->setData(JsonIn(task, "type", 0), TL_ROLE_TYPE);
    item->setData(JsonIn(task, "videoSmooth", 0), TL_ROLE_VIDEO_SMOOTH);
    item->setData(JsonIn(task, "id", 0), TL_ROLE_SORT_ID);
    item->setData(Text(task, "name").toCaseFolded(), TL_ROLE_SORT_NAME);
}
