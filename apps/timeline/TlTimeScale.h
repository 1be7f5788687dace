#pragma once
// The arithmetic of the timeline panel's vertical time scale: the zoom levels (visible span,
// scale divisions, which divisions get a large tick), the hour digits on daylight-saving days,
// tick and digit rows, pointer rows to times and times to slider values, and which recordings
// and event spans of a channel a bar window shows. The window places its widgets with these.
//
// Times are UTC seconds in 64 bits; bar values are seconds from the day start; the visible
// window starts at the first visible hour (the scroll bar's value) and lasts the span. Level 0
// spans the whole day: its hours (23, 24 or 25) and one division per hour. Stateless.

#include <QList>
#include <QPair>
#include <QVector>
#include <QtGlobal>

#include <functional>

#include "apps/timeline/RecordingMap.h"
#include "apps/timeline/TlRecInfo.h"

struct TlZoomLevel
{
    int spanHours = 24;
    int divisions = 24;
    int largeStep = 1;  // every largeStep-th division has a large tick
};

// What one channel's bars show of a window: recordings as [start, end) seconds from the day start
// and the event spans that reach into the window.
struct TlBarSpans
{
    QVector<QPair<qint64, qint64>> recordings;
    QVector<RecordingMap> events;
};

class TlTimeScale
{
public:
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 5;
    // 33 large and 33 small ticks, 26 hour digits.
    static constexpr int kTickCount = 33;
    static constexpr int kDigitCount = 26;
    // The bar's top row in the panel.
    static constexpr int kBarTop = 29;

    // A level outside 0..5 is clamped.
    static TlZoomLevel Level(int level, int dayHours);
    // The scroll bar's maximum at a level: 0 at level 0, else max(0, hours - span).
    static int ScrollMaximum(int level, int dayHours);
    // The hour label of digit i: shifted by one after the change hour on 23- and 25-hour days.
    static int HourDigit(int i, int dayHours, int dstHour);
    static bool IsDigitVisible(int i, int firstHour, int spanHours)
    {
        return i >= firstHour && i <= firstHour + spanHours;
    }
    // The digit's row offset from the bar: (i - first) * H / span in integers (H the bar's height - 1).
    static int DigitOffset(int i, int firstHour, int spanHours, int barHeight);
    // The row of tick i (0 .. divisions): i * H / n + 29, truncated.
    static int TickY(int i, int divisions, int barHeight);
    static bool IsLargeTick(int i, int largeStep) { return largeStep > 0 && i % largeStep == 0; }
    // The minute written beside small tick i at the fine levels (divisions of 10 minutes or
    // less: the 2-hour and 1-hour spans), counted within its hour; -1 for a large tick, for a
    // tick outside the scale and at the coarser levels, whose ticks are too close for a label.
    static int MinuteMark(int i, const TlZoomLevel &level);
    // The time at a panel row: rows above the slider's usable top are the window's start; rows
    // below its end are not clamped.
    static qint64 TimeAtY(int y, qint64 dayStart, int firstHour, int spanHours, int sliderTop,
                          int sliderHeight, int handleHeight);
    // The slider value of a time (truncated), for a slider of maximum sliderMax over the span.
    static int SliderValueOf(qint64 time, qint64 dayStart, int firstHour, int spanHours, int sliderMax);
    // The spans one channel shows in [windowStart, windowEnd) seconds from the day start:
    // recordings of a selected mode (recList is in start order), events of a type other than 0.
    static TlBarSpans BarSpans(const QList<TlRecInfo> &recList, const QVector<RecordingMap> &eventList,
                               qint64 dayStart, qint64 windowStart, qint64 windowEnd,
                               const std::function<bool(int)> &modeSelected);
};
