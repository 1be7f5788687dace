#pragma once
// PLACEHOLDER: the window factory of an app type whose own window is not built yet; it makes
// PlaceholderAppWindow windows of the type, with the instance limit and close-last policy that
// the app table gives the type's window class. Replaced per type when an app layer registers
// AppFactory<T> for its window class. GUI thread only.

#include "desktop/BorvAppDefs.h"
#include "desktop/PooledAppFactory.h"

class PlaceholderAppFactory : public PooledAppFactory
{
public:
    explicit PlaceholderAppFactory(BORV_APP type);

    bool CloseLastApp() override;
    int GetMaxInstance() override;

    // The alert pop-up maximum of the alert preview player (clamped to 0..10 when read); the
    // player's own setting takes over when it is built.
    static void SetPopoutMaxCnt(int count);

protected:
    BorvAppWindow *NewInstance(int id, ScreenBaseIf *screen) override;

private:
    BORV_APP m_type;
};
