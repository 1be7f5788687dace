#pragma once
// Which stream a player cell plays, kept apart from the widget so that it can be checked row by
// row: the codec family of a video type, when live buffering is kept, the profile a cell asks
// for (the operator's quality choice, the cell's size or the camera's alerts), when an alert the
// cell switches for has ended, and which profile the cell plays and shows.
// Static members only; any thread.

#include <QSize>
#include <QString>

#include "store/OsdButtonType.h"
#include "store/sMediaInfo.h"

class PlayerStreamRules
{
public:
    // What the profile choice reads beside the stream's own settings.
    struct ProfileChoice
    {
        // False for a camera the source list does not know (its ids -2): the high profile.
        bool cameraKnown = true;
        // The camera's default live profile, used when nothing else decides.
        int defaultProfile = CAM_PROFILE_HIGH;
        // The item's own profile, which outranks every other choice.
        bool explicitSettings = false;
        int explicitProfile = CAM_PROFILE_HIGH;
        // The video-out widget's size, for the choice by cell size.
        QSize cell;
        // The camera's alert flags, one '0' or '1' per trigger.
        QString alertFlags;
        // The hold after an alert runs (the stream stays on the alert profile meanwhile).
        bool holding = false;
        // The cell fills its layout alone.
        bool singleView = false;
    };

    // The codec family of a video type: MJPEG for MJPEG and MxPEG, H.264 for H.264 and H.264+,
    // H.265 for H.265 and H.265+, every other value unchanged.
    static VIDEO_TYPE CodecFamily(VIDEO_TYPE type);
    // Live buffering is offered for H.264, H.265 and their "+" forms only.
    static bool SupportsBuffering(VIDEO_TYPE type);
    // Buffering as asked for, kept only for a codec that supports it unless the item's own
    // settings ask for it.
    static bool LiveBuffering(bool asked, bool explicitSettings, VIDEO_TYPE type);

    // The profile a cell asks for: the item's own, else the operator's choice (high, balanced,
    // low), else by camera. By camera, advanced mode 1 takes the smallest profile still larger
    // than the cell in both directions (low only with a third stream), mode 2 the alert profile
    // while a selected trigger is on, the hold runs or, when asked, the cell is alone; otherwise
    // the camera's default.
    static CAM_PROFILE_TYPE TargetProfile(const StreamInfo &stm, UI_STREAM_TYPE ui, const ProfileChoice &in);
    // Whether a trigger selected with '1' in `selected` was on in `before` and is off in `now`
    // (a flag beyond a text's end is off).
    static bool SelectedAlertEnded(const QString &selected, const QString &before, const QString &now);
    // Whether a cell that may switch streams needs the camera's alerts: advanced mode 2 with an
    // alert profile other than the default and at least one trigger selected.
    static bool NeedsAlerts(const StreamInfo &stm, bool switchingView);

    // The profile in use: the bound engine's stream when it has a profile, else the chosen
    // stream's, else the stream of the default live profile, else an empty profile.
    static StreamProfile CurrentProfile(const StreamInfo &stm, bool bound, int boundStreamId);
    // The profile as it plays: the decoded pictures' size and their rate once known (a size or
    // rate of 0 or less is not known yet).
    static StreamProfile ShownProfile(StreamProfile profile, QSize decoded, int fps);
};
