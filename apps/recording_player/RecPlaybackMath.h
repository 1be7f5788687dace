#pragma once
// The arithmetic of recorded playback in the recording player, kept apart from the window so that
// it can be checked value by value: time slices (one item shown as four consecutive quarters in
// four views), start positions, the end-of-item rules, frame-step limits and the time texts of the
// bottom panel. Positions are milliseconds from the item's start; durations whole seconds.
// Static members only; any thread.

#include <QString>
#include <QVector>

class RecPlaybackMath
{
public:
    enum VIEW_MODE : int
    {
        MODE_SINGLE = 0,
        MODE_TIME_SLICE = 1,
        MODE_FISHEYE = 2,
    };
    static constexpr int kViewCount = 4;
    // Time slicing is offered for items of at least this many seconds.
    static constexpr int kMinSliceSeconds = 60;
    // A frame step back needs more than this position.
    static constexpr int kMinPrevFrameMs = 1000;

    // ceil(durMs / 4) in time slicing, durMs in the other modes; at least 1 so that divisions by
    // it never fail (an item without duration).
    static qint64 TimeSliceLength(qint64 durMs, int viewMode);
    // (ms, or seek when ms is -1) mod length + section x length.
    static qint64 TimeMsForSect(int section, qint64 ms, qint64 seek, qint64 length);
    // length x (section + 1): where a section played backwards starts.
    static qint64 RevStartTimeMsForSect(int section, qint64 length);
    // seek div length: the section of a position, limited to the four views.
    static int TimeSliceFocusIdx(qint64 seek, qint64 length);
    // Where view `view` starts: reverse plays from durMs - offsetMs in one view; in time slicing
    // every view starts at its section (forwards at the seek position's offset inside it,
    // backwards at the section's end). Never below 0.
    static qint64 StartPosition(int viewMode, int view, bool reverse, qint64 seekMs, qint64 offsetMs, qint64 durMs);

    // Whether an item still plays: positions[i] and stopped[i] are those of view i (the focused
    // view's in index `focused` for the single mode). Single: the focused player stopped ends it;
    // backwards it plays while above 999 ms, forwards while its whole seconds are at most the
    // duration. Four views: any stopped player ends it; backwards player 0 decides (above 999
    // ms), forwards player 3 (whole seconds below the duration).
    static bool IsStillPlaying(int viewMode, bool reverse, int durationSec, const QVector<qint64> &positions,
                               const QVector<bool> &stopped, int focused);

    // Removes at most four leading '0' or ':' characters: "00:01:23" gives "1:23", "10:00:00" stays.
    static QString TrimTimestampLeadingZero(const QString &text);
    // "hh:mm:ss" of whole seconds (hours beyond 23 carry on) shortened by TrimTimestampLeadingZero.
    static QString ShortTime(int seconds);
    // The bottom panel's time text: elapsed in the elapse colour, " / " and the duration in the
    // text colour, both at the pixel size; elapsedSec < 0 gives the placeholder text.
    static QString SliderTimeHtml(int elapsedSec, int durationSec, int fontPx, const QString &textColour,
                                  const QString &elapseColour);
    // The left edge of a tip of `width` centred at x, kept inside [left, right]: at most
    // right - width, then at least left.
    static int ClampTipX(int x, int width, int left, int right);
    static const char *PlaceholderText() { return "--:--:-- / --:--:--"; }
    // Elapsed whole seconds for the slider: pos div 1000 limited to 0 .. duration; -1 when the
    // player is stopped or the position negative.
    static int ElapsedSeconds(bool stopped, qint64 positionMs, int durationSec);
};
