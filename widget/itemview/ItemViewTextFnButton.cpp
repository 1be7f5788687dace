#include "widget/itemview/ItemViewTextFnButton.h"

ItemViewTextFnButton::ItemViewTextFnButton(ItemViewElement *parent, TextGetter getter)
    : ItemViewButton(parent, QSize(-1, -1)), m_getter(std::move(getter))
{
}

int ItemViewTextFnButton::HeightForWidth(const QModelIndex &index, int) const
{
    const TextElementPtr run = RunFor(index);
    return run ? run->Height() : 0;
}

void ItemViewTextFnButton::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                                 const QModelIndex &index) const
{
    if (!IsVisible(index)) {
        return;
    }
    if (const TextElementPtr run = RunFor(index)) {
        run->PaintTo(painter, rect, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QRect ItemViewTextFnButton::GetTriggerRect(QSize size, const QModelIndex &index) const
{
    if (const TextElementPtr run = RunFor(index)) {
        return QRect(0, 0, run->Width(), run->Height());
    }
    return ItemViewButton::GetTriggerRect(size, index);
}
