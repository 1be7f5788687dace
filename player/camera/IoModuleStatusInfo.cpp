#include "player/camera/IoModuleStatusInfo.h"

#include <QStringList>

namespace IoModuleStatusInfoFile {
const int kAlarmBit = 1 << 13;
const int kAlarmDetectFlag = 3;
}  // namespace IoModuleStatusInfoFile

IoModuleStatusInfo::IoModuleStatusInfo(const ItemIdentifier &key) : ItemStatusInfo(key) {}

void IoModuleStatusInfo::Reset()
{
    status = 4;
    alertDetectFlag = -1;
    alertBits = 0;
}

bool IoModuleStatusInfo::operator==(const IoModuleStatusInfo &o) const
{
    return key == o.key && status == o.status && alertDetectFlag == o.alertDetectFlag && alertBits == o.alertBits;
}

IoModuleStatusInfo IoModuleStatusInfo::ImportFromString(int serverId, const QString &text)
{
    IoModuleStatusInfo info;
    const QStringList p = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() != 3)
        return info;
    info.key = ItemIdentifier(LAYOUT_ITEM_IOMODULE, p.at(0).toInt(), serverId);
    info.status = p.at(1).toInt();
    const int bits = p.at(2).toInt();
    info.alertBits = bits & ~IoModuleStatusInfoFile::kAlarmBit;
    info.alertDetectFlag = (bits & IoModuleStatusInfoFile::kAlarmBit) ? IoModuleStatusInfoFile::kAlarmDetectFlag : -1;
    return info;
}
