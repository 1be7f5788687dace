// The media description readers on arbitrary server JSON: a layout item, the camera "GetInfo"
// reply, its stream, analytics and fisheye parts and a door's permitted operations in it, layout
// cell positions and resolutions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    sMediaInfo fromItem;
    FillMediaInfoByJson(0, fromItem, value);
    FillMediaInfoByJson(3, fromItem, value);
    sMediaInfo fromReply;
    ParseMediaInfoFromInfoV8(value, fromReply);
    FuzzSupport::Require(ParseDoorOperationPrivFromInfoV8(value, 101) >= 0);
    ParseStmInfo(fromReply, value);
    ParseImageAnalysisInfo(fromReply, value);
    FisheyeParameter fisheye;
    ParseFisheyeParam(fisheye, value);
    GetChnPosListStr(0, value);
    const std::string forLog = MediaJsonForLog(value);
    FuzzSupport::Require(!forLog.empty());
    if (value.isString()) {
        const QString text = QString::fromStdString(value.asString());
        for (int rotation = 0; rotation < 4; ++rotation)
            GetResoPair(text, static_cast<VIDEO_ROTATE>(rotation));
    }
    return 0;
}
