#pragma once
// Questions about IP speakers that the media engine and the audio controllers ask of a media
// description, answered from the source records (cameras and their paired speakers). The
// speaker and group preview windows belong to the IP speaker app above.
//
// Threads: GUI thread (the source records are read at the moment of the call, nothing cached).

struct sMediaInfo;

class SpeakerUtils
{
public:
    SpeakerUtils() = delete;

    // Whether sound sent to the source (talk, a played file) goes out through an IP speaker
    // instead of the camera: always for a speaker or speaker-group item; for a camera paired
    // with a speaker, unless the camera has an audio output of its own and the speaker is not
    // in its normal state (the sound then falls back to the camera).
    static bool IsPlayAudioOutFromSpeaker(const sMediaInfo &info);
};
