#include "widget/itemview/ListPlayButtonDecorator.h"

#include <QRect>
#include <QStyleOptionViewItem>

#include "widget/itemview/ListItemPlayButton.h"

ListPlayButtonDecorator::ListPlayButtonDecorator(ItemViewElement *parent, ItemViewElement *inner,
                                                 RectFunction buttonRect)
    : ItemViewElementDecorator(parent, inner),
      m_buttonRect(std::move(buttonRect)),
      m_button(new ListItemPlayButton(this))
{
}

void ListPlayButtonDecorator::SetVisiblePredicate(std::function<bool(const QModelIndex &)> predicate)
{
    m_button->SetVisiblePredicate(predicate);
}

void ListPlayButtonDecorator::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                    const QModelIndex &index) const
{
    ItemViewElementDecorator::Paint(painter, option, rect, index);
    if (m_buttonRect && (option.state & QStyle::State_MouseOver)) {
        m_button->Paint(painter, option, m_buttonRect(index, rect.size()).translated(rect.topLeft()), index);
    }
}

void ListPlayButtonDecorator::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                         const QModelIndex &index)
{
    if (m_buttonRect) {
        const QRect r = m_buttonRect(index, size);
        if (r.contains(pos)) {
            m_button->MouseEvent(event, r.size(), pos - r.topLeft(), index);
        }
    }
    ItemViewElementDecorator::MouseEvent(event, size, pos, index);
}
