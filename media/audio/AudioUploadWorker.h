#pragma once
// The thread that writes the microphone upload: it opens one endless multipart upload through
// the raw HTTP client and writes the chunks queued to it, so that the GUI thread, where the
// microphone chunks arrive, never waits for the network.
//
// Contract:
// - Start() opens the upload on the worker; every open attempt's outcome and every break is
//   told through SigUploadStatus, on changes only (UPLOAD_OPEN, UPLOAD_OPEN_FAILED,
//   UPLOAD_BROKEN).
// - Push() queues one chunk; at most kMaxQueuedChunks wait, the oldest is dropped beyond that
//   (talk is live: late sound is worth less than current sound).
// - kMaxWriteFailures failed writes in a row break the upload: UPLOAD_BROKEN, the connection is
//   dropped and opened again at once, and the chunk that failed is written once more. While
//   the upload is not open, chunks are dropped and an open is tried again at most every
//   kRetryIntervalMs, when a chunk arrives.
// - Stop() returns at once: it aborts a pending connect or write and asks the loop to end; the
//   thread then deletes its client and ends. The owner deletes the object after `finished`.
//
// Threads: Push, Stop and the accessors from any thread (the owner's); the client and its
// socket live on the worker thread only.

#include <QByteArray>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "media/BaseThread.h"

class VTRYHttpClient;

class AudioUploadWorker : public BaseThread
{
    Q_OBJECT
public:
    enum Status
    {
        UPLOAD_OPEN = 0,
        UPLOAD_OPEN_FAILED = 1,
        UPLOAD_BROKEN = 2,
    };
    static constexpr int kMaxQueuedChunks = 25;
    static constexpr int kMaxWriteFailures = 3;
    static constexpr int kRetryIntervalMs = 1000;

    struct Target
    {
        std::string host;
        int port = 0;
        std::string path;
        bool secure = false;
        std::string cookie;
    };

    explicit AudioUploadWorker(const Target &target);
    ~AudioUploadWorker() override;

    void Push(const QByteArray &bytes);
    void Stop();
    // Workers whose thread still runs, in the whole process (stopped ones end soon after).
    static int RunningCount();

signals:
    void SigUploadStatus(int status);

protected:
    void Execute() override;

private:
    bool Open();
    void Tell(Status status);

    const Target m_target;
    std::deque<QByteArray> m_queue;  // guarded by BaseThread::m_mutex
    std::mutex m_clientLock;
    VTRYHttpClient *m_client = nullptr;  // guarded by m_clientLock
    bool m_stopping = false;             // guarded by m_clientLock
    int m_lastStatus = -1;               // worker thread only
    static std::atomic<int> s_running;
};
