#pragma once
// The dewarp stage of the image-processing task and the fisheye layout rules that the player,
// the video-out widget and the on-screen dewarp controls share.
//
// The stage turns a fisheye camera's circular picture into the cell's layout (one rectilinear
// view, one panorama, two panoramas, three or four views): it makes the output picture, gives
// every subregion that lacks one its position map (computed once, then reused through the
// subregion record) and fills each subregion's rectangle, clipped to the output, by bilinear
// sampling of the source through the map. Layout -1 passes the source picture on shared.
//
// Mounts: 0 ceiling, 1 wall, 2 floor. Layouts (FISHEYE_REGION_TYPE) 0 region, 1 panorama,
// 2 double panorama, 3 triple view, 4 quad view; subregion types 0, 1, 5 (rectilinear quarter)
// and 6 (panoramic half). Positions are in a 1000 x 1000 frame of the source picture.
//
// Threads: ProcessImage runs on the pool's workers and writes only its output frame and the
// maps of its own parameter copy; the layout rules run on the GUI thread; InitPosMap and
// CalMapping run on either.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include "player/imgproc/FisheyeDefs.h"
#include "store/FisheyeRegionInfo.h"

class VideoFrameQt;
class BorvImgDewarpParam;
class FisheyeSubregionPolygon;

class BorvImgDewarpUtils
{
public:
    // Writes the position maps it builds into the subregion records of `param`.
    static void ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, BorvImgDewarpParam &param);

    static bool IsRegionValid(int mount, FISHEYE_REGION_TYPE layout);
    static bool IsRegionPanoramic180(int mount, FISHEYE_REGION_TYPE type);
    static bool IsSubregionPanoramic180(int mount, FISHEYE_REGION_TYPE type);
    static bool IsSubregionPanoramic360(int mount, FISHEYE_REGION_TYPE type);
    static bool IsSubregionReclinear(int mount, FISHEYE_REGION_TYPE type);
    static bool IsSubregionZoomable(int mount, FISHEYE_REGION_TYPE type);
    static bool IsRegionZoomable(int mount, FISHEYE_REGION_TYPE layout);

    // The dewarped picture's size for a source picture; (-1, -1) for an unknown layout.
    static QSize GetDstImgSize(const QSize &source, int mount, FISHEYE_REGION_TYPE layout);
    // Rectangle and type of subregion `index` of a layout on an output picture; both left as
    // they are for an index or layout the layout table does not have.
    static void GetSubregionRect(QRect &rect, FISHEYE_REGION_TYPE &subType, FISHEYE_REGION_TYPE layout, int index,
                                 const QSize &output);
    static double GetLimitFactor(const FisheyeParameter &param, FISHEYE_REGION_TYPE type);
    // Index of the subregion under a point of a view showing the output picture, or -1.
    static int GetSubregionIndex(const QPoint &point, const QSize &view, const QSize &output,
                                 const QList<FisheyeSubregionInfo> &subregions);
    // One zoom step (5) within 20..50; whether the zoom changed. The map is left to the caller.
    static bool ZoomSubregion(FisheyeSubregionInfo &subregion, bool zoomIn);
    // Zooms every rectilinear subregion; those that changed lose their map.
    static bool ZoomRegion(FisheyeRegionInfo &region, bool zoomIn);
    // The change to apply to a rectilinear subregion's position for a drag.
    static QPoint MoveReclinearSubregion(int mount, const QPoint &position, const QPoint &drag);
    // A panoramic subregion's new position after turning it by `angle` radians.
    static QPoint MovePanoramicSubregion(const QPoint &position, float angle);
    static QPointF TransformSpace(QPointF point, QSize from, QSize to);

    // Gives the subregion a new map for its rectangle and fills it (only its border when
    // outlineOnly; the map-valid flag is set only for a full map). A turn map (360-degree
    // panorama) does not depend on the subregion's position or zoom. A rectangle too small for
    // a map leaves the subregion without one.
    static void InitPosMap(FisheyeSubregionInfo &subregion, const QSize &source, const FisheyeParameter &param,
                           int mount, bool turnMap, bool outlineOnly);
    static void CalMapping(FisheyeSubregionInfo &subregion, const QSize &source, const FisheyeParameter &param,
                           int mount, FISHEYE_REGION_TYPE type, int posX, int posY, double zoom, bool outlineOnly);
    // Columns of the map of a subregion type and rectangle width: 2(W - 1) for a 360-degree
    // panorama, W otherwise.
    static int GetPosMapColumns(int mount, FISHEYE_REGION_TYPE type, int width);
    // The outline of a subregion on the source picture from the border of its position map
    // (given an outline-only map when it has none; an existing map is reused).
    static void CalSubregionPolygon(FisheyeSubregionPolygon &polygon, FisheyeSubregionInfo &subregion,
                                    const QSize &source, const FisheyeParameter &param, int mount);
};
