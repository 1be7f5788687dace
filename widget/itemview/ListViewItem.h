#pragma once
// The body of a standard list row: the basic area on top and, while the row is expanded (the
// expand button found among the basic area's descendants says so), the expand area below it.
// Events below the basic area reach the expand area only while the row is expanded. A list's
// model can keep each row's basic height (SetBasicHeightSlot: where the row's height at a width
// is kept, -1 until measured, null for none): a row is then measured once per width, not at
// every layout of the list (a list of 10,000 rows is laid out again after each step of its
// fill). GUI thread only.

#include <functional>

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
    // Null: every row measured at every call.
    void SetBasicHeightSlot(std::function<int *(const QModelIndex &, int width)> slot);
    // The basic area's height at width (the one kept for the row when there is one).
    int BasicHeight(const QModelIndex &index, int width) const;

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
    std::function<int *(const QModelIndex &, int)> m_basicSlot;
};
