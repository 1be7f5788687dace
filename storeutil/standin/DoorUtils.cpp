#include "storeutil/standin/DoorUtils.h"

namespace DoorUtilsFile {
struct BitName
{
    int bit;
    const char *name;
};

// The door controller's status bits and their names, lowest bit first.
const BitName kBitNames[] = {
    {DOOR_STATUS_NORMAL, "Normal"},
    {DOOR_STATUS_OPEN, "Door Open"},
    {DOOR_STATUS_CLOSED, "Door Closed"},
    {DOOR_STATUS_LOCKED, "Locked"},
    {DOOR_STATUS_DOUBLE_LOCKED, "Double Locked"},
    {DOOR_STATUS_ACCESSED, "Accessed"},
    {DOOR_STATUS_UNLOCKED, "Unlocked"},
    {DOOR_STATUS_LOCKED_DOWN, "Locked Down"},
    {DOOR_STATUS_LOCKED_OPEN, "Locked Open"},
    {DOOR_STATUS_BLOCK, "Block"},
    {DOOR_STATUS_OPEN_TOO_LONG_WARNING, "Door Open Too Long Warning"},
    {DOOR_STATUS_OPEN_TOO_LONG, "Open Too Long"},
    {DOOR_STATUS_FORCED_OPEN, "Forced Open"},
    {DOOR_STATUS_TAMPERING, "Door Tampering Detected"},
    {DOOR_STATUS_FAULT, "Fault"},
    {DOOR_STATUS_DISCONNECTED, "Disconnected"},
    {DOOR_STATUS_DISABLED, "Disabled"},
    {DOOR_STATUS_INCOMPATIBLE, "Incompatible"},
};
}  // namespace DoorUtilsFile

int DoorUtils::DoorStatus2DeviceStatus(int doorStatus)
{
    if (doorStatus <= 0) {
        return 8;
    }
    if (doorStatus & DOOR_STATUS_DISCONNECTED) {
        return 3;
    }
    if (doorStatus & DOOR_STATUS_DISABLED) {
        return 7;
    }
    if (doorStatus & DOOR_STATUS_INCOMPATIBLE) {
        return 3;
    }
    return 1;
}

QString DoorUtils::GetStatusString(int bit)
{
    for (const DoorUtilsFile::BitName &entry : DoorUtilsFile::kBitNames) {
        if (entry.bit == bit) {
            return QString::fromLatin1(entry.name);
        }
    }
    return QStringLiteral("Unknown");
}

QString DoorUtils::GetStatusTooltip(int flags)
{
    QString text;
    for (const DoorUtilsFile::BitName &entry : DoorUtilsFile::kBitNames) {
        if (flags & entry.bit) {
            text += QStringLiteral("<a>%1</a>").arg(QString::fromLatin1(entry.name));
        }
    }
    return text.isEmpty() ? QStringLiteral("Unknown") : text;
}
