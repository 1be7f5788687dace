#pragma once
// Draws the row line of a grid cell when the painting of the cell ends, whatever path the
// painting took: one 1-pixel line in the table's border colour at the cell's bottom, from the
// view's left edge to the cell's right edge. The painter's pen is given back afterwards.

#include <QPen>

class QPainter;
class QStyleOptionViewItem;

class BottomLineHelper
{
public:
    BottomLineHelper(QPainter *painter, const QStyleOptionViewItem &option);
    ~BottomLineHelper();
    BottomLineHelper(const BottomLineHelper &) = delete;
    BottomLineHelper &operator=(const BottomLineHelper &) = delete;

private:
    QPen m_OldPen;
    QPainter *m_pPainter;
    const QStyleOptionViewItem *m_pOption;
};
