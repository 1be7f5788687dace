/*
 * Fills the position map by tracing target pixels back into the lens circle. CalculateABCD turns
 * the view position, zoom and lens radius into the coefficients A to F, the two panorama radii and
 * the wall factors; DoMapping then picks one of three walks over the cells by type and mount. Each
 * walk ends in AssignPos, which moves a point relative to the lens centre into source pixels and
 * stores it. CalculateABCD must run first, and once per filled record, because for a wall panorama
 * it overwrites radius and zoom.
 */
#include "player/imgproc/CalMappingAlgorithm.h"

#include <algorithm>
#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/imgproc/FisheyeHemiPosMap.h"
#include "player/imgproc/Trigonometric.h"

namespace CalMappingAlgorithmLocal {

const LOG_CATEG kCategory = static_cast<LOG_CATEG>(3);
const float kDegrees = 180.0f / 3.14159265358979323846f;

bool IsBorder(int row, int column, int rows, int columns)
{
    return row == 0 || row == rows - 1 || column == 0 || column == columns - 1;
}

}  // namespace CalMappingAlgorithmLocal

using namespace CalMappingAlgorithmLocal;

CalMappingAlgorithm::CalMappingAlgorithm(const FisheyeSubregionInfo &sub, const FisheyeParameter &param)
    : subregion(sub), converter(param)
{
}

void CalMappingAlgorithm::CalculateABCD()
{
    phiFov = 180;
    factorX = factorY = thetaFactor = 1;
    outerRadius = limitFactor * radius;
    innerRadius = 0.15 * radius;
    zzRR = zoom * zoom * radius * radius;
    // The length of the ray to the view-plane corner u = R, v = -R at depth zoom * R, taken before
    // zoom and radius may change below.
    const double s = std::sqrt(2.0 * radius * radius + zzRR);

    double cx = static_cast<double>(posX) * srcWidth / 1000.0;
    double cy = static_cast<double>(posY) * srcHeight / 1000.0;
    const bool panoramic = FisheyeParamConverter::IsPanoramicType(type);
    if (FisheyeParamConverter::IsCeilingOrFloor(mount) && panoramic) {
        return;  // the turn map needs only the two radii
    }
    // Keeps the limit below at limitFactor times the lens radius. For a wall panorama radius
    // itself takes the factor, which would otherwise count twice.
    const float radius0 = radius;
    if (mount == 1 && panoramic) {
        converter.GetWallMountPanoramaFactor(factorX, factorY, thetaFactor, phiFov);
        zoom = 1;
        radius = limitFactor * radius;
    }
    const Trigonometric &trig = Trigonometric::GetInstance();
    const double limit = limitFactor * radius0;
    for (int step = 0;; ++step) {
        centreDx = cx - srcWidth / 2;
        centreDy = cy - srcHeight / 2;
        const float direction = std::atan2(static_cast<float>(centreDy), static_cast<float>(centreDx)) * kDegrees;
        float tilt;
        if (mount == 1) {
            tilt = direction + 90;
        } else if (FisheyeParamConverter::IsCeilingOrFloor(mount)) {
            tilt = 0;
        } else {
            return;
        }
        // A view centre outside the lens radius would ask asin for more than 1.
        float sine = static_cast<float>(std::sqrt(centreDx * centreDx + centreDy * centreDy) / radius);
        // Written as a negation so that a NaN, as from 0 / 0 with a zero radius, also becomes 1.
        if (!(sine <= 1)) {
            sine = 1;
        }
        const float phi = std::asin(sine) * kDegrees;
        const float theta = 90 - direction;
        const double cosT = trig.Cos(tilt), sinT = trig.Sin(tilt);
        const double cosTh = trig.Cos(theta), sinTh = trig.Sin(theta);
        const double cosP = trig.Cos(phi), sinP = trig.Sin(phi);
        A = cosT * cosTh - sinT * sinTh * cosP;
        B = cosT * sinTh * cosP + sinT * cosTh;
        C = sinT * cosTh * cosP + cosT * sinTh;
        D = sinT * sinTh - cosT * cosTh * cosP;
        E = zoom * radius * sinP * sinTh;
        F = zoom * radius * sinP * cosTh;
        // This is CalRegionPos for the corner u = R, v = -R. If the corner lies beyond the limit
        // circle, the centre moves back by the excess and the coefficients are worked out again:
        // with x = 120, y = 0 and limit 100, cx drops by 20. The loop ends only after computing A
        // to F, so they match the final centreDx and centreDy.
        const double x = radius * (radius * B + radius * A + E) / s;
        const double y = radius * (F - radius * C - radius * D) / s;
        const double n = std::sqrt(x * x + y * y);
        if (n > limit && step < kMaxCentreSteps) {
            cx += x * limit / n - x;
            cy += y * limit / n - y;
        } else {
            break;
        }
    }
}

void CalMappingAlgorithm::DoMapping(bool outlineOnly)
{
    const bool panoramic = FisheyeParamConverter::IsPanoramicType(type);
    if (type == 0 || type == 5) {
        CalRegion(outlineOnly);
    } else if (panoramic && FisheyeParamConverter::IsCeilingOrFloor(mount)) {
        CalPanorama360(outlineOnly);
    } else if (panoramic && mount == 1) {
        CalPanorama180(outlineOnly);
        return;
    }
    if (mount == 2) {
        FlipMap();
    }
}

void CalMappingAlgorithm::CalRegion(bool outlineOnly)
{
    double u0;
    double rowStep;
    if (FisheyeParamConverter::IsCeilingOrFloor(mount)) {
        // Here the height spans 2R whatever the aspect: with height 100, u runs from 0.98R in row
        // 0 through 0 in row 49 to -R in row 99.
        u0 = 2 * radius * (height / 2 - 1) / static_cast<double>(height);
        rowStep = -2 * radius / static_cast<double>(height);
    } else if (mount == 1) {
        // A wall view uses the column step for its rows too, so both directions have one scale:
        // 200 x 100 starts at u = 0.5R and goes down by 0.01R a row.
        u0 = radius * height / static_cast<double>(width);
        rowStep = -2 * radius / static_cast<double>(width);
    } else {
        VTRY_LOG(kCategory, LOG_LEVEL_DEBUG, "[CalMappingAlgorithm] DewarpType error[%d].", type);
        return;
    }
    const double columnStep = 2 * radius / static_cast<double>(width);
    for (int row = 0; row < mapRows; ++row) {
        const double u = u0 + row * rowStep;
        for (int column = 0; column < mapColumns; ++column) {
            if (outlineOnly && !IsBorder(row, column, mapRows, mapColumns)) {
                continue;
            }
            CalRegionPos(row, column, u, -radius + column * columnStep);
        }
    }
}

// Scales the ray through view-plane point (u, v) to the lens radius. At u = v = 0 it gives back
// the view centre, up to table rounding, as long as that lies inside the radius. A larger zoom
// makes the ray deeper, so the view covers a narrower angle.
void CalMappingAlgorithm::CalRegionPos(int row, int column, double u, double v)
{
    const double n = std::sqrt(u * u + v * v + zzRR);
    const double x = radius * (u * B - v * A + E) / n;
    const double y = radius * (v * C - u * D + F) / n;
    AssignPos(row, column, x, y);
}

void CalMappingAlgorithm::CalPanorama360(bool outlineOnly)
{
    // A width of 181 gives 1 degree a column, so a full turn takes 360 columns, the 2 * (width -
    // 1) at which FisheyeHemiPosMap wraps.
    const float angleStep = 180.0f / static_cast<float>(width - 1);
    // Row 0 lies on the outer radius and the last row on the inner one; a single row gets step 0
    // instead of a division by zero.
    const double radiusStep = mapRows > 1 ? (innerRadius - outerRadius) / (mapRows - 1) : 0.0;
    if (!outlineOnly) {
        for (int row = 0; row < mapRows; ++row) {
            const float rho = static_cast<float>(outerRadius + row * radiusStep);
            for (int column = 0; column < mapColumns; ++column) {
                CalPanorama360Pos(row, column, rho, column * angleStep);
            }
        }
        return;
    }
    // Only what the visible window of W columns shows on its border.
    const FisheyeHemiPosMap view(subregion);
    for (int row = 0; row < mapRows; ++row) {
        const float rho = static_cast<float>(outerRadius + row * radiusStep);
        for (int visible = 0; visible < width; ++visible) {
            if (!IsBorder(row, visible, mapRows, width)) {
                continue;
            }
            const int column = view.GetHemiPos(visible).x();
            CalPanorama360Pos(row, column, rho, column * angleStep);
        }
    }
}

void CalMappingAlgorithm::CalPanorama360Pos(int row, int column, float rho, float alpha)
{
    const Trigonometric &trig = Trigonometric::GetInstance();
    AssignPos(row, column, rho * trig.Cos(alpha), rho * trig.Sin(alpha));
}

void CalMappingAlgorithm::CalPanorama180(bool outlineOnly)
{
    const int half = std::max(width, height) / 2 - 1;
    for (int row = 0; row < mapRows; ++row) {
        // With height and mapRows 100, width 200, thetaFactor 1 and centreDy 0, row 49 is level
        // (psi 0) and row 0 gives atan(-49 / 99), about -26 degrees. A centreDy other than 0
        // shifts the level row.
        const float psi = std::atan(static_cast<float>(height / 2 + centreDy - (mapRows - 1 - row)) * thetaFactor /
                                    static_cast<float>(half)) *
                          kDegrees;
        for (int column = 0; column < mapColumns; ++column) {
            if (outlineOnly && !IsBorder(row, column, mapRows, mapColumns)) {
                continue;
            }
            const float eta = phiFov * column / static_cast<float>(mapColumns - 1) - phiFov / 2;
            CalPanorama180Pos(row, column, psi, eta);
        }
    }
}

void CalMappingAlgorithm::CalPanorama180Pos(int row, int column, float psi, float eta)
{
    const Trigonometric &trig = Trigonometric::GetInstance();
    AssignPos(row, column, radius * factorX * trig.Sin(eta) * trig.Cos(psi), radius * factorY * trig.Sin(psi));
}

void CalMappingAlgorithm::AssignPos(int row, int column, double x, double y)
{
    if (row < 0 || row >= mapRows || column < 0 || column >= mapColumns || !map) {
        return;
    }
    // The ratio stretches x and shrinks y by the same factor: at 1.25 an offset of (100, 100)
    // becomes (125, 80).
    double px = srcWidth / 2 + transformX + transformRatio * x;
    double py = srcHeight / 2 + transformY + y / transformRatio;
    px = std::max(0.0, std::min(px, srcWidth - 1.0));
    py = std::max(0.0, std::min(py, srcHeight - 1.0));
    Point2D &cell = map[row * mapColumns + column];
    // Lens parameters from the server can make any of the terms infinite or not a number.
    cell.x = std::isfinite(px) ? static_cast<float>(px) : 0.0f;
    cell.y = std::isfinite(py) ? static_cast<float>(py) : 0.0f;
}

// Reverses the row order in place; the middle row of an odd count stays put. The first and last
// rows trade places and columns are kept, so an outline-only map still has its border cells
// filled.
void CalMappingAlgorithm::FlipMap()
{
    if (!map) {
        return;
    }
    for (int top = 0, bottom = mapRows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(map + top * mapColumns, map + (top + 1) * mapColumns, map + bottom * mapColumns);
    }
}
