#include "apps/audio/AudioAlertThread.h"

#include <cstring>
#include <vector>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/MulawPartDecoder.h"
#include "media/net/MultipartFetch.h"

namespace AudioAlertThreadFile {
constexpr int kTypeBufferSize = 256;
}

std::mutex AudioAlertThread::s_instanceLock;
std::atomic<AudioAlertThread *> AudioAlertThread::s_instance{nullptr};

void AudioAlertThread::CreateInstance()
{
    if (s_instance.load()) {
        return;
    }
    std::lock_guard<std::mutex> locker(s_instanceLock);
    if (!s_instance.load()) {
        s_instance = new AudioAlertThread();
    }
}

AudioAlertThread *AudioAlertThread::GetInstance()
{
    return s_instance.load();
}

void AudioAlertThread::FreeInstance()
{
    if (!s_instance.load()) {
        return;
    }
    std::lock_guard<std::mutex> locker(s_instanceLock);
    delete s_instance.exchange(nullptr);
}

AudioAlertThread::AudioAlertThread() : BaseThread(nullptr)
{
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance()) {
        m_outFormat = device->GetAoPcmFormat();
    }
}

AudioAlertThread::~AudioAlertThread()
{
    Destroy();
}

bool AudioAlertThread::IsFlushMarker(const unsigned char *content, unsigned length)
{
    const unsigned markerLength = static_cast<unsigned>(std::strlen(kFlushMarker));
    if (!content || length < markerLength || std::memcmp(content, kFlushMarker, markerLength) != 0) {
        return false;
    }
    return length == markerLength || content[markerLength] == 0;
}

void AudioAlertThread::SetWaits(int reconnectMs, int contentErrorMs)
{
    m_reconnectMs = reconnectMs > 0 ? reconnectMs : kReconnectMs;
    m_contentErrorMs = contentErrorMs > 0 ? contentErrorMs : kContentErrorMs;
}

void AudioAlertThread::Start()
{
    if (!isRunning()) {
        m_target = AudioStreamTarget::Capture();
    }
    BaseThread::Start(QStringLiteral("AudioAlertThread"), QThread::LowPriority);
}

void AudioAlertThread::Destroy()
{
    // The quit request first: a fetcher made after the abort below sees it and is not used.
    PreDestroy();
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_fetcher) {
            m_fetcher->AbortConnection();
        }
    }
    BaseThread::Destroy();
}

void AudioAlertThread::Execute()
{
    MultipartFetch *fetcher = nullptr;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (IsQuit()) {
            return;
        }
        fetcher = new MultipartFetch(m_target.host.constData(), m_target.port, kRequestPath, "", "",
                                     m_target.cookie.constData(), m_target.https);
        m_fetcher = fetcher;
    }
    WaitEvent(kConnectDelayMs);
    // The focus before the connection test: the test waits for the stream's first part, which
    // may come only with the first alert.
    MulawPartDecoder decoder(m_outFormat);
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    if (mixer) {
        mixer->SetFocus(this, MIXER_INPUT_ALERT, m_outFormat, kVolume);
    }
    if (!IsQuit() && fetcher->TestConnect() != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Audio Alert Thread Failed to Connect to Crv!");
    }
    std::vector<unsigned char> content;
    char type[AudioAlertThreadFile::kTypeBufferSize];
    while (!IsQuit()) {
        unsigned length = 0;
        if (fetcher->NextPartInfo(length, type, sizeof(type)) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Audio Alert Thread Failed to Connect to Crv!");
            if (mixer) {
                mixer->FlushData(this, MIXER_INPUT_ALERT);
            }
            WaitEvent(static_cast<unsigned long>(m_reconnectMs.load()));
            continue;
        }
        if (length > MulawPartDecoder::kMaxPartBytes) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Alert audio part of %u bytes refused", length);
            fetcher->SetReconnect();
            WaitEvent(static_cast<unsigned long>(m_reconnectMs.load()));
            continue;
        }
        if (content.size() < length + 1) {
            content.resize(length + 1);
        }
        if (length == 0 || fetcher->FetchContent(content.data(), length) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Error on fetching content in play audio pattern.");
            WaitEvent(static_cast<unsigned long>(m_contentErrorMs.load()));
            continue;
        }
        if (IsFlushMarker(content.data(), length)) {
            if (mixer) {
                mixer->FlushData(this, MIXER_INPUT_ALERT);
            }
            continue;
        }
        const unsigned char *pcm = nullptr;
        const unsigned bytes = decoder.Decode(content.data(), length, &pcm);
        if (bytes == 0) {
            continue;
        }
        AudioStreamFeed::WriteToMixer(this, this, MIXER_INPUT_ALERT, pcm, bytes, [] { return true; });
    }
    if (mixer) {
        mixer->RemoveFocus(this, MIXER_INPUT_ALERT);
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "End audio alert thread");
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_fetcher = nullptr;
    }
    delete fetcher;
}
