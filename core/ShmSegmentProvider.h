#pragma once
// Source of keyed shared segments for the stream FIFO. The desktop client has no keyed
// shared memory, so the process-wide provider refuses every request; an in-process
// provider serves the same ring logic within one process.

#include <map>
#include <memory>
#include <mutex>

class ShmSegmentProvider
{
public:
    virtual ~ShmSegmentProvider() = default;
    // Obtains (creating when needed) the segment of a key with at least size bytes: its id,
    // or -1 with err set. A request larger than the existing segment yields a new segment.
    virtual int Obtain(int key, int size, int &err) = 0;
    // The id of the existing segment of a key, or -1 with err set.
    virtual int Find(int key, int &err) = 0;
    virtual void *Attach(int id, int &err) = 0;
    virtual void Detach(void *address) = 0;

    static ShmSegmentProvider *Current();
    // Replaces the process-wide provider (not owned); null restores the refusing one.
    static void SetCurrent(ShmSegmentProvider *provider);
};

// The desktop client's provider: no segment can be obtained.
class NoShmSegmentProvider : public ShmSegmentProvider
{
public:
    int Obtain(int key, int size, int &err) override;
    int Find(int key, int &err) override;
    void *Attach(int id, int &err) override;
    void Detach(void *) override {}
};

// Segments in this process's memory, zero-filled when created; all live until the provider
// is destroyed, so an address handed out stays valid.
class LocalShmSegmentProvider : public ShmSegmentProvider
{
public:
    int Obtain(int key, int size, int &err) override;
    int Find(int key, int &err) override;
    void *Attach(int id, int &err) override;
    void Detach(void *) override {}

private:
    struct Segment
    {
        std::unique_ptr<unsigned char[]> data;
        int size = 0;
    };
    std::mutex m_lock;
    std::map<int, int> m_keyToId;
    std::map<int, Segment> m_segments;
    int m_nextId = 1;
};
