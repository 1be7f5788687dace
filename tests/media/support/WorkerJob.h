#pragma once
// Runs one blocking call (a play or a stop of a media agent) on a thread of its own while the
// test's event loop goes on; the destructor waits for the call to return.

#include <atomic>
#include <functional>
#include <thread>

class WorkerJob
{
public:
    explicit WorkerJob(std::function<int()> fn)
        : m_thread([this, fn] {
              result = fn();
              done = true;
          })
    {
    }
    ~WorkerJob()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    WorkerJob(const WorkerJob &) = delete;
    WorkerJob &operator=(const WorkerJob &) = delete;

    std::atomic<int> result{-1};
    std::atomic<bool> done{false};

private:
    std::thread m_thread;
};
