#pragma once
// The icon box of a standard list row: the row's pixmap in the box (limited to a maximum size and
// centred), on an optional background colour and inside an optional 1-pixel outline. A picture
// larger than the box is scaled down into it with its aspect ratio kept, the outline on its edge;
// a smaller one (a symbol such as a state's "!") keeps its own size in the middle of that frame,
// never blown up over it. It never makes a row higher (height 0). GUI thread only.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <functional>

#include "widget/itemview/ItemViewElement.h"

class ListViewItemIcon : public ItemViewElement
{
    Q_OBJECT
public:
    explicit ListViewItemIcon(ItemViewElement *parent);

    void SetIconSource(std::function<QPixmap(const QModelIndex &)> source) { m_source = std::move(source); }
    void SetBackgroundRule(std::function<QColor(const QModelIndex &)> rule)
    {
        m_background = std::move(rule);
    }
    void SetBorderRule(std::function<QColor(const QModelIndex &)> rule) { m_border = std::move(rule); }
    void SetBackground(const QColor &color);
    void SetBorder(const QColor &color);
    // (-1, -1): no limit.
    void SetMaxSize(const QSize &size) { m_maxSize = size; }
    // The frame of a pixmap of pixmapSize in rect (the pixmap's shape scaled into the box: the
    // background and the outline), and where the image itself goes in it.
    QRect FrameRect(const QRect &rect, const QSize &pixmapSize) const;
    QRect TargetRect(const QRect &rect, const QSize &pixmapSize) const;

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;

private:
    QSize m_maxSize{-1, -1};
    std::function<QPixmap(const QModelIndex &)> m_source;
    std::function<QColor(const QModelIndex &)> m_background;
    std::function<QColor(const QModelIndex &)> m_border;
};
