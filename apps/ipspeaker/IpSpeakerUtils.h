#pragma once
// The speaker helpers that need the IP speaker app or the preview windows, apart from the ones
// that read the stores only (storeutil/SpeakerUtils): launching the app, and opening and closing
// the preview windows of speakers and speaker groups. GUI thread only.

#include "player/preview/PreviewPlayerParam.h"

class IpSpeakerWidget;
class QWidget;
struct sMediaInfo;

class IpSpeakerUtils
{
public:
    IpSpeakerUtils() = delete;

    // The first open IP speaker app window on any server, else a new one on the screen of the
    // caller's window (anchored there); null when none could be made. Neither shows nor raises
    // it: callers select on its tabs first.
    static IpSpeakerWidget *LaunchSpeakerApp(QWidget *caller);
    // The live view's way in, from a cell that shows a speaker (item type 8) or a group (9):
    // launches the app, selects the speaker on the speaker tab (in the entry of its status), or
    // the group on the group tab, and shows the window on that tab.
    static void ShowSpeakerOfView(QWidget *caller, const sMediaInfo &media);

    // The preview description of the speaker with this id on the host (type 9), and of a speaker
    // group (type 10): the paired camera only when the user may watch it live (both camera ids
    // 0 otherwise); a group's speaker is its first member of role 1 (0 when none).
    static PreviewPlayerParam SpeakerPreviewParam(int speakerId);
    static PreviewPlayerParam SpeakerGrpPreviewParam(int groupId);
    // Opens (or brings back) the preview of a speaker or group.
    static void OpenSpeakerPreviewWin(QWidget *parent, int speakerId);
    static void OpenSpeakerGrpPreviewWin(QWidget *parent, int groupId);
    // Closes every open speaker preview and then every group preview. Installed at start-up
    // as the closer SpeakerUtils::CheckCloseSpeakerPreviewPlayer calls once the add-on is off.
    static void CloseSpeakerPreviews();
};
