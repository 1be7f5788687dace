#pragma once
// Stand-in for the door-access helpers of the door controllers (DoorUtils of the door access
// controllers, data models and logs), which replace this file when the controller and door-log
// windows of the door-access app are built and keep these three functions unchanged: the door status flags turned into a device status and into
// texts. Pure functions; any thread.

#include <QString>

// A door's status: one flag per state, several may be set at once.
enum DOOR_STATUS : int
{
    DOOR_STATUS_NORMAL = 0x1,
    DOOR_STATUS_OPEN = 0x2,
    DOOR_STATUS_CLOSED = 0x4,
    DOOR_STATUS_LOCKED = 0x8,
    DOOR_STATUS_DOUBLE_LOCKED = 0x10,
    DOOR_STATUS_ACCESSED = 0x20,
    DOOR_STATUS_UNLOCKED = 0x40,
    DOOR_STATUS_LOCKED_DOWN = 0x80,
    DOOR_STATUS_LOCKED_OPEN = 0x100,
    DOOR_STATUS_BLOCK = 0x200,
    DOOR_STATUS_OPEN_TOO_LONG_WARNING = 0x400,
    DOOR_STATUS_OPEN_TOO_LONG = 0x800,
    DOOR_STATUS_FORCED_OPEN = 0x1000,
    DOOR_STATUS_TAMPERING = 0x2000,
    DOOR_STATUS_FAULT = 0x4000,
    DOOR_STATUS_DISCONNECTED = 0x8000,
    DOOR_STATUS_DISABLED = 0x10000,
    DOOR_STATUS_INCOMPATIBLE = 0x20000,
};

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
