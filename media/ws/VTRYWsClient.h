#pragma once
// The websocket client of one player's media stream: owns the worker (VTRYWsStreamWorker) and
// its thread, which hold the socket; queues the binary frames the worker receives and hands
// them, oldest first, to the reader's thread; carries the reader's text messages (changed
// requests, pause and speed, keep-alive) to the worker.
//
// Flow control: the queue is bounded by time, not by count. The worker waits (and with it the
// socket's reading, so that its read buffer and then TCP hold the server back) while the
// queued frames span 600 ms or more. Frames without time are let in at once and restart the
// window. In recorded playback (control enabled) the requested speed is adapted at most every
// 250 ms to keep about 300 ms queued: x1.2 while the queue runs dry, x0.8 above 300 ms.
//
// Delivery in the reader's stead: with a sink set (SetSink), a frame that comes while the
// reader waits in WaitForData with nothing queued is handed to the sink on the worker's thread
// instead of being queued, and the reader sleeps on: one thread wakes per frame instead of two.
// The reader cannot leave its wait while a delivery runs, so the sink may do what the reader's
// thread would have done with the frame. A frame the sink refuses (false) is queued and wakes
// the reader, and while anything is queued no frame is delivered, so frames keep their order.
// A delivery counts as data for the 15 s time-out.
//
// The client never reconnects: once disconnected, waits end at once, frames still queued can
// be taken, and then the reader reports failure. Abort is one-way.
//
// Threads: the reader's (demux) thread calls SendRequest, WaitForData, GetData, UpdateControl,
// SyncControl and SendText; Abort and SetSpeedChanged come from any thread; the worker thread
// calls the worker-side operations (Enqueue, SetConnected, the requested speed and pause). The
// mutex guards queue, window and last adjustment and is never held while the worker writes.
// A queued frame wakes the reader after the mutex is released, through the standard library's
// condition, whose waker holds no lock while it wakes (a QWaitCondition's holds one of its
// own, which the woken reader would first wait for, as it would for the mutex).

#include <QString>
#include <QVector>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "media/ws/WsPackageData.h"

class QThread;
class VTRYWsStreamWorker;

class VTRYWsClient
{
public:
    static constexpr int kConnectTimeoutMs = 15000;
    static constexpr int kDataTimeoutMs = 15000;
    static constexpr int kDataWaitSliceMs = 300;
    static constexpr int kRoomWaitSliceMs = 1000;
    static constexpr qint64 kQueueSpanMs = 600;
    static constexpr qint64 kTargetSpanMs = 300;
    static constexpr qint64 kAdjustIntervalMs = 250;
    static constexpr int kStackSize = 524288;

    // Wall clock in ms of the stream clients (keep-alives, speed adaptation); tests inject
    // their own. Null restores the system clock. Process-wide.
    typedef qint64 (*NowFn)();
    static void SetNowSource(NowFn fn);
    static qint64 Now();
    // The speed factor that keeps about 300 ms queued, for a queue that is empty or spans
    // `spanMs`.
    static float SpeedTarget(bool queueEmpty, qint64 spanMs);

    VTRYWsClient(const QString &url, const QString &cookie);
    virtual ~VTRYWsClient();
    VTRYWsClient(const VTRYWsClient &) = delete;
    VTRYWsClient &operator=(const VTRYWsClient &) = delete;

    // Starts the worker and connects: 0 when connected within 15 s, 3 otherwise (also at once
    // when the connection attempt failed or the client was aborted).
    int SendRequest();
    // Waits up to 15 s for the connection; true when connected.
    bool WaitForConnected();
    // Speed adaptation, then waits up to 15 s for a frame (ends early on abort, disconnection
    // or a speed change); true when a frame is queued.
    bool WaitForData();
    // The oldest frame, removed; an empty package when WaitForData found none.
    WsPackageData GetData();
    // Stores speed (x 1000) and pause when either differs; resets the speed factor to 1.0 and
    // passes them on (SyncControl).
    void UpdateControl(int speed, bool pause);
    void EnableControl(bool enable);
    bool IsPause() const;
    int GetSpeed() const;
    // Hands speed x factor and pause to the worker (only when control is enabled).
    void SyncControl();
    // Queues a text message on the worker and asks it to send.
    void SendText(const QString &text);
    void Abort();
    bool IsAborted() const { return m_abort.load(); }
    bool IsConnected() const { return m_connected.load(); }
    // Whether the connection to the server was made and the handshake sent (an answer of the
    // server's, also a refusal, may follow); false while the server could not be reached.
    bool HasReachedServer() const { return m_reachedServer.load(); }
    void SetSpeedChanged(bool changed);
    bool IsSpeedChanged() const { return m_speedChanged.load(); }
    // Frames queued now.
    int QueuedCount();
    // The reader's side: the sink of the deliveries in its stead, set once.
    void SetSink(std::function<bool(const WsPackageData &)> sink);
    // Whether the reader waits in WaitForData now (frames may go to the sink), the times it
    // went to sleep there, and whether it waits for a delivery's end to leave.
    bool IsReaderWaiting();
    int ReaderSleeps();
    bool IsReaderHeld();

    // ---- worker side ----------------------------------------------------------------
    // Queues a package once the flow control lets it in. A package let in at once runs nothing
    // else; while it waits for room, which stops the worker's event loop, `service` (keep-alives,
    // control messages, queued writes) runs before each wait. False when dropped (abort).
    bool Enqueue(const WsPackageData &package, const std::function<void()> &service);
    // Connection state: connecting drops what is queued; a failure before the connection
    // (or a disconnection) ends the waits.
    void SetConnected(bool connected);
    void SetReachedServer() { m_reachedServer = true; }
    // What the worker should ask the server for: speed x factor (truncated) and pause.
    int RequestedSpeed() const { return m_requestedSpeed.load(); }
    bool RequestedPause() const { return m_requestedPause.load(); }

private:
    // The flow-control check; the caller holds the mutex.
    bool AdmitLocked(qint64 msec);

    QString m_url;
    QString m_cookie;
    QThread *m_thread;
    VTRYWsStreamWorker *m_worker = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_cond;
    // A vector, not a list: a list keeps each package in a node of its own, one allocation on
    // the worker's thread and a free on the reader's for every frame; the vector's room stays.
    QVector<WsPackageData> m_queue;
    qint64 m_front = 0;
    qint64 m_back = 0;
    qint64 m_lastAdjust = 0;
    // Deliveries in the reader's stead: the sink, whether the reader waits for a frame (and so
    // lets the sink act for it), whether a delivery runs and whether the reader waits for its
    // end, and the time the last one ended.
    std::function<bool(const WsPackageData &)> m_sink;
    bool m_readerParked = false;
    bool m_delivering = false;
    bool m_readerHeld = false;
    qint64 m_lastDelivery = 0;
    int m_readerSleeps = 0;

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_reachedServer{false};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_speedChanged{false};

    // Control: touched by the reader's thread; the requested values are read by the worker.
    bool m_pause = false;
    int m_speed = 1000;
    float m_speedFactor = 1.0f;
    bool m_controlEnabled = false;
    std::atomic<int> m_requestedSpeed{1000};
    std::atomic<bool> m_requestedPause{false};
};
