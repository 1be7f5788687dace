/*
 * Sets up the base shadow from the skin, with separate values for side, top and bottom, each of
 * them the basis of one slice size.
 */
#include "widget/shadow/BorvWindowShadow.h"

#include "skin/Skin.h"

BorvWindowShadow::BorvWindowShadow(QWidget *shadowed) : BorvShadow(shadowed)
{
    Init();
}

void BorvWindowShadow::Init()
{
    const Skin *skin = GetSkinInstance();
    const int side = skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_WIDTH);
    const int top = skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_TOP_HEIGHT);
    const int bottom = skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_BOTTOM_HEIGHT);
    SetExtents(side, top, bottom);
    // With a side of 10, a top of 8 and a bottom of 12 the slices are 21, 23 and 19.
    SetSliceSizes(side + 11, top + 15, bottom + 7);
    LoadShadowImage(skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW));
    UpdateWidgetStatus();
}
