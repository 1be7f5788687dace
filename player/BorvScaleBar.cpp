/*
 * Leaves all drawing to the style through PE_Widget, which a QWidget subclass must do itself for a
 * style sheet background to appear.
 */
#include "player/BorvScaleBar.h"

#include <QPainter>
#include <QStyleOption>

BorvScaleBar::BorvScaleBar(QWidget *parent, bool large) : QWidget(parent)
{
    SetLargeScale(large);
}

void BorvScaleBar::SetLargeScale(bool large)
{
    setFixedSize(large ? 3 : 2, 1);
}

void BorvScaleBar::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
