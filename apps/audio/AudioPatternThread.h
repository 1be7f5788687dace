#pragma once
// The one player of server audio patterns on the client's own speakers: one pattern at a time,
// for one requesting widget. It asks the signed-in server to stream the pattern (for a pattern
// of a recording server behind a central-management host, through the host's redirect), skips
// the stored file's header (58 bytes for a built-in pattern, 44 for an uploaded one), decodes
// the streamed mu-law parts to the speaker format and feeds mixer input 2 at volume 50.
//
// Contract, in the order every requester follows: Stop(nullptr) (ends any playback), then
// SetPatternInfo(this, pattern) and a connection to SigAudioStop, last Start(). A requester ends
// its own playback with Stop(this); Stop with another widget does nothing. Playback ends when
// the pattern's length has passed since SigAudioStart, when the stream ends and its buffered
// sound has played, when the requester is destroyed or its window closes, when someone stops
// it, or when the server cannot be reached. SigAudioStop comes at most once per playback, on
// the GUI thread. Part-head errors before any sound back off (1 s, doubling up to 8 s) until the
// length has passed; a part longer than MulawPartDecoder::kMaxPartBytes is refused and the
// stream requested anew.
//
// Threads: Execute runs on the thread at low priority; everything else on the GUI thread. Shared
// between them: the stop flag (atomic) and the fetcher (under the lock, so that a stop aborts a
// blocked read). SigAudioStart is emitted on the worker.

#include <QByteArray>
#include <mutex>
#include <QPointer>
#include <QTimer>
#include <atomic>

#include "apps/audio/AudioStreamFeed.h"
#include "media/BaseThread.h"
#include "media/audio/PcmFormat.h"
#include "player/audio/AudioPatternInfo.h"

class MultipartFetch;
class QWidget;

class AudioPatternThread : public BaseThread
{
    Q_OBJECT
public:
    static constexpr int kDefaultHeaderBytes = 58;
    static constexpr int kUploadedHeaderBytes = 44;
    static constexpr int kVolume = 50;
    static constexpr int kFirstBackoffMs = 1000;
    static constexpr int kMaxBackoffMs = 8000;

    static void CreateInstance();
    static AudioPatternThread *GetInstance();
    static void FreeInstance();

    AudioPatternThread();
    ~AudioPatternThread() override;

    // The request path and query of `pattern` on the signed-in server.
    static QByteArray BuildRequestPath(const AudioPatternInfo &pattern);

    void SetPatternInfo(QWidget *requester, const AudioPatternInfo &pattern);
    void Start();
    void Stop(QWidget *requester);
    AudioPatternInfo GetPatternInfo() const { return m_pattern; }
    QWidget *GetRequester() const { return m_requester; }
    // The stop timer's interval (ms) and whether it runs (tests).
    int StopTimerInterval() const { return m_stopTimer.interval(); }
    bool IsStopTimerActive() const { return m_stopTimer.isActive(); }
    // Milliseconds of the stop timer per second of pattern length (1000; tests shorten it so
    // that a playback ends without waiting its length). Takes effect at SetPatternInfo.
    void SetMsPerSecond(int ms) { m_msPerSecond = qMax(0, ms); }

signals:
    void SigAudioStart();
    void SigAudioStop();

public slots:
    void SlotStop();

protected:
    void Execute() override;

private:
    void NotifyStopSingleShot();
    // Posted by the worker: starts the stop timer when `generation` is still the playback.
    void OnAudioStarted(unsigned generation);
    void OnFinished(unsigned generation);
    bool GoOn() const { return !m_stop.load() && !IsQuit(); }
    // Waits until the mixer has played what this playback buffered (or a stop).
    void DrainMixer();
    void CloseFetcher();

    // The standard library's mutex: its hand-over is seen by the thread checker (Qt's is not).
    static std::mutex s_instanceLock;
    static std::atomic<AudioPatternThread *> s_instance;

    MultipartFetch *m_fetcher = nullptr;
    std::atomic<bool> m_stop{false};
    // The playback a queued notice belongs to; changed on the GUI thread by Start.
    std::atomic<unsigned> m_generation{0};
    PcmFormat m_outFormat;
    QTimer m_stopTimer;
    QPointer<QWidget> m_requester;
    QPointer<QObject> m_requesterWindow;
    AudioPatternInfo m_pattern;
    // What Execute plays, copied by Start on the GUI thread.
    AudioPatternInfo m_playing;
    AudioStreamTarget m_target;
    int m_msPerSecond = 1000;
    std::mutex m_lock;
};
