#include "widget/itemview/ItemViewTextButton.h"

ItemViewTextButton::ItemViewTextButton(ItemViewElement *parent, TextElementPtr run)
    : ItemViewButton(parent, run ? QSize(run->Width(), run->Height()) : QSize(-1, -1)), m_run(std::move(run))
{
}

void ItemViewTextButton::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                               const QModelIndex &index) const
{
    if (m_run && IsVisible(index)) {
        m_run->PaintTo(painter, rect, Qt::AlignCenter);
    }
}
