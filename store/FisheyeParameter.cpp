/*
 * Fills the lens parameters from a JSON object whose numbers arrive as text. Each number is
 * fetched as a string and then converted, so text that does not parse ends as 0 instead of failing
 * the load. The whole object is also kept as text beside the parsed values.
 */
#include "store/FisheyeParameter.h"

#include <QStringList>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace FisheyeParameterFile {
QString Text(const Json::Value &obj, const char *key, const char *def)
{
    return QString::fromStdString(JsonIn(obj, key, def));
}

double ToDouble(const QString &text)
{
    bool ok = false;
    // Parsed at float precision and then widened, so "0.1" becomes about 0.1000000015 and does not
    // equal the double 0.1.
    const float v = text.toFloat(&ok);
    return ok ? static_cast<double>(v) : 0.0;
}

double ParseFloatText(const Json::Value &obj, const char *key)
{
    return ToDouble(Text(obj, key, "0"));
}
}  // namespace FisheyeParameterFile

void FisheyeParameter::LoadJson(const Json::Value &json)
{
    using namespace FisheyeParameterFile;
    if (!json.isObject() || json.empty()) {
        return;
    }
    valid = true;
    const QString radius = Text(json, "radius_factor", "0");
    const QStringList parts = radius.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // "1,0.9,0.8,0.7" fills the array. Empty parts count, so "1,,3,4" also has four and its second
    // factor is 0. Any other count is converted as one number: "1.05" gives 1.05, while "1,2,3"
    // gives 0.
    if (parts.size() == 4) {
        for (int i = 0; i < 4; ++i) {
            radiusFactors[i] = ToDouble(parts[i]);
        }
        radiusFactor = 0;
    } else {
        radiusFactor = ToDouble(radius);
    }
    radiusFactorPanorama = ParseFloatText(json, "radius_factor_panorama");
    regionLimit = ParseFloatText(json, "region_limit");
    regionLimitPanorama = ParseFloatText(json, "region_limit_panorama");
    transformXyRatio = ParseFloatText(json, "transform_xyratio");
    transformOffsetX = ParseFloatText(json, "transform_offset_x");
    transformOffsetY = ParseFloatText(json, "transform_offset_y");
    wallMountPhiFov = ParseFloatText(json, "wall_mount_phi_fov");
    wallMountLimitFactorX = ParseFloatText(json, "wall_mount_limit_factor_x");
    wallMountLimitFactorY = ParseFloatText(json, "wall_mount_limit_factor_y");
    wallMountThetaFactor = ParseFloatText(json, "wall_mount_theta_factor");
    limitXMin = ParseFloatText(json, "limit_x_min");
    limitYMin = ParseFloatText(json, "limit_y_min");
    limitShape = Text(json, "limit_shape", "0");
    rawJson = QString::fromStdString(VTRYJson::Write(json, true));
}
