#pragma once
// The key of one entry of a live view's audio source selector: the microphone (talk through it)
// or one audio pattern of the item's server (played through the item's audio output). Two keys
// are the same source when both their kind and their id agree. A value type.

#include <QMetaType>

struct AudioSourceInfo
{
    enum SOURCE_TYPE
    {
        SOURCE_MICROPHONE = 0,
        SOURCE_AUDIO_PATTERN = 1,
    };

    AudioSourceInfo() = default;
    AudioSourceInfo(int sourceType, int sourceId) : type(sourceType), id(sourceId) {}

    bool operator==(const AudioSourceInfo &o) const { return type == o.type && id == o.id; }
    bool operator!=(const AudioSourceInfo &o) const { return !(*this == o); }

    int type = SOURCE_MICROPHONE;
    int id = 0;  // the audio pattern's id; 0 for the microphone
};

Q_DECLARE_METATYPE(AudioSourceInfo)
