/*
 * Hands the filter and tree steps of opening a shortcut to the list window.
 */
#include "apps/lumenbox/LumenboxCustomShortcutLauncher.h"

#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxListWidget.h"

LumenboxCustomShortcutLauncher::LumenboxCustomShortcutLauncher(LumenboxListWidget *window)
    : CustomShortcutLauncher(window), m_window(window)
{
    // The same role that LumenboxCustomShortcutCreator stores as "itemId".
    SetItemIdRole(LMX_ROLE_ID);
}

void LumenboxCustomShortcutLauncher::CloseFilter()
{
    m_window->ClearFilter();
}

void LumenboxCustomShortcutLauncher::ChangeCategoryType()
{
    m_window->SetCategoryType(GetCategType());
}
