#pragma once
// STAND-IN: the camera editor's digital input page, as the I/O port app hosts it (see
// IoPortPageStandIn). Replaced by the I/O tab's own DIEdit. GUI thread only.

#include "apps/camera/standin/IoPortPageStandIn.h"

class DIEdit : public IoPortPageStandIn
{
    Q_OBJECT
public:
    explicit DIEdit(QWidget *parent);

    void SetDINum(int count, bool multiDI);
    void SetSetDICap(bool cap) { SetSetCap(cap); }
    void SetDoorButtonId(const int &port) { SetInUsePort(port); }
    void CheckDIFieldNum() { CheckFieldNum(); }
    void HideAllDIFieldSets() { HideAllFieldSets(); }
    bool IsMultiDI() const { return m_multiDI; }

private:
    bool m_multiDI = false;
};
