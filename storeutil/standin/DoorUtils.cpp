#include "storeutil/standin/DoorUtils.h"

namespace DoorUtilsFile {
struct BitName
{
    int bit;
    const char *name;
};

// The door controller's status bits and their names, lowest bit first.
const BitName kBitNames[] = {
    {0x1, "Normal"},
    {0x2, "Door Open"},
    {0x4, "Door Closed"},
    {0x8, "Locked"},
    {0x10, "Double Locked"},
    {0x20, "Accessed"},
    {0x40, "Unlocked"},
    {0x80, "Locked Down"},
    {0x100, "Locked Open"},
    {0x200, "Block"},
    {0x400, "Door Open Too Long Warning"},
    {0x800, "Open Too Long"},
    {0x1000, "Forced Open"},
    {0x2000, "Door Tampering Detected"},
    {0x4000, "Fault"},
    {0x8000, "Disconnected"},
    {0x10000, "Disabled"},
    {0x20000, "Incompatible"},
};
}  // namespace DoorUtilsFile

int DoorUtils::DoorStatus2DeviceStatus(int doorStatus)
{
    if (doorStatus <= 0) {
        return 8;
    }
    if (doorStatus & 0x8000) {
        return 3;
    }
    if (doorStatus & 0x10000) {
        return 7;
    }
    if (doorStatus & 0x20000) {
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
