/*
 * Moves audio chunks from Push through a mutex-guarded queue to Execute, which takes them out in
 * batches and writes them to an HTTP client it creates and deletes itself. A second lock covers
 * the client pointer and the stop flag, so that Stop can abort a blocked call while the queue
 * stays free for Push. Open and Tell run inside Execute and turn outcomes into status signals.
 */
#include "media/audio/AudioUploadWorker.h"

#include "core/JournalSender.h"
#include "media/MediaUtils.h"
#include "media/net/VTRYHttpClient.h"

namespace AudioUploadWorker_ {
// The time-out the upload's client hands its socket (the callers of the raw client pass 30).
constexpr int kClientTimeOut = 30;
}  // namespace AudioUploadWorker_

std::atomic<int> AudioUploadWorker::s_running{0};

AudioUploadWorker::AudioUploadWorker(const Target &target) : m_target(target)
{
}

AudioUploadWorker::~AudioUploadWorker()
{
    Stop();
    Destroy();
}

void AudioUploadWorker::Push(const QByteArray &bytes)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // With 25 chunks waiting, the 26th pushes out the first, so the queue never grows past the
    // limit.
    if (static_cast<int>(m_queue.size()) >= kMaxQueuedChunks)
        m_queue.pop_front();
    m_queue.push_back(bytes);
    PrivateTrigEvent();
}

void AudioUploadWorker::Stop()
{
    {
        std::unique_lock<std::mutex> locker(m_clientLock);
        m_stopping = true;
        if (m_client)
            m_client->Abort();
    }
    PreDestroy();
}

int AudioUploadWorker::RunningCount()
{
    return s_running.load();
}

void AudioUploadWorker::Tell(Status status)
{
    // The initial -1 matches no status, so the first outcome is emitted whatever it is.
    if (status == m_lastStatus)
        return;
    m_lastStatus = status;
    emit SigUploadStatus(status);
}

bool AudioUploadWorker::Open()
{
    const bool open = m_client->OpenRawDataUpload() == 0;
    if (!open)
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_WARNING, "Failed to open the microphone upload.");
    Tell(open ? UPLOAD_OPEN : UPLOAD_OPEN_FAILED);
    return open;
}

void AudioUploadWorker::Execute()
{
    ++s_running;
    {
        std::unique_lock<std::mutex> locker(m_clientLock);
        m_client =
            new VTRYHttpClient(m_target.host, m_target.port, m_target.path, m_target.secure, std::string(),
                               std::string(), m_target.cookie, AudioUploadWorker_::kClientTimeOut, 0, false);
        // Stop may have run before the client existed and found nothing to abort. As both sides
        // hold the same lock, one of them sees the other's change.
        if (m_stopping)
            m_client->Abort();
    }
    bool open = Open();
    qint64 lastAttempt = UTIL_GetCurrentTimeMS();
    int failures = 0;
    std::deque<QByteArray> chunks;
    while (WaitEvent(kWaitForever) != WAIT_QUIT) {
        {
            std::unique_lock<std::mutex> locker(m_mutex);
            // The swap hands over the whole batch in one step and leaves the emptied deque behind,
            // so no network call happens under the mutex.
            chunks.swap(m_queue);
        }
        for (const QByteArray &chunk : chunks) {
            if (IsQuit())
                break;
            if (!open) {
                const qint64 now = UTIL_GetCurrentTimeMS();
                if (now - lastAttempt >= kRetryIntervalMs) {
                    lastAttempt = now;
                    m_client->Disconnect();
                    open = Open();
                }
                if (!open)
                    continue;
            }
            if (m_client->WriteData(chunk.constData(), chunk.size()) >= 0) {
                failures = 0;
                continue;
            }
            if (++failures < kMaxWriteFailures)
                continue;
            failures = 0;
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_WARNING, "The microphone upload broke; opening it again.");
            Tell(UPLOAD_BROKEN);
            m_client->Disconnect();
            lastAttempt = UTIL_GetCurrentTimeMS();
            open = Open();
            if (open)
                m_client->WriteData(chunk.constData(), chunk.size());
        }
        chunks.clear();
    }
    {
        // Taken so that Stop cannot call Abort on a client being deleted.
        std::unique_lock<std::mutex> locker(m_clientLock);
        delete m_client;
        m_client = nullptr;
    }
    --s_running;
}
