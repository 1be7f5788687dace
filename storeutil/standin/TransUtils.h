#pragma once
// Stand-in for the transactions app's helpers (TransUtils of the point-of-sale devices), which
// replace this file when they land and keep these two functions unchanged: a device's
// point-of-sale status as a device status and as a text. Pure functions; GUI thread (texts).

#include <QString>

typedef int POS_STATUS;

class TransUtils
{
public:
    TransUtils() = delete;

    // 0:1, 1:3, 2:7, 3:2, 4:12, 5:9, 6:8, 7:8, 8:11, 9:10; any other value 8.
    static int PosStatus2DeviceStatus(POS_STATUS status);
    // The status text of the device status it maps to ("Normal", "Disconnected" ...).
    static QString GetPosStatusStr(POS_STATUS status);
};
