#pragma once
// Door lock, doorbell and calling notification of an intercom camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamIntercomInfo
{
public:
    int doorLock = 0;
    int doorbell = 0;
    int rexButton = 0;
    QString acsDuration = QStringLiteral("7");  // number text
    bool enableCallingNotify = false;
    int callingNotifyAdoSrcId = 7;
    int callingNotifyDuration = 30;
};
