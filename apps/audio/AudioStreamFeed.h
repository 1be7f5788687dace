#pragma once
// What the two audio stream threads (alert audio, audio patterns) share: the signed-in server
// they read from, taken on the GUI thread before the worker starts, and the paced write of
// decoded sound into one mixer input.
//
// WriteToMixer writes as fast as the speaker plays: after each write it waits the playing time
// of the accepted bytes less 10 ms; when the mixer took less than that (none when its buffer is
// full) it waits kShortWaitMs, never spinning and never sleeping until the next stop.
//
// Threads: Capture on the GUI thread (it reads the global stores); WriteToMixer on the worker.

#include <QByteArray>
#include <functional>

#include "media/audio/AudioMixerInput.h"

class BaseThread;

struct AudioStreamTarget
{
    QByteArray host;  // UTF-8
    int port = 0;
    bool https = false;
    QByteArray cookie;

    // The signed-in server's own record and its session cookie.
    static AudioStreamTarget Capture();
};

namespace AudioStreamFeed {

constexpr int kShortWaitMs = 5;
constexpr int kLeadMs = 10;

// Writes `length` bytes to `type` of the mixer as `owner`. `goOn` is asked before each write
// (the caller's stop flag); the thread's WaitEvent does the waits, so a quit ends them at once.
// False when the write was cut short (quit, stop, no mixer).
bool WriteToMixer(BaseThread *thread, const void *owner, AudioMixerInputType type, const unsigned char *data,
                  unsigned length, const std::function<bool()> &goOn);

}  // namespace AudioStreamFeed
