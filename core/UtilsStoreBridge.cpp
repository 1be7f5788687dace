#include "core/UtilsStoreBridge.h"

#include <atomic>

namespace UtilsStoreBridgeFile {
UtilsStoreBridge g_default;
std::atomic<UtilsStoreBridge *> g_current{&g_default};
}  // namespace UtilsStoreBridgeFile

UtilsStoreBridge *UtilsStoreBridge::Get()
{
    return UtilsStoreBridgeFile::g_current.load();
}

void UtilsStoreBridge::Install(UtilsStoreBridge *bridge)
{
    UtilsStoreBridgeFile::g_current = bridge ? bridge : &UtilsStoreBridgeFile::g_default;
}

QString UtilsStoreBridge::GetSessionStr(const QString &, const QString &def) const
{
    return def;
}

QDateTime UtilsStoreBridge::GetDateTimeFromUtc(qint64 utcSeconds, bool) const
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime);
}

QDateTime UtilsStoreBridge::CurrentDateTime() const
{
    return QDateTime::currentDateTime();
}

int UtilsStoreBridge::GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool) const
{
    return dateTime.offsetFromUtc() / 60;
}

BridgeCamRecord UtilsStoreBridge::GetCamInfo(int, int) const
{
    return BridgeCamRecord();
}

BridgeSpeakerRecord UtilsStoreBridge::GetIpSpeakerInfo(int, int, int) const
{
    return BridgeSpeakerRecord();
}

BridgeSpeakerGroupRecord UtilsStoreBridge::GetIpSpeakerGrpInfo(int) const
{
    return BridgeSpeakerGroupRecord();
}

FisheyeRegionInfo UtilsStoreBridge::GetRegionInfo(int, int, int) const
{
    return FisheyeRegionInfo();
}

QMap<int, QString> UtilsStoreBridge::GetPresetNames(int, int) const
{
    return {};
}

QMap<int, QString> UtilsStoreBridge::GetPatrolNames(int, int) const
{
    return {};
}

Json::Value UtilsStoreBridge::GetTaskJson(int) const
{
    return Json::Value();
}

bool UtilsStoreBridge::IsVideoRelayEnabled() const
{
    return false;
}

bool UtilsStoreBridge::IsRegionSupported(int, int regionType) const
{
    return regionType == -1;
}

Json::Value UtilsStoreBridge::GetLayoutChnPosList(int) const
{
    return Json::Value(Json::arrayValue);
}

void UtilsStoreBridge::BuildMediaInfoFromSrcList(int, sMediaInfo &) const
{
}
