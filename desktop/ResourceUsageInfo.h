#pragma once
// One measurement of the signed-in server's load: CPU and memory use in percent of their maxima
// (both maxima 100 once measured, 0 before), and per interface display name the history of send
// and receive rates as (server time in seconds, KB/s) pairs, oldest first; the two maps hold the
// same names with lists of equal length and equal times. A value type, carried by signals.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>

typedef QMap<QString, QList<QPair<int, int>>> NetIoHistory;

struct ResourceUsageInfo
{
    int cpuUsed = 0;
    int cpuTotal = 0;
    int ramUsed = 0;
    int ramTotal = 0;
    NetIoHistory tx;
    NetIoHistory rx;
};

Q_DECLARE_METATYPE(ResourceUsageInfo)
