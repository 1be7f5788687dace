#pragma once
// STAND-IN: the camera editor's digital output page (no editor index), as the I/O port app and
// the Edit Camera window's "I/O Port" tab host it (see IoPortPageStandIn). Replaced by the I/O
// tab's own DOEdit. GUI thread only.

#include "apps/camera/standin/IoPortPageStandIn.h"

class DOEdit : public IoPortPageStandIn
{
    Q_OBJECT
public:
    explicit DOEdit(QWidget *parent = nullptr);

    void SetDONum(int count) { SetPortNum(count); }
    int GetDONum() const { return GetPortNum(); }
    void SetSetDOCap(bool cap) { SetSetCap(cap); }
    void SetDoorLockId(const int &port) { SetInUsePort(port); }
    void CheckDOFieldNum() { CheckFieldNum(); }
    void HideAllDOFieldSets() { HideAllFieldSets(); }
};
