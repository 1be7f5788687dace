#pragma once
// Cells of the filter grid: column 0 paints the row's tick through the kit's check-box cell
// helper, column 1 the text, left-aligned 12 pixels from the cell's edge and elided on the right.
// A double click on a text toggles the row's tick; while disabled no click toggles. GUI thread
// only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;

class FilterGridDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    FilterGridDelegate(QTableView *table, QObject *parent);

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

private:
    BorvCheckBoxDelegateHelper *m_checkBox = nullptr;
    bool m_enabled = true;
};
