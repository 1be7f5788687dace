#pragma once
// Stand-in for the window manager of the desktop layer (WindowMgr), which replaces it by
// installing itself through WindowMgrIf::Install(). It does what the kit relies on and no more:
// one list of app windows, the windows related to each app (its dialogs, newest first), one
// focused window, the full-screen app of each screen; first placements centre a window on its
// screen's desktop (a dialog over its app, a modal window over the window it masks, an alert at
// the desktop's bottom right, an anchored window under its anchor). No idle tasks, no saved
// desktop state, no screen changes of related windows.
// GUI thread.

#include <memory>

#include "widget/interface/WindowMgrIf.h"

class WindowMgrStandIn : public WindowMgrIf
{
public:
    WindowMgrStandIn();
    ~WindowMgrStandIn() override;

    void CheckIdleTask() override;
    void CloseApp(BorvAppWindow *app) override;
    void CloseWin(BorvBaseWindow *window) override;
    BorvBaseWindow *CreateApp(ScreenBaseIf *screen, BORV_APP app, int serverId, QWidget *anchor) override;
    void DoRaiseAppRelatedWins(BorvAppWindow *app) override;
    QList<BorvAppWindow *> GetAllAppWin(int serverId, int exceptApp) override;
    BorvBaseWindow *GetFocusWin() const override;
    void MinimizeApp(BorvAppWindow *app) override;
    QList<BorvAppWindow *> RetrieveAppListByType(BORV_APP app, int serverId) override;
    void SetFullScreenApp(BorvAppWindow *app, bool on) override;
    void ShowApp(BorvAppWindow *app) override;
    void ShowModalWin(BorvBaseWindow *window, BorvBaseWindow *masked) override;
    void ShowWin(BorvBaseWindow *window) override;
    void SlotChangeScreen(ScreenBaseIf *previous, ScreenBaseIf *next) override;

    // The windows related to an app, newest first.
    QList<BorvBaseWindow *> GetRelatedWins(BorvAppWindow *app) const;
    // Forgets every window (a test starts from an empty manager).
    void Clear();

private:
    class Private;
    std::unique_ptr<Private> d;
};
