/*
 * Holds the process-wide provider pointer and two implementations: one refuses with ENOSYS, the
 * other serves segments from the heap. With the latter, a key leads to an id through Obtain or
 * Find, and the id to an address through Attach. On success err is left untouched, so callers
 * judge by the returned value.
 */
#include "core/ShmSegmentProvider.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace ShmSegmentProviderFile {
NoShmSegmentProvider g_none;
std::atomic<ShmSegmentProvider *> g_current{&g_none};
}  // namespace ShmSegmentProviderFile

ShmSegmentProvider *ShmSegmentProvider::Current()
{
    return ShmSegmentProviderFile::g_current.load();
}

void ShmSegmentProvider::SetCurrent(ShmSegmentProvider *provider)
{
    ShmSegmentProviderFile::g_current = provider ? provider : &ShmSegmentProviderFile::g_none;
}

int NoShmSegmentProvider::Obtain(int, int, int &err)
{
    err = ENOSYS;
    return -1;
}

int NoShmSegmentProvider::Find(int, int &err)
{
    err = ENOSYS;
    return -1;
}

void *NoShmSegmentProvider::Attach(int, int &err)
{
    err = ENOSYS;
    return nullptr;
}

int LocalShmSegmentProvider::Obtain(int key, int size, int &err)
{
    if (size <= 0) {
        err = EINVAL;
        return -1;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_keyToId.find(key);
    // A segment that is large enough is reused with its contents, not zeroed again.
    if (it != m_keyToId.end() && m_segments[it->second].size >= size) {
        return it->second;
    }
    const int id = m_nextId++;
    Segment &seg = m_segments[id];
    seg.data.reset(new unsigned char[size]);
    std::memset(seg.data.get(), 0, static_cast<size_t>(size));
    seg.size = size;
    // Only the key moves on. If key 7 had id 1 with 100 bytes, asking for 200 makes id 2, which
    // Find then returns, while id 1 can still be attached.
    m_keyToId[key] = id;
    return id;
}

int LocalShmSegmentProvider::Find(int key, int &err)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_keyToId.find(key);
    if (it == m_keyToId.end()) {
        err = ENOENT;
        return -1;
    }
    return it->second;
}

void *LocalShmSegmentProvider::Attach(int id, int &err)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_segments.find(id);
    if (it == m_segments.end()) {
        err = EINVAL;
        return nullptr;
    }
    return it->second.data.get();
}
