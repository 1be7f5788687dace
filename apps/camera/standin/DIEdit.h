#pragma once
// STAND-IN: the camera editor's digital input page (no editor index), as the I/O port app and
// the Edit Camera window's "I/O Port" tab host it (see IoPortPageStandIn). Replaced by the I/O
// tab's own DIEdit. GUI thread only.

#include "apps/camera/standin/IoPortPageStandIn.h"

class DIEdit : public IoPortPageStandIn
{
    Q_OBJECT
public:
    explicit DIEdit(QWidget *parent = nullptr);

    void SetDINum(int count, bool multiDI);
    int GetDINum() const { return GetPortNum(); }
    void SetSetDICap(bool cap) { SetSetCap(cap); }
    void SetDoorButtonId(const int &port) { SetInUsePort(port); }
    void CheckDIFieldNum() { CheckFieldNum(); }
    void HideAllDIFieldSets() { HideAllFieldSets(); }
    bool IsMultiDI() const { return m_multiDI; }

private:
    bool m_multiDI = false;
};
