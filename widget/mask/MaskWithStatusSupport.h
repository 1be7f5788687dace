#pragma once
// What code outside a window uses to mask any window that supports it with a status text: cast
// the window to this interface, call MaskWithStatus to block input and show the status, and
// UnmaskWithClear to remove the mask and clear the status.

#include "widget/label/BorvStatusWidget.h"

class MaskWithStatusSupport
{
public:
    virtual void MaskWithStatus(WIDGET_STATUS_ID id) = 0;
    virtual void UnmaskWithClear() = 0;

protected:
    ~MaskWithStatusSupport() = default;
};
