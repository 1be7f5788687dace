#include "storeutil/SpeakerUtils.h"

#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"

namespace SpeakerUtilsFile {
constexpr int kSpeakerDeviceType = 512;
constexpr int kSpeakerStatusNormal = 0;
}  // namespace SpeakerUtilsFile

bool SpeakerUtils::IsPlayAudioOutFromSpeaker(const sMediaInfo &info)
{
    if (info.deviceType == SpeakerUtilsFile::kSpeakerDeviceType)
        return true;
    if (!info.lvInfo.pairedSpeakerEnabled)
        return false;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvDevInfo camera = sources->GetCamInfo(info.serverId, 0, info.cameraId, 0);
    if (!camera.addon.audioOut)
        return true;
    // An unknown speaker keeps the default status, which is not the normal one.
    const BorvIpSpeakerInfo speaker =
        sources->GetIpSpeakerInfo(info.lvInfo.speakerServerId, 0, info.lvInfo.speakerIdOnRec);
    return speaker.status == SpeakerUtilsFile::kSpeakerStatusNormal;
}
