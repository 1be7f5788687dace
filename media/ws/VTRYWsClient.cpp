/*
 * Reader and worker threads meet here over one mutex and one condition, which serve several kinds
 * of wait: for the connection, for a frame, for room in the queue and for a delivery's end. Each
 * wait therefore retests its own state after waking, and the notifications go to all waiters.
 * SendRequest must come first, since it creates the worker and starts the thread. Frames then pass
 * through Enqueue to the sink or the queue and leave through GetData, which makes room for the
 * next ones. Speed and pause travel the other way as atomics that the worker reads when prompted.
 */
#include "media/ws/VTRYWsClient.h"

#include <QMetaObject>
#include <QThread>

#include <chrono>

#include "media/MediaUtils.h"
#include "media/ws/VTRYWsStreamWorker.h"

namespace VTRYWsClient_ {
std::atomic<VTRYWsClient::NowFn> g_now{nullptr};

// Waits on `cond` for `ms` (at least 1, so that a wait never becomes unbounded).
void WaitFor(std::condition_variable &cond, std::unique_lock<std::mutex> &locker, qint64 ms)
{
    cond.wait_for(locker, std::chrono::milliseconds(qMax<qint64>(1, ms)));
}
}  // namespace VTRYWsClient_

void VTRYWsClient::SetNowSource(NowFn fn)
{
    VTRYWsClient_::g_now = fn;
}

qint64 VTRYWsClient::Now()
{
    // Loaded once into a local, so that a source reset to null between the test and the call
    // cannot be called.
    const NowFn fn = VTRYWsClient_::g_now.load();
    return fn ? fn() : UTIL_GetCurrentTimeMS();
}

// An empty queue gives 1.2, a span of 0 to 300 ms gives 1.0 and 301 ms gives 0.8; at speed 1000
// these become requests for 1200, 1000 and 800.
float VTRYWsClient::SpeedTarget(bool queueEmpty, qint64 spanMs)
{
    if (queueEmpty)
        return 1.2f;
    return spanMs <= kTargetSpanMs ? 1.0f : 0.8f;
}

VTRYWsClient::VTRYWsClient(const QString &url, const QString &cookie)
    : m_url(url), m_cookie(cookie), m_thread(new QThread())
{
    m_thread->setObjectName(QStringLiteral("WsStreamThread"));
    m_thread->setStackSize(kStackSize);
}

VTRYWsClient::~VTRYWsClient()
{
    // The abort comes first because a worker waiting for room in Enqueue keeps its event loop
    // stopped; only after it returns can the thread handle the deletion and the quit.
    Abort();
    if (m_worker) {
        // Deleted on its own thread, where its socket lives; a thread that ends deletes
        // what was scheduled for deletion on it.
        m_worker->deleteLater();
        m_worker = nullptr;
    }
    m_thread->quit();
    // Must end before the members go: the worker's destructor may still call SetConnected on this
    // client.
    m_thread->wait();
    delete m_thread;
}

int VTRYWsClient::SendRequest()
{
    if (m_abort)
        return 3;
    m_worker = new VTRYWsStreamWorker(m_url, m_cookie, this);
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    // Queued, so that the slot runs in the new thread's event loop and creates the socket and
    // timer there.
    QMetaObject::invokeMethod(m_worker, "SlotExecute", Qt::QueuedConnection);
    return WaitForConnected() ? 0 : 3;
}

bool VTRYWsClient::WaitForConnected()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    const qint64 start = Now();
    while (!m_connected) {
        const qint64 elapsed = Now() - start;
        if (elapsed >= kConnectTimeoutMs || m_abort || m_closed)
            break;
        // Waits only for what is left: a wake-up after 4000 ms without a result is followed by a
        // wait of at most 11000 ms.
        VTRYWsClient_::WaitFor(m_cond, locker, kConnectTimeoutMs - elapsed);
    }
    return m_connected;
}

bool VTRYWsClient::WaitForData()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    const qint64 now = Now();
    if (m_controlEnabled && now - m_lastAdjust > kAdjustIntervalMs) {
        const float target = SpeedTarget(m_queue.isEmpty(), qAbs(m_front - m_back));
        m_lastAdjust = now;
        if (target != m_speedFactor) {
            m_speedFactor = target;
            // SyncControl locks the same non-recursive mutex, so holding it here would deadlock.
            locker.unlock();
            SyncControl();
            locker.lock();
        }
    }
    qint64 start = Now();
    while (m_queue.isEmpty() && !m_abort && m_connected) {
        // After 14900 ms the wait is 100 ms instead of a full 300 ms slice. At exactly 15000 ms
        // the rest is 0, the strict comparison below does not yet give up, and WaitFor makes it 1
        // ms.
        const qint64 rest = kDataTimeoutMs - (Now() - start);
        m_readerParked = true;
        ++m_readerSleeps;
        VTRYWsClient_::WaitFor(m_cond, locker, qMin<qint64>(kDataWaitSliceMs, rest));
        m_readerParked = false;
        // A delivery in the reader's stead is data: the time-out counts from the last one.
        if (m_lastDelivery > start)
            start = m_lastDelivery;
        // The speed flag is tested only after a sleep, so a call that starts with it set and
        // nothing queued still waits up to one slice.
        if (Now() - start > kDataTimeoutMs || m_speedChanged)
            break;
    }
    // The reader does not go on while a delivery still acts for it.
    while (m_delivering) {
        // Set before a wait that has no time limit: Enqueue notifies at a delivery's end only when
        // it sees this flag.
        m_readerHeld = true;
        m_cond.wait(locker);
    }
    m_readerHeld = false;
    return !m_queue.isEmpty();
}

WsPackageData VTRYWsClient::GetData()
{
    if (!WaitForData())
        return WsPackageData();
    std::unique_lock<std::mutex> locker(m_mutex);
    // Tested again because the mutex was free between the wait and this lock.
    if (m_queue.isEmpty())
        return WsPackageData();
    WsPackageData package = m_queue.takeFirst();
    if (m_queue.isEmpty())
        m_front = m_back = 0;
    else
        m_front = m_queue.first().msec;
    m_cond.notify_all();
    return package;
}

void VTRYWsClient::UpdateControl(int speed, bool pause)
{
    if (speed == m_speed && pause == m_pause)
        return;
    m_speed = speed;
    m_pause = pause;
    m_speedFactor = 1.0f;
    SyncControl();
}

void VTRYWsClient::EnableControl(bool enable)
{
    // Sends nothing itself; a speed or pause stored while control was off goes out with the next
    // SyncControl.
    m_controlEnabled = enable;
}

bool VTRYWsClient::IsPause() const
{
    return m_pause;
}

int VTRYWsClient::GetSpeed() const
{
    return m_speed;
}

void VTRYWsClient::SyncControl()
{
    if (!m_controlEnabled)
        return;
    m_requestedSpeed = static_cast<int>(m_speed * m_speedFactor);
    m_requestedPause = m_pause;
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        m_lastAdjust = Now();
        m_cond.notify_all();
    }
    // Queued when called from the reader's thread. The notification above serves a worker blocked
    // in Enqueue, whose event loop cannot run this slot but whose service reads the new values.
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, "SlotUpdateControl", Qt::AutoConnection);
}

void VTRYWsClient::SendText(const QString &text)
{
    if (!m_worker)
        return;
    m_worker->RegisterWriteMessage(text);
    QMetaObject::invokeMethod(m_worker, "SlotProcessWrite", Qt::QueuedConnection);
    // A worker waiting for room in the queue sends from its wait loop; let it do so now.
    std::unique_lock<std::mutex> locker(m_mutex);
    m_cond.notify_all();
}

void VTRYWsClient::Abort()
{
    // The flag is atomic, yet set under the mutex: otherwise it could change between a waiter's
    // test and its sleep, and the wake-up would be lost.
    std::unique_lock<std::mutex> locker(m_mutex);
    m_abort = true;
    m_cond.notify_all();
}

void VTRYWsClient::SetSpeedChanged(bool changed)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_speedChanged = changed;
    m_cond.notify_all();
}

void VTRYWsClient::SetSink(std::function<bool(const WsPackageData &)> sink)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_sink = std::move(sink);
}

bool VTRYWsClient::IsReaderWaiting()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_readerParked;
}

int VTRYWsClient::ReaderSleeps()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_readerSleeps;
}

bool VTRYWsClient::IsReaderHeld()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_readerHeld;
}

int VTRYWsClient::QueuedCount()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_queue.size();
}

// Tests the span before the new frame is added. Frames at 1000, 1300 and 1600 enter, and the next
// is refused as the span is 600; once 1000 is taken the span is 300 and it enters. A single frame
// may thus stretch the span beyond 600.
bool VTRYWsClient::AdmitLocked(qint64 msec)
{
    if (m_front == 0 || msec == 0) {
        m_front = m_back = msec;
        return true;
    }
    if (qAbs(m_front - m_back) >= kQueueSpanMs)
        return false;
    m_back = msec;
    return true;
}

bool VTRYWsClient::Enqueue(const WsPackageData &package, const std::function<void()> &service)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (m_abort)
        return false;
    if (m_sink && m_readerParked && m_queue.isEmpty() && !m_delivering) {
        // The reader is held in its wait until the delivery ends (WaitForData).
        m_delivering = true;
        locker.unlock();
        const bool taken = m_sink(package);
        locker.lock();
        m_delivering = false;
        m_lastDelivery = Now();
        // A reader woken meanwhile (abort, disconnection, time-out) waits for the delivery's end.
        if (m_readerHeld)
            m_cond.notify_all();
        if (taken)
            return true;
        if (m_abort)
            return false;
    }
    // The common case, a frame let in at once, costs one lock: the worker's event loop serves
    // the socket's writes meanwhile.
    while (!AdmitLocked(package.msec)) {
        if (service) {
            locker.unlock();
            service();
            locker.lock();
            if (m_abort)
                return false;
            // The reader may have made room while the mutex was free for the service; its
            // notification is past, so sleeping without this test could waste a whole slice.
            if (AdmitLocked(package.msec))
                break;
        }
        VTRYWsClient_::WaitFor(m_cond, locker, kRoomWaitSliceMs);
        if (m_abort)
            return false;
    }
    m_queue.append(package);
    // The reader is woken once the mutex is free (see BlockFifo::Put).
    locker.unlock();
    m_cond.notify_all();
    return true;
}

void VTRYWsClient::SetConnected(bool connected)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (connected) {
        m_queue.clear();
        m_front = m_back = 0;
    } else {
        // Never cleared; it lets WaitForConnected tell a failed attempt from one still under way.
        m_closed = true;
    }
    m_connected = connected;
    m_cond.notify_all();
}
