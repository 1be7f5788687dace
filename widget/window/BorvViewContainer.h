#pragma once
// The mixin of every window that holds view cells (live view, recording player, timeline, the
// preview and PTZ players, the camera and analytics editors' players): it gives the window
// manager one way to tell the window where it stands in its screen's stacking order (SetZorder:
// 32 for the first container of a screen, 2 less for each further one, never below 0), and the
// base window one way to pass its window focus on to the focused cell (UpdateViewFocus, called
// from BorvBaseWindow::SetFocus with the same flag). It carries the masked-channel handler, which
// follows the window's geometry and visibility.
//
// A window derives from its base window first and from this class second, and hands itself to
// the constructor: class X : public BorvAppWindow, public BorvViewContainer { X() : ...,
// BorvViewContainer(this) {} }. Every SetZorder reaches UpdateViewZOrder, also with an unchanged
// value. GUI thread only.

#include "widget/mask/MaskChnHandler.h"

class BorvBaseWindow;

class BorvViewContainer
{
public:
    explicit BorvViewContainer(BorvBaseWindow *window);
    virtual ~BorvViewContainer();

    // Stores the value, then hands it to UpdateViewZOrder.
    void SetZorder(int zorder);
    int GetZorder() const { return m_zorder; }
    MaskChnHandler &GetMaskChnHandler() { return m_maskChnHandler; }

    // Each window passes the value to every cell it holds (BorvBaseView::UpdateZOrder).
    virtual void UpdateViewZOrder(int zorder) = 0;
    // Each window sets or clears the focus of its focused cell (BorvBaseView::SetFocus(flag, false)).
    virtual void UpdateViewFocus(bool focus) = 0;

private:
    int m_zorder = 0;
    MaskChnHandler m_maskChnHandler;
};
