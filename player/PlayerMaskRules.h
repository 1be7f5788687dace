#pragma once
// What a player cell's mask says and does, kept apart from the widget so that it can be checked
// row by row: the connection status a camera status stands for and the mask of a connection
// that is not normal, which masks tell a state of the stream (they give way to a state the
// camera's status gives), the mask's text, placeholder image and tool tip, its caption and
// whether its label shows at all, what the on-screen display keeps while it shows, when the
// loading icon turns, and the masks and states of an IP speaker and its paired camera.
// Static members only; any thread (the texts come from the string table, the images from the
// skin's paths).

#include <QSize>
#include <QString>

#include "media/MediaDefs.h"
#include "player/BorvPlayerDefs.h"

class PlayerMaskRules
{
public:
    struct Content
    {
        QString text;
        QString image;
        QString tip;
    };
    // What the on-screen display keeps: its disabled parts (BorvOsdPanel's OSD_PANEL_FLAG bits)
    // and its button panel's mode (OSD_BTN_PANEL_MODE).
    struct OsdLock
    {
        int disabledBits = 0;
        int panelMode = 0;
    };

    // The connection status of a paired camera's CAM_STATUS 0..13 (-2 for any other value).
    static int ConnOfCamStatus(int camStatus);
    // The mask of a connection status that is not normal: disabled (5), deleted (6), activating
    // (8), else disconnected.
    static MASK_HINT_TYPE MaskOfConn(int conn);
    // The cell shows nothing, or a state of its stream (loading, reconnecting, no signal,
    // disconnected), not one its camera's status or record gave.
    static bool IsStreamState(bool masked, MASK_HINT_TYPE hint);

    // The mask's text (a word shown alone), placeholder image and tool tip for a cell of `cell`
    // size, background colour (1 black) and view type.
    static Content ContentOf(MASK_HINT_TYPE hint, QSize cell, int bgColor, int viewType);
    // The word the cell shows: the text, or with an image the plain words of the tip.
    static QString Caption(const Content &content);
    // The mask's label shows (a mask without a word, hidden loading or blank, lets the picture
    // show).
    static bool IsLabelShown(bool masked, MASK_HINT_TYPE hint);
    // The mask shows the turning loading icon above its word.
    static bool IsTurning(MASK_HINT_TYPE hint);
    // The loading icon turns while a stream switch runs, or under a loading or reconnecting
    // mask.
    static bool IsLoadingIconShown(bool switching, bool masked, MASK_HINT_TYPE hint);

    // What the display keeps under a mask: a state of a playing mode keeps only its buttons
    // (in the speaker, speaker group or masked mode), loading or a player without a mode
    // nothing.
    static OsdLock OsdLockOf(MEDIA_PLAYER_MODE mode, MASK_HINT_TYPE hint);
    // What it keeps with no mask: everything, in the normal mode.
    static OsdLock Unmasked();
    // Under a paired camera's mask: only the buttons, in the speaker mode for an IP speaker,
    // else in the speaker group mode.
    static OsdLock SpeakerLock(bool ipSpeaker);

    // An IP speaker's connection status and its paired camera's, from a report of either
    // device, and the one the cell follows.
    struct SpeakerPair
    {
        int cam = -1;
        int speaker = 0;
        // The camera's while the speaker is normal (1) and has a paired camera, else the
        // speaker's.
        int combined = 0;
    };

    // A connection that keeps the cell from playing: lost (0), disabled (5), deleted (6),
    // activating (8) or unknown to the server (-100).
    static bool IsFailingConn(int conn);
    // A speaker's report gives the speaker's connection and leaves the camera's as the live
    // status kept says (ConnOfCamStatus); a camera's report gives the camera's and leaves the
    // speaker's as kept.
    static SpeakerPair PairOf(bool fromSpeaker, int reportedConn, int liveStatus, int speakerConnKept,
                              bool hasCamera);
    // The live status (LiveviewInfo::status) of a paired camera's connection status: 3 for 0,
    // 13 for 7 (activating), 0 for disabled, deleted, activating or lost, else 1.
    static int LiveStatusOfConn(int conn);
    // The mask of an IP speaker whose combined status is not normal: abnormal (0, 6, -100),
    // disabled (5), else normal.
    static MASK_HINT_TYPE SpeakerMaskOf(int combined);
};
