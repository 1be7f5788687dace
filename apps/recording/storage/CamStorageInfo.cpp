#include "apps/recording/storage/CamStorageInfo.h"

#include <json/json.h>

#include <cmath>

#include "core/VTRYJson.h"

CamStorageInfo CamStorageInfo::FromJson(const Json::Value &record)
{
    CamStorageInfo camera;
    camera.name = QString::fromStdString(JsonIn(record, "name", ""));
    camera.ip = QString::fromStdString(JsonIn(record, "ip", ""));
    const double occupiedMb = JsonIn(record, "occupied", 0);
    camera.sizeGB = float(std::floor(occupiedMb / 1024.0 * 1000.0) / 1000.0);
    return camera;
}
