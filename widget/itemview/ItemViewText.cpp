#include "widget/itemview/ItemViewText.h"

#include <QHelpEvent>
#include <QToolTip>

ItemViewText::ItemViewText(ItemViewElement *parent, TextGetter getter, int height, Qt::Alignment alignment)
    : ItemViewElement(parent), m_height(height), m_getter(std::move(getter)), m_alignment(alignment)
{
}

int ItemViewText::HeightForWidth(const QModelIndex &, int) const
{
    return m_height;
}

void ItemViewText::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                         const QModelIndex &index) const
{
    if (const TextElementPtr run = TextFor(index)) {
        run->PaintTo(painter, rect, m_alignment);
    }
}

void ItemViewText::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                             const QModelIndex &index)
{
    if (m_showToolTip && event) {
        const TextElementPtr run = TextFor(index);
        if (run && pos.x() < run->Width()) {
            QToolTip::showText(event->globalPos(), run->Text());
        }
    }
    ItemViewElement::HelpEvent(event, size, pos, index);
}
