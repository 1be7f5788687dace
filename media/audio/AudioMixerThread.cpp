#include "media/audio/AudioMixerThread.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "core/JournalSender.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioUtils.h"

namespace AudioMixerThread_ {
constexpr int kBufferSeconds = 10;
constexpr int kPlayerBacklogMs = 500;
constexpr int kFallbackPeriodMs = 40;
// How often a mixer holding sound for a speaker still on its way asks whether it has come.
constexpr int kComingCheckMs = 20;
}  // namespace AudioMixerThread_

std::atomic<AudioMixerThread *> AudioMixerThread::m_pAudioMixerThread{nullptr};

void AudioMixerThread::CreateInstance()
{
    delete m_pAudioMixerThread.exchange(new AudioMixerThread(AudioDeviceBase::GetInstance()));
}

AudioMixerThread *AudioMixerThread::GetInstance()
{
    return m_pAudioMixerThread.load();
}

void AudioMixerThread::FreeInstance()
{
    delete m_pAudioMixerThread.exchange(nullptr);
}

AudioMixerThread::AudioMixerThread(AudioDeviceBase *device) : m_device(device)
{
    if (m_device) {
        m_deviceFormat = m_device->GetAoPcmFormat();
    } else {
        m_deviceFormat.sampleRate = 48000;
        VTRY_LOG(LOG_CATEG_AUDIOMIXER, LOG_LEVEL_ERROR, "No audio device; sound is discarded");
    }
    const int capacity = AudioMixerThread_::kBufferSeconds * AudioUtils::GetBufferSizePerSec(m_deviceFormat);
    for (auto &input : m_inputs)
        input.reset(new AudioMixerInput(capacity, m_deviceFormat));
}

AudioMixerThread::~AudioMixerThread()
{
    Stop();
}

void AudioMixerThread::Start()
{
    BaseThread::Start(QStringLiteral("AudioMixerThread"), QThread::LowPriority);
}

void AudioMixerThread::Stop()
{
    PreDestroy();
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_cond.notify_all();
    }
    Destroy();
}

AudioMixerInput *AudioMixerThread::Input(AudioMixerInputType type)
{
    if (type < 0 || type >= MIXER_INPUT_COUNT)
        return nullptr;
    return m_inputs[type].get();
}

bool AudioMixerThread::SetFocus(const void *owner, AudioMixerInputType type, const PcmFormat &format,
                                int volume)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    if (!input)
        return false;
    const bool changed = input->owner != owner;
    if (changed)
        input->buffer.Clear(0);
    input->owner = owner;
    input->format = format;
    input->volume = volume;
    return changed;
}

bool AudioMixerThread::RemoveFocus(const void *owner, AudioMixerInputType type)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    if (!input || !owner || input->owner != owner)
        return false;
    input->buffer.Clear(0);
    input->volume = 0;
    input->owner = nullptr;
    return true;
}

int AudioMixerThread::WriteData(const void *owner, AudioMixerInputType type, const unsigned char *data,
                                int len)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    // A null owner never holds an input, also not one that nobody holds.
    if (!input || !owner || input->owner != owner)
        return 0;
    if (type == MIXER_INPUT_PLAYER)
        input->buffer.Clear(AudioUtils::GetBufferSizePerMs(input->format) *
                            AudioMixerThread_::kPlayerBacklogMs);
    const int written = input->buffer.Write(data, len);
    m_newData = true;
    m_cond.notify_all();
    return written;
}

void AudioMixerThread::SetVolume(const void *owner, AudioMixerInputType type, int volume)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    if (input && owner && input->owner == owner)
        input->volume = volume;
}

void AudioMixerThread::FlushData(const void *owner, AudioMixerInputType type)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    if (input && owner && input->owner == owner)
        input->buffer.Clear(0);
}

int AudioMixerThread::GetBufferedBytes(AudioMixerInputType type)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    return input ? input->buffer.Peak() : 0;
}

const void *AudioMixerThread::GetOwner(AudioMixerInputType type)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    return input ? input->owner : nullptr;
}

int AudioMixerThread::GetVolume(AudioMixerInputType type)
{
    std::lock_guard<std::mutex> locker(m_lock);
    AudioMixerInput *input = Input(type);
    return input ? input->volume : 0;
}

int AudioMixerThread::WritePeriod(unsigned char *period, int size)
{
    int offset = 0;
    while (offset < size) {
        int written = 0;
        // No device, or less than a device period left: the period counts as written.
        if (!m_device || !m_device->WriteAoData(written, period + offset, size - offset, false))
            return 0;
        if (written <= 0) {
            // The device had no room and has slept one period: the rest goes first next time.
            memmove(period, period + offset, static_cast<size_t>(size - offset));
            return size - offset;
        }
        offset += written;
    }
    return 0;
}

void AudioMixerThread::Execute()
{
    if (m_device)
        m_device->OpenAoDevice();
    const int fallbackPeriod =
        AudioMixerThread_::kFallbackPeriodMs * AudioUtils::GetBufferSizePerMs(m_deviceFormat);
    std::vector<unsigned char> period;
    int pending = 0;
    PcmFormat format;
    int volume = 0;
    int previous = -1;
    auto lastDeviceCheck = std::chrono::steady_clock::now();
    bool held = false;
    while (!IsQuit()) {
        // A speaker still on its way (its code being loaded): the inputs keep their sound for it,
        // at most what they hold, instead of its being discarded as a missing speaker's is. Idle,
        // the loop sleeps until a write; holding sound, it looks again shortly.
        if (m_device && m_device->IsAoDeviceComing()) {
            held = true;
            std::unique_lock<std::mutex> locker(m_lock);
            bool holding = false;
            for (int type = 0; type < MIXER_INPUT_COUNT; ++type)
                holding = holding || !m_inputs[type]->buffer.IsEmpty();
            if (IsQuit())
                break;
            if (holding)
                m_cond.wait_for(locker, std::chrono::milliseconds(AudioMixerThread_::kComingCheckMs));
            else
                m_cond.wait(locker);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // The speaker that has just come is opened before the sound held for it is written.
        const bool checkDue = now - lastDeviceCheck >= std::chrono::milliseconds(m_deviceCheckMs.load());
        if (m_device && (held || checkDue)) {
            held = false;
            lastDeviceCheck = now;
            if (m_device->IsDefaultAoDeviceChanged()) {
                m_device->CloseAoDevice();
                m_device->OpenAoDevice();
            }
        }
        const int size = qMax(m_device ? m_device->GetAoBufferSizePerCycle() : fallbackPeriod, 0);
        if (size != static_cast<int>(period.size())) {
            period.assign(static_cast<size_t>(size), 0);
            pending = 0;
        }
        int selected = -1;
        bool reading = false;
        int offset = 0;
        int asked = 0;
        int read = 0;
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_newData = false;
            for (int type = 0; type < MIXER_INPUT_COUNT; ++type) {
                if (!m_inputs[type]->buffer.IsEmpty()) {
                    selected = type;
                    break;
                }
            }
            if (selected >= 0) {
                AudioMixerInput *input = m_inputs[selected].get();
                format = input->format;
                volume = input->volume;
                // The same input completes its pending part; another one starts a fresh period.
                offset = selected == previous ? pending : 0;
                pending = offset;
                asked = size - offset;
                read = input->buffer.Read(period.data() + offset, asked);
                reading = true;
            } else if (previous >= 0 && m_inputs[previous]->owner) {
                // The input heard last is only short of data: its pending part waits for more.
                selected = previous;
            } else {
                pending = 0;
            }
            for (int type = 0; type < MIXER_INPUT_COUNT; ++type) {
                if (type != selected)
                    m_inputs[type]->buffer.Remove(size);
            }
        }
        if (read > 0)
            AudioUtils::VolumeAdjust(period.data() + offset, read, format, volume);
        // A pending part that fills the period already (a rest the device had no room for) is
        // written as soon as its input has sound again.
        if (reading && size > 0 && read == asked) {
            pending = WritePeriod(period.data(), size);
            VTRY_LOG(LOG_CATEG_AUDIOMIXER, LOG_LEVEL_DEBUG3, "Read %d bytes, Write %d bytes, Left %d bytes",
                     read, size - pending, pending);
        } else {
            pending += read;
            VTRY_LOG(LOG_CATEG_AUDIOMIXER, LOG_LEVEL_DEBUG3, "Nothing to read, Remain BufSize %d bytes",
                     pending);
            // Idle, it sleeps until sound comes: the device check is due by then (a silence
            // longer than the interval), so a speaker that appeared or changed meanwhile is
            // open before the first period is written, and the client does not wake for it
            // while nothing plays.
            std::unique_lock<std::mutex> locker(m_lock);
            if (!IsQuit() && !m_newData)
                m_cond.wait(locker);
        }
        previous = selected;
    }
    if (m_device)
        m_device->CloseAoDevice();
}
