#pragma once
// The window factory of app window class T: T derives from BorvAppWindow, is constructed as
// T(int serverId, ScreenBaseIf *screen) and declares its limits as the statics
// T::GetMaxInstance() and T::CloseLastApp(). An app layer registers one with the app registry
// (BorvAppFactory::RegisterFactory) to replace the type's placeholder window. GUI thread only.

#include "desktop/PooledAppFactory.h"

template <typename T>
class AppFactory : public PooledAppFactory
{
public:
    bool CloseLastApp() override { return T::CloseLastApp(); }
    int GetMaxInstance() override { return T::GetMaxInstance(); }

protected:
    BorvAppWindow *NewInstance(int id, ScreenBaseIf *screen) override { return new T(id, screen); }
};
