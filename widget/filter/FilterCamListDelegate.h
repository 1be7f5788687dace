#pragma once
// Cells of the device check list: column 0 paints the check box of the kit's check-box cell
// helper, column 1 the device name, elided on the right, 12 pixels from the left edge. A double
// click on a name toggles the row's tick. While disabled, clicks no longer toggle ticks.
// GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;

class FilterCamListDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    FilterCamListDelegate(QTableView *tableView, QObject *parent = nullptr);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

public slots:
    void SlotSetEnabled(bool blEnable);

private:
    BorvCheckBoxDelegateHelper *m_checkBox = nullptr;
};
