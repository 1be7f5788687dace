#pragma once
// One sound source of the audio pattern editor: 0 the edited pattern's stored sound, 1 a file
// uploaded from the client, 2 a recording from the client's microphone. A plain value; GUI
// thread (the editor's).

#include <QString>

enum AUDIO_PATTERN_SOURCE
{
    ADO_SRC_ORIGINAL = 0,
    ADO_SRC_UPLOAD = 1,
    ADO_SRC_RECORD = 2,
    ADO_SRC_COUNT = 3,
};

enum AUDIO_PATTERN_EDIT_MODE
{
    ADO_EDIT_ADD = 0,
    ADO_EDIT_EDIT = 1,
};

struct AudioStreamingInfo
{
    enum UPLOAD_STATE
    {
        UPLOAD_NONE = 0,
        UPLOAD_DONE = 1,
        UPLOAD_REJECTED = 2,
    };

    // Source 0: the stored file ("name" and "fmt"); 1: the temporary name "Upload" returned;
    // 2: the recording's file name.
    QString fileName;
    qint64 startTime = 0;  // source 2: ms since the epoch of the last recording; 0 for none
    int length = 0;        // seconds
    int serverId = 0;
    int patternId = 0;
    int uploadState = UPLOAD_NONE;
};
