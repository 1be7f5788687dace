/*
 * Turns connection codes and mask hints into what a player cell shows, through one table and plain
 * branches that keep no state between calls. A camera status becomes a connection code, the code
 * becomes a mask hint, and the hint decides the words or image, whether the label and the loading
 * icon show, and what the on-screen display keeps. For an IP speaker, PairOf first merges two
 * connection codes into the combined one that SpeakerMaskOf takes.
 */
#include "player/PlayerMaskRules.h"

#include "player/MaskImagePaths.h"
#include "player/MaskPicture.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "strings/StrTable.h"

namespace PlayerMaskRulesFile {

// Indexed by camera status 0 to 13, so the order of the 14 entries is the mapping itself: 0 gives
// 5 (disabled), 2 gives 6 (deleted), 3 gives 0 (lost), 1 and 13 give 1 (normal). The upper bound
// in ConnOfCamStatus has to move with the table's length.
const int kCamStatusToConn[] = {5, 1, 6, 0, -2, -2, -2, 5, 5, -2, -2, -2, -2, 1};
// Everything but the button panel.
constexpr int kAllButButtons = OSD_PANEL_FLAG_ALL & ~OSD_PANEL_FLAG_BTN_PANEL;

}  // namespace PlayerMaskRulesFile

int PlayerMaskRules::ConnOfCamStatus(int camStatus)
{
    // The range is tested before the table is read: -1 or 14 gives -2, the same value the table
    // holds for statuses without a connection.
    return camStatus >= 0 && camStatus <= 13 ? PlayerMaskRulesFile::kCamStatusToConn[camStatus] : -2;
}

MASK_HINT_TYPE PlayerMaskRules::MaskOfConn(int conn)
{
    switch (conn) {
    case 5:
        return MASK_CAM_DISABLED;
    case 6:
        return MASK_CAM_DELETED;
    case 8:
        return MASK_CAM_ACTIVATING;
    // Lost (0), unknown to the server (-100) and the -2 of an unmapped camera status end here.
    default:
        return MASK_CAM_DISCONNECTED;
    }
}

bool PlayerMaskRules::IsStreamState(bool masked, MASK_HINT_TYPE hint)
{
    // Without a mask the hint is not looked at, so one left over from an earlier mask does no
    // harm.
    if (!masked) {
        return true;
    }
    switch (hint) {
    case MASK_NONE:
    case MASK_LOADING:
    case MASK_RECONNECTING:
    case MASK_NO_SIGNAL:
    case MASK_CAM_DISCONNECTED:
        return true;
    default:
        return false;
    }
}

// A case fills either the text alone or the image, and Caption relies on that split. A hint
// without a case, such as MASK_BLANK or MASK_LOADING_HIDDEN, gives three empty strings.
PlayerMaskRules::Content PlayerMaskRules::ContentOf(MASK_HINT_TYPE hint, QSize size, int bgColor, int viewType)
{
    Content content;
    QString &text = content.text;
    QString &image = content.image;
    QString &tip = content.tip;
    // By id: a text by key is looked up through the whole table, and a cell is re-masked at
    // every resize.
    auto str = [](StrTable::StringID id) { return StrTable::LoadStr(static_cast<int>(id)); };
    switch (hint) {
    case MASK_EXCEED_VO_CAPABILITY:
        text = str(StrTable::player_mask_exceed_vo_capability);
        break;
    case MASK_EXCEED_PLAY_CAPABILITY:
        text = str(StrTable::player_mask_exceed_play_capability);
        break;
    case MASK_UNSUPPORTED_FORMAT:
        // View types 2 to 10 get the image; 1 or 11 gets the same words as plain text. The tip is
        // wrapped in markup, so it is not fit to be shown as a caption as it stands.
        if (viewType >= 2 && viewType <= 10) {
            image = MaskImagePaths::GetUnsupportedImgPath(size);
            tip = QStringLiteral("<a>%1</a>").arg(str(StrTable::player_mask_unsupported_format));
        } else {
            text = str(StrTable::player_mask_unsupported_format);
        }
        break;
    case MASK_UNPLAYABLE_SETTING:
        text = str(StrTable::player_mask_unplayable_setting);
        break;
    case MASK_CAM_DELETED:
        text = str(StrTable::camera_camera_deleted);
        break;
    case MASK_CAM_DISABLED:
        image = MaskImagePaths::GetDisabledImgPath(bgColor, size);
        tip = str(StrTable::camera_conn_status_disabled);
        break;
    case MASK_CAM_DISCONNECTED:
        image = MaskImagePaths::GetDisconnectedImgPath(bgColor, size);
        tip = str(StrTable::camera_conn_status_failed);
        break;
    case MASK_CAM_ACTIVATING:
        text = str(StrTable::camera_conn_status_setting);
        break;
    case MASK_NO_PAIRED_CAM:
        text = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_UNSUPPORTED_ITEM:
        text = str(StrTable::localdisplay_liveview_unsupported_itemtype);
        break;
    case MASK_NO_LAYOUT_PRIV:
        text = str(StrTable::player_mask_no_layout_priv);
        break;
    case MASK_REC_DELETED:
        text = str(StrTable::event_event_status_deleted);
        break;
    case MASK_REC_ARCHIVING:
        text = str(StrTable::event_archiving_wait);
        break;
    case MASK_NO_REC:
        text = str(StrTable::event_no_event_to_play);
        break;
    case MASK_POS_NORMAL:
        image = MaskImagePaths::GetPosEmptyImgPath(true, size);
        tip = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_POS_ABNORMAL:
        // Left without a tip, so Caption has an empty one to work from.
        image = MaskImagePaths::GetPosEmptyImgPath(false, size);
        break;
    case MASK_NO_CAM_AVAILABLE:
        text = str(StrTable::smartsearch_no_camera_available);
        break;
    case MASK_SPEAKER_NORMAL:
    case MASK_SPEAKER_DISABLED:
    case MASK_SPEAKER_ABNORMAL:
    case MASK_SPEAKER_GROUP:
        // The four speaker hints share one tip; the hint is passed on so that the image can tell
        // them apart.
        image = MaskImagePaths::GetSpeakerImgPath(hint, size);
        tip = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_PENDING_SCHEDULE:
        // The same image as for a disabled camera: the tip alone tells the two masks apart.
        image = MaskImagePaths::GetDisabledImgPath(bgColor, size);
        tip = str(StrTable::archive_pending_dueto_schedule);
        break;
    case MASK_REC_TOO_SHORT:
        text = str(StrTable::video_analytics_simulator_recording_length_insufficient_error);
        break;
    case MASK_CONN_UNKNOWN:
        image = MaskImagePaths::GetDisconnectedImgPath(bgColor, size);
        tip = str(StrTable::camera_conn_status_unknown);
        break;
    case MASK_LOADING:
        text = str(StrTable::vtry_common_common_loading);
        break;
    case MASK_RECONNECTING:
        text = str(StrTable::player_mask_reconnecting);
        break;
    case MASK_NO_SIGNAL:
        text = str(StrTable::player_mask_no_signal);
        break;
    case MASK_UNDECODABLE_STREAM:
        text = str(StrTable::player_mask_undecodable_stream);
        break;
    default:
        break;
    }
    return content;
}

QString PlayerMaskRules::Caption(const Content &content)
{
    // The image decides, not the tip: a content whose image path is empty falls back to its text.
    return content.image.isEmpty() ? content.text : MaskPicture::PlainCaption(content.tip);
}

bool PlayerMaskRules::IsLabelShown(bool masked, MASK_HINT_TYPE hint)
{
    return masked && hint != MASK_LOADING_HIDDEN && hint != MASK_BLANK;
}

bool PlayerMaskRules::IsTurning(MASK_HINT_TYPE hint)
{
    // MASK_LOADING_HIDDEN is absent here but present in IsLoadingIconShown: its icon turns with no
    // word below it, as IsLabelShown keeps the label off.
    return hint == MASK_LOADING || hint == MASK_RECONNECTING;
}

bool PlayerMaskRules::IsLoadingIconShown(bool switching, bool masked, MASK_HINT_TYPE hint)
{
    // A running switch wins over the mask state, so the icon turns even on an unmasked cell.
    if (switching) {
        return true;
    }
    return masked && (hint == MASK_LOADING || hint == MASK_LOADING_HIDDEN || hint == MASK_RECONNECTING);
}

PlayerMaskRules::OsdLock PlayerMaskRules::OsdLockOf(MEDIA_PLAYER_MODE mode, MASK_HINT_TYPE hint)
{
    // The comparison rests on the numeric order of MASK_HINT_TYPE: where a new hint is placed in
    // relation to MASK_LOADING decides whether the buttons stay.
    if (mode != MEDIA_PLAYER_MODE_NONE && hint > MASK_LOADING) {
        const OSD_BTN_PANEL_MODE panel = hint == MASK_SPEAKER_NORMAL  ? OSD_BTN_PANEL_MODE_SPEAKER
                                         : hint == MASK_SPEAKER_GROUP ? OSD_BTN_PANEL_MODE_SPEAKER_GROUP
                                                                      : OSD_BTN_PANEL_MODE_MASKED;
        return {PlayerMaskRulesFile::kAllButButtons, panel};
    }
    // The button panel's bit is set here as well, so no part of the display is left enabled.
    return {OSD_PANEL_FLAG_ALL, OSD_BTN_PANEL_MODE_NONE};
}

PlayerMaskRules::OsdLock PlayerMaskRules::Unmasked()
{
    return {0, OSD_BTN_PANEL_MODE_NORMAL};
}

PlayerMaskRules::OsdLock PlayerMaskRules::SpeakerLock(bool ipSpeaker)
{
    return {PlayerMaskRulesFile::kAllButButtons,
            ipSpeaker ? OSD_BTN_PANEL_MODE_SPEAKER : OSD_BTN_PANEL_MODE_SPEAKER_GROUP};
}

bool PlayerMaskRules::IsFailingConn(int conn)
{
    return conn == 0 || conn == 5 || conn == 6 || conn == 8 || conn == -100;
}

PlayerMaskRules::SpeakerPair PlayerMaskRules::PairOf(bool fromSpeaker, int reportedConn, int liveStatus,
                                                     int speakerConnKept, bool hasCamera)
{
    SpeakerPair pair;
    if (fromSpeaker) {
        // The camera did not report, so its connection is read back from the live status kept for
        // it.
        pair.cam = liveStatus > 13 ? -2 : ConnOfCamStatus(liveStatus);
        pair.speaker = reportedConn;
    } else {
        pair.cam = reportedConn;
        pair.speaker = speakerConnKept;
    }
    // With a paired camera, a speaker report of 1 and live status 3 give cam 0 and combined 0, the
    // camera's loss. A speaker report of 5 gives combined 5 whatever the camera's state.
    pair.combined = hasCamera && pair.speaker == 1 ? pair.cam : pair.speaker;
    return pair;
}

int PlayerMaskRules::LiveStatusOfConn(int conn)
{
    // Reverses ConnOfCamStatus only in part: 0 becomes 3 and reads back as 0, 5 becomes 0 and
    // reads back as 5. But 6, 8 and -100 also become 0 and read back as 5, and 7 becomes 13 and
    // reads back as 1.
    if (conn == 0) {
        return 3;
    }
    if (conn == 7) {
        return 13;
    }
    return conn == 5 || conn == 6 || conn == 8 || conn == -100 ? 0 : 1;
}

MASK_HINT_TYPE PlayerMaskRules::SpeakerMaskOf(int combined)
{
    if (combined == 0 || combined == 6 || combined == -100) {
        return MASK_SPEAKER_ABNORMAL;
    }
    // Codes not tested for, such as 8 or -2, end in the normal mask.
    return combined == 5 ? MASK_SPEAKER_DISABLED : MASK_SPEAKER_NORMAL;
}
