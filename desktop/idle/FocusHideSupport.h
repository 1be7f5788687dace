#pragma once
// Implemented by app windows whose views hide their focus frame and the mouse cursor after idle
// time (the live view and the timeline). The idle tasks find it with dynamic_cast on the window.

#include <QRect>

class FocusHideSupport
{
public:
    virtual ~FocusHideSupport() = default;
    // Shows or hides the focus frame of the window's views.
    virtual void SetFocusVisible(bool visible) = 0;
    // Where the cursor may be hidden, in global screen coordinates.
    virtual QRect MouseHideRegion() const = 0;
};
