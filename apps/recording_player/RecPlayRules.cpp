/*
 * Answers the player's decisions from the arguments alone, with no state between calls. CheckItem
 * tells whether an item plays or waits for a flush, and FlushRequestOf describes the request for
 * that flush. The remaining functions pick view modes and rows and filter button presses; the
 * caller keeps the retry round and the time of the last press.
 */
#include "apps/recording_player/RecPlayRules.h"

#include <limits>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecPlaybackMath.h"

namespace RecPlayRulesFile {

constexpr int kSingle = RecPlaybackMath::MODE_SINGLE;
constexpr int kTimeSlice = RecPlaybackMath::MODE_TIME_SLICE;
constexpr int kFisheye = RecPlaybackMath::MODE_FISHEYE;

}  // namespace RecPlayRulesFile
using namespace RecPlayRulesFile;

// The order of the tests decides: deletion outranks an unflushed header, so a deleted item never
// asks for a flush. A playable item keeps the default MASK_NONE.
RecPlayRules::PlayCheck RecPlayRules::CheckItem(bool hasItem, bool markedDeleted, bool recording, bool flushed)
{
    PlayCheck check;
    if (!hasItem) {
        check.mask = MASK_NO_REC;
    } else if (markedDeleted) {
        check.mask = MASK_REC_DELETED;
    } else if (!recording || flushed) {
        check.playable = true;
    } else {
        check.flush = true;
        check.mask = MASK_REC_ARCHIVING;
    }
    return check;
}

RecPlayRules::FlushRequest RecPlayRules::FlushRequestOf(int eventType)
{
    FlushRequest request;
    request.valid = true;
    switch (eventType) {
    case REC_EVENT_RECORDING:
        request.api = QStringLiteral("BORV.Vantory.Recording");
        request.version = 5;
        request.retrieved = true;
        break;
    case REC_EVENT_ALERT:
        request.api = QStringLiteral("BORV.Vantory.Alert");
        break;
    case REC_EVENT_TRANSACTION:
        request.api = QStringLiteral("BORV.Vantory.Transactions.Transaction");
        break;
    case REC_EVENT_TIME_LAPSE:
        request.api = QStringLiteral("BORV.Vantory.TimeLapse.Recording");
        break;
    case REC_EVENT_IVA:
        request.api = QStringLiteral("BORV.Vantory.IVA.Recording");
        break;
    default:
        // A fresh request is returned because `valid` was already set above.
        return FlushRequest();
    }
    return request;
}

// Analytics outranks slicing and slicing outranks fisheye: a fisheye item with slicing on opens in
// slices, even from the event log.
int RecPlayRules::DefaultViewMode(bool analytics, bool sliceChecked, bool fisheye, bool fromEventLog)
{
    if (analytics) {
        return kSingle;
    }
    if (sliceChecked) {
        return kTimeSlice;
    }
    // An event played from the event log shows in one cell, a fisheye one as its whole picture:
    // the split into regions (a stream per cell) is the screen-mode button's.
    return fisheye && !fromEventLog ? kFisheye : kSingle;
}

int RecPlayRules::ScreenModeAfterToggle(int viewMode, bool sliceChecked)
{
    if (viewMode != kSingle) {
        return kSingle;
    }
    return sliceChecked ? kTimeSlice : kFisheye;
}

int RecPlayRules::NextRepeatRow(int curRow, int rowCount)
{
    if (rowCount <= 0) {
        return -1;
    }
    // With 3 rows, row 1 leads to 2 and row 2 back to 0; a current row of -1 leads to 0.
    return curRow + 1 < rowCount ? curRow + 1 : 0;
}

bool RecPlayRules::RetriesNextRow(bool repeatAll, bool hasItem, bool flushing, int retryRound, int rowCount)
{
    // With 3 rows, rounds 0 and 1 allow a retry and round 2 does not, so a list of unplayable
    // items ends the search. A single row is never retried.
    return repeatAll && hasItem && !flushing && retryRound + 1 < rowCount;
}

bool RecPlayRules::IsNavPressTaken(qint64 last, qint64 now)
{
    // The "none" value is tested first because subtracting it from a present time would overflow.
    // A press 999 ms after the last is ignored, one at 1000 ms counts.
    return last == std::numeric_limits<qint64>::min() || now - last >= kNavDebounceMs;
}
