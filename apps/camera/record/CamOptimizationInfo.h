#pragma once
// Time synchronisation, on-screen text, image and restart settings of a camera. The check list
// tells which of them the camera supports: bit 0 time server, 1 mirror, 2 flip, 3 rotation,
// 4 exposure control, 5 day/night mode, 6 on-screen time stamp.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamOptimizationInfo
{
public:
    int paramChkList = 0;
    bool timeServerSupported = false;
    QString timeServer;
    bool timeStampSupported = false;
    QString osdTimeStamp;  // display texts from here on, unless stated
    int osdFormat = 0;
    QString osdPosition;
    bool expoCtrlSupported = false;
    QString expoCtrl;
    bool dayNightSupported = false;
    QString dayNightMode;
    QString dayBegin;
    QString dayEnd;
    bool mirrorSupported = false;
    QString mirror;
    bool flipSupported = false;
    QString flip;
    bool rotationSupported = false;
    QString rotation;
    int restartDay = 0;
    QString lastRestartTime;
    int syncTimePeriodHour = 0;
    QString lastSyncTime;
    int autoRestartInterval = 0;
};
