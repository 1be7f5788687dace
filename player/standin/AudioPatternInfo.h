#pragma once
// Stand-in: the description of an audio pattern for playback. Replaced by the record of the
// client audio layer (audio-pattern playback), which keeps this class name and these fields;
// until then a plain record filled by PatternDataToInfo (player/camera/CameraUtils.h).

#include <QString>

class AudioPatternInfo
{
public:
    virtual ~AudioPatternInfo() = default;

    int id = -1;
    int length = 0;
    bool isDefault = false;
    QString fileName;
    int serverId = 0;
};
