#pragma once
// Stand-in for the door-access helpers of the door controllers (DoorUtils of the door access
// controllers, data models and logs), which replace this file when the controller and door-log
// windows of the door-access app are built and keep these three functions unchanged: the door status flags turned into a device status and into
// texts. Pure functions; any thread.

#include <QString>

class DoorUtils
{
public:
    DoorUtils() = delete;

    // 0 gives 8; else bit 0x8000 gives 3, bit 0x10000 gives 7, bit 0x20000 gives 3; any other
    // positive value gives 1 (a negative one 8).
    static int DoorStatus2DeviceStatus(int doorStatus);
    // The name of one status bit ("Normal", "Door Open" ...); "Unknown" for anything else.
    static QString GetStatusString(int bit);
    // "<a>name</a>" for every set bit, lowest first, joined; "Unknown" when no bit is set.
    static QString GetStatusTooltip(int flags);
};
