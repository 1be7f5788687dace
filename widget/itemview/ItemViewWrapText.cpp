#include "widget/itemview/ItemViewWrapText.h"

int ItemViewWrapText::HeightForWidth(const QModelIndex &index, int width) const
{
    const TextElementPtr run = TextFor(index);
    if (!run) {
        return LineHeight();
    }
    return m_heights.Height({run->Text(), QString(), run->LayoutStyle(), width}, [&run, width, this]() {
        const int bottom = TextElement::FlowBottom({run}, QRect(0, 0, width, 0), LineHeight(), QPoint());
        return bottom < 0 ? LineHeight() : bottom;
    });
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
