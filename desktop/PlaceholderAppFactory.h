#pragma once
// PLACEHOLDER: the window factory of an app type whose own window is not built yet; it makes
// PlaceholderAppWindow windows of the type, with the instance limit and close-last policy that
// the app table gives the type's window class (a type limited by the alert pop-out count, whose
// window keeps that count, gets 0 here). Replaced per type when an app layer registers
// AppFactory<T> for its window class. GUI thread only.

#include "desktop/BorvAppDefs.h"
#include "desktop/PooledAppFactory.h"

class PlaceholderAppFactory : public PooledAppFactory
{
public:
    explicit PlaceholderAppFactory(BORV_APP type);

    bool CloseLastApp() override;
    int GetMaxInstance() override;

protected:
    BorvAppWindow *NewInstance(int id, ScreenBaseIf *screen) override;

private:
    BORV_APP m_type;
};
