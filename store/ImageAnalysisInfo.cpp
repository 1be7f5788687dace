#include "store/ImageAnalysisInfo.h"

#include <algorithm>

#include <json/json.h>

#include "core/VTRYJson.h"

void ImageAnalysisInfo::LoadCameraFields(const Json::Value &camera)
{
    analyticsType = JsonIn(camera, "analyticsType", 0);
    analyticsFrame = JsonIn(camera, "analyticsFrame", false);
    analyticsLine = JsonIn(camera, "analyticsLine", false);
    analyticsVirtualFence = JsonIn(camera, "analyticsVirtualFence", false);
    analyticsSens = JsonIn(camera, "analyticsSens", 0);
    analyticsDirection = JsonIn(camera, "analyticsDirection", 0);
    analyticsDwellTime = JsonIn(camera, "analyticsDwellTime", 0);
    analyticsObjSize = std::min(25, std::max(1, JsonIn(camera, "analyticsObjSize", 1)));
    analyticsRegion = QString::fromStdString(JsonIn(camera, "analyticsRegion", ""));
}
