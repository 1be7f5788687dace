#pragma once
// What the widget kit needs of one client screen (the desktop of one display). The screen
// widget itself belongs to the desktop layer; it implements this interface so that kit windows
// can be placed on it without the kit knowing the desktop. All calls on the GUI thread.

#include <QMetaType>
#include <QRect>

class QWidget;
class TaskbarBaseIf;

class ScreenBaseIf
{
public:
    virtual ~ScreenBaseIf() = default;

    // The screen's own widget (a child of the main dialog).
    virtual QWidget *AsWidget() = 0;
    // The id of the screen (0 is the first).
    virtual int GetScreenId() const = 0;
    // The video-output device the screen is shown on (the screen's id unless told otherwise).
    virtual int GetVoDevId() const { return GetScreenId(); }
    // The screen's rectangle in main-dialog coordinates less the taskbar at its top (the whole
    // screen when the taskbar is hidden).
    virtual QRect GetDesktopRect() const = 0;
    // The screen's taskbar, or null while it has none.
    virtual TaskbarBaseIf *GetTaskBarIf() = 0;
};

// Screens travel in signals (a window's screen change).
Q_DECLARE_METATYPE(ScreenBaseIf *)
