#pragma once
// Recording switches, the rotation option and the external digital input of a camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamRecAdvInfo
{
public:
    bool disableRec = false;
    bool audioDisableRec = false;
    QString rotOption;  // display text
    bool enableExtDI = false;
    int extDIDev = 0;
    int extDIPorts = 0;
};
