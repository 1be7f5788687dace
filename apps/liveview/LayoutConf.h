#pragma once
// The configuration of the layout the live view (or timeline) displays: its channels by cell
// index, the cells as flat text (four numbers per cell: column, row, width, height), the layout
// type and its e-map. A value type, replaced as a whole at every layout switch.

#include <QMap>
#include <QString>

#include "storeutil/LayoutChnConf.h"

struct LayoutConf
{
    QMap<int, LayoutChnConf> channels;
    QString chnPosList;
    int type = 0;  // LAYOUT_TYPE
    int emapId = 0;

    void Clear() { *this = LayoutConf(); }
};
