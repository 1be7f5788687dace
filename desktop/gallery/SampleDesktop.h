#pragma once
// A sample screen for the desktop gallery: a taskbar strip with its main-menu button above a
// desktop with the shortcut icons of live view, timeline, camera list and video analytics, as
// targets of the desktop tutorial.

#include <QMap>
#include <QWidget>

#include "desktop/BorvAppDefs.h"
#include "desktop/tutorial/TutorialDesktopIf.h"
#include "desktop/tutorial/TutorialTaskbarIf.h"

class QPushButton;

class SampleTaskbar : public QWidget, public TutorialTaskbarIf
{
public:
    explicit SampleTaskbar(QWidget *parent);
    QWidget *AsTaskbarWidget() override { return this; }
    QRect GetMainMenuBtnRect() const override;

private:
    QPushButton *m_menu = nullptr;
};

class SampleDesktop : public QWidget, public TutorialDesktopIf
{
public:
    explicit SampleDesktop(QWidget *parent);
    QWidget *AsDesktopWidget() override { return this; }
    QRect GetShortcutIconRect(BORV_APP type) const override;
    void RaiseShortcut(BORV_APP type) override;

private:
    QMap<BORV_APP, QWidget *> m_icons;
};
