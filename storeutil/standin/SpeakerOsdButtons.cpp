// Stand-in part of SpeakerUtils: the on-screen buttons of IP speaker and speaker-group views,
// until the IP speaker app lands with its own helpers and keeps these two functions unchanged
// (the block "On-screen buttons of speaker items" of storeutil/SpeakerUtils.h).

#include "storeutil/SpeakerUtils.h"

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types{OSD_BTN_SPEAKER_EDIT, OSD_BTN_SPLIT, OSD_BTN_PAUSE, OSD_BTN_VOLUME,
                                             OSD_BTN_MICROPHONE};
    return types;
}

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types{OSD_BTN_MICROPHONE};
    return types;
}
