#include "desktop/PlaceholderAppFactory.h"

#include <QtGlobal>

#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "skin/Skin.h"

namespace PlaceholderAppFactoryFile {
// The alert preview player's pop-up maximum until the player keeps its own; 0 until the live
// view passes its alert settings' count.
int g_popoutMaxCnt = 0;
constexpr int kMaxPopouts = 10;
}  // namespace PlaceholderAppFactoryFile

PlaceholderAppFactory::PlaceholderAppFactory(BORV_APP type) : m_type(type)
{
}

bool PlaceholderAppFactory::CloseLastApp()
{
    return BorvAppFactory::GetRowCloseLast(m_type);
}

int PlaceholderAppFactory::GetMaxInstance()
{
    // Both limits are read at each call: the skin and the pop-up setting may change.
    const int skinLimit =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
    const int popoutLimit =
        qBound(0, PlaceholderAppFactoryFile::g_popoutMaxCnt, PlaceholderAppFactoryFile::kMaxPopouts);
    return BorvAppFactory::GetRowMaxInstance(m_type, skinLimit, popoutLimit);
}

void PlaceholderAppFactory::SetPopoutMaxCnt(int count)
{
    PlaceholderAppFactoryFile::g_popoutMaxCnt = count;
}

BorvAppWindow *PlaceholderAppFactory::NewInstance(int id, ScreenBaseIf *screen)
{
    return new PlaceholderAppWindow(m_type, id, screen);
}
