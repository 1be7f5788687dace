#pragma once
// One input of the audio mixer: the producer that holds it (its owner), its buffered PCM in
// a ten-second ring, the format of those bytes and the volume (0 to 100, 50 unchanged). The
// type is also the priority: a lower type is heard before a higher one.

#include "media/audio/PcmFormat.h"
#include "media/audio/SimpleRingBuffer.h"

enum AudioMixerInputType : int
{
    MIXER_INPUT_BEEP = 0,     // the alert beeper
    MIXER_INPUT_ALERT = 1,    // action-rule audio sent to the client
    MIXER_INPUT_PATTERN = 2,  // audio patterns played on request
    MIXER_INPUT_PLAYER = 3,   // the audio output of the player that has the focus
    MIXER_INPUT_COUNT = 4,
};

class AudioMixerInput
{
public:
    AudioMixerInput(int capacity, const PcmFormat &format) : buffer(capacity), format(format) {}

    const void *owner = nullptr;
    SimpleRingBuffer buffer;
    PcmFormat format;
    int volume = 50;
};
