#include "player/camera/CameraStatusInfo.h"

#include <QStringList>

#include "core/TextBitwiseUtil.h"
#include "storeutil/SpeakerUtils.h"

namespace CameraStatusInfoFile {

const int kAlarmFlag = 13;
const int kAlarmBit = 1 << kAlarmFlag;

QStringList Split(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int Number(const QString &text)
{
    return text.toInt();
}

QString WithoutAlarmFlag(QString flags)
{
    TextBitwiseUtil::ClearFlag(flags, kAlarmFlag);
    return flags;
}

ItemIdentifier CameraKey(int serverId, const QString &id)
{
    return ItemIdentifier(LAYOUT_ITEM_CAMERA, Number(id), serverId);
}

// The camera of a pair "camId value" when the map holds it, with the value; null otherwise.
CameraStatusInfo *ListedCamera(CameraStatusInfoMap &map, int serverId, const QString &text, QString &value)
{
    const QStringList p = Split(text);
    if (p.size() != 2)
        return nullptr;
    const ItemIdentifier key = CameraKey(serverId, p.at(0));
    const auto it = map.find(key);
    // QMap's order ignores the port fields: the record found must be the plain camera key.
    if (it == map.end() || it.key() != key)
        return nullptr;
    value = p.at(1);
    return &it.value();
}

}  // namespace CameraStatusInfoFile

CameraStatusInfo::CameraStatusInfo(const ItemIdentifier &key) : ItemStatusInfo(key) {}

void CameraStatusInfo::Reset()
{
    connStatus = 0;
    alertDetectType.clear();
    itemAlert.clear();
    allTrigEvt.clear();
    rawFlag8 = false;
    posStatus = 1;
    speakerStatus = 10;
    rawValue2 = 0;
    volume = 50;
    rawFlag3 = false;
    mute = false;
    diAlert = 0;
}

bool CameraStatusInfo::operator==(const CameraStatusInfo &o) const
{
    // QMap compares sizes first and then the pairs in key order.
    return key == o.key && connStatus == o.connStatus && alertDetectType == o.alertDetectType &&
           itemAlert == o.itemAlert && allTrigEvt == o.allTrigEvt && rawValue2 == o.rawValue2 &&
           volume == o.volume && rawFlag3 == o.rawFlag3 && mute == o.mute && appRegions == o.appRegions &&
           appTriggers == o.appTriggers && posStatus == o.posStatus && speakerStatus == o.speakerStatus &&
           rawFlag8 == o.rawFlag8;
}

CameraStatusInfo CameraStatusInfo::ImportFromString(int serverId, const QString &text)
{
    using namespace CameraStatusInfoFile;
    CameraStatusInfo info;
    const QStringList p = Split(text);
    if (p.size() != 9)
        return info;
    info.key = CameraKey(serverId, p.at(0));
    info.connStatus = Number(p.at(1));
    info.rawValue2 = Number(p.at(2));
    info.rawFlag3 = Number(p.at(3)) != 0;
    info.volume = Number(p.at(4));
    info.mute = Number(p.at(5)) != 0;
    info.itemAlert = WithoutAlarmFlag(p.at(6));
    info.allTrigEvt = WithoutAlarmFlag(p.at(7));
    info.rawFlag8 = Number(p.at(8)) != 0;
    return info;
}

CameraStatusInfo CameraStatusInfo::ParsePosStatusFromString(int serverId, const QString &text)
{
    using namespace CameraStatusInfoFile;
    CameraStatusInfo info;
    const QStringList p = Split(text);
    if (p.size() != 3)
        return info;
    info.key = ItemIdentifier(LAYOUT_ITEM_POS, Number(p.at(0)), serverId);
    info.posStatus = Number(p.at(1));
    const int flags = Number(p.at(2));
    info.alertDetectType = TextBitwiseUtil::GetAllZeroText(80);
    if (flags & kAlarmBit)
        TextBitwiseUtil::SetFlags(info.alertDetectType, QList<int>{18, 19});
    info.itemAlert = WithoutAlarmFlag(TextBitwiseUtil::BitFlagToString(flags));
    return info;
}

CameraStatusInfo CameraStatusInfo::ParseSpeakerStatusFromString(int serverId, const QString &text)
{
    using namespace CameraStatusInfoFile;
    CameraStatusInfo info;
    const QStringList p = Split(text);
    // The stream hands over only groups of two numbers; anything shorter keeps the reset record.
    if (p.size() < 2)
        return info;
    info.key = ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, Number(p.at(0)), serverId);
    info.speakerStatus = Number(p.at(1));
    info.connStatus = SpeakerUtils::SpeakerStatus2ConnectionStatus(info.speakerStatus);
    return info;
}

void CameraStatusInfo::ImportAlertDetectType(CameraStatusInfoMap &map, int serverId, const QString &text)
{
    QString value;
    if (CameraStatusInfo *camera = CameraStatusInfoFile::ListedCamera(map, serverId, text, value))
        camera->alertDetectType = value;
}

void CameraStatusInfo::ImportDIStatus(CameraStatusInfoMap &map, int serverId, const QString &text)
{
    QString value;
    if (CameraStatusInfo *camera = CameraStatusInfoFile::ListedCamera(map, serverId, text, value))
        camera->diAlert = CameraStatusInfoFile::Number(value);
}
