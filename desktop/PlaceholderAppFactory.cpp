/*
 * Supplies the pooling base class with the app table's policy and with new windows, all for the
 * one app type given at construction. The base calls NewInstance when its pool has no window to
 * hand out.
 */
#include "desktop/PlaceholderAppFactory.h"

#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "skin/Skin.h"

PlaceholderAppFactory::PlaceholderAppFactory(BORV_APP type) : m_type(type)
{
}

bool PlaceholderAppFactory::CloseLastApp()
{
    return BorvAppFactory::GetRowCloseLast(m_type);
}

int PlaceholderAppFactory::GetMaxInstance()
{
    // The skin limit is read at each call: the skin may change.
    const int skinLimit =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
    return BorvAppFactory::GetRowMaxInstance(m_type, skinLimit, 0);
}

BorvAppWindow *PlaceholderAppFactory::NewInstance(int id, ScreenBaseIf *screen)
{
    return new PlaceholderAppWindow(m_type, id, screen);
}
