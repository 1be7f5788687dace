#pragma once
// The window factory of one app type: the window manager creates, counts, pools and recycles the
// app windows of a type only through it. AppFactory<T> implements it for an app window class T,
// PlaceholderAppFactory for the app types whose windows are not built yet. GUI thread only.

#include <QList>

class BorvAppWindow;
class ScreenBaseIf;

class AppFactoryBase
{
public:
    virtual ~AppFactoryBase() = default;

    // A window of the type for server id on screen (a pooled one keeps the id 0 and the screen
    // it was built with), with its taskbar icon made; null when none could be made.
    virtual BorvAppWindow *PrepareInstance(int id, ScreenBaseIf *screen) = 0;
    // Takes the last pooled window; null when the pool is empty.
    virtual BorvAppWindow *GetInstanceFromPool() = 0;
    // Takes a closed window back: into the pool while it has room, else the window is closed.
    virtual void RecycleInstance(BorvAppWindow *window) = 0;
    // At the instance limit, whether the least recently raised window is closed to make room.
    virtual bool CloseLastApp() = 0;
    virtual int GetMaxInstance() = 0;
    // Builds count hidden windows in advance (deleting the pooled ones first).
    virtual void CreateInstancePool(int count, ScreenBaseIf *screen) = 0;
    // Resets the pooled windows (their ResetVariable()).
    virtual void ResetInstance() = 0;
    virtual QList<BorvAppWindow *> GetInstanceList() = 0;
    virtual int GetInstancePoolSize() = 0;
};
