#pragma once
// What the desktop tutorial needs of a screen's desktop: the desktop widget, which the tutorial
// dims and watches for clicks and resizes, where the shortcut icon of an app is, and raising
// that icon and the desktop's banners above the tutorial's mask. The desktop implements it (or an adapter
// around it).

#include <QRect>

enum BORV_APP : int;
class QWidget;

class TutorialDesktopIf
{
public:
    virtual ~TutorialDesktopIf() = default;
    virtual QWidget *AsDesktopWidget() = 0;
    // The shortcut icon of the app in the desktop widget's coordinates; invalid when the
    // desktop has no shortcut of it.
    virtual QRect GetShortcutIconRect(BORV_APP type) const = 0;
    virtual void RaiseShortcut(BORV_APP type) = 0;
    // Raises the desktop's banners (their links stay usable above the tutorial's mask).
    virtual void RaiseBanners() {}
};
