// The layout readers on arbitrary server JSON: a layout object into its record (channels, camera
// group members, customised cells), its channels completed from the source store, and the
// save form written back from what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    LayoutInfo info;
    if (LayoutUtils::ReadLayoutInfo(value, info)) {
        const Json::Value saved = LayoutUtils::MakeLayoutSaveParams(info, LAYOUT_APP_LIVEVIEW, 0);
        FuzzSupport::Require(saved.isObject());
        LayoutUtils::MakeLayoutSaveParams(info, LAYOUT_APP_LMX, 0);
    }
    QList<QRect> rects;
    LayoutUtils::ConvertChnPostListToRectList(value, rects);
    LayoutUtils::LayoutCmbCompare(value, value);
    const Json::Value &channels = VTRYJson::MemberOrNull(value, "Channels");
    if (channels.isArray()) {
        Json::Value copy = channels;
        for (Json::Value &channel : copy)
            LiveviewUtils::FillCamInfoByGblStore(channel);
    }
    Json::Value self = value;
    LiveviewUtils::FillCamInfoByGblStore(self);
    return 0;
}
