#include "widget/itemview/ItemViewWrapText.h"

int ItemViewWrapText::HeightForWidth(const QModelIndex &index, int width) const
{
    const TextElementPtr run = TextFor(index);
    if (!run) {
        return LineHeight();
    }
    const TextElement::Pieces pieces =
        TextElement::LayoutTexts({run}, QRect(0, 0, width, 0), LineHeight(), QPoint());
    return pieces.isEmpty() ? LineHeight() : pieces.last().first.bottom() + 1;
}

void ItemViewWrapText::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                             const QModelIndex &index) const
{
    const TextElementPtr run = TextFor(index);
    if (!run) {
        return;
    }
    for (const auto &piece : TextElement::LayoutTexts({run}, rect, LineHeight(), QPoint())) {
        piece.second->PaintTo(painter, piece.first, Alignment());
    }
}
