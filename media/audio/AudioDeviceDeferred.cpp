#include "media/audio/AudioDeviceDeferred.h"

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "platform/PrivateModule.h"

#ifdef VANTORY_AUDIO_QT_BUILTIN
extern "C" AudioDeviceBase *VantoryCreateAudioDeviceQt();
#endif

namespace AudioDeviceDeferred_ {

const char kModuleName[] = "libvantory_media_audioqt.so";
const char kFactoryName[] = "VantoryCreateAudioDeviceQt";

// Where this library sits: the module is built beside it. A program that holds the media layer
// itself (the client) finds the module through its run path, as it would find the library.
void Anchor() {}

}  // namespace AudioDeviceDeferred_

class AudioDeviceDeferred::Private
{
public:
    Loader loader;
    std::mutex startLock;
    bool started = false;
    std::thread loading;
    std::atomic<AudioDeviceBase *> real{nullptr};
    std::unique_ptr<AudioDeviceBase> owned;
    // The mixer learns once that the speaker should be (re)opened on the real device.
    std::atomic<bool> announce{false};
    std::atomic<bool> finished{false};
};

AudioDeviceDeferred::AudioDeviceDeferred() : d(new Private)
{
    InitFormats();
    d->loader = ModuleLoader();
}

AudioDeviceDeferred::AudioDeviceDeferred(Loader loader) : d(new Private)
{
    InitFormats();
    d->loader = std::move(loader);
    StartLoading();
}

AudioDeviceDeferred::~AudioDeviceDeferred()
{
    {
        // A load started now by another thread is joined too.
        std::lock_guard<std::mutex> lock(d->startLock);
        d->started = true;
    }
    if (d->loading.joinable())
        d->loading.join();
    d->real.store(nullptr);
    d->owned.reset();
}

void AudioDeviceDeferred::InitFormats()
{
    // The formats of the Qt Multimedia device, so nobody sees them change on adoption.
    m_aiFormat.channelCount = 1;
    m_aiFormat.sampleRate = 8000;
    m_aoFormat.channelCount = 2;
    m_aoFormat.sampleRate = 48000;
}

void AudioDeviceDeferred::StartLoading()
{
    std::lock_guard<std::mutex> lock(d->startLock);
    if (d->started)
        return;
    d->started = true;
    Loader loader = d->loader;
    d->loading = std::thread([this, loader] {
        std::function<AudioDeviceBase *()> make = loader ? loader() : std::function<AudioDeviceBase *()>();
        // Dropped with this object if it goes first.
        QMetaObject::invokeMethod(this, [this, make] { Adopt(make); }, Qt::QueuedConnection);
    });
}

AudioDeviceDeferred::Loader AudioDeviceDeferred::ModuleLoader()
{
#ifdef VANTORY_AUDIO_QT_BUILTIN
    return [] { return std::function<AudioDeviceBase *()>(&VantoryCreateAudioDeviceQt); };
#else
    return []() -> std::function<AudioDeviceBase *()> {
        const PrivateModule::Entry module =
            PrivateModule::Resolve(AudioDeviceDeferred_::kModuleName, AudioDeviceDeferred_::kFactoryName,
                                   reinterpret_cast<const void *>(&AudioDeviceDeferred_::Anchor));
        if (module.status == PrivateModule::NOT_LOADED) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Audio device module not loaded: %s",
                     module.error.toLocal8Bit().constData());
            return {};
        }
        if (module.status == PrivateModule::NO_SYMBOL) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Audio device module without its factory: %s",
                     module.error.toLocal8Bit().constData());
            return {};
        }
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_NOTICE, "Audio device module loaded: %s",
                 module.path.toLocal8Bit().constData());
        return reinterpret_cast<AudioDeviceBase *(*)()>(module.symbol);
    };
#endif
}

void AudioDeviceDeferred::Adopt(std::function<AudioDeviceBase *()> make)
{
    AudioDeviceBase *device = make ? make() : nullptr;
    if (!device) {
        d->finished.store(true);
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "No audio device; sound is discarded");
        emit SigLoadFinished(false);
        return;
    }
    d->owned.reset(device);
    connect(device, &AudioDeviceBase::SigAiDeviceChanged, this, &AudioDeviceBase::SigAiDeviceChanged);
    if (GetAiOwnerCount() > 0)
        device->RegAiDevice(this, [this](QByteArray data) { SlotAiCallback(data); });
    d->announce.store(true);
    d->real.store(device);
    // Last: the mixer that sees the load ended finds the real device and its announcement.
    d->finished.store(true);
    emit SigLoadFinished(true);
}

AudioDeviceBase *AudioDeviceDeferred::GetRealDevice() const
{
    return d->real.load();
}

bool AudioDeviceDeferred::IsLoadFinished() const
{
    return d->finished.load();
}

PcmFormat AudioDeviceDeferred::GetAiPcmFormat() const
{
    AudioDeviceBase *real = d->real.load();
    return real ? real->GetAiPcmFormat() : AudioDeviceBase::GetAiPcmFormat();
}

bool AudioDeviceDeferred::IsAiDeviceReady() const
{
    AudioDeviceBase *real = GetRealDevice();
    return real && real->IsAiDeviceReady();
}

void AudioDeviceDeferred::RegAiDevice(void *owner, AiCallback callback)
{
    // A microphone wanted before start-up started the load starts it.
    StartLoading();
    const bool first = GetAiOwnerCount() == 0;
    AudioDeviceBase::RegAiDevice(owner, std::move(callback));
    AudioDeviceBase *real = d->real.load();
    if (real && first)
        real->RegAiDevice(this, [this](QByteArray data) { SlotAiCallback(data); });
}

void AudioDeviceDeferred::UnregAiDevice(void *owner)
{
    const int before = GetAiOwnerCount();
    AudioDeviceBase::UnregAiDevice(owner);
    AudioDeviceBase *real = d->real.load();
    if (real && before > 0 && GetAiOwnerCount() == 0)
        real->UnregAiDevice(this);
}

PcmFormat AudioDeviceDeferred::GetAoPcmFormat() const
{
    AudioDeviceBase *real = d->real.load();
    return real ? real->GetAoPcmFormat() : AudioDeviceBase::GetAoPcmFormat();
}

int AudioDeviceDeferred::GetAoBufferSizePerCycle() const
{
    AudioDeviceBase *real = d->real.load();
    return real ? real->GetAoBufferSizePerCycle() : AudioDeviceBase::GetAoBufferSizePerCycle();
}

void AudioDeviceDeferred::OpenAoDevice()
{
    if (AudioDeviceBase *real = d->real.load())
        real->OpenAoDevice();
}

void AudioDeviceDeferred::CloseAoDevice()
{
    if (AudioDeviceBase *real = d->real.load())
        real->CloseAoDevice();
}

bool AudioDeviceDeferred::IsDefaultAoDeviceChanged()
{
    AudioDeviceBase *real = d->real.load();
    if (!real)
        return false;
    if (d->announce.exchange(false))
        return true;
    return real->IsDefaultAoDeviceChanged();
}

bool AudioDeviceDeferred::IsAoDeviceComing() const
{
    return !d->finished.load();
}

bool AudioDeviceDeferred::WriteAoData(int &written, const unsigned char *data, int len, bool partial)
{
    AudioDeviceBase *real = d->real.load();
    return real && real->WriteAoData(written, data, len, partial);
}
