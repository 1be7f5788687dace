/*
 * Holds the hover flag and draws itself through the style sheet; SetDragHover must unpolish and
 * polish because Qt does not re-evaluate property selectors when a property changes.
 */
#include "apps/liveview/layouteditor/GrpLayoutDragHoverWidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

GrpLayoutDragHoverWidget::GrpLayoutDragHoverWidget(QWidget *parent) : QWidget(parent) {}

void GrpLayoutDragHoverWidget::SetDragHover(bool hover)
{
    m_DragHover = hover;
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void GrpLayoutDragHoverWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
