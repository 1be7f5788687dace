/*
 * Paints a row by passing its cell, index and mouse-over state to DarkRowPainter::Paint.
 */
#include "widget/selector/CameraDelegate.h"

#include <QPainter>

#include "widget/selector/DarkRowPainter.h"

CameraDelegate::CameraDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void CameraDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    // Paint changes the pen, so the view's painter is restored afterwards.
    painter->save();
    DarkRowPainter::Paint(painter, option.rect, index, option.state & QStyle::State_MouseOver, 4);
    painter->restore();
}
