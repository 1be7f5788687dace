#pragma once
// One event span of a timeline channel's day: seconds from the day start, half open
// [startOffset, endOffset), and the server's event type (never 0). A channel keeps its spans in
// day order. A value type.

#include <QtGlobal>

struct RecordingMap
{
    int startOffset = 0;
    int endOffset = 0;
    int eventType = 0;

    bool operator==(const RecordingMap &o) const
    {
        return startOffset == o.startOffset && endOffset == o.endOffset && eventType == o.eventType;
    }
};

// A day holds thousands: the containers move them as bytes.
Q_DECLARE_TYPEINFO(RecordingMap, Q_MOVABLE_TYPE);
