#pragma once
// The key of one entry of a live view's audio source selector: the microphone (talk through it)
// or one audio pattern of the item's server (played through the item's audio output). Two keys
// are the same source when both their kind and their id agree; the length (seconds) of a
// pattern rides along for its play progress. Id -1 keys the separator row. A value type.

#include <QMetaType>

struct AudioSourceInfo
{
    enum SOURCE_TYPE
    {
        SOURCE_MICROPHONE = 0,
        SOURCE_AUDIO_PATTERN = 1,
    };

    AudioSourceInfo() = default;
    AudioSourceInfo(int sourceType, int sourceId, int seconds = 0) : type(sourceType), id(sourceId), length(seconds)
    {
    }

    bool operator==(const AudioSourceInfo &o) const { return type == o.type && id == o.id; }
    bool operator!=(const AudioSourceInfo &o) const { return !(*this == o); }

    int type = SOURCE_MICROPHONE;
    int id = 0;      // the audio pattern's id; 0 for the microphone
    int length = 0;  // the audio pattern's playing time in seconds
};

Q_DECLARE_METATYPE(AudioSourceInfo)
