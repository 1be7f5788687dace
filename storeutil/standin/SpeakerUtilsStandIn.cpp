// Stand-in part of SpeakerUtils: the speaker status conversions and the tree icon that the
// source tree needs, until the IP speaker app lands with its own helpers and keeps these two
// functions unchanged (the block "Speaker status" of storeutil/SpeakerUtils.h).

#include "storeutil/SpeakerUtils.h"

#include "skin/Skin.h"

int SpeakerUtils::SpeakerStatus2DeviceStatus(IPSPEAKER_STATUS status)
{
    static const int kDeviceStatus[] = {1, 7, 3, 12, 8, 9, 8, 8, 8, 8, 10};
    if (status < 0 || status > 10) {
        return 8;
    }
    return kDeviceStatus[status];
}

QString SpeakerUtils::GetSpeakerTreeIconPath(IPSPEAKER_STATUS status)
{
    int key = SKIN_IP_SPEAKER::ICON_SPEAKER_DISABLED;
    if (status == 0) {
        key = SKIN_IP_SPEAKER::ICON_SPEAKER_ENABLE;
    } else if (status == 2 || status == 10) {
        key = SKIN_IP_SPEAKER::ICON_SPEAKER_DISCONNECTED;
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, key);
}
