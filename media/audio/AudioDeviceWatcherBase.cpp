/*
 * Reduces both change questions to a comparison of text keys. The two public questions turn the
 * device in use into a key, and IsChanged compares it with the key of the current default and with
 * the default seen at the previous call for that direction.
 */
#include "media/audio/AudioDeviceWatcherBase.h"

#include <QAudioDeviceInfo>

#include "core/JournalSender.h"

AudioDeviceWatcherBase *AudioDeviceWatcherBase::CreateInstance()
{
    return new AudioDeviceWatcherBase();
}

AudioDeviceWatcherBase::AudioDeviceWatcherBase() = default;

AudioDeviceWatcherBase::~AudioDeviceWatcherBase() = default;

QString AudioDeviceWatcherBase::DeviceKey(const QAudioDeviceInfo &device)
{
    if (device.isNull())
        return QString();
    return device.realm() + QLatin1Char('/') + device.deviceName();
}

QString AudioDeviceWatcherBase::DefaultDeviceKey(QAudio::Mode mode) const
{
    return DeviceKey(mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                                : QAudioDeviceInfo::defaultOutputDevice());
}

bool AudioDeviceWatcherBase::IsChanged(QAudio::Mode mode, const QString &inUseKey)
{
    QString &last = mode == QAudio::AudioInput ? m_lastAiDefault : m_lastAoDefault;
    const QString current = DefaultDeviceKey(mode);
    // With "x/a" in use and the default moved to "x/b", the first call answers true and the next
    // false, even if the caller stays on "x/a". The last default is stored on every call, so a
    // return to "x/a" and another move to "x/b" is reported again.
    const bool changed = current != inUseKey && current != last;
    last = current;
    if (changed) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "%s",
                 mode == QAudio::AudioInput ? "Default audio input device changed"
                                            : "Default audio output device changed");
    }
    return changed;
}

bool AudioDeviceWatcherBase::IsDefaultAiDeviceChanged(const QAudioDeviceInfo &inUse)
{
    return IsChanged(QAudio::AudioInput, DeviceKey(inUse));
}

bool AudioDeviceWatcherBase::IsDefaultAoDeviceChanged(const QAudioDeviceInfo &inUse)
{
    return IsChanged(QAudio::AudioOutput, DeviceKey(inUse));
}
