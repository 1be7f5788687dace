#pragma once
// One recording of one timeline channel, or one event piece of a recording: a value type copied
// into the channel lists. Times are UTC seconds in 64 bits; startTime is the start of the piece
// (the recording's own start for a whole recording) while fileStartTime stays the start of the
// recording file, so a piece plays from inside its file.

#include <QString>
#include <QtGlobal>

struct TlRecInfo
{
    int crvId = 0;             // recording server id
    int id = 0;                // recording id on the recording server
    int archId = 0;            // archiving task id, 0 for the server's own recordings
    QString folder;            // the camera's recording folder
    QString name;              // recording file name
    qint64 startTime = 0;      // start (of the piece)
    qint64 fileStartTime = 0;  // start of the recording file
    qint64 stopTime = 0;       // end, trimmed to the day and to what is safe to play
    int frameCount = 0;
    bool isRecording = false;  // the file is still being written
    int eventSize = 0;         // kB (the size the recording list gives the same file in MB)
    int imgWidth = -1;
    int imgHeight = -1;
    int videoType = 0;
    QString audioFormat;
    bool hasAudio = false;
    bool isG726LE = false;
    QString filePrefix;  // prefix of download file names
    int recordType = 0;  // recording mode

    bool operator==(const TlRecInfo &o) const
    {
        return crvId == o.crvId && id == o.id && archId == o.archId && folder == o.folder && name == o.name &&
               startTime == o.startTime && fileStartTime == o.fileStartTime && stopTime == o.stopTime &&
               frameCount == o.frameCount && isRecording == o.isRecording && eventSize == o.eventSize &&
               imgWidth == o.imgWidth && imgHeight == o.imgHeight && videoType == o.videoType &&
               audioFormat == o.audioFormat && hasAudio == o.hasAudio && isG726LE == o.isG726LE &&
               filePrefix == o.filePrefix && recordType == o.recordType;
    }
};
