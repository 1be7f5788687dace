/*
 * Answers the tutorial's queries for positions and buttons from plain child widgets at fixed
 * places, so a test can predict each rectangle. TutorialWindow builds both fakes as children of
 * one window and shows them together.
 */
#pragma once
// A main window of a taskbar strip with a main-menu button above a desktop of shortcut icons,
// standing in for the screen's real taskbar and desktop in the tutorial tests.

#include <QMap>
#include <QPushButton>
#include <QWidget>

#include "desktop/BorvAppDefs.h"
#include "desktop/tutorial/TutorialDesktopIf.h"
#include "desktop/tutorial/TutorialTaskbarIf.h"

class FakeTutorialTaskbar : public QWidget, public TutorialTaskbarIf
{
public:
    explicit FakeTutorialTaskbar(QWidget *parent) : QWidget(parent), m_menu(new QPushButton(this))
    {
        m_menu->setGeometry(12, 8, 90, 40);
        // Checked while its menu shows, as the taskbar's.
        m_menu->setCheckable(true);
    }
    QWidget *AsTaskbarWidget() override { return this; }
    // In the taskbar's own coordinates, not the window's.
    QRect GetMainMenuBtnRect() const override { return m_menu->geometry(); }
    QAbstractButton *GetMainMenuButton() const override { return m_menu; }

private:
    QPushButton *m_menu;
};

class FakeTutorialDesktop : public QWidget, public TutorialDesktopIf
{
public:
    FakeTutorialDesktop(QWidget *parent, const QList<BORV_APP> &apps) : QWidget(parent)
    {
        int row = 0;
        for (BORV_APP app : apps) {
            auto *icon = new QWidget(this);
            // Rows are 120 apart and icons 100 high, leaving gaps of 20: the fourth icon starts at
            // y = 390.
            icon->setGeometry(40, 30 + row * 120, 80, 100);
            m_icons.insert(app, icon);
            ++row;
        }
    }
    QWidget *AsDesktopWidget() override { return this; }
    QRect GetShortcutIconRect(BORV_APP type) const override
    {
        // An app without an icon yields a null pointer here, hence the empty rectangle below.
        QWidget *icon = m_icons.value(type);
        return icon ? icon->geometry() : QRect();
    }
    void RaiseShortcut(BORV_APP type) override
    {
        // Recorded in call order, even for an app that has no icon.
        raised << type;
        if (QWidget *icon = m_icons.value(type)) {
            icon->raise();
        }
    }
    QWidget *Icon(BORV_APP type) const { return m_icons.value(type); }

    QList<BORV_APP> raised;

private:
    QMap<BORV_APP, QWidget *> m_icons;
};

struct TutorialWindow
{
    // Declared first because the initializers below take its address as parent; it also deletes
    // both fakes, so the pointers must not be deleted.
    QWidget window;
    FakeTutorialTaskbar *taskbar;
    FakeTutorialDesktop *desktop;

    explicit TutorialWindow(const QList<BORV_APP> &apps)
        : taskbar(new FakeTutorialTaskbar(&window)), desktop(new FakeTutorialDesktop(&window, apps))
    {
        window.resize(1280, 800);
        taskbar->setGeometry(0, 0, 1280, 56);
        // Starts where the 56-pixel taskbar ends and fills the remaining 744 of 800.
        desktop->setGeometry(0, 56, 1280, 744);
        window.show();
    }
};
