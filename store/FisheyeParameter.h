#pragma once
// Lens parameters of a fisheye camera, read from the camera's "fisheyeParam" object.

#include <QMetaType>
#include <QString>

namespace Json {
class Value;
}

class FisheyeParameter
{
public:
    FisheyeParameter() { Reset(); }
    void Reset()
    {
        valid = false;
        for (double &f : radiusFactors) {
            f = 0;
        }
        radiusFactor = 0;
        radiusFactorPanorama = 0;
        regionLimit = 0;
        regionLimitPanorama = 0;
        transformXyRatio = 0;
        transformOffsetX = 0;
        transformOffsetY = 0;
        wallMountPhiFov = 0;
        wallMountLimitFactorX = 0;
        wallMountLimitFactorY = 0;
        wallMountThetaFactor = 0;
        limitXMin = 0;
        limitYMin = 0;
        limitShape = QStringLiteral("none");
    }
    // Reads a "fisheyeParam" object: marks the parameters valid and takes every member (texts
    // that are no number read as 0; a "radius_factor" of four comma-separated values fills
    // radiusFactors and leaves radiusFactor 0). Leaves the parameters untouched when the value is
    // not an object or is empty.
    void LoadJson(const Json::Value &json);
    bool operator==(const FisheyeParameter &o) const
    {
        for (int i = 0; i < 4; ++i) {
            if (!(radiusFactors[i] == o.radiusFactors[i])) {
                return false;
            }
        }
        return valid == o.valid && radiusFactor == o.radiusFactor &&
               radiusFactorPanorama == o.radiusFactorPanorama && regionLimit == o.regionLimit &&
               regionLimitPanorama == o.regionLimitPanorama && transformXyRatio == o.transformXyRatio &&
               transformOffsetX == o.transformOffsetX && transformOffsetY == o.transformOffsetY &&
               wallMountPhiFov == o.wallMountPhiFov && wallMountLimitFactorX == o.wallMountLimitFactorX &&
               wallMountLimitFactorY == o.wallMountLimitFactorY &&
               wallMountThetaFactor == o.wallMountThetaFactor && limitXMin == o.limitXMin &&
               limitYMin == o.limitYMin && limitShape == o.limitShape;
    }
    bool operator!=(const FisheyeParameter &o) const { return !(*this == o); }

    bool valid;
    double radiusFactors[4];
    double radiusFactor;
    double radiusFactorPanorama;
    double regionLimit;
    double regionLimitPanorama;
    double transformXyRatio;
    double transformOffsetX;
    double transformOffsetY;
    double wallMountPhiFov;
    double wallMountLimitFactorX;
    double wallMountLimitFactorY;
    double wallMountThetaFactor;
    double limitXMin;
    double limitYMin;
    QString limitShape;
    QString rawJson;
};

Q_DECLARE_METATYPE(FisheyeParameter)
