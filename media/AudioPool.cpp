#include "media/AudioPool.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
}

AudioPool g_AudioPool;

AudioPool::AudioPool()
{
    for (unsigned char *&buffer : m_buffers) {
        av_samples_alloc(&buffer, nullptr, 1, kSamples, AV_SAMPLE_FMT_S16, 0);
        m_free.push_back(&buffer);
    }
}

AudioPool::~AudioPool()
{
    for (unsigned char *&buffer : m_buffers)
        av_freep(&buffer);
}

unsigned char **AudioPool::GetMem()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_cond.wait(locker, [this] { return !m_free.empty(); });
    unsigned char **handle = m_free.front();
    m_free.pop_front();
    return handle;
}

void AudioPool::GetMemPair(unsigned char **&first, unsigned char **&second)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_cond.wait(locker, [this] { return m_free.size() >= 2; });
    first = m_free.front();
    m_free.pop_front();
    second = m_free.front();
    m_free.pop_front();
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
