#pragma once
// The icon box of a standard list row: the row's pixmap scaled into the box (limited to a maximum
// size and centred) with its aspect ratio kept, on an optional background colour and inside an
// optional 1-pixel outline lying on the image's edge. It never makes a row higher (height 0).
// GUI thread only.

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
    // Where the image goes in rect for a pixmap of pixmapSize.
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
