#include "media/audio/AudioDeviceBase.h"

#include "media/audio/AudioDeviceDeferred.h"
#include "media/audio/AudioUtils.h"

std::atomic<AudioDeviceBase *> AudioDeviceBase::m_pAudioDevice{nullptr};

void AudioDeviceBase::CreateInstance()
{
    SetInstance(new AudioDeviceDeferred());
}

AudioDeviceBase *AudioDeviceBase::GetInstance()
{
    return m_pAudioDevice.load();
}

void AudioDeviceBase::FreeInstance()
{
    delete m_pAudioDevice.exchange(nullptr);
}

void AudioDeviceBase::SetInstance(AudioDeviceBase *device)
{
    AudioDeviceBase *old = m_pAudioDevice.exchange(device);
    if (old != device)
        delete old;
}

AudioDeviceBase::AudioDeviceBase()
{
    m_aiFormat.channelCount = 2;
    m_aiFormat.sampleRate = 8000;
    m_aoFormat.channelCount = 2;
    m_aoFormat.sampleRate = 48000;
}

AudioDeviceBase::~AudioDeviceBase() = default;

PcmFormat AudioDeviceBase::GetAiPcmFormat() const
{
    return m_aiFormat;
}

bool AudioDeviceBase::IsAiDeviceReady() const
{
    return false;
}

void AudioDeviceBase::RegAiDevice(void *owner, AiCallback callback)
{
    m_aiCallbacks[owner] = std::move(callback);
}

void AudioDeviceBase::UnregAiDevice(void *owner)
{
    m_aiCallbacks.erase(owner);
}

PcmFormat AudioDeviceBase::GetAoPcmFormat() const
{
    return m_aoFormat;
}

int AudioDeviceBase::GetAoBufferSizePerMs() const
{
    return AudioUtils::GetBufferSizePerMs(m_aoFormat);
}

int AudioDeviceBase::GetAoBufferSizePerCycle() const
{
    return 40 * GetAoBufferSizePerMs();
}

bool AudioDeviceBase::IsAoDeviceComing() const
{
    return false;
}

void AudioDeviceBase::SlotAiCallback(QByteArray data)
{
    // A copy: a callback that (against the rule) registers or unregisters an owner must not
    // invalidate the walk.
    const std::map<void *, AiCallback> callbacks = m_aiCallbacks;
    for (const auto &entry : callbacks) {
        if (entry.second)
            entry.second(data);
    }
}
