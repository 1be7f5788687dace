/*
 * Holds the icon's number as a property that style sheet rules can select on, and leaves all
 * drawing to the style.
 */
#include "widget/label/BorvInfoIcon.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "skin/Skin.h"
#include "widget/Repolish.h"

BorvInfoIcon::BorvInfoIcon(QWidget *parent) : QWidget(parent)
{
    m_type = 0;
    const Skin *skin = GetSkinInstance();
    setMinimumSize(skin->GetInt(SKIN_MODULE::BORV_INFO_ICON, SKIN_BORV_INFO_ICON::BORV_INFO_ICON_WIDTH),
                   skin->GetInt(SKIN_MODULE::BORV_INFO_ICON, SKIN_BORV_INFO_ICON::BORV_INFO_ICON_HEIGHT));
}

void BorvInfoIcon::SetType(int type)
{
    if (type == m_type) {
        return;
    }
    m_type = type;
    RepolishIfPolished(this);
}

int BorvInfoIcon::GetType() const
{
    return m_type;
}

void BorvInfoIcon::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not draw its style sheet background by itself; this primitive does
    // it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
