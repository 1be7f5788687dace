/*
 * These are pure decisions: each answer depends on the arguments alone and nothing is kept between
 * calls. NeedsAlerts tells whether a camera's alert flags matter to a cell, TargetProfile turns
 * the flags into a profile, and SelectedAlertEnded compares two flag texts taken one after the
 * other. CurrentProfile then looks up the profile in use, and ShownProfile lays the measured
 * values over it.
 */
#include "player/PlayerStreamRules.h"

VIDEO_TYPE PlayerStreamRules::CodecFamily(VIDEO_TYPE type)
{
    switch (type) {
    case VIDEO_TYPE_MJPEG:
    case VIDEO_TYPE_MXPEG:
        return VIDEO_TYPE_MJPEG;
    case VIDEO_TYPE_H264:
    case VIDEO_TYPE_H264_PLUS:
        return VIDEO_TYPE_H264;
    case VIDEO_TYPE_H265:
    case VIDEO_TYPE_H265_PLUS:
        return VIDEO_TYPE_H265;
    default:
        return type;
    }
}

bool PlayerStreamRules::SupportsBuffering(VIDEO_TYPE type)
{
    return type == VIDEO_TYPE_H264 || type == VIDEO_TYPE_H265 || type == VIDEO_TYPE_H264_PLUS ||
           type == VIDEO_TYPE_H265_PLUS;
}

bool PlayerStreamRules::LiveBuffering(bool asked, bool explicitSettings, VIDEO_TYPE type)
{
    return asked && (explicitSettings || SupportsBuffering(type));
}

CAM_PROFILE_TYPE PlayerStreamRules::TargetProfile(const StreamInfo &stm, UI_STREAM_TYPE ui, const ProfileChoice &in)
{
    // This test comes first, so an unknown camera gets the high profile even when the item has its
    // own.
    if (!in.cameraKnown) {
        return CAM_PROFILE_HIGH;
    }
    int result = in.defaultProfile;
    if (in.explicitSettings) {
        result = in.explicitProfile;
    } else if (ui == UI_STREAM_HIGH) {
        result = CAM_PROFILE_HIGH;
    } else if (ui == UI_STREAM_BALANCED) {
        result = CAM_PROFILE_BALANCED;
    } else if (ui == UI_STREAM_LOW) {
        result = CAM_PROFILE_LOW;
    } else if (ui == UI_STREAM_BY_CAM) {
        // An advanced mode other than 1 or 2 leaves the default profile in place.
        if (stm.advLiveMode == 1) {
            auto larger = [&](CAM_PROFILE_TYPE type) {
                const StreamProfile p = stm.GetStreamProfile(type);
                // The comparison is strict: for a 640 x 360 cell a 640 x 360 profile is not
                // larger, so the next one up is tried.
                return p.width > in.cell.width() && p.height > in.cell.height();
            };
            if (stm.thirdStream && larger(CAM_PROFILE_LOW)) {
                result = CAM_PROFILE_LOW;
            } else if (larger(CAM_PROFILE_BALANCED)) {
                result = CAM_PROFILE_BALANCED;
            } else {
                // High is the last resort and is not measured against the cell.
                result = CAM_PROFILE_HIGH;
            }
        } else if (stm.advLiveMode == 2) {
            // A running hold already settles the answer, so the flags are not read.
            bool alert = in.holding;
            // The shorter text ends the scan. Triggers "0101" with flags "01" match at index 1.
            for (int i = 0; !alert && i < stm.advLiveTrigEvt.size() && i < in.alertFlags.size(); ++i) {
                alert = stm.advLiveTrigEvt.at(i) == QLatin1Char('1') && in.alertFlags.at(i) == QLatin1Char('1');
            }
            if (!alert && stm.advLiveTrigSingle && in.singleView) {
                alert = true;
            }
            result = alert ? stm.advLiveProfile : in.defaultProfile;
        }
    }
    return static_cast<CAM_PROFILE_TYPE>(result);
}

bool PlayerStreamRules::SelectedAlertEnded(const QString &selected, const QString &before, const QString &now)
{
    for (int i = 0; i < selected.size(); ++i) {
        if (selected.at(i) != QLatin1Char('1')) {
            continue;
        }
        const bool wasOn = i < before.size() && before.at(i) == QLatin1Char('1');
        const bool isOn = i < now.size() && now.at(i) == QLatin1Char('1');
        // One falling flag is enough, even while another stays on: selected "110", before "110"
        // and now "100" give true through index 1.
        if (wasOn && !isOn) {
            return true;
        }
    }
    return false;
}

bool PlayerStreamRules::NeedsAlerts(const StreamInfo &stm, bool switchingView)
{
    // The single-view trigger does not count here, because it is decided without flags.
    return switchingView && stm.advLiveMode == 2 && stm.advLiveProfile != stm.defLiveProfile &&
           stm.advLiveTrigEvt.contains(QLatin1Char('1'));
}

StreamProfile PlayerStreamRules::CurrentProfile(const StreamInfo &stm, bool bound, int boundStreamId)
{
    if (bound && stm.stmProfiles.contains(boundStreamId)) {
        return stm.stmProfiles.value(boundStreamId);
    }
    if (stm.stmProfiles.contains(stm.stmNo)) {
        return stm.stmProfiles.value(stm.stmNo);
    }
    // The -1 stands for a profile with no stream; the lookup below then normally falls through to
    // the empty profile.
    const int normal = stm.profileToStm.value(static_cast<CAM_PROFILE_TYPE>(stm.defLiveProfile), -1);
    if (stm.stmProfiles.contains(normal)) {
        return stm.stmProfiles.value(normal);
    }
    return StreamProfile();
}

StreamProfile PlayerStreamRules::ShownProfile(StreamProfile profile, QSize decoded, int fps)
{
    // Width and height are replaced together or not at all, so a decoded side is never paired with
    // a configured one.
    if (decoded.width() > 0 && decoded.height() > 0) {
        profile.width = decoded.width();
        profile.height = decoded.height();
    }
    if (fps > 0) {
        profile.fps = fps;
    }
    return profile;
}
