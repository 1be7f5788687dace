#pragma once
// One audio pattern to play: its id on its server, its playing time, whether it is one of the
// server's built-in patterns (whose stored file has a longer header), its file name on the
// server and the recording server that stores it (0: the signed-in server itself). A plain
// value, copied into the pattern playback thread; any thread.

#include <QString>

class AudioPatternInfo
{
public:
    virtual ~AudioPatternInfo() = default;

    int id = -1;
    int length = 0;  // seconds
    bool isDefault = false;
    QString fileName;
    int serverId = 0;
};
