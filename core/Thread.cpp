/*
 * Runs at most one POSIX thread per object, using an atomic flag to ask it to continue and a
 * separate mark for a handle still to be joined.
 */
#include "core/Thread.h"

#include <chrono>
#include <cstdint>

Thread::Thread() = default;

Thread::~Thread()
{
    // Never leave a thread behind that still uses this object.
    Stop();
    JoinThread();
}

int Thread::Start()
{
    if (m_running.load())
        return 0;
    JoinThread();
    // Set before creation, so the new thread cannot find the flag still clear and leave run() at
    // once.
    m_running = true;
    if (pthread_create(&m_handle, nullptr, &Thread::ThreadEntry, this) != 0) {
        m_running = false;
        return 1;
    }
    m_hasThread = true;
    return 0;
}

int Thread::Stop()
{
    {
        // Without this lock, the wake-up could fall between the flag check and the wait in run().
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_running = false;
    }
    m_sleepWake.notify_all();
    return 0;
}

int Thread::Wait()
{
    JoinThread();
    return 0;
}

int Thread::run()
{
    std::unique_lock<std::mutex> lock(m_sleepMutex);
    while (m_running.load())
        m_sleepWake.wait_for(lock, std::chrono::seconds(1));
    return 0;
}

void Thread::UpdateDbgInfo()
{
}

void *Thread::ThreadEntry(void *self)
{
    const int result = static_cast<Thread *>(self)->run();
    return reinterpret_cast<void *>(static_cast<intptr_t>(result));
}

void Thread::JoinThread()
{
    if (!m_hasThread)
        return;
    pthread_join(m_handle, nullptr);
    m_hasThread = false;
}
