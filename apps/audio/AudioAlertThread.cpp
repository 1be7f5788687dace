/*
 * Execute reads and decodes alert sound and queues it, while Feed, on a second thread, paces it
 * into the mixer. The two meet only in the queue, and a flush tells the feeder through
 * m_generation that the part in its hands is void. Stopping has a fixed order: quit request, abort
 * of the fetcher, join of the feeder, release of the mixer focus, deletion of the fetcher.
 */
#include "apps/audio/AudioAlertThread.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/MulawPartDecoder.h"
#include "media/net/MultipartFetch.h"

namespace AudioAlertThreadFile {
constexpr int kTypeBufferSize = 256;

// Bytes of speaker sound a millisecond.
int PerMs()
{
    AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    // At least 1, with or without a device, because Feed divides by it.
    return device ? qMax(1, device->GetAoBufferSizePerMs()) : 1;
}
}  // namespace AudioAlertThreadFile

std::mutex AudioAlertThread::s_instanceLock;
std::atomic<AudioAlertThread *> AudioAlertThread::s_instance{nullptr};

void AudioAlertThread::CreateInstance()
{
    if (s_instance.load()) {
        return;
    }
    std::lock_guard<std::mutex> locker(s_instanceLock);
    // Asked again under the lock, since another thread may have made the instance after the first
    // look.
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
    // The exchange comes before the deletion, so GetInstance already gives null while the
    // destructor is stopping the thread.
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
    // Stops the thread while the members that Execute and Feed use still exist.
    Destroy();
}

bool AudioAlertThread::IsFlushMarker(const unsigned char *content, unsigned length)
{
    const unsigned markerLength = static_cast<unsigned>(std::strlen(kFlushMarker));
    if (!content || length < markerLength || std::memcmp(content, kFlushMarker, markerLength) != 0) {
        return false;
    }
    // The marker has 15 characters: a part of exactly 15 bytes matches, and so does a longer one
    // whose byte 15 is NUL, whatever follows. Any other byte there makes it ordinary sound.
    return length == markerLength || content[markerLength] == 0;
}

void AudioAlertThread::SetWaits(int reconnectMs, int contentErrorMs)
{
    // Zero or a negative value brings the default back, even after a shorter wait was set.
    m_reconnectMs = reconnectMs > 0 ? reconnectMs : kReconnectMs;
    m_contentErrorMs = contentErrorMs > 0 ? contentErrorMs : kContentErrorMs;
}

void AudioAlertThread::Start()
{
    // Execute reads m_target without a lock, so it is replaced only while the thread is not
    // running.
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
        // Execute clears the pointer under this lock before it deletes the fetcher, so the fetcher
        // cannot vanish during the abort.
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_fetcher) {
            m_fetcher->AbortConnection();
        }
    }
    BaseThread::Destroy();
}


bool AudioAlertThread::Queue(const unsigned char *pcm, unsigned bytes)
{
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        const size_t bound = static_cast<size_t>(AudioAlertThreadFile::PerMs()) * kMaxQueuedMs;
        // At 16 bytes a millisecond the bound is 16 * 60000 = 960000 bytes. A part that fits
        // exactly is taken; one that would pass the bound is refused whole, never cut.
        if (m_queuedBytes + bytes > bound) {
            return false;
        }
        m_queue.emplace_back(pcm, pcm + bytes);
        m_queuedBytes += bytes;
    }
    m_queueWake.notify_all();
    return true;
}

void AudioAlertThread::FlushAll()
{
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_queue.clear();
        m_queuedBytes = 0;
        // Clearing the queue does not reach the part the feeder has already taken out; the changed
        // number ends that one.
        ++m_generation;
        if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
            mixer->FlushData(this, MIXER_INPUT_ALERT);
        }
    }
    m_queueWake.notify_all();
}

void AudioAlertThread::Feed()
{
    using namespace AudioStreamFeed;
    const int perMs = AudioAlertThreadFile::PerMs();
    std::unique_lock<std::mutex> locker(m_queueLock);
    for (;;) {
        m_queueWake.wait(locker, [this] { return m_feedQuit || !m_queue.empty(); });
        if (m_feedQuit) {
            return;
        }
        const std::vector<unsigned char> part = std::move(m_queue.front());
        m_queue.pop_front();
        // The part being played no longer counts, so its sound comes on top of what the bound
        // allows in the queue.
        m_queuedBytes -= part.size();
        const unsigned generation = m_generation;
        size_t offset = 0;
        // As fast as the speaker plays: after each write the playing time of what the mixer took,
        // less a lead; a short wait when it took (almost) nothing. A flush or the stop ends the part.
        while (offset < part.size()) {
            AudioMixerThread *mixer = AudioMixerThread::GetInstance();
            if (!mixer) {
                break;
            }
            const int accepted = qMax(0, mixer->WriteData(this, MIXER_INPUT_ALERT, part.data() + offset,
                                                          static_cast<int>(part.size() - offset)));
            offset += static_cast<size_t>(accepted);
            // With 16 bytes a millisecond, 3200 accepted bytes play for 200 ms, and the wait is
            // 200 - kLeadMs. After the last piece that wait still applies, so the next part does
            // not come too early.
            const int playMs = accepted / perMs - kLeadMs;
            if (offset >= part.size() && playMs <= 0) {
                break;
            }
            const auto wait = std::chrono::milliseconds(playMs > 0 ? playMs : kShortWaitMs);
            // The wait gives up the queue lock, which lets Execute queue or flush meanwhile. New
            // sound alone does not end it, as the condition looks only at the stop flag and the
            // generation.
            if (m_queueWake.wait_for(locker, wait, [this, generation] {
                    return m_feedQuit || m_generation != generation;
                })) {
                break;
            }
        }
    }
}

void AudioAlertThread::Execute()
{
    MultipartFetch *fetcher = nullptr;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // Tested under the lock Destroy takes for its abort: either the quit is seen here, before
        // there is anything to clean up, or Destroy finds the fetcher.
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
    // A failed test is only logged; the loop below makes its own attempts.
    if (!IsQuit() && fetcher->TestConnect() != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Audio Alert Thread Failed to Connect to Crv!");
    }
    {
        // The instance is reused by the next Start, so the stop flag and any sound left from the
        // last run are reset before the feeder begins.
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_feedQuit = false;
        m_queue.clear();
        m_queuedBytes = 0;
    }
    std::thread feeder([this] { Feed(); });
    std::vector<unsigned char> content;
    char type[AudioAlertThreadFile::kTypeBufferSize];
    while (!IsQuit()) {
        unsigned length = 0;
        if (fetcher->NextPartInfo(length, type, sizeof(type)) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Audio Alert Thread Failed to Connect to Crv!");
            FlushAll();
            WaitEvent(static_cast<unsigned long>(m_reconnectMs.load()));
            continue;
        }
        // Tested before the buffer grows, so the announced length cannot force a huge allocation.
        // Sound already queued plays on, unlike after a bad part head.
        if (length > MulawPartDecoder::kMaxPartBytes) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Alert audio part of %u bytes refused", length);
            fetcher->SetReconnect();
            WaitEvent(static_cast<unsigned long>(m_reconnectMs.load()));
            continue;
        }
        // The buffer only grows, so bytes of an earlier part may lie beyond length; readers have
        // to go by length.
        if (content.size() < length + 1) {
            content.resize(length + 1);
        }
        // An empty part is handled like a failed read.
        if (length == 0 || fetcher->FetchContent(content.data(), length) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Error on fetching content in play audio pattern.");
            WaitEvent(static_cast<unsigned long>(m_contentErrorMs.load()));
            continue;
        }
        // Tested before decoding, or the marker's text would be played as sound.
        if (IsFlushMarker(content.data(), length)) {
            FlushAll();
            continue;
        }
        const unsigned char *pcm = nullptr;
        const unsigned bytes = decoder.Decode(content.data(), length, &pcm);
        if (bytes > 0 && !Queue(pcm, bytes)) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Alert audio part dropped: %d ms already queued",
                     kMaxQueuedMs);
        }
    }
    {
        // Set under the lock, so the feeder cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_feedQuit = true;
    }
    m_queueWake.notify_all();
    // Joined before the focus is removed, so no write from the feeder can follow the removal.
    feeder.join();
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
