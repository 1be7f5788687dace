#pragma once
// The cached stream over an access: two cache windows ("tracks") of 4 MiB, each a ring over
// the resource, so that a demuxer peeks without copying, reads small pieces cheaply and jumps
// between two regions (an index at the end and the data in the middle) without fetching
// again. A seek within the current window, or forward within the read-ahead threshold (3 MiB,
// 128 bytes when the access seeks fast), costs no access request; a seek into the other
// window switches to it. An access that cannot seek still allows any forward seek (by reading)
// and a backward one inside the current window.
//
// A peek returns at most one window (4 MiB): a larger one would push its own first bytes out
// of the ring, and the read that follows it must still find them.
//
// An access that seeks is read in whole blocks (64 KiB) whenever the cache runs dry, so that a
// demuxer asking for a sample or a chunk header at a time costs one access read per block, not
// one per piece. A forward-only access (a live stream) is read only as far as asked: waiting
// for a whole block there would hold back what has already arrived.
//
// Demux thread only, except Abort (any thread: further fills stop, the access is aborted).

#include <atomic>

#include "media/access/StreamBase.h"

// The cache's notion of time: a process-wide counter, each call returns it and adds one.
long long mdate();

class StreamVlc : public StreamBase
{
public:
    static constexpr long long kTrackSize = 4194304;
    static constexpr long long kReadAhead = 3145728;
    static constexpr long long kReadAheadFast = 128;
    static constexpr long long kReadBlock = 65536;

    explicit StreamVlc(GlobalInfoBase *info);
    ~StreamVlc() override;

    int Open(AccessBase *access) override;
    long long Read(unsigned char *buf, long long n) override;
    long long Peek(const unsigned char **out, long long n) override;
    int Seek(long long pos) override;
    bool isEOF() override;
    void Abort() override;

    // The current track (0 or 1) and its window, for tests.
    int CurrentTrack() const { return m_cache.index; }
    long long TrackStart(int track) const { return m_cache.tracks[track].start; }
    long long TrackEnd(int track) const { return m_cache.tracks[track].end; }

private:
    struct Track
    {
        long long date = 0;
        long long start = 0;
        long long end = 0;
        unsigned char *buffer = nullptr;
    };
    struct TrackCache
    {
        // Frees both rings and makes two empty tracks at `start` with rings of `size` bytes:
        // 0x2000, or 0x2006 (both freed) when one cannot be allocated.
        int SetCache(long long start, long long size, GlobalInfoBase *info);
        void Reset();

        int index = 0;
        Track tracks[2];
    };
    struct Stat
    {
        int fastSeek = 0;
        long long readCount = 0;
        long long readBytes = 0;
        long long readTime = 0;
        int seekCount = 0;
        long long seekTime = 0;
    };

    // Appends up to `n` bytes from the access at the current track's end: 0x2000 (also when
    // nothing came), 0x2001 for n <= 0, 0x3000 once aborted.
    int FillCache(long long n);
    // Delivers up to `n` bytes from the position into `dst` (null: passes over them), filling
    // as needed; the count delivered.
    long long ReadCache(unsigned char *dst, long long n);
    bool PlayerAborted() const;

    TrackCache m_cache;
    Stat m_stat;
    std::atomic<bool> m_aborted{false};
};
