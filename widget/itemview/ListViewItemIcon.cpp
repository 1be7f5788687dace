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

QRect ListViewItemIcon::TargetRect(const QRect &rect, const QSize &pixmapSize) const
{
    QRect box = rect;
    if (m_maxSize.width() >= 0 && m_maxSize.height() >= 0) {
        box = GetRectCenterAlign(
            rect, QSize(qMin(m_maxSize.width(), rect.width()), qMin(m_maxSize.height(), rect.height())));
    }
    return GetRectCenterAlign(box, pixmapSize.scaled(box.size(), Qt::KeepAspectRatio));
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
    const QRect target = TargetRect(rect, icon.size() / icon.devicePixelRatioF());
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (background.isValid()) {
        painter->fillRect(target, background);
    }
    painter->drawPixmap(target, icon);
    if (border.isValid()) {
        painter->setPen(border);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(target.topLeft(), target.bottomRight() - QPoint(1, 1)));
    }
}
