/*
 * Replaces the image shadow with a strip in a skin colour, painted directly and one pixel high.
 */
#include "widget/shadow/BorvCmbShadow.h"

#include <QPainter>

#include "skin/Skin.h"

BorvCmbShadow::BorvCmbShadow(QWidget *shadowed) : BorvShadow(shadowed)
{
    Init();
}

void BorvCmbShadow::Init()
{
    m_color = GetSkinInstance()->GetColor(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::CMB_SHADOW_COLOR);
    SetExtents(0, 0, 1);
    UpdateWidgetStatus();
}

void BorvCmbShadow::UpdateShadowRect(int, int, QRect *, double)
{
}

void BorvCmbShadow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With a height of 31 and a bottom extent of 1, the strip fills row 30 across the full width.
    painter.fillRect(QRect(0, height() - m_extentBottom, width(), m_extentBottom), m_color);
}
