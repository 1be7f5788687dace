#pragma once
// What the widget kit needs of the window manager, which lives in the desktop layer above the
// kit. The window manager implements this interface and installs itself at start-up; until it
// does, GetInstance() answers with a marked stand-in (WindowMgrStandIn) that keeps one list of
// app windows and their related windows. Every window of the client is shown, stacked, focused,
// made modal and closed through this interface, never as a native top-level window.
//
// All calls on the GUI thread; null windows are ignored (or logged) by every call.

#include <QList>

#include "widget/interface/AppFactoryIf.h"

class BorvAppWindow;
class BorvBaseWindow;
class QWidget;
class ScreenBaseIf;

class WindowMgrIf
{
public:
    virtual ~WindowMgrIf() = default;

    // The installed window manager, or the stand-in while none is installed.
    static WindowMgrIf *GetInstance();
    // Installs the window manager; null returns to the stand-in. The caller keeps ownership and
    // uninstalls before it goes.
    static void Install(WindowMgrIf *manager);

    // Re-evaluates the idle tasks (auto hide, auto logout) after a window change.
    virtual void CheckIdleTask() = 0;
    // Closes an app window and its dependent windows.
    virtual void CloseApp(BorvAppWindow *app) = 0;
    // Detaches a closed window: clears its modal pair on both sides and its place in the window
    // lists, and focuses the next window of its screen.
    virtual void CloseWin(BorvBaseWindow *window) = 0;
    // Creates an app window of the type on the screen, placed next to anchor when given; null when
    // creation is refused (for example at the per-type window limit).
    virtual BorvBaseWindow *CreateApp(ScreenBaseIf *screen, BORV_APP app, int serverId, QWidget *anchor) = 0;
    // Shows and raises the still-existing windows related to the app, newest registration last.
    virtual void DoRaiseAppRelatedWins(BorvAppWindow *app) = 0;
    // The open app windows of the server that carry WINDOW_FLAG_APP_STATE, except those of the
    // given app id (-1: none excepted).
    virtual QList<BorvAppWindow *> GetAllAppWin(int serverId, int exceptApp) = 0;
    // The window treated as focused, or null.
    virtual BorvBaseWindow *GetFocusWin() const = 0;
    // Deactivates, hides and lowers the app and its windows and focuses the next window.
    virtual void MinimizeApp(BorvAppWindow *app) = 0;
    // The open app windows of that type for that server, in the manager's order.
    virtual QList<BorvAppWindow *> RetrieveAppListByType(BORV_APP app, int serverId) = 0;
    // Records the app as the full-screen app of its screen (or clears it).
    virtual void SetFullScreenApp(BorvAppWindow *app, bool on) = 0;
    // Places (first time), activates, raises, focuses and shows an app window.
    virtual void ShowApp(BorvAppWindow *app) = 0;
    // Shows window modal over masked: records the pair on both windows, gives window the masked
    // window's app and screen, focuses, shows and places it over masked.
    virtual void ShowModalWin(BorvBaseWindow *window, BorvBaseWindow *masked) = 0;
    // Focuses, shows and places a non-app window of an existing app.
    virtual void ShowWin(BorvBaseWindow *window) = 0;
    // A window moved from one screen to another.
    virtual void SlotChangeScreen(ScreenBaseIf *previous, ScreenBaseIf *next) = 0;
    // Shows the on-screen keyboard window on a screen: focus, screen, show, raise, placement at
    // the screen's bottom. The default does just that; a manager may add its bookkeeping.
    virtual void ShowKbdWin(ScreenBaseIf *screen);
};
