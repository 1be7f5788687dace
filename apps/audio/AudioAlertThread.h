#pragma once
// The receiver of the alert audio that action rules send to the signed-in client: while a user
// is signed in it keeps one long request open to the signed-in server ("BORV.Vantory.ActionRule"
// "SendData2Player"), reads the multipart stream it answers with, decodes each part's mu-law
// audio to the speaker format and feeds mixer input 1 at volume 50. A part that holds the text
// kFlushMarker (up to its first NUL byte) carries no sound: it discards the alert audio still
// buffered in the mixer and still waiting to be written, so that the server can cut a sound
// mid-tone.
//
// Reading and playing are apart: the thread reads and decodes parts as they come and queues
// their sound (at most kMaxQueuedMs of it; a part beyond that is dropped); a feeder thread of
// its own writes the queue into the mixer as fast as the speaker plays. A marker is thus read
// while a long part still plays, and it stops that part at once.
//
// Contract: Start after every sign-in, Destroy at sign-out and when the login session is locked
// (the instance stays for the next Start). A broken stream or a bad part head flushes the
// buffered alert audio, waits kReconnectMs and reconnects; a content read error waits
// kContentErrorMs; a part longer than MulawPartDecoder::kMaxPartBytes is refused and the stream
// reconnected. Every wait ends at once on Destroy, which also aborts a blocked read.
//
// Threads: Execute on the thread at low priority, the feeder (Feed) on a thread Execute starts
// and joins; Start, Destroy and the instance functions on the GUI thread. The fetcher pointer is
// shared under m_lock; the queue, its generation and the feeder's stop flag under m_queueLock,
// which also holds every mixer write and the flush, so that no write of a cut sound follows the
// flush.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <atomic>
#include <vector>

#include "apps/audio/AudioStreamFeed.h"
#include "media/BaseThread.h"
#include "media/audio/PcmFormat.h"

class MultipartFetch;

class AudioAlertThread : public BaseThread
{
    Q_OBJECT
public:
    static constexpr const char *kFlushMarker = "VTRYWebClientAO";
    static constexpr const char *kRequestPath =
        "/webapi/entry.cgi?api=BORV.Vantory.ActionRule&method=SendData2Player&version=1";
    static constexpr int kVolume = 50;
    static constexpr int kConnectDelayMs = 250;
    static constexpr int kReconnectMs = 5000;
    static constexpr int kContentErrorMs = 1000;
    static constexpr int kMaxQueuedMs = 60000;

    static void CreateInstance();
    static AudioAlertThread *GetInstance();
    static void FreeInstance();

    AudioAlertThread();
    ~AudioAlertThread() override;

    // Whether a part's content is the flush marker (with or without its NUL).
    static bool IsFlushMarker(const unsigned char *content, unsigned length);

    void Start();
    void Destroy() override;
    // Shorter waits for tests (reconnect, content error); 0 keeps the defaults.
    void SetWaits(int reconnectMs, int contentErrorMs);

protected:
    void Execute() override;

private:
    // The feeder's loop: writes the queued sound into the mixer until the stop flag is set.
    void Feed();
    // Queues decoded sound for the feeder; false (nothing queued) beyond kMaxQueuedMs.
    bool Queue(const unsigned char *pcm, unsigned bytes);
    // Discards the queued sound and the mixer's, and stops the part being written.
    void FlushAll();

    // The standard library's mutex: its hand-over is seen by the thread checker (Qt's is not).
    static std::mutex s_instanceLock;
    static std::atomic<AudioAlertThread *> s_instance;

    MultipartFetch *m_fetcher = nullptr;
    PcmFormat m_outFormat;
    AudioStreamTarget m_target;
    std::atomic<int> m_reconnectMs{kReconnectMs};
    std::atomic<int> m_contentErrorMs{kContentErrorMs};
    std::mutex m_lock;

    std::mutex m_queueLock;
    std::condition_variable m_queueWake;
    std::deque<std::vector<unsigned char>> m_queue;
    size_t m_queuedBytes = 0;
    unsigned m_generation = 0;  // counts the flushes: the feeder drops a part a flush overtook
    bool m_feedQuit = false;
};
