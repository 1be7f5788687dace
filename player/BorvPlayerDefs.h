#pragma once
// The player's states and the masks views ask it to show. The stream quality an operator picks
// (UI_STREAM_TYPE) is the on-screen display's (store/OsdButtonType.h).

enum PLAYER_STATUS : int
{
    PLAYER_STATUS_STOP = 0,
    PLAYER_STATUS_PLAYING = 1,
    PLAYER_STATUS_PAUSE = 2,
};

enum MASK_HINT_TYPE : int
{
    MASK_NONE = 0,
    MASK_LOADING = 1,
    MASK_EXCEED_VO_CAPABILITY = 2,
    MASK_EXCEED_PLAY_CAPABILITY = 3,
    MASK_UNSUPPORTED_FORMAT = 4,
    MASK_UNPLAYABLE_SETTING = 5,
    MASK_CAM_DELETED = 6,
    MASK_CAM_DISABLED = 7,
    MASK_CAM_DISCONNECTED = 8,
    MASK_CAM_ACTIVATING = 9,
    MASK_NO_PAIRED_CAM = 10,
    MASK_UNSUPPORTED_ITEM = 11,
    MASK_NO_LAYOUT_PRIV = 12,
    MASK_REC_DELETED = 13,
    MASK_REC_ARCHIVING = 14,
    MASK_NO_REC = 15,
    MASK_POS_NORMAL = 16,
    MASK_POS_ABNORMAL = 17,
    MASK_BLANK = 18,
    MASK_NO_CAM_AVAILABLE = 19,
    MASK_SPEAKER_NORMAL = 20,
    MASK_SPEAKER_DISABLED = 21,
    MASK_SPEAKER_ABNORMAL = 22,
    MASK_SPEAKER_GROUP = 23,
    MASK_LOADING_HIDDEN = 24,
    MASK_PENDING_SCHEDULE = 25,
    MASK_REC_TOO_SHORT = 26,
    MASK_CONN_UNKNOWN = 27,
    // A live stream that failed or ended by itself: the player is trying again.
    MASK_RECONNECTING = 28,
    // A live stream that is open but has brought no picture for a while.
    MASK_NO_SIGNAL = 29,
    // The stream's video never decoded (MediaAgent::IsUndecodable).
    MASK_UNDECODABLE_STREAM = 30,
};
