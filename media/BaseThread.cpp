/*
 * Runs a subclass's Execute() on its own thread and tracks it by a status whose changes are all
 * made under m_mutex. Start() sets STARTING, run() turns that into RUNNING, a stop request turns
 * either into QUITTING, and run() finishes with STOPPED, which releases Destroy() through m_done.
 * A second condition, m_event, carries triggers and stop requests to a loop sleeping in
 * WaitEvent().
 */
#include "media/BaseThread.h"

#include <unistd.h>

#include <chrono>

#include "core/JournalSender.h"

BaseThread::BaseThread(QObject *parent) : QThread(parent)
{
    // 0x80000 bytes is 512 KiB; the size counts only for threads started afterwards, so it is set
    // here.
    setStackSize(0x80000);
}

BaseThread::~BaseThread()
{
    Destroy();
    wait(kJoinTimeoutMs);
}

void BaseThread::Start(const QString &name, QThread::Priority priority)
{
    const QByteArray utf8 = name.toUtf8();
    VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d] %s: Start thread", static_cast<int>(getpid()),
             utf8.constData());
    std::unique_lock<std::mutex> locker(m_mutex);
    m_name = name;
    setObjectName(name);
    if (isRunning()) {
        VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "Error ... [%s] thread already running...",
                 utf8.constData());
        return;
    }
    // run() needs m_mutex before it reads the status, so the new thread cannot look until this
    // method has settled it.
    m_status = STATUS_STARTING;
    start(priority);
    if (!isRunning() && !isFinished())
        m_status = STATUS_STOPPED;
}

void BaseThread::run()
{
    bool execute = false;
    QByteArray name;
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        // A stop requested between Start() and this point has already changed STARTING to
        // QUITTING; Execute() is then skipped, but the steps below still run.
        if (m_status == STATUS_STARTING) {
            m_status = STATUS_RUNNING;
            execute = true;
        }
        name = m_name.toUtf8();
    }
    VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d]: %s Thread Start", static_cast<int>(getpid()),
             name.constData());
    if (execute)
        Execute();
    VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d]: %s Thread going to stop", static_cast<int>(getpid()),
             name.constData());
    // The notice comes before STOPPED, so a Destroy() whose wait succeeds returns only after the
    // notice has finished.
    RunEndNotice();
    setPriority(QThread::HighPriority);
    std::unique_lock<std::mutex> locker(m_mutex);
    m_status = STATUS_STOPPED;
    m_done.notify_all();
}

void BaseThread::SetEndNotice(std::function<void()> notice)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_endNotice = std::move(notice);
}

void BaseThread::RunEndNotice()
{
    std::function<void()> notice;
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        // Swapping empties the member, so a second call finds nothing to run. Calling the copy
        // unlocked lets the notice use methods that take m_mutex.
        notice.swap(m_endNotice);
    }
    if (notice)
        notice();
}

void BaseThread::PrivateTrigEvent()
{
    // Triggers add up here, but WaitEvent() resets the count to 0: three triggers before one wait
    // give a single WAIT_EVENT.
    ++m_pending;
    if (m_waiters)
        m_event.notify_all();
}

void BaseThread::TrigEvent()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    PrivateTrigEvent();
}

int BaseThread::WaitEvent(unsigned long timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // Quitting is tested before pending triggers, here and after the wait, so a stop is reported
    // even when events are outstanding.
    if (m_status == STATUS_QUITTING)
        return WAIT_QUIT;
    if (m_pending) {
        m_pending = 0;
        return WAIT_EVENT;
    }
    if (timeoutMs == 0)
        return WAIT_EVENT;
    const auto woken = [this] { return m_pending || m_status == STATUS_QUITTING; };
    ++m_waiters;
    if (timeoutMs == kWaitForever) {
        m_event.wait(locker, woken);
    } else {
        // A time-out beyond the clock's range (a frame stamped far ahead asks for one) would
        // overflow into a wait that ends at once; such a wait is cut to what the clock holds.
        const unsigned long bounded = timeoutMs < kMaxTimedWaitMs ? timeoutMs : kMaxTimedWaitMs;
        m_event.wait_for(locker, std::chrono::milliseconds(static_cast<long long>(bounded)), woken);
    }
    --m_waiters;
    if (m_status == STATUS_QUITTING)
        return WAIT_QUIT;
    // The count decides, not how the wait ended: a trigger arriving just as the time runs out is
    // still reported as an event.
    if (m_pending) {
        m_pending = 0;
        return WAIT_EVENT;
    }
    return WAIT_TIMEOUT;
}

bool BaseThread::IsQuit() const
{
    return m_status == STATUS_QUITTING;
}

int BaseThread::GetStatus() const
{
    return m_status;
}

QString BaseThread::GetName() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_name;
}

void BaseThread::PreDestroy()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // A stopped thread stays STOPPED; marked QUITTING, it would have no run left to bring it back
    // and IsReadyDestroy() would stay false.
    if (m_status == STATUS_STARTING || m_status == STATUS_RUNNING) {
        m_status = STATUS_QUITTING;
        PrivateTrigEvent();
    }
}

bool BaseThread::IsReadyDestroy()
{
    return m_status == STATUS_STOPPED;
}

void BaseThread::Destroy()
{
    // The worker cannot wait for its own end: STOPPED is set only after Execute() returns.
    if (QThread::currentThread() == this) {
        PreDestroy();
        return;
    }
    std::unique_lock<std::mutex> locker(m_mutex);
    const QByteArray name = m_name.toUtf8();
    const int pid = static_cast<int>(getpid());
    VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d] %s: Destroy thread start. m_Status=[%d]", pid,
             name.constData(), m_status.load());
    if (m_status != STATUS_STOPPED) {
        if (m_status != STATUS_QUITTING) {
            m_status = STATUS_QUITTING;
            PrivateTrigEvent();
        }
        VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d] %s: Waiting for destroy", pid, name.constData());
        // The wait releases m_mutex, which run() needs in order to set STOPPED.
        if (!m_done.wait_for(locker, std::chrono::milliseconds(kStopTimeoutMs),
                             [this] { return m_status == STATUS_STOPPED; })) {
            VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_ERROR, "[%d] %s: Failed to stop thread", pid,
                     name.constData());
            terminate();
            m_status = STATUS_STOPPED;
        }
    }
    // RunEndNotice() below locks m_mutex itself, and a std::mutex cannot be locked twice by one
    // thread.
    locker.unlock();
    wait(kJoinTimeoutMs);
    // A run that ended gave its notice already; a terminated one never will.
    RunEndNotice();
    VTRY_LOG(LOG_CATEG_THREAD, LOG_LEVEL_DEBUG, "[%d] %s: Destroy thread done", pid, name.constData());
}
