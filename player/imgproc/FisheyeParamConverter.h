#pragma once
// Answers the derived questions about a camera model's fisheye lens parameters: the radius
// factor at a distance, the limit factor of a subregion type, the restriction of a view
// position, the lens-centre transform and the wall-mount panorama factors, and the kinds of
// mount and subregion type the mapping tells apart. Holds a copy of the parameters; a value type,
// any thread.

#include "player/imgproc/DewarpingParameter.h"
#include "store/FisheyeParameter.h"

class FisheyeParamConverter
{
public:
    explicit FisheyeParamConverter(const FisheyeParameter &param) : m_param(param) {}
    virtual ~FisheyeParamConverter() = default;

    // The panorama radius factor for a panoramic type when it is set, else GetRadius.
    virtual double RadiusFactor(const DewarpingParameter &p) const;
    // The panorama region limit for a panoramic type when it is set, else the region limit.
    virtual double RegionLimitFactor(FISHEYE_REGION_TYPE type) const;
    // Pulls the offset (x, y) from the centre inside the lens's "oval" or "square" limit.
    virtual void RestrictDistXY(const DewarpingParameter &p, double &x, double &y) const;
    // (offset x, offset y, ratio) of the lens centre, or (0, 0, 1) when no ratio is set.
    virtual void GetXYTransformValue(double &offsetX, double &offsetY, double &ratio) const;
    // The wall-mount panorama values, written only when the phi field of view is set.
    virtual void GetWallMountPanoramaFactor(float &factorX, float &factorY, float &thetaFactor,
                                            float &phiFov) const;

    // The single radius factor when set; otherwise r1 up to the distance ratio q1, rising to
    // r2 at q2 and staying there; 1 (and a log line) when the ratio cannot be formed.
    double GetRadius(double distance, double limit) const;

    // A panorama (1) or a panoramic half (6).
    static bool IsPanoramicType(FISHEYE_REGION_TYPE type);
    // A lens looking down from the ceiling (0) or up from the floor (2), not from a wall.
    static bool IsCeilingOrFloor(int mount);

private:
    FisheyeParameter m_param;
};
