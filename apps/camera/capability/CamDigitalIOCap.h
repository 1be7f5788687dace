#pragma once
// The digital inputs and outputs of a camera model. Filled by CameraCapInfo::ParseDigitalIOCap.
// A plain value.

class CamDigitalIOCap
{
public:
    bool hasDI = false;
    bool hasDO = false;
    bool multiDI = false;
    int DINum = 0;
    int DONum = 0;
};
