#pragma once
// The receiver of the alert audio that action rules send to the signed-in client: while a user
// is signed in it keeps one long request open to the signed-in server ("BORV.Vantory.ActionRule"
// "SendData2Player"), reads the multipart stream it answers with, decodes each part's mu-law
// audio to the speaker format and feeds mixer input 1 at volume 50. A part that holds the text
// kFlushMarker (up to its first NUL byte) carries no sound: it discards the alert audio still
// buffered in the mixer.
//
// Contract: Start after every sign-in, Destroy at sign-out and when the login session is locked
// (the instance stays for the next Start). A broken stream or a bad part head flushes the
// buffered alert audio, waits kReconnectMs and reconnects; a content read error waits
// kContentErrorMs; a part longer than MulawPartDecoder::kMaxPartBytes is refused and the stream
// reconnected. Every wait ends at once on Destroy, which also aborts a blocked read.
//
// Threads: Execute on the thread at low priority; Start, Destroy and the instance functions on
// the GUI thread. The fetcher pointer is the one datum they share, under the lock.

#include <mutex>
#include <atomic>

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
    // The standard library's mutex: its hand-over is seen by the thread checker (Qt's is not).
    static std::mutex s_instanceLock;
    static std::atomic<AudioAlertThread *> s_instance;

    MultipartFetch *m_fetcher = nullptr;
    PcmFormat m_outFormat;
    AudioStreamTarget m_target;
    std::atomic<int> m_reconnectMs{kReconnectMs};
    std::atomic<int> m_contentErrorMs{kContentErrorMs};
    std::mutex m_lock;
};
