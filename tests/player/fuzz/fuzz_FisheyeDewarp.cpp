// The fisheye dewarp stage and its rules on lens parameters from the server (a "fisheyeParam"
// object) and on arbitrary mounts, layouts, picture sizes, view positions, zooms and drags.
//
// Input: 24 control bytes (mount, layout, source width and height, four view positions as
// 16-bit pairs, zoom, flags, drag), then the lens parameters as JSON text.
// Promises: every position-map cell is a point of the source picture; the stage fills exactly
// the output size.
#include <QImage>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"

namespace {

// Offsets the fuzz entry reads: 0 mount, 1 layout, 2 and 3 source size, 4 to 19 the view
// positions, 20 zoom, 21 flags, 22 and 23 drag. Byte 5 also tints the test picture. A new field
// needs a larger count, which moves the start of the JSON text.
const size_t kControl = 24;

int Int16(const uint8_t *p)
{
    // Low byte first, then the sign: bytes 0x18 0xFC give 0xFC18, 64536 unsigned, and so -1000.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void CheckMap(const FisheyeSubregionInfo &sub, int mount, QSize source)
{
    if (!sub.posMap) {
        return;
    }
    // The column count comes from mount and type and need not equal the rectangle's width, so the
    // map's length has to be computed this way to stay within it.
    const int cells = BorvImgDewarpUtils::GetPosMapColumns(mount, sub.type, sub.rect.width()) * sub.rect.height();
    for (int i = 0; i < cells; ++i) {
        const Point2D &p = sub.posMap.data()[i];
        // Tested apart from the bounds, because an empty source has no bounds to test but its map
        // must still hold finite numbers.
        FuzzSupport::Require(std::isfinite(p.x) && std::isfinite(p.y));
        if (source.width() > 0 && source.height() > 0) {
            FuzzSupport::Require(p.x >= 0 && p.x <= source.width() - 1 && p.y >= 0 && p.y <= source.height() - 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    uint8_t control[kControl] = {};
    // Input shorter than the block leaves the remaining bytes zero, which means mount 0 and layout
    // -1.
    std::memcpy(control, data, std::min(size, kControl));
    const std::string json = size > kControl ? FuzzSupport::Text(data + kControl, size - kControl) : std::string();

    FisheyeParameter lens;
    Json::Value value;
    if (VTRYJson::Parse(json, value) == 0) {
        lens.LoadJson(value);
    }
    const int mount = control[0] % 4;
    // Gives -1 to 5: byte 0 becomes -1, the layout for which the stage must hand the picture
    // through, and byte 6 becomes 5.
    const int layout = control[1] % 7 - 1;
    // Each side is 0 to 64; a zero side makes the source empty and leaves the input image null.
    const QSize source(control[2] % 65, control[3] % 65);
    const int zoom = control[20];
    const uint8_t flags = control[21];
    const QPoint drag(static_cast<int8_t>(control[22]), static_cast<int8_t>(control[23]));

    BorvImgDewarpParam param;
    param.region.param = lens;
    param.region.mountType = mount;
    param.region.type = layout;
    param.outputSize = BorvImgDewarpUtils::GetDstImgSize(source, mount, layout);
    for (int i = 0; i < 4; ++i) {
        FisheyeSubregionInfo sub(0, Int16(control + 4 + 4 * i), Int16(control + 6 + 4 * i), zoom);
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, layout, i, param.outputSize);
        // A layout may give fewer than four valid rectangles; the others never enter the region,
        // so the loops below see only valid ones.
        if (sub.rect.isValid()) {
            param.region.subregions << sub;
        }
    }
    if ((flags & 1) && !param.region.subregions.isEmpty()) {
        param.region.subregions.last().rect.translate(10, 7);  // reaching outside the output
    }

    VideoFrameQt in;
    if (!source.isEmpty()) {
        in.m_image = QImage(source, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                in.m_image.setPixel(x, y, qRgb(x * 4, y * 4, static_cast<int>((x + y) ^ control[5])));
            }
        }
    }
    VideoFrameQt out;
    for (int run = 0; run < 2; ++run) {  // the second run reuses the maps of the first
        BorvImgDewarpUtils::ProcessImage(out, in, param);
        if (layout == -1) {
            // Equal pointers prove that the pixels are shared, not copied. constBits() is needed
            // here, since bits() would detach the image and make the pointers differ.
            FuzzSupport::Require(out.m_image.constBits() == in.m_image.constBits());
        } else if (param.outputSize.width() > 0 && param.outputSize.height() > 0) {
            FuzzSupport::Require(out.m_image.size() == param.outputSize);
        }
    }
    for (FisheyeSubregionInfo &sub : param.region.subregions) {
        CheckMap(sub, mount, source);
        // The second map is built on a copy, so the region's own entry is not the one passed to
        // InitPosMap.
        FisheyeSubregionInfo outline = sub;
        BorvImgDewarpUtils::InitPosMap(outline, source, lens, mount, (flags & 2) != 0, true);
        CheckMap(outline, mount, source);
        const QPoint position(sub.posX, sub.posY);
        const QPoint moved = position + BorvImgDewarpUtils::MoveReclinearSubregion(mount, position, drag);
        // Positions are any 16-bit values, so the drag result is held to 0 to 1000 only when the
        // start was in that range. The panoramic move below must land there from any start.
        if (position.x() >= 0 && position.x() <= 1000 && position.y() >= 0 && position.y() <= 1000) {
            FuzzSupport::Require(moved.x() >= 0 && moved.x() <= 1000 && moved.y() >= 0 && moved.y() <= 1000);
        }
        // Scales the drag to -6.4 to 6.35.
        const QPoint turned = BorvImgDewarpUtils::MovePanoramicSubregion(position, drag.x() * 0.05f);
        FuzzSupport::Require(turned.x() >= 0 && turned.x() <= 1000 && turned.y() >= 0 && turned.y() <= 1000);
    }
    BorvImgDewarpUtils::ZoomRegion(param.region, (flags & 4) != 0);
    BorvImgDewarpUtils::GetSubregionIndex(drag, QSize(control[22], control[23]), param.outputSize,
                                          param.region.subregions);
    return 0;
}
