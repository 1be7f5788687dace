/*
 * Turns a snapshot of the player into the flags of its controls. Compute reduces the play state to
 * three conditions (running, shown, sliceable), fills a fresh RecControlState from them and from
 * the item's data, and asks DownloadOperation which privilege the item needs. Nothing is kept
 * between calls, so the result holds for the given input alone.
 */
#include "apps/recording_player/RecControlRules.h"

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecPlayState.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "desktop/Privilege.h"

namespace RecControlRulesFile {

constexpr int kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
constexpr int kOperDownloadTransaction = Privilege::PRIV_OPER_DOWNLOAD_TRANS_LOG;
constexpr int kOperDownloadAnalytics = Privilege::PRIV_OPER_DOWNLOAD_VA_RESULT;

}  // namespace RecControlRulesFile
using namespace RecControlRulesFile;

int RecControlRules::DownloadOperation(int eventType)
{
    if (eventType == REC_EVENT_IVA) {
        return kOperDownloadAnalytics;
    }
    if (eventType == REC_EVENT_TRANSACTION) {
        return kOperDownloadTransaction;
    }
    return kOperDownload;
}

RecControlState RecControlRules::Compute(const RecControlInput &in, const std::function<bool(int)> &operAllowed)
{
    const int s = in.state;
    const bool running = s == RecPlayState::STARTING || s == RecPlayState::PLAYING;
    // STARTING counts as running but not as shown: pause already stands in for play, yet sound,
    // slider and bookmarks wait for PLAYING or PAUSED.
    const bool shown = s == RecPlayState::PLAYING || s == RecPlayState::PAUSED;
    const bool sliceable = s == RecPlayState::PLAYING && in.durationSec >= RecPlaybackMath::kMinSliceSeconds;
    RecControlState out;
    out.playVisible = !running;
    // In NOTHING the play button is visible but disabled, since that state is neither running nor
    // startable from here.
    out.playEnabled = s == RecPlayState::PAUSED || s == RecPlayState::STOPPED;
    out.frameVisible = !running;
    out.frameEnabled = s == RecPlayState::PAUSED;
    out.pauseVisible = running;
    out.pauseEnabled = s == RecPlayState::PLAYING;
    out.directionVisible = running;
    out.directionEnabled = s != RecPlayState::STARTING;
    out.prevEnabled = in.curRow > 0 && s != RecPlayState::STARTING;
    // An empty list needs no test of its own: row -1 of 0 rows gives -1 < -1, which is false.
    out.nextEnabled = in.curRow < in.rowCount - 1 && s != RecPlayState::STARTING;
    out.audioEnabled = shown && in.hasAudio;
    // The test of operAllowed must precede its call, because calling an empty std::function
    // throws; an empty one means no download.
    out.downloadEnabled = in.curRow >= 0 && in.curRow < in.rowCount && in.eventId > 0 && operAllowed &&
                          operAllowed(DownloadOperation(in.eventType));
    out.sliderEnabled = shown;
    out.settingsVisible = in.eventType != REC_EVENT_IVA;
    out.sliceVisible = in.eventType != REC_EVENT_TRANSACTION && in.eventType != REC_EVENT_IVA;
    out.sliceEnabled = sliceable;
    out.imageEnhanceVisible = in.eventType != REC_EVENT_IVA;
    out.doubleClickEnabled = sliceable;
    out.bookmarkEnabled = shown;
    out.badgesVisible = in.viewMode == RecPlaybackMath::MODE_TIME_SLICE && !in.oneScreen;
    return out;
}
