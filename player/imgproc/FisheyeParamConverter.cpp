/*
 * Turns the stored lens parameters into the factors and limits of the fisheye mapping. Zero marks
 * an optional value as not set: a non-zero panorama value wins for panoramic subregion types, and
 * the general value applies otherwise. The methods only read the stored parameters, so they may be
 * called in any order.
 */
#include "player/imgproc/FisheyeParamConverter.h"

#include <algorithm>
#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/imgproc/FisheyeDefs.h"

namespace FisheyeParamConverterLocal {

// The fisheye mapping code has always logged in the journal's category 3 at debug level.
const LOG_CATEG kCategory = static_cast<LOG_CATEG>(3);

}  // namespace FisheyeParamConverterLocal

bool FisheyeParamConverter::IsPanoramicType(FISHEYE_REGION_TYPE type)
{
    return type == REGION_TYPE_PANORAMA || type == REGION_TYPE_SUB_PANORAMA;
}

bool FisheyeParamConverter::IsCeilingOrFloor(int mount)
{
    return mount == FISHEYE_MOUNT_CEILING || mount == FISHEYE_MOUNT_FLOOR;
}

double FisheyeParamConverter::GetRadius(double distance, double limit) const
{
    if (m_param.radiusFactor != 0) {
        return m_param.radiusFactor;
    }
    const double r1 = m_param.radiusFactors[0];
    const double r2 = m_param.radiusFactors[1];
    const double q1 = m_param.radiusFactors[2];
    const double q2 = m_param.radiusFactors[3];
    // Both divisions below rest on this test: a zero limit has no distance ratio, and equal q1 and
    // q2 give no slope.
    if (limit != 0 && q2 != q1) {
        const double c = distance / limit;
        if (c <= q1) {
            return r1;
        }
        // With r1 = 1, r2 = 2, q1 = 0.5 and q2 = 1, c = 0.75 gives 1.5, while c = 1.2 would give
        // 2.4 and is capped at 2.
        return std::min(r2, r1 + (c - q1) * (r2 - r1) / (q2 - q1));
    }
    VTRY_LOG(FisheyeParamConverterLocal::kCategory, LOG_LEVEL_DEBUG,
             "Denominator == 0, cannot calculate Ratio and Gradient for RadiusFactor!");
    return 1;
}

double FisheyeParamConverter::RadiusFactor(const DewarpingParameter &p) const
{
    if (m_param.radiusFactorPanorama != 0 && IsPanoramicType(p.regionType)) {
        return m_param.radiusFactorPanorama;
    }
    return GetRadius(p.distance, p.limit);
}

double FisheyeParamConverter::RegionLimitFactor(FISHEYE_REGION_TYPE type) const
{
    if (m_param.regionLimitPanorama != 0 && IsPanoramicType(type)) {
        return m_param.regionLimitPanorama;
    }
    return m_param.regionLimit;
}

void FisheyeParamConverter::RestrictDistXY(const DewarpingParameter &p, double &x, double &y) const
{
    if (m_param.limitShape == QLatin1String("oval")) {
        const double r = std::sqrt(x * x + y * y);
        // The larger limit serves both axes, so the bound is a circle. Scaling x and y together
        // keeps the direction: with l = 0.8, (300, 400) has m = 1 and becomes (240, 320).
        const double l = std::max(m_param.limitXMin, m_param.limitYMin);
        const double m = 2 * r / 1000;
        if (l < m && m > 0) {
            x = l * x / m;
            y = l * y / m;
        }
    } else if (m_param.limitShape == QLatin1String("square")) {
        // The box grows with the zoom: with limit 500, limitYMin 0.5 and zoom 5, e is 0.1 and y
        // stays within -300..300. An axis whose bound is not positive is left unrestricted.
        const double e = (p.zoom - 2.5) * 0.04;
        const double ly = p.limit * (e + m_param.limitYMin);
        if (ly > 0) {
            y = std::max(-ly, std::min(ly, y));
        }
        const double lx = p.limit * (e + m_param.limitXMin);
        if (lx > 0) {
            x = std::max(-lx, std::min(lx, x));
        }
    }
}

void FisheyeParamConverter::GetXYTransformValue(double &offsetX, double &offsetY, double &ratio) const
{
    if (m_param.transformXyRatio != 0) {
        offsetX = m_param.transformOffsetX;
        offsetY = m_param.transformOffsetY;
        ratio = m_param.transformXyRatio;
    } else {
        offsetX = 0;
        offsetY = 0;
        ratio = 1;
    }
}

void FisheyeParamConverter::GetWallMountPanoramaFactor(float &factorX, float &factorY, float &thetaFactor,
                                                       float &phiFov) const
{
    // Otherwise the outputs stay untouched, so the caller must give them defaults beforehand.
    if (m_param.wallMountPhiFov != 0) {
        factorX = static_cast<float>(m_param.wallMountLimitFactorX);
        factorY = static_cast<float>(m_param.wallMountLimitFactorY);
        thetaFactor = static_cast<float>(m_param.wallMountThetaFactor);
        phiFov = static_cast<float>(m_param.wallMountPhiFov);
    }
}
