// A camera record of any shape through the live view analytics window's reading of its analytics
// members: every stored value selects an item of its list, the object size stays within 1 to 25,
// a save sends no boolean its type does not use, and the region text (zone or quadrangle) reads
// into the detectors' shapes without reaching past them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/analytics/AnalyticsRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "store/ImageAnalysisInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &cameras = VTRYJson::MemberOrNull(value, "cameras");
    const Json::Value &camera = cameras.isArray() && !cameras.empty() ? cameras[0u] : value;
    ImageAnalysisInfo stored;
    stored.LoadCameraFields(camera);
    Require(stored.analyticsObjSize >= 1 && stored.analyticsObjSize <= 25);
    const int type = AnalyticsRules::TypeIndex(stored.analyticsType);
    Require(type >= 0 && type < AnalyticsRules::TYPE_COUNT);
    Require(AnalyticsRules::SensitivityIndex(stored.analyticsSens) < AnalyticsRules::Sensitivities().size());
    Require(AnalyticsRules::ObjectSizeIndex(stored.analyticsObjSize) < AnalyticsRules::ObjectSizes().size());
    Require(AnalyticsRules::DwellTimeIndex(stored.analyticsDwellTime) < AnalyticsRules::DwellTimes().size());
    for (int shown = 0; shown < AnalyticsRules::TYPE_COUNT; ++shown) {
        const AnalyticsRules::Switch values = AnalyticsRules::OnTypeSwitch(shown, stored);
        AnalyticsRules::IsEmptyZone(shown, values.region);
    }
    ImageAnalysisInfo editor = stored;
    editor.analyticsType = type;
    const Json::Value params = AnalyticsRules::SaveParams(1, editor, stored);
    Require(!params["showVirtualFence"].asBool() || type == AnalyticsRules::TYPE_NO_IDLE_ZONE);
    Require(!params["showLine"].asBool() || AnalyticsRules::ControlsOf(type).pathTracking);
    Require(params["direction"].asInt() == stored.analyticsDirection);
    const DetectionZone zone = BorvImgAnlysUtils::GetDetectionZone(stored.analyticsRegion);
    const DetectionQuad quad = BorvImgAnlysUtils::GetDetectionQuad(stored.analyticsRegion);
    (void)zone;
    (void)quad;
    return 0;
}
