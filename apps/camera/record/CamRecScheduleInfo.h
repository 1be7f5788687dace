#pragma once
// Custom detection sources, the edge download schedule and the recording schedule of a camera.
// A schedule is 7 rows (days) of 48 cells (half hours) as the server sent it; rows of another
// length are kept as they came.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

#include <QList>

class CamRecScheduleInfo
{
public:
    int custom1Detect = 0;
    int custom2Detect = 0;
    int custom1DIDetect = 0;
    int custom2DIDetect = 0;
    QList<QList<int>> edgeDownloadSchedule;
    QList<QList<int>> recSchedule;
};
