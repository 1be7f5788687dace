#pragma once
// The row element that shows one text run per row on one line of a fixed height, elided at the
// right, with an optional tooltip of the whole text while the pointer is over the text's full
// extent. Without a getter, or when the getter yields no run for a row, it paints nothing and
// shows no tooltip. GUI thread only.

#include "widget/itemview/ItemViewElement.h"
#include "widget/itemview/TextElement.h"

class ItemViewText : public ItemViewElement
{
    Q_OBJECT
public:
    ItemViewText(ItemViewElement *parent, TextGetter getter, int height, Qt::Alignment alignment);

    void SetTextGetter(TextGetter getter) { m_getter = std::move(getter); }
    void SetShowToolTip(bool show) { m_showToolTip = show; }

    // The fixed height, whatever the width.
    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

protected:
    TextElementPtr TextFor(const QModelIndex &index) const
    {
        return m_getter ? m_getter(index) : TextElementPtr();
    }
    int LineHeight() const { return m_height; }
    Qt::Alignment Alignment() const { return m_alignment; }

private:
    bool m_showToolTip = false;
    int m_height;
    TextGetter m_getter;
    Qt::Alignment m_alignment;
};
