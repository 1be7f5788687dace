#include "widget/itemview/ListViewItemIcon.h"

#include <QPainter>

#include "widget/WidgetUtils.h"

ListViewItemIcon::ListViewItemIcon(ItemViewElement *parent) : ItemViewElement(parent)
{
}

void ListViewItemIcon::SetBackground(const QColor &color)
{
    m_background = [color](const QModelIndex &) { return color; };
}

void ListViewItemIcon::SetBorder(const QColor &color)
{
    m_border = [color](const QModelIndex &) { return color; };
}

QRect ListViewItemIcon::FrameRect(const QRect &rect, const QSize &pixmapSize) const
{
    QRect box = rect;
    if (m_maxSize.width() >= 0 && m_maxSize.height() >= 0) {
        box = GetRectCenterAlign(
            rect, QSize(qMin(m_maxSize.width(), rect.width()), qMin(m_maxSize.height(), rect.height())));
    }
    return GetRectCenterAlign(box, pixmapSize.scaled(box.size(), Qt::KeepAspectRatio));
}

QRect ListViewItemIcon::TargetRect(const QRect &rect, const QSize &pixmapSize) const
{
    const QRect frame = FrameRect(rect, pixmapSize);
    if (pixmapSize.width() < frame.width() && pixmapSize.height() < frame.height()) {
        return GetRectCenterAlign(frame, pixmapSize);
    }
    return frame;
}

int ListViewItemIcon::HeightForWidth(const QModelIndex &, int) const
{
    return 0;
}

void ListViewItemIcon::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                             const QModelIndex &index) const
{
    if (!painter || !m_source) {
        return;
    }
    const QPixmap icon = m_source(index);
    if (icon.isNull()) {
        return;
    }
    const QColor background = m_background ? m_background(index) : QColor();
    const QColor border = m_border ? m_border(index) : QColor();
    const QSize logical = icon.size() / icon.devicePixelRatioF();
    const QRect frame = FrameRect(rect, logical);
    const QRect target = TargetRect(rect, logical);
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (background.isValid()) {
        painter->fillRect(frame, background);
    }
    painter->drawPixmap(target, icon);
    if (border.isValid()) {
        painter->setPen(border);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(frame.topLeft(), frame.bottomRight() - QPoint(1, 1)));
    }
}
