#pragma once
// What the desktop tutorial needs of a screen's taskbar: the taskbar widget, which the tutorial
// dims and watches for clicks and resizes, and where its main-menu button is, and that button,
// whose checked state shows the main menu (the tutorial's first step lets a click reach it). The
// taskbar implements it (or an adapter around it) and hands it to the tutorial.

#include <QRect>

class QAbstractButton;
class QWidget;

class TutorialTaskbarIf
{
public:
    virtual ~TutorialTaskbarIf() = default;
    virtual QWidget *AsTaskbarWidget() = 0;
    // The main-menu button's rectangle in the taskbar widget's coordinates.
    virtual QRect GetMainMenuBtnRect() const = 0;
    // The checkable main-menu button (checked while the menu shows); null when there is none.
    virtual QAbstractButton *GetMainMenuButton() const { return nullptr; }
};
