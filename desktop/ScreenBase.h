#pragma once
// One client screen inside the main dialog: the container of everything that belongs to one
// screen. Its stacked layout holds a login page (empty in the desktop client, whose sign-in is a
// window of its own) and the desktop page; the desktop page holds the taskbar on top and, below
// it, the desktop holder, which stacks the 4-pixel taskbar shadow, the highlight frame shown
// while a window is dragged towards this screen, and the desktop (top to bottom; the two upper
// ones let the mouse through). Windows ask the screen for the rectangle where they may be placed
// (GetDesktopRect), their taskbar and the desktop.
//
// Contract: the screen is made hidden with no children; Init builds them. Its info is the record
// it was made with and never changes. Every move, resize and hide of the screen (while the main
// dialog is shown) lets the window manager re-place the screen's windows. Sign-in and sign-out
// are passed to desktop layer, desktop and taskbar in the orders NotifySignInDone and
// NotifySignOut state. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "desktop/ScreenInfo.h"
#include "widget/interface/ScreenBaseIf.h"

class QStackedLayout;
class QVBoxLayout;
class DesktopBase;
class DesktopHighlighter;
class DesktopLayer;
class DesktopTutorialMgr;
class TaskbarBase;

class ScreenBase : public QWidget, public ScreenBaseIf
{
    Q_OBJECT
public:
    // parent null: the main dialog.
    explicit ScreenBase(const ScreenInfo &info, QWidget *parent = nullptr);

    // Fits the screen to its record and builds its pages.
    void Init();
    // Resizes, then moves the screen.
    void UpdateGeometry(const QRect &rect);
    ScreenInfo GetInfo() const { return m_info; }
    TaskbarBase *GetTaskBar() const { return m_taskbar; }
    DesktopBase *GetDesktop() const { return m_desktop; }
    DesktopLayer *GetDesktopLayer() const { return m_desktopLayer; }
    QWidget *GetDesktopHolder() const { return m_desktopHolder; }
    QWidget *GetLoginLayer() const { return m_loginLayer; }
    void AddLoginWidget(QWidget *widget);
    void HighlightDesktop(bool on);
    bool IsDesktopHighlighted() const;
    // Desktop layer, desktop and taskbar learn of the sign-in; the desktop page is shown.
    void NotifySignInDone();
    // Taskbar, desktop and desktop layer learn of the sign-out; a tutorial still running ends
    // (it was recorded as seen when it started).
    void NotifySignOut();
    // The desktop tutorial running on this screen, null when none.
    DesktopTutorialMgr *GetTutorial() const;

    // ScreenBaseIf
    QWidget *AsWidget() override { return this; }
    int GetScreenId() const override { return m_info.GetId(); }
    int GetVoDevId() const override { return m_info.GetVoDevId(); }
    // In main-dialog coordinates: below the taskbar unless it is hidden; the holder's size.
    QRect GetDesktopRect() const override;
    TaskbarBaseIf *GetTaskBarIf() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    // Screen 0 after sign-in: the desktop tutorial when the user has not seen it and none runs
    // (the help app and the mini widgets follow when it ends), else the help app when the user
    // asked for it.
    void ShowTutorialOrHelp();
    void LaunchHelpApp();
    QWidget *GenShadowLayer(QWidget *parent);
    void LetWindowsFollow();

    ScreenInfo m_info;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loginLayer = nullptr;
    DesktopLayer *m_desktopLayer = nullptr;
    QWidget *m_desktopHolder = nullptr;
    QVBoxLayout *m_loginLayout = nullptr;
    TaskbarBase *m_taskbar = nullptr;
    DesktopBase *m_desktop = nullptr;
    DesktopHighlighter *m_highlighter = nullptr;
    // One tutorial (one set of dimming masks) at most.
    QPointer<DesktopTutorialMgr> m_tutorial;
};
