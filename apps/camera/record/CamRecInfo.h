#pragma once
// Recording times, rotation, storage and camera-side (edge) storage of a camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamRecInfo
{
public:
    QString recTime;       // number texts, -1 when missing
    QString preRecTime;
    QString postRecTime;
    bool rotByDate = false;
    QString rotDays;
    bool rotBySpace = false;
    QString rotSpace;
    bool setRecFolder = false;
    QString recFolder;
    bool setEvtPrefix = false;
    QString evtPrefix;
    QString recSharePath;
    int recStorageStatus = 0;
    bool edgeStgEnabled = false;
    int edgeRecDays = 0;
    int edgeRecMode = 0;
    QString edgeRecStartTime;
    QString edgeRecStopTime;
    int edgePreRecTime = 5;
    int edgePostRecTime = 5;
    int edgeRecTime = 60;
    bool edgeRetEnabled = false;
    QString edgeRetrieveAction;  // display text
    int edgeRetrieveMethod = -1;  // the saved code: 1 on schedule, 2 on reconnection, 3 never
};
