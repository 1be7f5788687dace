#pragma once
// The client's audio device on Qt Multimedia, built into a module of its own
// (libvantory_media_audioqt) that the client loads after start-up through AudioDeviceDeferred:
// the speaker (48000 Hz, two channels, signed 16-bit) that the audio mixer writes to in push
// mode, and the microphone (8000 Hz, one channel, signed 16-bit) whose data goes to every
// registered owner. Both follow the system's default device: the mixer reopens the speaker
// when IsDefaultAoDeviceChanged says so, and while the microphone has owners a timer checks
// the default input about once a second and moves the microphone to a new one (and emits
// SigAiDeviceChanged); the first owner's registration checks it too.
//
// Threads: built on the GUI thread, where the timer, the microphone and its callbacks live.
// The speaker is opened, written and closed by the mixer thread only; its QAudioOutput lives
// in that thread, which has no event loop of its own, so WriteAoData lets it run its events.
// Without a default output device the speaker stays closed and every write returns false,
// so the mixer discards sound without blocking.

#include <memory>

#include "media/audio/AudioDeviceBase.h"

class AudioDeviceQt : public AudioDeviceBase
{
    Q_OBJECT
public:
    AudioDeviceQt();
    ~AudioDeviceQt() override;

    // The system has a default input device.
    bool IsAiDeviceReady() const override;
    // Opens the microphone for the first owner, then registers the callback.
    void RegAiDevice(void *owner, AiCallback callback) override;
    // Closes the microphone when the last owner leaves.
    void UnregAiDevice(void *owner) override;
    // How often the default input is checked while owners exist (1000 ms; tests shorten it).
    void SetDeviceCheckInterval(int ms);
    // The open output's period size; 40 ms of the speaker format while closed.
    int GetAoBufferSizePerCycle() const override;
    void OpenAoDevice() override;
    void CloseAoDevice() override;
    bool IsDefaultAoDeviceChanged() override;
    // At most one period: false without an open output or, unless `partial`, for less than a
    // period; with no room it sleeps one period and reports 0 written; a failed write counts
    // the bytes offered as written (dropped).
    bool WriteAoData(int &written, const unsigned char *data, int len, bool partial) override;

    void OpenAiDevice();
    void CloseAiDevice();

private slots:
    void SlotReadAiData();
    void SlotCheckAiDevice();

private:
    class Private;
    std::unique_ptr<Private> d;
};
