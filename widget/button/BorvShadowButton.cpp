#include "widget/button/BorvShadowButton.h"

#include "widget/shadow/BorvButtonShadow.h"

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
    // Deleted at once: a shadow waiting for a deferred delete still follows the button's show
    // events, and a window shown before the event loop runs would paint it.
    delete m_shadow;
    m_shadow = nullptr;
}
