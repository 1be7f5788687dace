#pragma once
// Readers of the server replies the recording player acts on: the validity check
// ("CheckEventValid"), the header flush ("EventFlushHeader") and the analytics results
// ("GetAnalyticsResult"), whose frame records become the detection intervals drawn on the
// progress slider. Replies are hostile until read: a member of another type is a missing one,
// and the frame records read are bounded (kMaxFrameRecords).
// Static members only; any thread.

#include <QList>
#include <QPair>
#include <QtGlobal>

namespace Json {
class Value;
}

struct RecVAMarks
{
    qint64 startId = 0;
    qint64 rangeEnd = 0;                    // startId + the item's duration in ms
    QList<qint64> points;                   // alternately the start and the end of an interval
    QList<QPair<qint64, qint64>> regions;   // the intervals, the last open one ending at rangeEnd
};

class RecPlayerReplies
{
public:
    static constexpr int kMaxFrameRecords = 200000;

    // "itemStatus" of a successful validity reply: true with the status when the reply carries
    // it as an integer, false when it is missing or of another type.
    static bool ReadItemStatus(const Json::Value &data, int *status);
    // "stopTime" of a successful flush reply, UTC seconds: true when present as an integer.
    static bool ReadFlushStopTime(const Json::Value &data, qint64 *stopTime);
    // The detection intervals of an analytics reply over an item of durMs milliseconds: a run of
    // detected frames opens an interval at least one gap (durMs / 254.4) after the previous
    // point, and a new detection within the gap of the last end reopens the interval before it.
    static RecVAMarks ComputeVAMarks(const Json::Value &data, qint64 durMs);
    // Whether one frame record counts as a detection: its last result of type 1 (people
    // counting) when someone entered or left, any other result type always; no results never.
    // Frame records whose id is negative or beyond 2^53 are left out, as is such a start id.
    static bool IsFrameDetected(const Json::Value &frame);
};
