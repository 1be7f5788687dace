#pragma once
// Where the operator's microphone goes while a talk or a pattern recording runs: a sink that
// takes every microphone chunk (the audio device's PCM) and is closed when the input stops.
//
// Threads: the GUI thread, where the audio device delivers microphone chunks.

#include <QByteArray>

class AudioDispatcher
{
public:
    virtual ~AudioDispatcher() = default;
    virtual void Close() = 0;
    virtual void WriteData(QByteArray pcm) = 0;
};
