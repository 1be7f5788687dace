#pragma once
// Turns the analysed frames of one recording into clips: a frame with detections opens a clip a
// margin before it (never before the recording's start); frames without detections close it
// once a margin has passed since the clip's start, a margin after the last detected frame. A
// forced close (pause, seek, cleared list) ends an open clip at the position minus the margin.
// Every end is cut to the recording's length. The same frame reported again counts once.
// Frame times are milliseconds from the recording's start. Also the margin of a search type and
// the title of a clip. A value type; GUI thread.

#include <QDate>
#include <QString>
#include <QtGlobal>

class QDateTime;

class SSHitTracker
{
public:
    static constexpr int kMarginMs = 10000;
    // Foreign objects are reported late: their clips begin and end this much earlier.
    static constexpr int kForeignExtraMs = 5000;
    static constexpr int kForeignObject = 3;

    enum Kind
    {
        NONE,
        OPEN,
        CLOSE,
    };
    struct Step
    {
        Kind kind = NONE;
        qint64 timeMs = 0;
        bool operator==(const Step &o) const { return kind == o.kind && timeMs == o.timeMs; }
    };

    // The margin of a recording (none for one whose stop is not after its start) and type.
    static int Margin(bool hasLength, int type);
    // "Today 14:03:05", "Yesterday 14:03:05" or the full local date and time.
    static QString Title(const QDateTime &clipStart, const QDate &today);

    // A frame at frameMs with or without detections; positionMs is the playback position in
    // the recording (for a forced close), durationMs the recording's length.
    Step Update(qint64 frameMs, bool detected, bool force, int marginMs, qint64 positionMs,
                qint64 durationMs);
    void Reset();
    bool InHit() const { return m_inHit; }

private:
    bool m_inHit = false;
    qint64 m_clipStart = -1;
    qint64 m_lastFrame = -1;
};
