#pragma once
// Tells the audio device when the system's default speaker or microphone has changed. Each
// question compares the device in use with the system's current default of that direction
// (Qt Multimedia) and reports a change once: a default that was reported already, or that is
// the device in use, is not reported again.
//
// Threads: the output question comes from the audio mixer thread, the input question from
// the GUI thread; each direction keeps its own state, so the two never share anything.

#include <QAudio>
#include <QString>

class QAudioDeviceInfo;

class AudioDeviceWatcherBase
{
public:
    static AudioDeviceWatcherBase *CreateInstance();

    AudioDeviceWatcherBase();
    virtual ~AudioDeviceWatcherBase();
    AudioDeviceWatcherBase(const AudioDeviceWatcherBase &) = delete;
    AudioDeviceWatcherBase &operator=(const AudioDeviceWatcherBase &) = delete;

    virtual bool IsDefaultAiDeviceChanged(const QAudioDeviceInfo &inUse);
    virtual bool IsDefaultAoDeviceChanged(const QAudioDeviceInfo &inUse);

    // The identity of a device for these comparisons; empty for the null device.
    static QString DeviceKey(const QAudioDeviceInfo &device);

protected:
    // The identity of the system's current default device of `mode` (tests replace it).
    virtual QString DefaultDeviceKey(QAudio::Mode mode) const;
    // The comparison itself, for one direction.
    bool IsChanged(QAudio::Mode mode, const QString &inUseKey);

private:
    QString m_lastAiDefault;
    QString m_lastAoDefault;
};
