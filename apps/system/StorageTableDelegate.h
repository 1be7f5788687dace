#pragma once
// The cell delegate of the storage tab's volume table: column 3 (the used percentage) is a bar
// with the percentage beside it; every other column is the table delegate's. Keeps no state;
// reads only the cell's display data. GUI thread only.

#include "widget/itemview/BorvTableDelegate.h"

class StorageTableDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    static constexpr int kPercentColumn = 3;

    explicit StorageTableDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The filled width of a bar of barWidth pixels at the percentage (clamped to 0 … 100).
    static int FillWidth(int barWidth, int percentage);
};
