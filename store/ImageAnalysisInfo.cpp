#include "store/ImageAnalysisInfo.h"

#include <algorithm>

#include <json/json.h>

#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"

namespace ImageAnalysisInfoFile {

// Camera is a record or an index of its members: the readers of both read alike.
template <class Camera>
void LoadFields(ImageAnalysisInfo &info, const Camera &camera)
{
    info.analyticsType = JsonIn(camera, "analyticsType", 0);
    info.analyticsFrame = JsonIn(camera, "analyticsFrame", false);
    info.analyticsLine = JsonIn(camera, "analyticsLine", false);
    info.analyticsVirtualFence = JsonIn(camera, "analyticsVirtualFence", false);
    info.analyticsSens = JsonIn(camera, "analyticsSens", 0);
    info.analyticsDirection = JsonIn(camera, "analyticsDirection", 0);
    info.analyticsDwellTime = JsonIn(camera, "analyticsDwellTime", 0);
    info.analyticsObjSize = std::min(25, std::max(1, JsonIn(camera, "analyticsObjSize", 1)));
    info.analyticsRegion = QString::fromStdString(JsonIn(camera, "analyticsRegion", ""));
}

}  // namespace ImageAnalysisInfoFile

void ImageAnalysisInfo::LoadCameraFields(const Json::Value &camera)
{
    ImageAnalysisInfoFile::LoadFields(*this, camera);
}

void ImageAnalysisInfo::LoadCameraFields(const JsonMemberIndex &camera)
{
    ImageAnalysisInfoFile::LoadFields(*this, camera);
}
