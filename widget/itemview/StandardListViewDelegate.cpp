#include "widget/itemview/StandardListViewDelegate.h"

#include "widget/itemview/ItemViewElement.h"
#include "widget/itemview/BorvListView.h"

StandardListViewDelegate::StandardListViewDelegate(BorvListView *view, ItemViewElement *root)
    : ItemViewDelegate(view, root), m_view(view)
{
    if (!m_view) {
        return;
    }
    connect(this, &ItemViewDelegate::SigUpdate, m_view,
            [this](const QModelIndex &index) { m_view->update(index); });
    connect(this, &ItemViewDelegate::SigRelayout, m_view, &BorvListView::RelayoutItem);
    connect(this, &ItemViewDelegate::SigCursor, m_view,
            [this](int cursor) { m_view->SlotCursorStyle(CURSOR_TYPE(cursor)); });
    connect(this, &ItemViewDelegate::SigScrollTo, m_view,
            [this](const QModelIndex &index) { m_view->scrollTo(index, QAbstractItemView::EnsureVisible); });
}

QSize StandardListViewDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int width = m_view ? m_view->width() : 0;
    ItemViewElement *root = GetViewElement();
    return QSize(width, root ? root->HeightForWidth(index, width) : 0);
}
