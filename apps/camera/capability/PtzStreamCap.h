#pragma once
// One PTZ entry of a camera model: PTZ is granted (value above 0) for a channel, field of view
// and video mode (each empty for any), for the mount types listed, on one stream number.
// A plain value, filled by CameraCapInfo::ParseDevAdvCap from "ptzCapMap" / "stream".

#include <QList>
#include <QString>

class PtzStreamCap
{
public:
    // True when the entry grants PTZ (value above 0), its channel, field of view and video mode
    // are empty or equal the given ones (case-sensitive), its mount types hold the given one and,
    // with checkStream, the given stream numbers hold its stream number.
    bool StreamHasPTZ(QString channel, QString fov, QString videoMode, int mountType,
                      QList<int> streamNumbers, bool checkStream) const;

    QString channel;
    QString fov;
    QString videoMode;
    QList<int> mountType;  // empty: no mount type, so never granted
    int stmNo = -1;
    int value = 0;
};
