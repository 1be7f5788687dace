#pragma once
// Elements stacked top to bottom. Its height is the sum of its elements' heights (stretches
// count 0); given more or less room, the stretches share the difference by weight, the last one
// taking what rounding left, so the items fill the room exactly (negative shares when the
// elements need more). Stretches whose weights sum to 0 share the room equally. Events go to
// the one item under the point; a point on a boundary belongs to the lower item. GUI thread only.

#include <QList>

#include "widget/itemview/ItemViewElement.h"

class ItemViewVerticalLayout : public ItemViewElement
{
    Q_OBJECT
public:
    struct Item
    {
        int weight = 0;
        ItemViewElement *element = nullptr;  // null for a stretch
    };

    explicit ItemViewVerticalLayout(ItemViewElement *parent);

    // A null element adds nothing.
    void AddElement(ItemViewElement *element);
    void AddStretch(int weight);
    QList<int> ComputeHeightList(const QModelIndex &index, const QSize &size) const;
    int Count() const { return m_items.size(); }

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

    QList<Item> m_items;
};
