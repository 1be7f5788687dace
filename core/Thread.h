#pragma once
// A small thread base class of the common library. A subclass puts its work into run() and
// polls IsRunning(); the owner calls Start(), later Stop() and Wait(). Subclasses must Stop()
// and Wait() in their own destructor, before their members go away.

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class Thread
{
public:
    Thread();
    virtual ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    // Starts a thread that runs run(); 0 on success (also when already running), 1 when the
    // thread cannot be created. A thread stopped earlier but not yet waited for is waited for
    // first, so two runs of one object never overlap.
    int Start();
    // Clears the running flag and returns 0 without waiting.
    int Stop();
    // Blocks until the thread started by Start() has ended; returns at once when there is no
    // thread left to wait for. Always 0.
    int Wait();

    bool IsRunning() const { return m_running.load(); }

protected:
    // Default body: sleeps in steps of one second while the running flag is set (Stop() wakes
    // it at once); returns 0.
    virtual int run();
    virtual void UpdateDbgInfo();

private:
    static void *ThreadEntry(void *self);
    void JoinThread();

    pthread_t m_handle{};
    bool m_hasThread = false;  // a started thread that nobody has waited for yet
    std::atomic<bool> m_running{false};
    std::mutex m_sleepMutex;
    std::condition_variable m_sleepWake;
};
