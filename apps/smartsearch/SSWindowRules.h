#pragma once
// The rules of the smart-search window that need no widget: the vertical timeline of a day (its
// six timespans, tick and hour-label rows, hour numbers on 23- and 25-hour days, pointer rows to
// times and times to slider values, the scroll range), the hour skips of the next and previous
// buttons, the shape of a day (its hours and its daylight-saving hour) and which detection
// settings a search type uses. The window places its widgets with these. Times are UTC seconds
// in 64 bits; the scroll value v (1 or more) is the first hour shown. Stateless.

#include <QList>
#include <QtGlobal>

#include <functional>

class SSWindowRules
{
public:
    static constexpr int kTimespans = 6;
    static constexpr int kSliderMax = 86400;
    // 33 major and 33 minor ticks, 26 pairs of hour digits.
    static constexpr int kTickCount = 33;
    static constexpr int kLabelPairs = 26;
    static constexpr int kMajorTickX = 33;
    static constexpr int kMinorTickX = 34;
    static constexpr int kTensX = 16;
    static constexpr int kUnitsX = 23;

    struct Timespan
    {
        int hoursShown = 24;
        int divisions = 24;
        int divisionsPerLabel = 1;
    };
    // A timespan index clamped to 0..5; index 0 takes the day's hours (23, 24 or 25).
    static Timespan GetTimespan(int index, int dayHours);
    static bool CanZoomOut(int index) { return index > 0; }
    static bool CanZoomIn(int index) { return index <= 4; }
    // The scroll bar's range at an index: 1..1 for index 0, else 1..dayHours - shown + 1.
    static int ScrollMaximum(int index, int dayHours);

    // The row of tick i of divisions in a panel of height h, and whether it is a major tick.
    static int TickY(int i, int divisions, int height);
    static bool IsMajorTick(int i, int perLabel) { return perLabel > 0 && i % perLabel == 0; }
    // The centre row of the n-th labelled division.
    static int LabelY(int n, const Timespan &span, int height);
    // The hour number of label pair n at scroll value v, one skipped after the daylight-saving
    // hour on a 23-hour day and one repeated on a 25-hour day.
    static int HourNumber(int n, int scrollValue, int dayHours, int dstHour);
    // The labels shown at a timespan: one per hour shown and one more.
    static int LabelCount(const Timespan &span);

    // The time at a row of the panel, and the slider value of a time.
    static qint64 GetTimeValue(int y, qint64 dayStart, int scrollValue, int hoursShown, int height);
    static int GetSliderValue(qint64 time, qint64 dayStart, int scrollValue, int hoursShown);
    // The time tip's text: the local time with seconds up to the day start + 86399, else
    // "24:00:00".
    static bool IsPastDayLastSecond(qint64 time, qint64 dayStart) { return time > dayStart + 86399; }

    // The target of skipping an hour from the slider time over a day list (first start, last
    // stop; the list is not empty).
    static qint64 HourSkipTarget(qint64 sliderTime, bool forward, qint64 firstStart, qint64 lastStop,
                                 qint64 dayStart, qint64 dayEnd);

    // The hours of a day and its daylight-saving hour (the hour before the one skipped or
    // repeated); localHour gives the local hour number at a UTC time. A 24-hour day keeps
    // previousDstHour.
    static int DayHours(qint64 dayStart, qint64 dayEnd);
    static int DaylightSavingHour(qint64 dayStart, qint64 dayEnd, int previousDstHour,
                                  const std::function<int(qint64)> &localHour);

    // Which detection settings the window shows and enables for a search type.
    struct DetectionUi
    {
        bool typeVisible = true;
        bool typeEnabled = true;
        bool sensitivityVisible = true;
        bool sensitivityEnabled = true;
        bool objectSizeVisible = true;
        bool objectSizeEnabled = false;
        bool dwellTimeVisible = false;
        bool zoneToolsEnabled = true;
    };
    static DetectionUi GetDetectionUi(int type);

    // The choices of the detection combo boxes, as (data) lists in order.
    static const QList<int> &ObjectSizes();
    static const QList<int> &DwellTimes();
};
