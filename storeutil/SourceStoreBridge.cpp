#include "storeutil/SourceStoreBridge.h"

#include <atomic>

namespace SourceStoreBridgeFile {
SourceStoreBridge g_default;
std::atomic<SourceStoreBridge *> g_current{&g_default};
}  // namespace SourceStoreBridgeFile

SourceStoreBridge *SourceStoreBridge::Get()
{
    return SourceStoreBridgeFile::g_current.load();
}

void SourceStoreBridge::Install(SourceStoreBridge *bridge)
{
    SourceStoreBridgeFile::g_current = bridge ? bridge : &SourceStoreBridgeFile::g_default;
}

BridgeCamRecord SourceStoreBridge::GetCamInfo(int, int) const
{
    return BridgeCamRecord();
}

BridgeSpeakerRecord SourceStoreBridge::GetIpSpeakerInfo(int, int, int) const
{
    return BridgeSpeakerRecord();
}

BridgeSpeakerGroupRecord SourceStoreBridge::GetIpSpeakerGrpInfo(int) const
{
    return BridgeSpeakerGroupRecord();
}

FisheyeRegionInfo SourceStoreBridge::GetRegionInfo(int, int, int) const
{
    return FisheyeRegionInfo();
}

QMap<int, QString> SourceStoreBridge::GetPresetNames(int, int) const
{
    return {};
}

QMap<int, QString> SourceStoreBridge::GetPatrolNames(int, int) const
{
    return {};
}

Json::Value SourceStoreBridge::GetTaskJson(int) const
{
    return Json::Value();
}

bool SourceStoreBridge::IsVideoRelayEnabled() const
{
    return false;
}

bool SourceStoreBridge::IsRegionSupported(int, int regionType) const
{
    return regionType == -1;
}

Json::Value SourceStoreBridge::GetLayoutChnPosList(int) const
{
    return Json::Value(Json::arrayValue);
}

void SourceStoreBridge::BuildMediaInfoFromSrcList(int, sMediaInfo &) const
{
}
