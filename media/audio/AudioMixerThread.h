#pragma once
// The one process-wide thread that owns the speaker. Every source of sound writes PCM, already
// in the speaker's format, into one of four inputs (AudioMixerInput.h); each period the thread
// plays the highest-priority input that has sound, with that input's volume, and drops a
// period from every other input, so that a source not heard stays in real time and resumes
// where it would be when the higher one falls silent. Nothing is added together and no
// sample format is converted.
//
// Contract: an input belongs to at most one owner at a time (SetFocus); writes, volume and
// format changes of anybody else are ignored. A write is all or nothing; a player write first
// throws away more than 500 ms of backlog. Without a speaker, periods count as written, so
// sound is discarded as it arrives instead of blocking producers; but while the device says
// its speaker is still coming (IsAoDeviceComing), the inputs keep their sound (up to what they
// hold) and it plays once the speaker is open.
//
// Threads: the producers call the input operations from their own threads; they take the
// mixer's mutex, which the loop holds only while it selects, reads and drains, never while
// it scales the volume or writes to the device. The device is used from the loop only; the
// loop asks it whether the system's default speaker changed about once a second while sound
// plays, and when sound comes after a longer silence; idle, the loop sleeps until a write.
// The application creates the mixer right after the audio device (the constructor reads the
// speaker format); the main window starts it once the sign-in window has shown its first frame
// (sound written before then waits in the inputs) and stops it when it goes.

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "media/BaseThread.h"
#include "media/audio/AudioMixerInput.h"

class AudioDeviceBase;

class AudioMixerThread : public BaseThread
{
    Q_OBJECT
public:
    static void CreateInstance();
    static AudioMixerThread *GetInstance();
    static void FreeInstance();

    // Over `device` (not owned; it must outlive the mixer). Every input gets ten seconds of
    // the device's speaker format.
    explicit AudioMixerThread(AudioDeviceBase *device);
    ~AudioMixerThread() override;

    // Starts the loop as "AudioMixerThread" at low priority.
    void Start();
    // Asks the loop to end, wakes it and waits for it; the loop closes the device.
    void Stop();
    // How often, at most, the loop asks whether the default speaker changed (1000 ms; tests
    // shorten it).
    void SetDeviceCheckInterval(int ms) { m_deviceCheckMs = ms; }

    // Sets owner, format and volume; a new owner first empties what the previous one left.
    // True when the input changed hands, false when `owner` held it already.
    bool SetFocus(const void *owner, AudioMixerInputType type, const PcmFormat &format, int volume);
    // Only for the owner: empties the input, volume 0, no owner; true when it was the owner.
    bool RemoveFocus(const void *owner, AudioMixerInputType type);
    // Only for the owner: buffers the bytes (all or nothing) and wakes the loop. The bytes
    // buffered, 0 for a write that did not fit or a caller that is not the owner.
    int WriteData(const void *owner, AudioMixerInputType type, const unsigned char *data, int len);
    void SetVolume(const void *owner, AudioMixerInputType type, int volume);
    void FlushData(const void *owner, AudioMixerInputType type);

    // The state of an input (diagnostics and tests).
    int GetBufferedBytes(AudioMixerInputType type);
    const void *GetOwner(AudioMixerInputType type);
    int GetVolume(AudioMixerInputType type);

protected:
    void Execute() override;

private:
    AudioMixerInput *Input(AudioMixerInputType type);
    // Writes the period to the device; returns the bytes left pending (moved to the start).
    int WritePeriod(unsigned char *period, int size);

    static std::atomic<AudioMixerThread *> m_pAudioMixerThread;

    AudioDeviceBase *m_device;
    std::atomic<int> m_deviceCheckMs{1000};
    PcmFormat m_deviceFormat;
    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_newData = false;
    std::array<std::unique_ptr<AudioMixerInput>, MIXER_INPUT_COUNT> m_inputs;
};
