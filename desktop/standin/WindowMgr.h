#pragma once
// Stand-in: the window manager, as far as the application shell, the help utilities and the
// screen printer use it. Replaced by the window manager of the window manager and desktop
// layer; until then there is no app registry, so no app window is ever created by it: it keeps
// the app windows handed to it (AddAppWindow), closes them at sign-out, counts the input it is
// shown and notes the other calls (StandInTrace). GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "desktop/standin/StandInSingleton.h"

class QKeyEvent;
class QMouseEvent;
class ScreenBase;

class WindowMgr : public StandInSingleton<WindowMgr>
{
    friend class StandInSingleton<WindowMgr>;

public:
    // Made on first use (no step of the start-up makes it).
    static WindowMgr *GetInstance()
    {
        CreateInstance();
        return StandInSingleton<WindowMgr>::GetInstance();
    }

    using AppCreator = std::function<QWidget *(ScreenBase *screen, int appType, int serverId)>;

    void PostRegSignal();
    void PreInitApp();
    // Closes every app window except those of the sign-in app (type 35).
    void NotifySignOut();
    void DeInitApp();
    void DeployDefWinow();
    void CreateStandaloneApp(ScreenBase *screen, int index);
    void MinimizAllWin();
    // Closes every app window except those of the listed types.
    void CloseAllApp(const QList<int> &keepTypes);
    void HandleMouseEvent(QMouseEvent *event);
    void HandleKeyEvent(QKeyEvent *event);

    QList<QWidget *> RetrieveAppListByType(int appType) const;
    // The app window of that type made on the screen; null without a creator.
    QWidget *CreateApp(ScreenBase *screen, int appType, int serverId, QWidget *parent);

    // What the app registry will provide: an app window handed over, and a way to make one.
    void AddAppWindow(int appType, QWidget *window);
    void SetAppCreator(AppCreator creator) { m_creator = std::move(creator); }

    int MouseEventCount() const { return m_mouseEvents; }
    int KeyEventCount() const { return m_keyEvents; }

private:
    struct App
    {
        int type;
        QPointer<QWidget> window;
    };

    QList<App> m_apps;
    AppCreator m_creator;
    int m_mouseEvents = 0;
    int m_keyEvents = 0;
};
