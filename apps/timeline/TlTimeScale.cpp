/*
 * Turns a zoom level, the day's length and the first visible hour into the rows, labels and slider
 * values of the panel, and pointer rows back into times. Level is the root: its span and divisions
 * are what callers hand to the other functions.
 */
#include "apps/timeline/TlTimeScale.h"

#include <algorithm>

namespace TlTimeScaleFile {

// Visible span, divisions and large-tick step of the levels (level 0 takes the day's hours).
const TlZoomLevel kLevels[] = {{24, 24, 1}, {12, 24, 2}, {8, 32, 4}, {4, 24, 6}, {2, 12, 6}, {1, 12, 12}};

}  // namespace TlTimeScaleFile

TlZoomLevel TlTimeScale::Level(int level, int dayHours)
{
    const int clamped = std::max(kMinLevel, std::min(kMaxLevel, level));
    TlZoomLevel result = TlTimeScaleFile::kLevels[clamped];
    if (clamped == 0) {
        const int hours = dayHours > 0 ? dayHours : 24;
        result.spanHours = hours;
        // One division per hour needs one tick more than there are hours: 25 hours give 25
        // divisions and 26 ticks.
        result.divisions = std::min(hours, kTickCount - 1);
    }
    return result;
}

int TlTimeScale::ScrollMaximum(int level, int dayHours)
{
    if (level <= 0) {
        return 0;
    }
    return std::max(0, dayHours - Level(level, dayHours).spanHours);
}

int TlTimeScale::HourDigit(int i, int dayHours, int dstHour)
{
    // With dstHour 1, digit 2 reads 3 on a 23-hour day and 1 on a 25-hour day, where that hour
    // then appears twice.
    if (dayHours == 23 && i > dstHour) {
        return i + 1;
    }
    if (dayHours == 25 && i > dstHour) {
        return i - 1;
    }
    return i;
}

int TlTimeScale::MinuteMark(int i, const TlZoomLevel &level)
{
    if (level.divisions <= 0 || i <= 0 || i >= level.divisions || IsLargeTick(i, level.largeStep)) {
        return -1;
    }
    const int minutesPerDivision = level.spanHours * 60 / level.divisions;
    // The span test matters too: level 3 has 4 * 60 / 24 = 10 minutes per division and still gets
    // no label. At level 4, tick 7 gives 70 % 60 = 10.
    if (minutesPerDivision > 10 || level.spanHours > 2) {
        return -1;
    }
    return i * minutesPerDivision % 60;
}

int TlTimeScale::DigitOffset(int i, int firstHour, int spanHours, int barHeight)
{
    const int h = barHeight - 1;
    return spanHours > 0 ? (i - firstHour) * h / spanHours : 0;
}

int TlTimeScale::TickY(int i, int divisions, int barHeight)
{
    const double h = barHeight - 1;
    return divisions > 0 ? static_cast<int>(i * h / divisions + kBarTop) : kBarTop;
}

qint64 TlTimeScale::TimeAtY(int y, qint64 dayStart, int firstHour, int spanHours, int sliderTop,
                            int sliderHeight, int handleHeight)
{
    const qint64 usable = std::max(1, sliderHeight - handleHeight);
    const qint64 below = std::max<qint64>(0, y - (sliderTop + handleHeight / 2));
    // Multiplied before the division to keep the seconds: 100 of 200 usable rows over 24 hours
    // give 43200.
    return dayStart + static_cast<qint64>(firstHour) * 3600 + below * spanHours * 3600 / usable;
}

int TlTimeScale::SliderValueOf(qint64 time, qint64 dayStart, int firstHour, int spanHours, int sliderMax)
{
    if (spanHours <= 0) {
        return 0;
    }
    const double value = static_cast<double>(time - (dayStart + static_cast<qint64>(firstHour) * 3600)) *
                         sliderMax / (static_cast<double>(spanHours) * 3600);
    // Bounded while still a double, since converting one outside int's range is undefined. A time
    // before the window gives a negative value.
    return static_cast<int>(std::max<double>(std::min<double>(value, 2147483647.0), -2147483647.0));
}

TlBarSpans TlTimeScale::BarSpans(const QList<TlRecInfo> &recList, const QVector<RecordingMap> &eventList,
                                 qint64 dayStart, qint64 windowStart, qint64 windowEnd,
                                 const std::function<bool(int)> &modeSelected)
{
    TlBarSpans spans;
    for (const TlRecInfo &r : recList) {
        const qint64 start = r.startTime - dayStart;
        const qint64 stop = r.stopTime - dayStart;
        // Ending the loop relies on start order, which eventList needs as well. Spans are not cut
        // to the window, so a start can be negative.
        if (start >= windowEnd) {
            break;
        }
        if (stop <= windowStart || (modeSelected && !modeSelected(r.recordType))) {
            continue;
        }
        spans.recordings.append(qMakePair(start, stop));
    }
    for (const RecordingMap &e : eventList) {
        if (e.startOffset >= windowEnd) {
            break;
        }
        if (e.eventType == 0 || e.endOffset <= windowStart) {
            continue;
        }
        spans.events.append(e);
    }
    return spans;
}
