#pragma once
// The delegate of a list view whose rows are drawn by a row tree: rows are as wide as the view
// and as high as the tree says for that width; the tree's requests reach the view (repaint a
// row, re-lay out all rows, the cursor, scroll a row into view). GUI thread only.

#include "widget/itemview/ItemViewDelegate.h"

class BorvListView;

class StandardListViewDelegate : public ItemViewDelegate
{
    Q_OBJECT
public:
    StandardListViewDelegate(BorvListView *view, ItemViewElement *root);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    BorvListView *m_view;
};
