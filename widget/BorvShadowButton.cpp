/*
 * Adds a BorvButtonShadow to the button; once removed it stays away, and a repeated removal does
 * nothing.
 */
#include "widget/BorvShadowButton.h"

#include "widget/BorvButtonShadow.h"

BorvShadowButton::BorvShadowButton(QWidget *parent, bool alwaysTooltip)
    : BorvBaseButton(parent, alwaysTooltip)
{
    m_shadow = new BorvButtonShadow(this);
}

void BorvShadowButton::RemoveButtonShadow()
{
    if (!m_shadow) {
        return;
    }
    m_shadow->deleteLater();
    m_shadow = nullptr;
}
