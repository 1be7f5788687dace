/*
 * Sets up an image shadow from the skin, with one width serving as every extent and slice size.
 */
#include "widget/shadow/BorvButtonShadow.h"

#include "skin/Skin.h"

BorvButtonShadow::BorvButtonShadow(QWidget *shadowed) : BorvShadow(shadowed)
{
    // During construction this virtual call reaches this class's Init, not a further subclass's
    // override.
    Init();
}

void BorvButtonShadow::Init()
{
    const Skin *skin = GetSkinInstance();
    const int extent = skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BUTTON_SHADOW_WIDTH);
    SetExtents(extent, extent, extent);
    SetSliceSizes(extent, extent, extent);
    LoadShadowImage(skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BUTTON_SHADOW));
    UpdateWidgetStatus();
}
