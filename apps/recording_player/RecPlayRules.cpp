#include "apps/recording_player/RecPlayRules.h"

#include <limits>

#include "apps/recording/RecUtils.h"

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
        return FlushRequest();
    }
    return request;
}

int RecPlayRules::DefaultViewMode(bool analytics, bool sliceChecked, bool fisheye, bool fromEventLog)
{
    if (analytics) {
        return MODE_SINGLE;
    }
    if (sliceChecked) {
        return MODE_TIME_SLICE;
    }
    // An event played from the event log shows in one cell, a fisheye one as its whole picture:
    // the split into regions (a stream per cell) is the screen-mode button's.
    return fisheye && !fromEventLog ? MODE_FISHEYE : MODE_SINGLE;
}

int RecPlayRules::ScreenModeAfterToggle(int viewMode, bool sliceChecked)
{
    if (viewMode != MODE_SINGLE) {
        return MODE_SINGLE;
    }
    return sliceChecked ? MODE_TIME_SLICE : MODE_FISHEYE;
}

int RecPlayRules::NextRepeatRow(int curRow, int rowCount)
{
    if (rowCount <= 0) {
        return -1;
    }
    return curRow + 1 < rowCount ? curRow + 1 : 0;
}

bool RecPlayRules::RetriesNextRow(int repeatMode, bool hasItem, bool flushing, int retryRound, int rowCount)
{
    return repeatMode == REPEAT_ALL && hasItem && !flushing && retryRound + 1 < rowCount;
}

bool RecPlayRules::IsNavPressTaken(qint64 last, qint64 now)
{
    return last == std::numeric_limits<qint64>::min() || now - last >= kNavDebounceMs;
}
