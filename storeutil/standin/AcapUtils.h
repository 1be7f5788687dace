#pragma once
// Stand-in: the least of the camera-side analytics helpers that the camera status path needs.
// Replaced by the event-detection settings layer's AcapUtils (detection region overlay and its
// detect-value stream), which keeps these names and behaviour.
//
// A region text holds application records "appIdx=<n>&showAreaFlag=<n>" and point records
// "x=<number>,y=<number>"; a point belongs to the last application record that ends before it
// (points before the first record belong to none and are skipped). Trigger masks: bit i, for i
// from 0 to 15, marks application i triggered. No state; any thread.

#include <QList>
#include <QMap>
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

class AcapUtils
{
public:
    AcapUtils() = delete;

    // Fills the map from the records of the text (added or updated, points appended); false and
    // no change when the text holds no application record.
    static bool ParseAppDetectRegionPos(const QString &text, QMap<int, AcapPositionInfo> &positions);
    // The flag text from position 64 on, as bits (character i of that part is bit i).
    static int AlertEventTypeToAppIndexFlags(const QString &alertEventType);
    // Every set bit i of the mask, i from 0 to 15, sets triggers[i] to true; nothing else changes.
    static void ParseAppTrigger(const int &mask, QMap<int, bool> &triggers);
};
