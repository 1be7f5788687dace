#pragma once
// The row painter of the decoder-device search table (LmxSearchWindow): the grid's rows with the
// lock icon, centred, in column 0 of a locked device ("1") and the other cells' texts centred and
// elided on the right. A row is greyed when the device is locked, its MAC address is already on
// the server of the controller, or its firmware is too old for its model (the device's minimum
// server version is left to the tooltip and the pick). The controller may go first: then no MAC
// address counts as on the server. GUI thread only.

#include <QPointer>

#include "widget/itemview/BorvGridDelegate.h"

class LumenboxController;

class LmxSearchDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LmxSearchDelegate(QTableView *table, LumenboxController *controller);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    // Whether the row of index is painted greyed.
    bool IsRowGreyed(const QModelIndex &index) const;

private:
    void RepaintItem(QPainter *painter, const QModelIndex &index, QRect rect) const;

    QPointer<LumenboxController> m_controller;
};
