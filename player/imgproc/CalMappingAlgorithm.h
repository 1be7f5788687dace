#pragma once
// The working record of one position-map computation: for every pixel of a fisheye subregion's
// rectangle, the point of the source picture whose colour it takes (a rectilinear view aimed
// into the lens circle, a 360-degree panorama of a ceiling or floor mount as a turn map, or a
// 180-degree panorama of a wall mount). BorvImgDewarpUtils::CalMapping fills the inputs, then
// CalculateABCD() and DoMapping(). Outline-only computes just the cells on the border of what
// the subregion shows, with the same values the full map has there.
//
// Trigonometry goes through the 0.1-degree tables of Trigonometric. Every position is limited
// to the source picture; a value that is not a number becomes 0. Any thread; writes only `map`.

#include "player/imgproc/FisheyeParamConverter.h"
#include "store/FisheyeRegionInfo.h"

class CalMappingAlgorithm
{
public:
    // The pull of the view centre towards the limit circle ends after this many steps at most.
    static constexpr int kMaxCentreSteps = 100;

    CalMappingAlgorithm(const FisheyeSubregionInfo &subregion, const FisheyeParameter &param);

    void CalculateABCD();
    void DoMapping(bool outlineOnly);

    void CalRegion(bool outlineOnly);
    void CalRegionPos(int row, int column, double u, double v);
    void CalPanorama360(bool outlineOnly);
    void CalPanorama360Pos(int row, int column, float rho, float alpha);
    void CalPanorama180(bool outlineOnly);
    void CalPanorama180Pos(int row, int column, float psi, float eta);
    void AssignPos(int row, int column, double x, double y);
    void FlipMap();

    // ---- inputs ----
    FisheyeSubregionInfo subregion;  // shares the map; its position gives the outline's column offset
    FisheyeParamConverter converter;
    int mount = 0;
    FISHEYE_REGION_TYPE type = 0;
    float radius = 0;       // R
    double zoom = 0;        // z
    float limitFactor = 0;  // Lf
    double transformX = 0;
    double transformY = 0;
    double transformRatio = 0;
    int srcWidth = 0;
    int srcHeight = 0;
    int posX = 0;  // view position in the 1000 x 1000 frame
    int posY = 0;
    int width = 0;  // the subregion rectangle's width W and height H
    int height = 0;
    Point2D *map = nullptr;
    int mapColumns = 0;
    int mapRows = 0;

    // ---- derived ----
    double innerRadius = 0;
    double outerRadius = 0;
    double centreDx = 0;  // view centre minus picture centre, source pixels
    double centreDy = 0;
    double zzRR = 0;
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    float factorX = 1;
    float factorY = 1;
    float thetaFactor = 1;
    float phiFov = 180;
};
