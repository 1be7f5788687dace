/*
 * Keeps hidden windows for reuse, so that a launch can take a ready one instead of building it.
 * CreateInstancePool fills the pool and sets its capacity, PrepareInstance takes a window out or
 * makes a new one, and RecycleInstance puts it back or closes it. The pool holds guarded pointers,
 * since a window may be deleted elsewhere, so its readers skip null entries.
 */
#include "desktop/PooledAppFactory.h"

#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/window/BorvAppWindow.h"

PooledAppFactory::~PooledAppFactory()
{
    for (const QPointer<BorvAppWindow> &window : qAsConst(m_pool)) {
        delete window.data();
    }
}

BorvAppWindow *PooledAppFactory::PrepareInstance(int id, ScreenBaseIf *screen)
{
    // A pooled window was built for the signed-in server: only a launch for it may take one.
    BorvAppWindow *window = id == 0 ? GetInstanceFromPool() : nullptr;
    if (!window) {
        window = NewInstance(id, screen);
    }
    if (window) {
        // Needed for reused windows too, as RecycleInstance took their icon off the taskbar.
        window->CreateTaskBarIcon();
    }
    return window;
}

BorvAppWindow *PooledAppFactory::GetInstanceFromPool()
{
    while (!m_pool.isEmpty()) {
        // Entries whose window has been deleted are dropped on the way to the last live one.
        if (BorvAppWindow *window = m_pool.takeLast()) {
            return window;
        }
    }
    return nullptr;
}

void PooledAppFactory::RecycleInstance(BorvAppWindow *window)
{
    if (!window) {
        return;
    }
    if (ScreenBaseIf *screen = window->GetScreen()) {
        if (TaskbarBaseIf *taskbar = screen->GetTaskBarIf()) {
            taskbar->RemoveAppIcon(window, nullptr);
        }
    }
    // Dead entries go before the size is compared. With capacity 2, one dead and one live entry
    // would count as full and the window would be closed; after the removal the size is 1 and it
    // is kept.
    m_pool.removeAll(QPointer<BorvAppWindow>());
    if (m_poolCapacity > 0 && m_pool.size() < m_poolCapacity) {
        window->Deactivate();
        window->ResetDefault();
        window->hide();
        m_pool.append(window);
    } else {
        window->close();
    }
    // A closed window deletes itself later (delete on close), so it can still be told.
    window->NotifyClose();
}

void PooledAppFactory::CreateInstancePool(int count, ScreenBaseIf *screen)
{
    for (const QPointer<BorvAppWindow> &window : qAsConst(m_pool)) {
        delete window.data();
    }
    m_pool.clear();
    m_pool.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (BorvAppWindow *window = NewInstance(0, screen)) {
            window->hide();
            m_pool.append(window);
        }
    }
    // The requested count, even if NewInstance returned null for some, so recycled windows can
    // still fill those places.
    m_poolCapacity = count;
}

void PooledAppFactory::ResetInstance()
{
    // Reaches only the windows waiting in the pool; those handed out have left the list.
    for (const QPointer<BorvAppWindow> &window : qAsConst(m_pool)) {
        if (window) {
            window->ResetVariable();
        }
    }
}

QList<BorvAppWindow *> PooledAppFactory::GetInstanceList()
{
    QList<BorvAppWindow *> windows;
    for (const QPointer<BorvAppWindow> &window : qAsConst(m_pool)) {
        if (window) {
            windows.append(window);
        }
    }
    return windows;
}

int PooledAppFactory::GetInstancePoolSize()
{
    // Counts live windows, which can be fewer than the pool's entries.
    return GetInstanceList().size();
}
