#pragma once
// The pool and the recycling that every app window factory shares: windows built in advance wait
// hidden in the pool until PrepareInstance hands them out, and a closed window goes back into the
// pool while the pool holds fewer than its capacity (the number last built in advance), else it
// is closed. Subclasses say how a window is made and what the type's instance limit is.
// The factory owns the pooled windows until it hands them out. GUI thread only.

#include <QPointer>

#include "desktop/AppFactoryBase.h"

class PooledAppFactory : public AppFactoryBase
{
public:
    ~PooledAppFactory() override;

    BorvAppWindow *PrepareInstance(int id, ScreenBaseIf *screen) override;
    BorvAppWindow *GetInstanceFromPool() override;
    void RecycleInstance(BorvAppWindow *window) override;
    void CreateInstancePool(int count, ScreenBaseIf *screen) override;
    void ResetInstance() override;
    QList<BorvAppWindow *> GetInstanceList() override;
    int GetInstancePoolSize() override;

protected:
    // A new hidden window of the type.
    virtual BorvAppWindow *NewInstance(int id, ScreenBaseIf *screen) = 0;

private:
    int m_poolCapacity = 0;
    QList<QPointer<BorvAppWindow>> m_pool;
};
