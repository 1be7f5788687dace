#pragma once
// The body of a standard list row: the basic area on top and, while the row is expanded (the
// expand button found among the basic area's descendants says so), the expand area below it.
// Events below the basic area reach the expand area only while the row is expanded.
// GUI thread only.

#include "widget/itemview/ItemViewElement.h"

class ListViewItemExpandButton;

class ListViewItem : public ItemViewElement
{
    Q_OBJECT
public:
    // Becomes the basic area's parent element.
    ListViewItem(ItemViewElement *parent, ItemViewElement *basicArea);

    // Null allowed; becomes the area's parent element.
    void SetExpandArea(ItemViewElement *area);
    bool IsItemExpanded(const QModelIndex &index) const;
    ListViewItemExpandButton *GetExpandButton() const { return m_expandButton; }

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

private:
    template <typename Event, typename Call>
    void Dispatch(Event *event, const QSize &size, const QPoint &pos, const QModelIndex &index, Call call);

    ListViewItemExpandButton *m_expandButton = nullptr;
    ItemViewElement *m_basicArea;
    ItemViewElement *m_expandArea = nullptr;
};
