/*
 * Turns the shadow button into one that holds a checked state.
 */
#include "widget/button/BorvToggleButton.h"

#include "skin/Skin.h"

BorvToggleButton::BorvToggleButton(QWidget *parent) : BorvShadowButton(parent, false)
{
    setCheckable(true);
}
