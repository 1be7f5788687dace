#pragma once
// The row painter of the layout editor's list: the base row (background by state, grid line,
// the name elided in the colour of the row's foreground role, which marks the default layout)
// with the layout's type icon drawn at the left of the name. GUI thread only.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class LayoutEditorLayoutListDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    explicit LayoutEditorLayoutListDelegate(QObject *parent = nullptr);

    QRect GetNameRect(const QRect &rect) const override;
    QRect GetIconRect(const QRect &rect) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_IconWidth;
    int m_IconHeight;
};
