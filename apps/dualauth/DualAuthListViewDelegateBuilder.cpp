/*
 * Changes two steps of the standard row: the title keeps its base element, and the description
 * becomes a link button reading the same getter.
 */
#include "apps/dualauth/DualAuthListViewDelegateBuilder.h"

#include "apps/dualauth/ProfileButton.h"
#include "widget/itemview/ListViewTitle.h"

ItemViewElement *DualAuthListViewDelegateBuilder::CreateTitle(ItemViewElement *parent) const
{
    ItemViewElement *title = StandardListViewDelegateBuilder::CreateTitle(parent);
    // A title of another type is passed on unchanged.
    if (auto *line = qobject_cast<ListViewTitle *>(title)) {
        line->SetShowToolTip(true);
    }
    return title;
}

ItemViewElement *DualAuthListViewDelegateBuilder::CreateDesc(ItemViewElement *parent) const
{
    return new ProfileButton(parent, m_descGetter);
}
