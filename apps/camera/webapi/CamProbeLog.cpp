#include "apps/camera/webapi/CamProbeLog.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"

std::string CamProbeParamsForLog(const Json::Value &params)
{
    if (!params.isObject())
        return VTRYJson::WriteRedacted(params);
    Json::Value copy = params;
    copy.removeMember("password");
    copy.removeMember("camPass");
    const Json::Value *vendor = VTRYJson::FindMember(copy, "vendor");
    if (vendor && vendor->isString() && IsNetatmoCamera(QString::fromStdString(vendor->asString()))) {
        for (const char *key : {"ip", "camIP"}) {
            Json::Value *address = copy.isMember(key) ? &copy[key] : nullptr;
            if (address && address->isString()) {
                const std::string text = address->asString();
                *address = text.substr(0, text.find(','));
            }
        }
    }
    return VTRYJson::WriteRedacted(copy);
}
