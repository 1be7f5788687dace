/*
 * Arithmetic that turns a day's bounds, a scroll value and a panel height into rows, times, hour
 * numbers and slider values. GetTimespan picks the zoom step, and its hours and divisions are what
 * callers pass on to the other functions. TickY and GetTimeValue share a 12-pixel top inset and 48
 * pixels of total margin, so a tick's row turns back into that tick's time, apart from rounding.
 * Callers must therefore use one height, scroll value and day start for results that have to line
 * up.
 */
#include "apps/smartsearch/SSWindowRules.h"

#include <QtMath>

#include <algorithm>

namespace SSWindowRulesFile {

// Hours shown, divisions, divisions per label. In each row divisions / hours equals the third
// number, which gives one label per hour: {8, 32, 4} has quarter-hour ticks with every fourth
// labelled.
const SSWindowRules::Timespan kTimespans[SSWindowRules::kTimespans] = {
    {24, 24, 1}, {12, 24, 2}, {8, 32, 4}, {4, 24, 6}, {2, 12, 6}, {1, 12, 12}};

}  // namespace SSWindowRulesFile

SSWindowRules::Timespan SSWindowRules::GetTimespan(int index, int dayHours)
{
    const int clamped = std::max(0, std::min(kTimespans - 1, index));
    Timespan span = SSWindowRulesFile::kTimespans[clamped];
    // Only the whole-day step follows the day's length; a dayHours of 0 or less leaves the table's
    // 24.
    if (clamped == 0 && dayHours > 0) {
        span.hoursShown = dayHours;
        span.divisions = dayHours;
    }
    return span;
}

int SSWindowRules::ScrollMaximum(int index, int dayHours)
{
    if (index <= 0) {
        return 1;
    }
    // With 8 hours shown on a 25-hour day: 25 - 8 + 1 = 18, whose first hour offset is 17 and last
    // is 24.
    return std::max(1, dayHours - GetTimespan(index, dayHours).hoursShown + 1);
}

int SSWindowRules::TickY(int i, int divisions, int height)
{
    if (divisions <= 0) {
        return 12;
    }
    return qRound(double(height - 48) * i / divisions + 12);
}

int SSWindowRules::LabelY(int n, const Timespan &span, int height)
{
    if (span.divisions <= 0) {
        return 11;
    }
    const int i = n * span.divisionsPerLabel;
    return qRound(double(height - 49) * i / span.divisions + 11);
}

int SSWindowRules::HourNumber(int n, int scrollValue, int dayHours, int dstHour)
{
    // With dstHour 1, offsets 0, 1, 2, 3 read 0, 1, 1, 2 on a 25-hour day and 0, 1, 3, 4 on a
    // 23-hour day.
    const int hour = scrollValue - 1 + n;
    if (dayHours == 25 && hour > dstHour) {
        return hour - 1;
    }
    if (dayHours == 23 && hour > dstHour) {
        return hour + 1;
    }
    return hour;
}

int SSWindowRules::LabelCount(const Timespan &span)
{
    if (span.divisionsPerLabel <= 0) {
        return 0;
    }
    // A 25-hour day needs 25 + 1 = 26 labels, exactly the cap.
    return std::min(kLabelPairs, span.divisions / span.divisionsPerLabel + 1);
}

qint64 SSWindowRules::GetTimeValue(int y, qint64 dayStart, int scrollValue, int hoursShown, int height)
{
    // Keeps the divisor positive for panels of 48 pixels or less.
    const qint64 usable = std::max(1, height - 48);
    // Rows above 12 count as 12, but rows below the scale run on past the hours shown. At height
    // 528, scroll value 1 and 24 hours, row 252 gives 86400 * 240 / 480 = 43200 seconds after the
    // day start.
    return dayStart + qint64(scrollValue - 1) * 3600 + qint64(hoursShown) * 3600 * std::max(y - 12, 0) / usable;
}

int SSWindowRules::GetSliderValue(qint64 time, qint64 dayStart, int scrollValue, int hoursShown)
{
    if (hoursShown <= 0) {
        return 0;
    }
    // 0 to kSliderMax spans the hours shown; a time before them gives a negative value and a later
    // one exceeds kSliderMax.
    const qint64 value = (time - (dayStart + qint64(scrollValue - 1) * 3600)) * kSliderMax / (qint64(hoursShown) * 3600);
    return int(std::max<qint64>(std::min<qint64>(value, 2147483647), -2147483647));
}

qint64 SSWindowRules::HourSkipTarget(qint64 sliderTime, bool forward, qint64 firstStart, qint64 lastStop,
                                     qint64 dayStart, qint64 dayEnd)
{
    const qint64 t = sliderTime + (forward ? 3600 : -3600);
    const qint64 last = std::min(lastStop, dayEnd);
    qint64 target;
    if (t >= last) {
        // One second before the end, so the target still lies inside the recordings and the day.
        target = last - 1;
    } else {
        target = t >= dayStart ? t : dayStart;
    }
    // Applied last, so the first start wins over both the day start and the end limit.
    return target < firstStart ? firstStart : target;
}

int SSWindowRules::DayHours(qint64 dayStart, qint64 dayEnd)
{
    return int((dayEnd - dayStart) / 3600);
}

int SSWindowRules::DaylightSavingHour(qint64 dayStart, qint64 dayEnd, int previousDstHour,
                                      const std::function<int(qint64)> &localHour)
{
    if (DayHours(dayStart, dayEnd) == 24 || !localHour) {
        return previousDstHour;
    }
    int previous = localHour(dayStart);
    for (qint64 t = dayStart + 3600; t < dayEnd; t += 3600) {
        const int hour = localHour(t);
        // Local hours 0, 1, 1 (repeated) and 0, 1, 3 (skipped) both return 1.
        if (hour == previous || hour > previous + 1) {
            return previous;
        }
        previous = hour;
    }
    return previousDstHour;
}

SSWindowRules::DetectionUi SSWindowRules::GetDetectionUi(int type)
{
    DetectionUi ui;
    ui.sensitivityEnabled = type != 0;
    ui.objectSizeVisible = type != 6;
    ui.objectSizeEnabled = type == 3;
    ui.dwellTimeVisible = type == 6;
    ui.zoneToolsEnabled = type >= 1 && type <= 3;
    return ui;
}

const QList<int> &SSWindowRules::ObjectSizes()
{
    static const QList<int> sizes{1, 2, 3, 4, 5, 10, 20, 25};
    return sizes;
}

const QList<int> &SSWindowRules::DwellTimes()
{
    static const QList<int> times{5, 6, 7, 8, 9, 10, 15, 20};
    return times;
}
