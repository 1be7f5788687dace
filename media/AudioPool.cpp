#include "media/AudioPool.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
}

#include "media/FfmpegLib.h"

AudioPool g_AudioPool;

AudioPool::AudioPool()
{
    // The buffers are allocated when first handed out: the pool is made as the library loads,
    // and neither its 3 MB nor FFmpeg belong to a client that has not played anything yet.
    for (unsigned char *&buffer : m_buffers)
        m_free.push_back(&buffer);
}

AudioPool::~AudioPool()
{
    for (unsigned char *&buffer : m_buffers) {
        if (buffer)
            FfmpegLib::av_freep(&buffer);
    }
}

unsigned char **AudioPool::TakeLocked()
{
    unsigned char **handle = m_free.front();
    m_free.pop_front();
    if (!*handle)
        FfmpegLib::av_samples_alloc(handle, nullptr, 1, kSamples, AV_SAMPLE_FMT_S16, 0);
    return handle;
}

unsigned char **AudioPool::GetMem()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_cond.wait(locker, [this] { return !m_free.empty(); });
    return TakeLocked();
}

void AudioPool::GetMemPair(unsigned char **&first, unsigned char **&second)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_cond.wait(locker, [this] { return m_free.size() >= 2; });
    first = TakeLocked();
    second = TakeLocked();
}

void AudioPool::ReleaseMem(unsigned char **handle)
{
    if (!handle)
        return;
    std::lock_guard<std::mutex> locker(m_lock);
    m_free.push_back(handle);
    // Pair takers wait for two free buffers, so every waiter must look again.
    m_cond.notify_all();
}

int AudioPool::FreeCount()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return static_cast<int>(m_free.size());
}
