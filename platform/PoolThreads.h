#pragma once
// Threads of the global pool started before the work that needs them: a thread started while a
// library loads waits for the dynamic loader's lock in the C library, so work that the start-up
// queues during such a loading (the sign-in window's image reads) should find its threads
// started. StartIdle() starts `count` threads from a pool thread (so that their starting costs
// the caller nothing), each running nothing and then waiting in the pool for work. Any thread.

class PoolThreads
{
public:
    PoolThreads() = delete;

    static void StartIdle(int count);
};
