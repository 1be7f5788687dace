#pragma once
// The vocabulary of a player's on-screen display: the kinds of buttons it can show, the two size
// classes of its items and the stream profile a view asks for (the value a media description's
// stream type holds). Plain enumerations, kept beside the records so that the helpers below the
// player (the speaker items' button sets) name them too; the images, sizes and tooltips that go
// with them are answered by the player's BorvOsdUtils.

#include <QMetaType>

enum OSD_BUTTON_TYPE : int
{
    OSD_BTN_INSTANT_PLAYBACK = 0,
    OSD_BTN_CAM_EDIT = 1,
    OSD_BTN_EMAP_EDIT = 2,
    OSD_BTN_SPEAKER_EDIT = 3,
    OSD_BTN_VA_EDIT = 4,
    OSD_BTN_SPLIT = 5,
    OSD_BTN_TRANSACTION = 6,
    OSD_BTN_HOME = 7,
    OSD_BTN_ZOOM = 8,
    OSD_BTN_ZOOM_IN = 9,
    OSD_BTN_ZOOM_OUT = 10,
    OSD_BTN_ABS_POS = 11,
    OSD_BTN_AUTO_PAN = 12,
    OSD_BTN_AUTO_PAN_START = 13,
    OSD_BTN_AUTO_PAN_STOP = 14,
    OSD_BTN_OBJ_TRACKING = 15,
    OSD_BTN_OBJ_TRACKING_START = 16,
    OSD_BTN_OBJ_TRACKING_STOP = 17,
    OSD_BTN_SNAPSHOT = 18,
    OSD_BTN_DRAG_ZOOM = 19,
    OSD_BTN_PAUSE = 20,
    OSD_BTN_VOLUME = 21,
    OSD_BTN_MICROPHONE = 22,
    OSD_BTN_FIX_ASPECT_RATIO = 23,
    OSD_BTN_MANUAL_REC = 24,
    OSD_BTN_IRIS = 25,
    OSD_BTN_IRIS_IN = 26,
    OSD_BTN_IRIS_OUT = 27,
    OSD_BTN_FOCUS = 28,
    OSD_BTN_AUTO_FOCUS = 29,
    OSD_BTN_FOCUS_IN = 30,
    OSD_BTN_FOCUS_OUT = 31,
    OSD_BTN_DOWNLOAD = 32,
    OSD_BTN_IMG_ENHANCE = 33,
    OSD_BTN_STREAM_PROFILE = 34,
    OSD_BTN_STREAM_BY_CAM = 35,
    OSD_BTN_STREAM_HIGH = 36,
    OSD_BTN_STREAM_BALANCED = 37,
    OSD_BTN_STREAM_LOW = 38,
    OSD_BTN_WIPER = 39,
    OSD_BTN_WIPER_ON = 40,
    OSD_BTN_WIPER_OFF = 41,
    OSD_BTN_LED = 42,
    OSD_BTN_LED_ON = 43,
    OSD_BTN_LED_OFF = 44,
    OSD_BTN_SPEED_DRY = 45,
    OSD_BTN_BOOKMARK = 46,
    OSD_BTN_VIDEO_INFO = 47,
    OSD_BTN_PAGE_SPLIT = 48,
    OSD_BTN_NEXT_PAGE = 49,
    OSD_BTN_PREV_PAGE = 50,
    OSD_BTN_ZOOM_RESET = 51,
    OSD_BTN_TYPE_TOTAL = 52,
};

// Size class of buttons and icons: A for small views, B from the skin's smallest large view.
enum OSD_ITEM_SIZE : int
{
    OSD_ITEM_SIZE_NONE = -1,
    OSD_ITEM_SIZE_A = 0,
    OSD_ITEM_SIZE_B = 1,
};

// The stream profile a view asks its player for.
enum UI_STREAM_TYPE : int
{
    UI_STREAM_BY_CAM = 0,
    UI_STREAM_HIGH = 1,
    UI_STREAM_BALANCED = 2,
    UI_STREAM_LOW = 3,
};

Q_DECLARE_METATYPE(OSD_BUTTON_TYPE)
Q_DECLARE_METATYPE(OSD_ITEM_SIZE)
Q_DECLARE_METATYPE(UI_STREAM_TYPE)
