/*
 * Turns a fisheye picture into its flattened views, using for each subregion a map that holds the
 * source point of every output pixel. ProcessImage builds a map when none is ready and samples the
 * source through it; InitPosMap allocates the map and CalMapping prepares the geometry for the
 * algorithm that fills it. The map is cached in the subregion, with posMapReady telling a full map
 * from one made only for an outline, so a change of zoom has to drop both. The remaining functions
 * hold the layout rules, the sizes and rectangles of the views, and the arithmetic of zooming,
 * dragging and hit testing.
 */
#include "player/imgproc/BorvImgDewarpUtils.h"

#include <QImage>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/CalMappingAlgorithm.h"
#include "player/imgproc/FisheyeHemiPosMap.h"
#include "player/imgproc/FisheyeParamConverter.h"
#include "player/imgproc/FisheyeSubregionPolygon.h"
#include "player/imgproc/Trigonometric.h"

namespace BorvImgDewarpUtilsLocal {

// Zoom is kept in tenths: CalMapping divides by 10, so the range is 2.0 to 5.0 and a step is 0.5.
const int kZoomMin = 20;
const int kZoomMax = 50;
const int kZoomStep = 5;
const float kPi = 3.14159265358979323846f;

bool IsValidMount(int mount)
{
    // The range test relies on the mount constants being consecutive from ceiling to floor.
    return mount >= FISHEYE_MOUNT_CEILING && mount <= FISHEYE_MOUNT_FLOOR;
}

bool IsRectilinearType(FISHEYE_REGION_TYPE type)
{
    return type == REGION_TYPE_REGION || type == REGION_TYPE_SUB_RECTILINEAR;
}

// A double to int, truncated, saturating at the ends of int and 0 for a value that is not a
// number: view positions and picture sizes come from the server and the camera.
int ToInt(double v)
{
    // Only a NaN differs from itself. It and the out-of-range values are caught first because
    // casting them to int is undefined behaviour in C++.
    if (!(v == v)) {
        return 0;
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

// View positions live in a 0 to 1000 frame whose centre is 500, 500.
int ClampPosition(int v)
{
    return std::max(0, std::min(1000, v));
}

// The map is allocated as an array, so the shared pointer needs this deleter: its default one
// would use plain delete.
void DeleteMap(Point2D *map)
{
    delete[] map;
}

}  // namespace BorvImgDewarpUtilsLocal

using namespace BorvImgDewarpUtilsLocal;

// ---- the stage -------------------------------------------------------------------------------

void BorvImgDewarpUtils::ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, BorvImgDewarpParam &param)
{
    // The copy carries over the frame's other data, and for type -1 the picture passes through as
    // it is. Since in.m_image is read after out.m_image has been replaced, in and out have to be
    // different objects.
    out = in;
    FisheyeRegionInfo &region = param.region;
    if (region.type == -1) {
        return;
    }
    out.m_image = QImage(param.outputSize, QImage::Format_RGB32);
    QImage &dst = out.m_image;
    if (dst.isNull()) {
        return;
    }
    // Whatever no subregion covers (a rectangle left out or cut off) is black.
    dst.fill(Qt::black);

    const QImage &src = in.m_image;
    // Sampling reads three bytes per pixel, hence the depth of at least 24. An unusable source
    // leaves the width and height at 0, which makes every sample fail the bounds test below and
    // turn black.
    const bool srcUsable = !src.isNull() && src.depth() >= 24;
    const int srcWidth = srcUsable ? src.width() : 0;
    const int srcHeight = srcUsable ? src.height() : 0;
    const int srcStep = srcUsable ? src.depth() / 8 : 0;
    const QSize sourceSize = src.size();
    const uchar *srcBits = srcUsable ? src.constBits() : nullptr;
    const int srcLine = srcUsable ? static_cast<int>(src.bytesPerLine()) : 0;

    for (FisheyeSubregionInfo &sub : region.subregions) {
        const int width = sub.rect.width();
        // A subregion may reach past the output, so only the part inside is drawn. Map rows and
        // columns are still counted from the subregion's own corner: with a top of -10, output row
        // 0 reads map row 10.
        const QRect visible = sub.rect & dst.rect();
        if (width <= 0 || visible.isEmpty()) {
            continue;
        }
        const bool turnMap = IsSubregionPanoramic360(region.mountType, sub.type);
        // A map made only for an outline has posMapReady unset, so it is replaced by a full one
        // before any pixel is sampled.
        if (!sub.posMap || !sub.posMapReady) {
            InitPosMap(sub, sourceSize, region.param, region.mountType, turnMap, false);
        }
        // InitPosMap leaves no map when there are no cells, as for a 360-degree panorama one pixel
        // wide: 2 * (1 - 1) = 0 columns.
        if (!sub.posMap) {
            continue;
        }
        const Point2D *map = sub.posMap.data();
        // Map column of each visible column: the turn map's window, or the column itself.
        std::vector<int> columnOf(static_cast<size_t>(width));
        int mapColumns = width;
        if (turnMap) {
            // The turn map is computed without regard to the view's position. This object works
            // out which of its columns the view shows, so turning the panorama only changes the
            // column lookup and not the map.
            const FisheyeHemiPosMap view(sub);
            mapColumns = view.GetFullWidth();
            for (int c = 0; c < width; ++c) {
                columnOf[c] = view.GetHemiPos(c).x();
            }
        } else {
            for (int c = 0; c < width; ++c) {
                columnOf[c] = c;
            }
        }
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const int r = y - sub.rect.top();
            // The stride is the width of the map, which for a turn map is larger than the width of
            // the subregion.
            const Point2D *row = map + static_cast<size_t>(r) * mapColumns;
            uchar *d = dst.scanLine(y) + visible.left() * 4;
            for (int x = visible.left(); x <= visible.right(); ++x, d += 4) {
                const Point2D &cell = row[columnOf[x - sub.rect.left()]];
                const float sx = cell.x;
                const float sy = cell.y;
                d[3] = 255;
                // The sample and its right and lower neighbours must lie inside the source.
                if (!(sx >= 0 && sx < srcWidth - 1 && sy >= 0 && sy < srcHeight - 1)) {
                    // The test is written as a negated "inside", so a NaN coordinate fails it too
                    // and comes out black instead of being cast to an index.
                    d[0] = d[1] = d[2] = 0;
                    continue;
                }
                // The coordinates are not negative here, so the cast rounds down. With sx = 10.25,
                // x0 is 10 and the weights are 0.75 for the left pixel and 0.25 for the right one.
                const int x0 = static_cast<int>(sx);
                const int y0 = static_cast<int>(sy);
                const float wx1 = sx - x0;
                const float wx0 = x0 + 1 - sx;
                const float wy1 = sy - y0;
                const float wy0 = y0 + 1 - sy;
                const uchar *p00 = srcBits + static_cast<size_t>(y0) * srcLine + x0 * srcStep;
                const uchar *p10 = p00 + srcStep;
                const uchar *p01 = p00 + srcLine;
                const uchar *p11 = p01 + srcStep;
                for (int ch = 0; ch < 3; ++ch) {
                    // The four weights add up to 1, so the blend stays within 0..255. Halfway
                    // between rows nothing special happens: 100 and 200 with weights 0.75 and 0.25
                    // on one row give 125.
                    d[ch] = static_cast<uchar>(static_cast<int>(p00[ch] * wx0 * wy0 + p10[ch] * wx1 * wy0 +
                                                                p01[ch] * wx0 * wy1 + p11[ch] * wx1 * wy1));
                }
            }
        }
    }
}

// ---- position maps -----------------------------------------------------------------------------

int BorvImgDewarpUtils::GetPosMapColumns(int mount, FISHEYE_REGION_TYPE type, int width)
{
    // The view is a window onto a ring of columns, half the ring plus one column wide: a 640 pixel
    // view needs 1278 columns.
    if (IsSubregionPanoramic360(mount, type)) {
        return 2 * (width - 1);
    }
    return width;
}

// Allocates a new map and never writes into the old one, so copies of the subregion that share the
// old map keep it unchanged. posMapReady is set only for a full map; an outline map leaves the
// flag alone, and callers therefore have to clear it whenever they drop a map.
void BorvImgDewarpUtils::InitPosMap(FisheyeSubregionInfo &sub, const QSize &source, const FisheyeParameter &param,
                                    int mount, bool turnMap, bool outlineOnly)
{
    const int columns = GetPosMapColumns(mount, sub.type, sub.rect.width());
    const int rows = sub.rect.height();
    if (columns <= 0 || rows <= 0) {
        sub.posMap.reset();
        sub.posMapReady = false;
        return;
    }
    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    sub.posMap = QSharedPointer<Point2D>(new Point2D[cells](), &DeleteMap);
    if (turnMap) {
        // Position 0, 0 and zoom 1 are fixed values, so one turn map serves every position of the
        // view. Zoom 1 lies below the accepted range and CalMapping replaces it with 2.5.
        CalMapping(sub, source, param, mount, sub.type, 0, 0, 1, outlineOnly);
    } else {
        CalMapping(sub, source, param, mount, sub.type, sub.posX, sub.posY, sub.zoom, outlineOnly);
    }
    if (!outlineOnly) {
        sub.posMapReady = true;
    }
}

// Works out the centre and radius of the view in the source picture, then passes them to
// CalMappingAlgorithm. The offset from the centre is stretched to equal units, limited to the
// usable distance and shrunk back, in that order, because a circular limit makes sense only where
// both axes have the same scale. An empty source size or an absent map ends the call with nothing
// written.
void BorvImgDewarpUtils::CalMapping(FisheyeSubregionInfo &sub, const QSize &source, const FisheyeParameter &param,
                                    int mount, FISHEYE_REGION_TYPE type, int posX, int posY, double zoom,
                                    bool outlineOnly)
{
    const int srcWidth = source.width();
    const int srcHeight = source.height();
    if (srcWidth <= 0 || srcHeight <= 0 || !sub.posMap) {
        return;
    }
    // A stored zoom of 35 becomes 3.5; a value outside 20..50, such as 0, becomes 2.5.
    const double z = (zoom >= kZoomMin && zoom <= kZoomMax) ? zoom / 10 : 2.5;
    int px = ClampPosition(posX);
    int py = ClampPosition(posY);
    // A panorama on a wall mount is pinned to the centre, whatever position is stored.
    if (IsRegionPanoramic180(mount, type)) {
        px = 500;
        py = 500;
    }
    // Stretch the 1000 frame along the longer side so that distances are the same both ways.
    const double aspect = static_cast<double>(srcWidth) / srcHeight;
    // For a 1920x1080 source the aspect is 1.78, so px = 800 becomes 300 * 1.78 + 500 = 1033. The
    // result may leave the 0 to 1000 frame, which is why the clamping is done before.
    if (aspect > 1) {
        px = ToInt((px - 500) * aspect + 500);
    } else if (aspect > 0 && aspect < 1) {
        py = ToInt((py - 500) / aspect + 500);
    }
    const FisheyeParamConverter converter(param);
    const float limitFactor = static_cast<float>(GetLimitFactor(param, type));
    const double limitDistance = 500.0 * limitFactor * limitFactor;
    double dx = static_cast<double>(px) - 500;
    double dy = static_cast<double>(py) - 500;
    DewarpingParameter restrict;
    restrict.regionType = type;
    restrict.zoom = z;
    restrict.limit = limitDistance;
    converter.RestrictDistXY(restrict, dx, dy);
    const float distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    // The radius factor depends on the distance, so it can be asked for only after the offset has
    // been restricted and measured.
    DewarpingParameter radiusParam = restrict;
    radiusParam.distance = distance;
    const float radiusFactor = static_cast<float>(converter.RadiusFactor(radiusParam));
    const float radius = static_cast<float>(std::min(srcWidth, srcHeight) * 0.5 * radiusFactor);
    // Pulls a centre that lies too far out back onto the limit along the same direction. With an
    // offset of (300, 400), a distance of 500 and a limit of 250, the scale is 0.5 and the offset
    // becomes (150, 200).
    if (distance > radiusFactor * limitDistance) {
        const double scale = radiusFactor * limitDistance / distance;
        dx *= scale;
        dy *= scale;
    }
    px = ToInt(dx + 500);
    py = ToInt(dy + 500);
    // The inverse of the stretch above, back to the 1000 frame. Both conversions truncate, so a
    // position may come back one unit lower: 1033 gives 533 / 1.78 + 500, stored as 799.
    if (aspect > 1) {
        px = ToInt((px - 500) / aspect + 500);
    } else if (aspect > 0 && aspect < 1) {
        py = ToInt((py - 500) * aspect + 500);
    }

    CalMappingAlgorithm algorithm(sub, param);
    converter.GetXYTransformValue(algorithm.transformX, algorithm.transformY, algorithm.transformRatio);
    algorithm.mount = mount;
    algorithm.type = type;
    algorithm.radius = radius;
    algorithm.zoom = z;
    algorithm.limitFactor = limitFactor;
    algorithm.srcWidth = srcWidth;
    algorithm.srcHeight = srcHeight;
    algorithm.posX = px;
    algorithm.posY = py;
    algorithm.width = sub.rect.width();
    algorithm.height = sub.rect.height();
    algorithm.map = sub.posMap.data();
    // Has to come from the same function as the allocation in InitPosMap, or the rows would be
    // written with a wrong stride.
    algorithm.mapColumns = GetPosMapColumns(mount, type, sub.rect.width());
    algorithm.mapRows = sub.rect.height();
    // Needs the fields above, so it runs after they are filled in and before DoMapping writes the
    // map.
    algorithm.CalculateABCD();
    algorithm.DoMapping(outlineOnly);
}

// ---- layout rules ------------------------------------------------------------------------------

bool BorvImgDewarpUtils::IsRegionValid(int mount, FISHEYE_REGION_TYPE layout)
{
    // The sets hold layout values. A wall mount takes the same ones as ceiling and floor except 2
    // and 3, and an unknown mount takes none.
    static const QSet<int> kCeilingFloor = {0, 1, 2, 3, 4};
    static const QSet<int> kWall = {0, 1, 4};
    if (FisheyeParamConverter::IsCeilingOrFloor(mount)) {
        return kCeilingFloor.contains(layout);
    }
    if (mount == FISHEYE_MOUNT_WALL) {
        return kWall.contains(layout);
    }
    return false;
}

bool BorvImgDewarpUtils::IsRegionPanoramic180(int mount, FISHEYE_REGION_TYPE type)
{
    return mount == FISHEYE_MOUNT_WALL && FisheyeParamConverter::IsPanoramicType(type);
}

bool BorvImgDewarpUtils::IsSubregionPanoramic180(int mount, FISHEYE_REGION_TYPE type)
{
    return IsRegionPanoramic180(mount, type);
}

// The same panoramic type means a full turn on a ceiling or floor mount and a 180-degree view on a
// wall. Only the full turn uses the wider turn map.
bool BorvImgDewarpUtils::IsSubregionPanoramic360(int mount, FISHEYE_REGION_TYPE type)
{
    return FisheyeParamConverter::IsCeilingOrFloor(mount) && FisheyeParamConverter::IsPanoramicType(type);
}

bool BorvImgDewarpUtils::IsSubregionReclinear(int mount, FISHEYE_REGION_TYPE type)
{
    return IsValidMount(mount) && IsRectilinearType(type);
}

bool BorvImgDewarpUtils::IsSubregionZoomable(int mount, FISHEYE_REGION_TYPE type)
{
    return IsSubregionReclinear(mount, type);
}

// These are the layouts that GetSubregionRect gives at least one rectilinear view; the two
// panorama layouts have none to zoom.
bool BorvImgDewarpUtils::IsRegionZoomable(int mount, FISHEYE_REGION_TYPE layout)
{
    return IsValidMount(mount) && (layout == REGION_TYPE_REGION || layout == REGION_TYPE_TRIPLE_VIEW ||
                                   layout == REGION_TYPE_QUAD_VIEW);
}

// Sizes follow from the longer side d of the source. For d = 1920 a single region is 614x384, a
// quad view 1228x768 and a panorama 1843 wide, with a height of 1152 on a wall and 576 on other
// mounts. An unknown layout gives Qt's invalid size.
QSize BorvImgDewarpUtils::GetDstImgSize(const QSize &source, int mount, FISHEYE_REGION_TYPE layout)
{
    const long long d = std::max(source.width(), source.height());
    // Doubles as multipliers, products in extended precision: the panorama's 4.800000000000001
    // is the double just above 4.8, so that a multiple of 5 gives a whole width (500 gives 480).
    const long double ld = static_cast<long double>(d);
    auto scaled = [ld](double multiplier) {
        return ToInt(static_cast<double>(ld * static_cast<long double>(multiplier) / 5));
    };
    switch (layout) {
        case REGION_TYPE_REGION:
            return QSize(scaled(1.6), static_cast<int>(d / 5));
        case REGION_TYPE_PANORAMA: {
            const long long tall = d * 3 / 5;
            const int height = mount == FISHEYE_MOUNT_WALL ? static_cast<int>(tall)
                                                           : ToInt(static_cast<double>(tall * 0.5L));
            return QSize(scaled(4.800000000000001), height);
        }
        case REGION_TYPE_DOUBLE_PANORAMA:
        case REGION_TYPE_TRIPLE_VIEW:
        case REGION_TYPE_QUAD_VIEW:
            return QSize(scaled(3.2), static_cast<int>(2 * d / 5));
        default:
            return QSize(-1, -1);
    }
}

// An index or layout that is not handled leaves rect and subType untouched, so the caller has to
// set them beforehand. The halves meet without a gap even for odd sizes: a width of 5 splits into
// columns 0..1 and 2..4.
void BorvImgDewarpUtils::GetSubregionRect(QRect &rect, FISHEYE_REGION_TYPE &subType, FISHEYE_REGION_TYPE layout,
                                          int index, const QSize &output)
{
    const int w = output.width();
    const int h = output.height();
    auto set = [&rect, &subType](int left, int top, int right, int bottom, FISHEYE_REGION_TYPE type) {
        // QRect built from two points includes both corners, hence the -1 on each right and bottom
        // edge.
        rect = QRect(QPoint(left, top), QPoint(right, bottom));
        subType = type;
    };
    switch (layout) {
        case REGION_TYPE_REGION:
            if (index == 0) {
                set(0, 0, w - 1, h - 1, REGION_TYPE_REGION);
            }
            break;
        case REGION_TYPE_PANORAMA:
            if (index == 0) {
                set(0, 0, w - 1, h - 1, REGION_TYPE_PANORAMA);
            }
            break;
        case REGION_TYPE_DOUBLE_PANORAMA:
            if (index == 0) {
                set(0, 0, w - 1, h / 2 - 1, REGION_TYPE_SUB_PANORAMA);
            } else if (index == 1) {
                set(0, h / 2, w - 1, h - 1, REGION_TYPE_SUB_PANORAMA);
            }
            break;
        case REGION_TYPE_TRIPLE_VIEW:
            if (index == 0) {
                set(0, 0, w / 2 - 1, h / 2 - 1, REGION_TYPE_SUB_RECTILINEAR);
            } else if (index == 1) {
                set(w / 2, 0, w - 1, h / 2 - 1, REGION_TYPE_SUB_RECTILINEAR);
            } else if (index == 2) {
                set(0, h / 2, w - 1, h - 1, REGION_TYPE_SUB_PANORAMA);
            }
            break;
        case REGION_TYPE_QUAD_VIEW:
            if (index == 0) {
                set(0, 0, w / 2 - 1, h / 2 - 1, REGION_TYPE_SUB_RECTILINEAR);
            } else if (index == 1) {
                set(w / 2, 0, w - 1, h / 2 - 1, REGION_TYPE_SUB_RECTILINEAR);
            } else if (index == 2) {
                set(0, h / 2, w / 2 - 1, h - 1, REGION_TYPE_SUB_RECTILINEAR);
            } else if (index == 3) {
                set(w / 2, h / 2, w - 1, h - 1, REGION_TYPE_SUB_RECTILINEAR);
            }
            break;
        default:
            break;
    }
}

double BorvImgDewarpUtils::GetLimitFactor(const FisheyeParameter &param, FISHEYE_REGION_TYPE type)
{
    return FisheyeParamConverter(param).RegionLimitFactor(type);
}

// Scales a point of the view to the output picture with rounding: x = 100 in a view 614 wide
// becomes 200 in an output 1228 wide. An empty view maps to 0, 0, where overlapping rectangles
// yield the first match, and -1 means that no rectangle holds the point.
int BorvImgDewarpUtils::GetSubregionIndex(const QPoint &point, const QSize &view, const QSize &output,
                                          const QList<FisheyeSubregionInfo> &subregions)
{
    QPoint mapped(0, 0);
    if (view.width() != 0 && view.height() != 0) {
        mapped.setX(ToInt(std::floor(static_cast<double>(output.width()) * point.x() / view.width() + 0.5)));
        mapped.setY(ToInt(std::floor(static_cast<double>(output.height()) * point.y() / view.height() + 0.5)));
    }
    for (int i = 0; i < subregions.size(); ++i) {
        if (subregions.at(i).rect.contains(mapped)) {
            return i;
        }
    }
    return -1;
}

// Changes only the zoom value: 48 zoomed in becomes 50, and a further step returns false. It
// leaves the position map in place, so a caller that gets true has to drop the map, as ZoomRegion
// does.
bool BorvImgDewarpUtils::ZoomSubregion(FisheyeSubregionInfo &sub, bool zoomIn)
{
    const int z = zoomIn ? sub.zoom + kZoomStep : sub.zoom - kZoomStep;
    int zoom;
    if (z > kZoomMax) {
        zoom = kZoomMax;
    } else if (z > kZoomMin) {
        zoom = z;
    } else {
        zoom = kZoomMin;
    }
    const bool changed = zoom != sub.zoom;
    sub.zoom = zoom;
    return changed;
}

bool BorvImgDewarpUtils::ZoomRegion(FisheyeRegionInfo &region, bool zoomIn)
{
    if (!IsValidMount(region.mountType)) {
        return false;
    }
    bool changed = false;
    for (FisheyeSubregionInfo &sub : region.subregions) {
        // The type is tested first, so the zoom of a panoramic subregion is not touched.
        if (IsRectilinearType(sub.type) && ZoomSubregion(sub, zoomIn)) {
            sub.posMap.reset();
            // Has to be cleared together with the map. If it stayed true and an outline map were
            // made next, ProcessImage would take that partial map for a full one.
            sub.posMapReady = false;
            changed = true;
        }
    }
    return changed;
}

// Returns the change to add to the position, not the new position. The change is cut so that the
// result lands in the 0 to 1000 frame: from 995 a move of 10 gives 5.
QPoint BorvImgDewarpUtils::MoveReclinearSubregion(int mount, const QPoint &position, const QPoint &drag)
{
    // Wide arithmetic: a position read from the server may lie anywhere in int.
    const double x = position.x();
    const double y = position.y();
    double movedX = x;
    double movedY = y;
    if (FisheyeParamConverter::IsCeilingOrFloor(mount)) {
        // The drag turned by the position's angle around the centre, so that dragging moves the
        // view the way the picture shows it.
        const double alpha = std::atan2(y - 500, x - 500);
        // To the right of the centre the angle is 0 and a drag of (0, 10) turns into (10, 0), an
        // outward move. Straight below the centre the drag passes unturned.
        const QTransform turn(std::sin(alpha), -std::cos(alpha), std::cos(alpha), std::sin(alpha), 0, 0);
        const QPoint turned = turn.map(drag);
        movedX = x + turned.x();
        movedY = y + turned.y();
    } else if (mount == FISHEYE_MOUNT_WALL) {
        // On a wall mount the view centre moves against the drag, so the picture follows the
        // pointer.
        movedX = x - drag.x();
        movedY = y - drag.y();
    }
    movedX = std::max(0.0, std::min(1000.0, movedX));
    movedY = std::max(0.0, std::min(1000.0, movedY));
    return QPoint(ToInt(movedX - x), ToInt(movedY - y));
}

// Returns the new position itself, unlike MoveReclinearSubregion. The angle is in radians, and
// only the direction of the old position counts: the result lies on a circle of radius 250 around
// the centre. From (750, 500) a quarter turn leads to about (500, 750).
QPoint BorvImgDewarpUtils::MovePanoramicSubregion(const QPoint &position, float angle)
{
    const float beta =
        (std::atan2(static_cast<float>(position.y()) - 500, static_cast<float>(position.x()) - 500) + angle) * 180.0f /
        kPi;
    const Trigonometric &trig = Trigonometric::GetInstance();
    return QPoint(ClampPosition(static_cast<int>(trig.Cos(beta) * 250 + 500)),
                  ClampPosition(static_cast<int>(trig.Sin(beta) * 250 + 500)));
}

QPointF BorvImgDewarpUtils::TransformSpace(QPointF point, QSize from, QSize to)
{
    // An empty source space has no scale; returning the origin avoids dividing by zero.
    if (from.width() == 0 || from.height() == 0) {
        return QPointF(0, 0);
    }
    return QPointF(to.width() * point.x() / from.width(), to.height() * point.y() / from.height());
}

// ---- outlines ----------------------------------------------------------------------------------

void BorvImgDewarpUtils::CalSubregionPolygon(FisheyeSubregionPolygon &polygon, FisheyeSubregionInfo &sub,
                                             const QSize &source, const FisheyeParameter &param, int mount)
{
    const int width = sub.rect.width();
    const int height = sub.rect.height();
    if (IsSubregionPanoramic360(mount, sub.type)) {
        // A map that is already there is reused, full or not. One made here covers just the
        // outline and stays in the subregion, to be replaced when the picture is drawn.
        if (!sub.posMap) {
            InitPosMap(sub, source, param, mount, true, true);
        }
        if (!sub.posMap) {
            // Without a map the polygon is emptied, so an earlier outline does not stay behind.
            polygon.ClearPoint();
            return;
        }
        // The column offset follows the subregion's position.
        const FisheyeHemiPosMap view(sub);
        polygon.AddPoint(view, width, height, source);
        return;
    }
    if (!sub.posMap) {
        InitPosMap(sub, source, param, mount, false, true);
    }
    if (!sub.posMap) {
        polygon.ClearPoint();
        return;
    }
    const Point2D *map = sub.posMap.data();
    // Here the map is exactly as wide as the subregion, so it is read directly with no column
    // shift.
    polygon.AddPoint(map, width, height, source);
}
