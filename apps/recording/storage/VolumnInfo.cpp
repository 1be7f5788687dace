/*
 * Builds a volume record from one JSON object; the server id comes from the caller, not from the
 * object. Sizes pass through text into doubles, which hold byte counts exactly up to 2^53.
 */
#include "apps/recording/storage/VolumnInfo.h"

#include <json/json.h>

#include "core/VTRYJson.h"

VolumnInfo VolumnInfo::FromJson(const Json::Value &record, int crvId)
{
    VolumnInfo volume;
    volume.volumePath = QString::fromStdString(JsonIn(record, "volume_path", ""));
    volume.totalBytes = QString::fromStdString(JsonIn(record, "size_total_byte", "0")).toDouble();
    volume.freeBytes = QString::fromStdString(JsonIn(record, "size_free_byte", "0")).toDouble();
    volume.volumeId = JsonIn(record, "volume_id", -1);
    volume.fsType = QString::fromStdString(JsonIn(record, "fs_type", ""));
    volume.crvId = crvId;
    return volume;
}
