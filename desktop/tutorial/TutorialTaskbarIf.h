#pragma once
// What the desktop tutorial needs of a screen's taskbar: the taskbar widget, which the tutorial
// dims and watches for clicks and resizes, and where its main-menu button is. The taskbar
// implements it (or an adapter around it) and hands it to the tutorial.

#include <QRect>

class QWidget;

class TutorialTaskbarIf
{
public:
    virtual ~TutorialTaskbarIf() = default;
    virtual QWidget *AsTaskbarWidget() = 0;
    // The main-menu button's rectangle in the taskbar widget's coordinates.
    virtual QRect GetMainMenuBtnRect() const = 0;
};
