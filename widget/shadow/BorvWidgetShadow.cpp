/*
 * Takes the sizes and image path from the skin and hands them to the base shadow; a single skin
 * width serves for all three extents.
 */
#include "widget/shadow/BorvWidgetShadow.h"

#include "skin/Skin.h"

BorvWidgetShadow::BorvWidgetShadow(QWidget *shadowed) : BorvShadow(shadowed)
{
    // A virtual call in a constructor runs this class's Init, not that of a class derived from it.
    Init();
}

BorvWidgetShadow::BorvWidgetShadow(QWidget *parent, QWidget *shadowed) : BorvShadow(parent, shadowed)
{
    Init();
}

void BorvWidgetShadow::Init()
{
    const Skin *skin = GetSkinInstance();
    const int extent = skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::DIALOG_SHADOW_WIDTH);
    SetExtents(extent, extent, extent);
    SetSliceSizes(extent + 3, extent + 5, extent + 1);
    LoadShadowImage(skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::DIALOG_SHADOW));
    UpdateWidgetStatus();
}
