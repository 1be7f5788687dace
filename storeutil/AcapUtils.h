#pragma once
// What the camera's own analytics applications report, as the client holds it, and the readers of
// their text reports.
//
// Region text: any text holding application records "appIdx=<digits>&showAreaFlag=<digits>" and
// point records "x=<number>,y=<number>" (a number is an optional sign, digits, an optional point
// and at least one digit; no exponent); anything else between them is ignored. A point belongs to
// the last application record that ends at or before the point's start; points before the first
// record belong to none and are skipped. Points are normalised picture coordinates: x from -1
// (left) to +1 (right), y from +1 (top) to -1 (bottom); they are kept as sent, unclamped, each
// coordinate rounded to single precision.
//
// The text comes from a camera through the recording server, so it is read defensively: indexes
// are taken from the digits with an overflow check and only 0 to 63 are kept (the points of a
// record with another index are dropped with it), a flag that does not fit an int reads as 0, at
// most kMaxAppRecords records and kMaxPointsPerApp points per application are taken (the rest
// of the text is ignored). Each dropped part is logged once per text.
//
// Trigger mask: bit i, for i from 0 to 15, marks application i triggered.
//
// No state; any thread (the detect-value worker and the camera status stream call it).

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointF>
#include <QString>

class AcapPositionInfo
{
public:
    int showAreaFlag = 0;
    QList<QPointF> points;

    bool operator==(const AcapPositionInfo &o) const
    {
        return showAreaFlag == o.showAreaFlag && points == o.points;
    }
    bool operator!=(const AcapPositionInfo &o) const { return !(*this == o); }
};

// Application index to what to draw for it, and to "triggered".
typedef QMap<int, AcapPositionInfo> AcapPositionMap;
typedef QMap<int, bool> AcapTriggerMap;
Q_DECLARE_METATYPE(AcapPositionMap)
Q_DECLARE_METATYPE(AcapTriggerMap)

class AcapUtils
{
public:
    static constexpr int kMaxAppIndex = 63;
    static constexpr int kMaxAppRecords = 64;
    static constexpr int kMaxPointsPerApp = 256;
    static constexpr int kMaxTriggerIndex = 15;
    // Where the applications' part of an alert event-type text starts.
    static constexpr int kAppTextStart = 64;

    AcapUtils() = delete;

    // Fills the map from the records of the text (entries added or updated, points appended; a
    // later record of an index overwrites its flag); false and no change when the text holds no
    // application record.
    static bool ParseAppDetectRegionPos(const QString &text, AcapPositionMap &positions);
    // The flag text from position 64 on, as bits (TextBitwiseUtil::StringToBitFlag).
    static int AlertEventTypeToAppIndexFlags(const QString &alertEventType);
    // Every set bit i of the mask, i from 0 to 15, sets triggers[i] to true; nothing else changes.
    static void ParseAppTrigger(const int &mask, AcapTriggerMap &triggers);
    // Registers the two map types with the meta-type system; done once when the application
    // object is made, callable again at no cost.
    static void RegisterMetaTypes();
};
