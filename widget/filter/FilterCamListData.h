#pragma once
// One committed row of a device check list: the owner's three keys (the first is the device
// id), the device name and whether the row is ticked.

#include <QString>

struct FilterCamListData
{
    int firstKey = 0;
    int secondKey = 0;
    int thirdKey = 0;
    QString name;
    bool ticked = false;
};
