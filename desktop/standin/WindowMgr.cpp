#include "desktop/standin/WindowMgr.h"

#include "desktop/standin/StandInTrace.h"

void WindowMgr::PostRegSignal()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::PostRegSignal"));
}

void WindowMgr::PreInitApp()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::PreInitApp"));
}

void WindowMgr::NotifySignOut()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::NotifySignOut"));
    CloseAllApp({35});
}

void WindowMgr::DeInitApp()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::DeInitApp"));
}

void WindowMgr::DeployDefWinow()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::DeployDefWinow"));
}

void WindowMgr::CreateStandaloneApp(ScreenBase *, int)
{
    StandInTrace::Add(QStringLiteral("WindowMgr::CreateStandaloneApp"));
}

void WindowMgr::MinimizAllWin()
{
    StandInTrace::Add(QStringLiteral("WindowMgr::MinimizAllWin"));
    for (const App &app : m_apps) {
        if (app.window) {
            app.window->hide();
        }
    }
}

void WindowMgr::CloseAllApp(const QList<int> &keepTypes)
{
    const QList<App> apps = m_apps;
    for (const App &app : apps) {
        if (app.window && !keepTypes.contains(app.type)) {
            app.window->close();
        }
    }
    m_apps.erase(
        std::remove_if(m_apps.begin(), m_apps.end(),
                       [&keepTypes](const App &app) { return !app.window || !keepTypes.contains(app.type); }),
        m_apps.end());
}

void WindowMgr::HandleMouseEvent(QMouseEvent *)
{
    ++m_mouseEvents;
}

void WindowMgr::HandleKeyEvent(QKeyEvent *)
{
    ++m_keyEvents;
}

QList<QWidget *> WindowMgr::RetrieveAppListByType(int appType) const
{
    QList<QWidget *> windows;
    for (const App &app : m_apps) {
        if (app.window && app.type == appType) {
            windows.append(app.window);
        }
    }
    return windows;
}

QWidget *WindowMgr::CreateApp(ScreenBase *screen, int appType, int serverId, QWidget *)
{
    QWidget *window = m_creator ? m_creator(screen, appType, serverId) : nullptr;
    if (window) {
        AddAppWindow(appType, window);
    }
    return window;
}

void WindowMgr::AddAppWindow(int appType, QWidget *window)
{
    m_apps.append({appType, window});
}
