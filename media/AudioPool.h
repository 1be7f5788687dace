#pragma once
// Eight large, pre-allocated scratch buffers of 192000 signed 16-bit mono samples, shared by
// all players of the process. A caller that needs two buffers takes them in one call
// (GetMemPair), so that callers each holding one buffer can never wait on each other.

#include <condition_variable>
#include <deque>
#include <mutex>

class AudioPool
{
public:
    static constexpr int kBufferCount = 8;
    static constexpr int kSamples = 192000;

    AudioPool();
    ~AudioPool();
    AudioPool(const AudioPool &) = delete;
    AudioPool &operator=(const AudioPool &) = delete;

    // One buffer handle (the buffer is *handle), waiting while none is free.
    unsigned char **GetMem();
    // Two buffers at once, waiting until two are free together.
    void GetMemPair(unsigned char **&first, unsigned char **&second);
    void ReleaseMem(unsigned char **handle);
    int GetSize() const { return kSamples; }
    int FreeCount();

private:
    // Pops a free handle, allocating its buffer on its first use; m_lock is held.
    unsigned char **TakeLocked();

    std::mutex m_lock;
    std::condition_variable m_cond;
    unsigned char *m_buffers[kBufferCount] = {};
    std::deque<unsigned char **> m_free;
};

// The process-wide pool of conversion buffers, shared by every resampler and audio decoder.
extern AudioPool g_AudioPool;
