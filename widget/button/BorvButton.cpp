/*
 * Both constructors pass parent and tooltip flag to the base; the second then sets the text.
 */
#include "widget/button/BorvButton.h"

BorvButton::BorvButton(QWidget *parent, bool alwaysTooltip) : BorvShadowButton(parent, alwaysTooltip)
{
}

BorvButton::BorvButton(QString text, QWidget *parent, bool alwaysTooltip)
    : BorvShadowButton(parent, alwaysTooltip)
{
    setText(text);
}
