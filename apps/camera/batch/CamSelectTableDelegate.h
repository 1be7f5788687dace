#pragma once
// The row painter of the batch edit's camera tree: the group table's, with the cameras under a
// server's all-cameras node indented one step further than the node, so that the tree's three
// levels read as such. GUI thread only.

#include "widget/itemview/BorvGroupTableDelegate.h"

class CamSelectTableDelegate : public BorvGroupTableDelegate
{
    Q_OBJECT
public:
    explicit CamSelectTableDelegate(BorvGroupTable *table);

protected:
    void PaintBranch(QPainter *painter, const QModelIndex &index, QRect &rect) const override;
};
