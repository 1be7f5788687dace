#pragma once
// Screen and video-output setting of the local display: active outputs, mirroring, the
// second output's position and the primary resolution.

#include "core/BorvResoInfo.h"

class BorvScreenSetting
{
public:
    BorvScreenSetting() = default;

    int activeCnt = 1;
    bool mirror = false;
    int secScreenPos = 2;
    BorvResoInfo priReso;
};
