/*
 * Runs one microphone upload at a time. Starting creates a sink, opens its upload and registers it
 * with the audio device, using the sink's own pointer as the owner key; stopping, also from the
 * destructor, undoes this. A start while one is running is ignored, so changing the target takes a
 * stop first.
 */
#include "media/audio/AudioIn.h"

#include "core/JournalSender.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioDispatcherHttp.h"

AudioIn::AudioIn(QObject *parent) : QObject(parent)
{
}

AudioIn::~AudioIn()
{
    StopMicOverHttp();
}

void AudioIn::StartMicOverHttp(const sMediaInfo &media, bool liveview, long long time)
{
    if (m_started)
        return;
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Start audioin, blLiveview = [%d]", liveview ? 1 : 0);
    AudioDispatcherHttp *sink = new AudioDispatcherHttp(media);
    // Linked before the upload is opened, so listeners get its statuses from the first one on.
    connect(sink, &AudioDispatcherHttp::SigAudioPulse, this, &AudioIn::SigAudioPulse);
    connect(sink, &AudioDispatcherHttp::SigUploadStatus, this, &AudioIn::SigUploadStatus);
    if (liveview)
        sink->OpenCamMicOut();
    else
        sink->StartRecAudioPattern(time);
    m_sink = sink;
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance())
        device->RegAiDevice(sink, [sink](QByteArray data) { sink->WriteData(data); });
    else
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_WARNING, "No audio device: the microphone stays closed.");
    emit SigAudioInStart();
    m_started = true;
}

void AudioIn::StopMicOverHttp()
{
    if (!m_started)
        return;
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Stop live audio out.");
    // Unregistering comes before the delete because the registered callback holds the bare sink
    // pointer.
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance())
        device->UnregAiDevice(m_sink);
    emit SigAudioInStop();
    m_sink->Close();
    delete m_sink;
    m_sink = nullptr;
    m_started = false;
}
