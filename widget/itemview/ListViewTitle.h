#pragma once
// The title line of a standard list row: the title, elided to its share of the width (0.7 when
// built), and, when the row has a non-empty status, " - " and the status flowed right after the
// title, wrapping to further lines when they do not fit. Without a status the title keeps to its
// share even when shorter. Its tooltip (whatever the tooltip switch) is the whole title, over the
// title piece only. The title getter must yield a run for every row; a row without one paints
// nothing and is 0 high. Heights are remembered per title, status, styles and width
// (TextHeightCache). GUI thread only.

#include "widget/itemview/ItemViewText.h"
#include "widget/itemview/TextHeightCache.h"

class ListViewTitle : public ItemViewText
{
    Q_OBJECT
public:
    ListViewTitle(ItemViewElement *parent, TextGetter titleGetter, TextGetter statusGetter, int height);

    void SetTitleRatio(const double &ratio)
    {
        m_ratio = ratio;
        m_heights.Clear();
    }
    void SetStatusGetter(TextGetter getter) { m_statusGetter = std::move(getter); }
    // The pieces of the title line in rect: the title first.
    TextElement::Pieces GetTitleLayout(const QModelIndex &index, const QRect &rect) const;

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

private:
    // Where the separator starts: right after the title as shown in room (elided when longer).
    static int StatusOffset(const TextElement &title, int titleWidth, int room);
    static TextElementPtr Separator();

    double m_ratio = 0.7;
    TextGetter m_statusGetter;
    mutable TextHeightCache m_heights;
};
