#pragma once
// STAND-IN, replaced by the on-screen keyboard window (the frameless window of the client's
// desktop that holds the keyboard, with its layout menu and taskbar buttons). Floating menus ask
// three things of it: whether the mouse is over it (presses on the keyboard never close a menu),
// whether it is hidden, and to be raised above a menu that opens. Until the window exists there
// is none to show: it is always hidden and never under the mouse.

class BorvKbdWindow
{
public:
    // The one keyboard window.
    static BorvKbdWindow *GetInstance();

    bool IsUnderMouse() const;
    bool isHidden() const;
    void raise();

private:
    BorvKbdWindow() = default;
};
