#pragma once
// The rule rows' builder: the standard row, with a tooltip on an elided title and the profile
// as a link (ProfileButton) instead of a plain description. GUI thread only.

#include "widget/itemview/StandardListViewDelegateBuilder.h"

class DualAuthListViewDelegateBuilder : public StandardListViewDelegateBuilder
{
public:
    ItemViewElement *CreateTitle(ItemViewElement *parent) const override;
    ItemViewElement *CreateDesc(ItemViewElement *parent) const override;
};
