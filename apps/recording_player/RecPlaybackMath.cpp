/*
 * Computes positions in milliseconds and time texts in seconds for the player. TimeSliceLength
 * gives the section length on which the other section functions and StartPosition build, while
 * IsStillPlaying judges the end from the views' reported positions. ElapsedSeconds feeds
 * SliderTimeHtml, with a negative value standing for no time to show.
 */
#include "apps/recording_player/RecPlaybackMath.h"

#include <QTime>

#include <algorithm>

qint64 RecPlaybackMath::TimeSliceLength(qint64 durMs, int viewMode)
{
    // Rounded up so that the sections together cover the whole item: with four views, 10001 ms
    // gives 2501.
    const qint64 length = viewMode == MODE_TIME_SLICE ? (durMs + kViewCount - 1) / kViewCount : durMs;
    // At least 1, because the section functions divide by the length.
    return std::max<qint64>(1, length);
}

qint64 RecPlaybackMath::TimeMsForSect(int section, qint64 ms, qint64 seek, qint64 length)
{
    const qint64 at = ms == -1 ? seek : ms;
    // Puts each view at the same offset within its own section: for length 2500 and position 6000,
    // section 0 gets 1000 and section 3 gets 8500.
    return at % length + section * length;
}

qint64 RecPlaybackMath::RevStartTimeMsForSect(int section, qint64 length)
{
    // Reverse play begins at the section's end, which is where the next section starts.
    return length * (section + 1);
}

int RecPlaybackMath::TimeSliceFocusIdx(qint64 seek, qint64 length)
{
    // Position 6000 with length 2500 gives view 2; a position past the last section stays with the
    // last view.
    return static_cast<int>(std::clamp<qint64>(seek / length, 0, kViewCount - 1));
}

qint64 RecPlaybackMath::StartPosition(int viewMode, int view, bool reverse, qint64 seekMs, qint64 offsetMs,
                                      qint64 durMs)
{
    qint64 start = reverse ? durMs - offsetMs : seekMs;
    if (viewMode == MODE_TIME_SLICE) {
        const qint64 length = TimeSliceLength(durMs, viewMode);
        // Slicing replaces the start worked out above: `offsetMs` has no effect here, and in
        // reverse neither has `seekMs`.
        start = reverse ? RevStartTimeMsForSect(view, length) : TimeMsForSect(view, seekMs, seekMs, length);
    }
    return std::max<qint64>(0, start);
}

bool RecPlaybackMath::IsStillPlaying(int viewMode, bool reverse, int durationSec, const QVector<qint64> &positions,
                                     const QVector<bool> &stopped, int focused)
{
    if (positions.size() < kViewCount || stopped.size() < kViewCount) {
        return false;
    }
    if (viewMode == MODE_SINGLE) {
        const int index = std::clamp(focused, 0, kViewCount - 1);
        if (stopped[index]) {
            return false;
        }
        // For 10 seconds, forward play lasts through 10999 ms; reverse play ends once less than a
        // full second is left.
        return reverse ? positions[index] > 999 : positions[index] / 1000 <= durationSec;
    }
    for (bool one : stopped) {
        if (one) {
            return false;
        }
    }
    // In slices, view 0 holds the earliest section and the last view the latest, so these reach
    // the item's ends. Unlike the single view, forward play ends at 10000 ms for 10 seconds.
    return reverse ? positions[0] > 999 : positions[kViewCount - 1] / 1000 < durationSec;
}

QString RecPlaybackMath::TrimTimestampLeadingZero(const QString &text)
{
    int cut = 0;
    // Cutting at most four characters keeps a minute digit: "00:00:05" becomes "0:05", "00:12:05"
    // becomes "12:05" and "01:00:00" becomes "1:00:00".
    while (cut < 4 && cut < text.size() && (text[cut] == QLatin1Char('0') || text[cut] == QLatin1Char(':'))) {
        ++cut;
    }
    return text.mid(cut);
}

QString RecPlaybackMath::ShortTime(int seconds)
{
    seconds = std::max(0, seconds);
    // QTime wraps after a day; the hours are written out by hand for longer items.
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return TrimTimestampLeadingZero(text);
}

QString RecPlaybackMath::SliderTimeHtml(int elapsedSec, int durationSec, int fontPx, const QString &textColour,
                                        const QString &elapseColour)
{
    if (elapsedSec < 0) {
        return QStringLiteral("<span style=\"color: %1; font-size: %2px; \">%3</span>")
            .arg(textColour)
            .arg(fontPx)
            .arg(QLatin1String(PlaceholderText()));
    }
    // The first arg fills both places of %1; the call with four strings then fills %2 to %5 in one
    // pass.
    return QStringLiteral("<span style=\"font-size: %1px; color: %2; \">%3</span>"
                          "<span style=\"color: %4; font-size: %1px; \"> / %5</span>")
        .arg(fontPx)
        .arg(elapseColour, ShortTime(elapsedSec), textColour, ShortTime(durationSec));
}

int RecPlaybackMath::ElapsedSeconds(bool stopped, qint64 positionMs, int durationSec)
{
    if (stopped || positionMs < 0) {
        return -1;
    }
    // A negative duration counts as 0, since std::clamp needs a lower bound no greater than the
    // upper.
    return static_cast<int>(std::clamp<qint64>(positionMs / 1000, 0, std::max(0, durationSec)));
}

int RecPlaybackMath::ClampTipX(int x, int width, int left, int right)
{
    // Centres the tip on x, then keeps it inside: width 40 at x 295 with right 300 gives 260. The
    // left bound is applied last, so it wins when the tip is wider than the space.
    return std::max(left, std::min(x - width / 2, right - width));
}
