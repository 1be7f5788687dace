#pragma once
// The view types (where a view is used) and what each one means for its player and on-screen
// display: view flags, on-screen support bits, media player mode and on-screen buttons.

#include <QList>

#include "media/MediaDefs.h"
#include "store/OsdButtonType.h"

enum VIEW_TYPE : int
{
    VIEW_TYPE_NONE = 0,
    VIEW_TYPE_EVENT_DETECTION = 1,
    VIEW_TYPE_LIVEVIEW = 2,
    VIEW_TYPE_SEQUENCE = 3,
    VIEW_TYPE_EMAP = 4,
    VIEW_TYPE_DOOR = 5,
    VIEW_TYPE_INTERCOM = 6,
    VIEW_TYPE_POS = 7,
    VIEW_TYPE_SPEAKER = 8,
    VIEW_TYPE_SPEAKER_GROUP = 9,
    VIEW_TYPE_IVA = 10,
    VIEW_TYPE_PREVIEW = 11,
    VIEW_TYPE_EMAP_PREVIEW = 12,
    VIEW_TYPE_DOOR_PREVIEW = 13,
    VIEW_TYPE_INTERCOM_PREVIEW = 14,
    VIEW_TYPE_POS_PREVIEW = 15,
    VIEW_TYPE_PTZ_APP = 16,
    VIEW_TYPE_PATROL_PREVIEW = 17,
    VIEW_TYPE_FISHEYE_SETTING = 18,
    VIEW_TYPE_VA_SIMULATION = 19,
    VIEW_TYPE_SPEAKER_PREVIEW = 20,
    VIEW_TYPE_SPEAKER_GROUP_PREVIEW = 21,
    VIEW_TYPE_IVA_PREVIEW = 22,
    VIEW_TYPE_VA_OBJECT_SIZE_LIVE = 23,
    VIEW_TYPE_VA_PARAM = 24,
    VIEW_TYPE_TIMELINE = 25,
    VIEW_TYPE_RECORDING = 26,
    VIEW_TYPE_TRANSACTION_RECORDING = 27,
    VIEW_TYPE_SMART_SEARCH = 28,
    VIEW_TYPE_PLAYBACK_OTHER = 29,
    VIEW_TYPE_VA_PLAYBACK = 30,
};

// View flag bits (GetViewFlag).
enum VIEW_FLAG : int
{
    VIEW_FLAG_LIVE = 0x01,         // handed to the PTZ and absolute-position input of the on-screen display
    VIEW_FLAG_LIVE_PREVIEW = 0x02, // live and preview views
    VIEW_FLAG_STREAM_SWITCH = 0x04, // may switch stream profiles and follow alert status
    VIEW_FLAG_DEWARP_SUBREGION = 0x08, // dewarp works on the visible subregion only
};

class BorvViewUtils
{
public:
    // A type outside 0..30 answers as type 0.
    static int GetViewFlag(VIEW_TYPE type);
    // Bits of OSD_PANEL_FLAG (player/osd/BorvOsdPanel.h).
    static int GetOsdPanelSupportFlag(VIEW_TYPE type);
    static MEDIA_PLAYER_MODE GetMediaPlayerMode(VIEW_TYPE type);
    static QList<OSD_BUTTON_TYPE> GetOsdBtnTypeList(VIEW_TYPE type);

    // Live-view cells of cameras, doors, intercoms, point-of-sale devices, speakers and analytics tasks.
    static bool IsLiveviewView(VIEW_TYPE type);
    static bool IsPreviewView(VIEW_TYPE type);
    // Live, preview and the PTZ app's player.
    static bool IsPtzView(VIEW_TYPE type);
};
