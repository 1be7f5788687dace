// A "Load" reply's region list of any shape through the fisheye app's reader: at most
// kMaxRegions rows, and every row's sub-views drawable for its type (or none).
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/fisheye/FisheyeRegionReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    int refused = 0;
    const QList<FisheyeRegionInfo> regions = FisheyeRegionReader::Read(VTRYJson::MemberOrNull(value, "feRegionList"), &refused);
    Require(regions.size() <= FisheyeRegionReader::kMaxRegions && refused >= 0);
    for (const FisheyeRegionInfo &region : regions) {
        Require(region.subregions.isEmpty() || FisheyeRegionReader::FitsType(region.type, region.subregions));
        for (const FisheyeSubregionInfo &view : region.subregions) {
            Require(view.posX >= 0 && view.posX <= FisheyeRegionReader::kMaxPosition && view.zoom >= 0);
        }
    }
    return 0;
}
