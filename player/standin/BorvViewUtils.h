/*
 * Answers, from constant tables and switches, what a view type means for its player's on-screen
 * display. Everything is static and without state. The two flag lookups use the numeric value of
 * VIEW_TYPE as an array index, and the media player mode relies on the order of the values, so the
 * enum and the functions must be changed together. Types outside the enum's range get 0, no mode
 * or an empty button list.
 */
#pragma once
// Stand-in: the view types and what each means for its player's on-screen display (view flags,
// on-screen support bits, media player mode, on-screen buttons). Replaced by the player's view
// utilities (player/view/BorvViewUtils.h, same names and values) when the player's base view
// lands; until then the on-screen display and its test window read them from here.

#include <QList>

#include "media/MediaDefs.h"
#include "player/osd/OsdButtonType.h"

// The values index the tables in BorvViewUtils. A type added at the end needs an entry in both
// tables and a new upper limit in InRange; inserting one in the middle shifts the meaning of the
// later entries.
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

class BorvViewUtils
{
public:
    static int GetViewFlag(VIEW_TYPE type)
    {
        // One entry for each type from 0 to 30, in enum order: VIEW_TYPE_LIVEVIEW (2) reads 7 and
        // VIEW_TYPE_RECORDING (26) reads 8.
        static const int kFlags[] = {0, 0, 7, 4, 0, 7, 7, 7, 7, 7, 7, 6, 0, 6, 6, 6,
                                     0, 0, 8, 0, 6, 6, 6, 0, 0, 0, 8, 0, 0, 0, 0};
        return InRange(type) ? kFlags[type] : 0;
    }

    static int GetOsdPanelSupportFlag(VIEW_TYPE type)
    {
        // Bit masks in enum order. VIEW_TYPE_IVA (10) has 63, which is the 31 of
        // VIEW_TYPE_LIVEVIEW plus bit 32; VIEW_TYPE_IVA_PREVIEW (22) likewise has 47, the 15 of
        // the other previews plus 32.
        static const int kSupport[] = {0,  0,  31, 0,  1, 31, 31, 31, 31, 31, 63, 15, 1,  15, 15, 15,
                                       3,  0,  4,  16, 15, 15, 47, 1,  32, 13, 13, 13, 16, 45, 0};
        return InRange(type) ? kSupport[type] : 0;
    }

    static MEDIA_PLAYER_MODE GetMediaPlayerMode(VIEW_TYPE type)
    {
        // Playback types must stay contiguous, now 25 to 30, for this range test to hold.
        if (type >= VIEW_TYPE_TIMELINE && type <= VIEW_TYPE_VA_PLAYBACK) {
            return MEDIA_PLAYER_MODE_PLAYBACK;
        }
        // What remains from 1 to 24 is live, except the two e-map types. InRange keeps values
        // above 30 from being taken for live ones.
        if (type >= VIEW_TYPE_EVENT_DETECTION && type != VIEW_TYPE_EMAP && type != VIEW_TYPE_EMAP_PREVIEW &&
            InRange(type)) {
            return MEDIA_PLAYER_MODE_LIVEVIEW;
        }
        return MEDIA_PLAYER_MODE_NONE;
    }

    static QList<OSD_BUTTON_TYPE> GetOsdBtnTypeList(VIEW_TYPE type)
    {
        switch (type) {
        case VIEW_TYPE_LIVEVIEW:
        case VIEW_TYPE_DOOR:
        case VIEW_TYPE_INTERCOM:
        case VIEW_TYPE_SPEAKER:
        case VIEW_TYPE_SPEAKER_GROUP:
        case VIEW_TYPE_POS:
        case VIEW_TYPE_IVA:
            // The lists keep the order written here, which is not numeric: 39 to 45 come before 34
            // to 38.
            return Buttons({0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                            24, 25, 26, 27, 28, 29, 30, 31, 39, 40, 41, 42, 43, 44, 45, 34, 35, 36, 37, 38, 47});
        case VIEW_TYPE_PREVIEW:
        case VIEW_TYPE_DOOR_PREVIEW:
        case VIEW_TYPE_INTERCOM_PREVIEW:
        case VIEW_TYPE_POS_PREVIEW:
        case VIEW_TYPE_SPEAKER_PREVIEW:
        case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        case VIEW_TYPE_IVA_PREVIEW:
            // Differs from the live list above by leaving out 0, 1 and 3 to 6 and by adding 23.
            return Buttons({7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                            26, 27, 28, 29, 30, 31, 39, 40, 41, 42, 43, 44, 45, 34, 35, 36, 37, 38, 47});
        case VIEW_TYPE_EMAP:
            return Buttons({2, 5});
        case VIEW_TYPE_TIMELINE:
            return Buttons({7, 18, 19, 21, 32, 33, 47});
        case VIEW_TYPE_RECORDING:
            return Buttons({18, 19, 46, 23, 47});
        // Types without a case, such as VIEW_TYPE_SEQUENCE, get no buttons at all.
        default:
            return {};
        }
    }

private:
    // The enum has int as its underlying type, so a cast can give it any int; this check guards
    // the array reads.
    static bool InRange(VIEW_TYPE type) { return type >= VIEW_TYPE_NONE && type <= VIEW_TYPE_VA_PLAYBACK; }
    // The numbers are cast unchecked, so each must be the value of an OSD_BUTTON_TYPE member.
    static QList<OSD_BUTTON_TYPE> Buttons(std::initializer_list<int> values)
    {
        QList<OSD_BUTTON_TYPE> list;
        for (int v : values) {
            list.append(static_cast<OSD_BUTTON_TYPE>(v));
        }
        return list;
    }
};
