#pragma once
// Keeps the threads that the start-up starts off the processor of the thread that starts them
// (the GUI thread). The kernel queues a new thread on its starter's processor: there the two
// take turns, the GUI thread sitting runnable while its warm-up runs, or the warm-up waiting
// until the GUI thread's time is up, when an idle processor could have run it beside it.
//
// Start() runs work on a detached thread of its own that may start on any processor the caller
// may run on but the caller's (the kernel picks the idlest of those); once started, the thread
// may run on all of them again. When no thread can be started the work runs on the caller.
// For a thread that is not the caller's own (a pool thread), an object made first thing in the
// task moves it off the starter's processor (read with Here() on the starting thread, just
// before the start) until the object goes. When the processor is unknown, or there is no other
// one, nothing changes.
//
// Both also put the thread in the batch scheduling class, Start()'s thread from its first line
// on and a pool thread while the object lives, when it is of the normal class: a thread of that
// class that wakes (from a lock, a read) does not preempt the one running on the processor it
// wakes on, but waits for the running one's slice to end; its share of the processors is the
// same. Woken again and again, the start-up's warm-ups and pool tasks preempted the GUI thread
// (1.4 to 3 ms of its start spent runnable, on two processors) and fontconfig's reading, which
// the GUI thread then waited for. A thread of another class keeps its own. Any thread.

#include <sched.h>

#include <functional>

class CpuAway
{
public:
    static void Start(std::function<void()> work);
    // As Start, and the thread runs ten steps nicer than its starter (a niceness of at most 19):
    // it gets a tenth of a processor it shares with a thread at the starter's, which keeps the
    // rest. For a warm-up that the GUI thread needs later than fontconfig's reading, which it
    // waits for first: on two processors the reading shared the GUI thread's other one with the
    // style sheet's and the skin's threads, and the GUI thread waited the longer for it. The
    // thread ends with its work, so its niceness is never raised back (which an unprivileged
    // thread could not do).
    static void StartBehind(std::function<void()> work);

    // The calling thread's processor now; -1 when unknown.
    static int Here();

    explicit CpuAway(int starterCpu);
    ~CpuAway();
    CpuAway(const CpuAway &) = delete;
    CpuAway &operator=(const CpuAway &) = delete;

private:
    static void StartOn(std::function<void()> work, bool behind);

    cpu_set_t m_before;
    bool m_narrowed = false;
    bool m_batched = false;
};
