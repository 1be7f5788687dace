/*
 * Hands out the current bridge through one atomic pointer and gives the default answers until
 * another is installed.
 */
#include "storeutil/SourceStoreBridge.h"

#include <atomic>

#include "storeutil/SpeakerUtils.h"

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
    // Callers of Get() hold a bare pointer, so a replaced bridge must outlive their use. Null
    // leads back to the default, so Get() never returns null.
    SourceStoreBridgeFile::g_current = bridge ? bridge : &SourceStoreBridgeFile::g_default;
}

bool SourceStoreBridge::IsRegionSupported(int, int regionType) const
{
    return regionType == -1;
}

Json::Value SourceStoreBridge::GetLayoutChnPosList(int) const
{
    return Json::Value(Json::arrayValue);
}

void SourceStoreBridge::BuildMediaInfoFromSrcList(int cameraId, sMediaInfo &media) const
{
    SpeakerUtils::BuildMediaInfoFromSrcList(cameraId, media);
}
