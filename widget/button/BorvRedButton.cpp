/*
 * A BorvShadowButton with alwaysTooltip off and a minimum width from the skin.
 */
#include "widget/button/BorvRedButton.h"

#include "skin/Skin.h"

BorvRedButton::BorvRedButton(QWidget *parent) : BorvShadowButton(parent, false)
{
    setMinimumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::COLORFUL_BTN_MIN_WIDTH));
}
