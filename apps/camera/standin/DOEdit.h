#pragma once
// STAND-IN: the camera editor's digital output page, as the I/O port app hosts it (see
// IoPortPageStandIn). Replaced by the I/O tab's own DOEdit. GUI thread only.

#include "apps/camera/standin/IoPortPageStandIn.h"

class DOEdit : public IoPortPageStandIn
{
    Q_OBJECT
public:
    explicit DOEdit(QWidget *parent);

    void SetDONum(int count) { SetPortNum(count); }
    void SetSetDOCap(bool cap) { SetSetCap(cap); }
    void SetDoorLockId(const int &port) { SetInUsePort(port); }
    void CheckDOFieldNum() { CheckFieldNum(); }
    void HideAllDOFieldSets() { HideAllFieldSets(); }
};
