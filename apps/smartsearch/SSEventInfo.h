#pragma once
// One recording of the day list of the smart-search window, as the day's recording index reads
// it from the server (times in UTC seconds, sizes in bytes). A value record, copied freely.

#include <QString>
#include <QtGlobal>

struct SSEventInfo
{
    bool archived = false;
    QString audioFormat;
    int frameCount = 0;
    int cameraId = 0;
    int recordingId = 0;
    int archiveId = 0;
    int imageHeight = 0;
    int imageWidth = 0;
    bool stillRecording = false;
    QString filePrefix;
    QString name;
    int recordingType = 0;
    qint64 start = 0;
    qint64 stop = 0;
    int videoType = 0;
    qint64 size = 0;
};
