#pragma once
// The row element that shows one text run per row wrapped over as many lines as the width needs;
// the height given at construction is the line height. A row without a run is one empty line
// high. Heights are remembered per text, style and width (TextHeightCache), so sizing a row
// again does not wrap its text again (painting still lays it out). GUI thread only.

#include "widget/itemview/ItemViewText.h"
#include "widget/itemview/TextHeightCache.h"

class ItemViewWrapText : public ItemViewText
{
    Q_OBJECT
public:
    using ItemViewText::ItemViewText;

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;

private:
    mutable TextHeightCache m_heights;
};
