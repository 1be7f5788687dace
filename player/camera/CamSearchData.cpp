/*
 * Turns one search result into a plain record, filling gaps with defaults.
 */
#include "player/camera/CamSearchData.h"

#include <json/json.h>

#include "core/VTRYJson.h"

CamSearchData CamSearchData::FromJson(const Json::Value &result)
{
    CamSearchData data;
    data.vendor = QString::fromStdString(JsonIn(result, "vendor", ""));
    data.model = QString::fromStdString(JsonIn(result, "model", ""));
    // Catches a missing "model" as well as one sent empty, because the fallback above is itself
    // empty; "mac" has no such second step.
    if (data.model.isEmpty()) {
        data.model = QStringLiteral("N/A");
    }
    data.ip = QString::fromStdString(JsonIn(result, "ip", ""));
    data.port = JsonIn(result, "port", data.port);
    data.mac = QString::fromStdString(JsonIn(result, "mac", "N/A"));
    data.nativeIntegrated = JsonIn(result, "blNativeIntegrated", data.nativeIntegrated);
    return data;
}
