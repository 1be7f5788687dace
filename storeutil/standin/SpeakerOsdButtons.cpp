// Stand-in part of SpeakerUtils: the on-screen buttons of IP speaker and speaker-group views,
// until the IP speaker app lands with its own helpers and keeps these two functions unchanged
// (the block "On-screen buttons of speaker items" of storeutil/SpeakerUtils.h). The button kinds
// are named by the player's on-screen display, a layer above, so they are written here by their
// numbers; the display's tests check that the numbers still name these buttons.

#include "storeutil/SpeakerUtils.h"

namespace SpeakerOsdButtons {
// Speaker edit, separator, pause, volume, microphone.
constexpr int kSpeakerAlone[] = {3, 5, 20, 21, 22};
constexpr int kMicrophone = 22;
} // namespace SpeakerOsdButtons

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types = [] {
        QSet<OSD_BUTTON_TYPE> set;
        for (int t : SpeakerOsdButtons::kSpeakerAlone) {
            set.insert(static_cast<OSD_BUTTON_TYPE>(t));
        }
        return set;
    }();
    return types;
}

QSet<OSD_BUTTON_TYPE> SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes()
{
    static const QSet<OSD_BUTTON_TYPE> types{static_cast<OSD_BUTTON_TYPE>(SpeakerOsdButtons::kMicrophone)};
    return types;
}
