#include "player/view/IndicatorStyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

void IndicatorStyle::PaintStyled(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

void IndicatorStyle::Repolish(QWidget *widget)
{
    // A widget not polished yet reads its properties at its first polish, which also drops the
    // rules the style looked up for it before.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
