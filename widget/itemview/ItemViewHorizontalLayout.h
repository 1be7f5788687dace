#pragma once
// Elements side by side. Fixed parts (spacings and fixed-width elements) get their widths first,
// in order, while the width lasts (a part that does not fit gets what is left, later ones 0);
// stretch parts share what is beyond the fixed sum by weight, the last taking what rounding left.
// Stretches whose weights sum to 0 share equally. Its height is the highest element's for its
// own split width. Events go to the one part under the point. GUI thread only.

#include <QList>

#include "widget/itemview/ItemViewElement.h"

class ItemViewHorizontalLayout : public ItemViewElement
{
    Q_OBJECT
public:
    struct SplitPart
    {
        bool stretch = false;
        int size = 0;  // fixed width, or the weight of a stretch
        ItemViewElement *element = nullptr;
    };

    explicit ItemViewHorizontalLayout(ItemViewElement *parent);

    // A null element adds nothing.
    void AddElement(ItemViewElement *element, int size, bool stretch);
    void AddSpacing(int width);
    void AddStretch(int weight);
    QList<int> ComputeSplitWidth(int width) const;
    int Count() const { return m_parts.size(); }
    const QList<SplitPart> &Parts() const { return m_parts; }

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

private:
    ItemViewElement *PartAt(const QSize &size, const QPoint &pos, QSize *partSize, QPoint *partPos) const;

    QList<SplitPart> m_parts;
};
