#pragma once
// The pause between two connection attempts of the RTSP demuxer, so that a camera that is down
// costs no more than an attempt now and then: 0.5 s after the first failed attempt, doubling up
// to 10 s, back to none once a session delivers video. The wait reads its own clock (the steady
// one unless another is installed) and ends at once when the demuxer stops.
//
// Threads: Wait runs on the demux thread; Stop and SetNowSource from any thread; Stop is final.

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>

class RtspBackoff
{
public:
    static constexpr qint64 kFirstMs = 500;
    static constexpr qint64 kMaxMs = 10000;
    // The longest real wait between two looks at the clock.
    static constexpr qint64 kSliceMs = 100;

    // The pause after `failures` failed attempts in a row: 0 for none.
    static qint64 DelayMs(int failures);

    // Waits DelayMs(failures) on the clock: true when it passed, false when stopped.
    bool Wait(int failures);
    void Stop();
    // Milliseconds of a monotonic clock; null: RtspSession::SteadyNow. A wait under way reads the
    // new one at its next look.
    typedef qint64 (*NowFn)();
    void SetNowSource(NowFn now);

private:
    qint64 Now() const;

    std::atomic<NowFn> m_now{nullptr};
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
};
