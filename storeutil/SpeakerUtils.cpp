#include "storeutil/SpeakerUtils.h"

#include "store/sMediaInfo.h"
#include "storeutil/SourceStoreBridge.h"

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
    const SourceStoreBridge *stores = SourceStoreBridge::Get();
    const BridgeCamRecord camera = stores->GetCamInfo(info.serverId, info.cameraId);
    if (!camera.audioOut)
        return true;
    const BridgeSpeakerRecord speaker =
        stores->GetIpSpeakerInfo(info.lvInfo.speakerServerId, 0, info.lvInfo.speakerIdOnRec);
    return speaker.status == SpeakerUtilsFile::kSpeakerStatusNormal;
}
