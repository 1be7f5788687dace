#include "media/access/StreamVlc.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/access/AccessBase.h"

namespace StreamVlc_ {
std::atomic<long long> g_date{0};
// What FillCache answers once the stream was aborted.
const int kFillAborted = 0x3000;
}  // namespace StreamVlc_

long long mdate()
{
    return StreamVlc_::g_date.fetch_add(1);
}

int StreamVlc::TrackCache::SetCache(long long start, long long size, GlobalInfoBase *info)
{
    Reset();
    for (int i = 0; i < 2; ++i) {
        tracks[i].start = start;
        tracks[i].end = start;
    }
    for (int i = 0; i < 2; ++i) {
        tracks[i].buffer = static_cast<unsigned char *>(malloc(static_cast<size_t>(size)));
        if (!tracks[i].buffer) {
            LogThread::EngineLog(info ? info->GetLogger() : nullptr, ELOG_LEVEL_ERROR, "src/StreamVlc",
                                 __LINE__, "Failed to allocate memory at [%d][0x%08X] buffer with size(%d)",
                                 i, 0, static_cast<int>(size));
            Reset();
            return ACCESS_NO_MEMORY;
        }
    }
    return ACCESS_SUCCESS;
}

void StreamVlc::TrackCache::Reset()
{
    for (Track &track : tracks) {
        free(track.buffer);
        track = Track();
    }
    index = 0;
}

StreamVlc::StreamVlc(GlobalInfoBase *info) : StreamBase("Stream", info)
{
    RegModule();
}

StreamVlc::~StreamVlc()
{
    UnregModule();
    m_cache.Reset();
}

bool StreamVlc::PlayerAborted() const
{
    return m_info && m_info->GetAbort();
}

int StreamVlc::Open(AccessBase *access)
{
    if (!access || !access->IsReady())
        return ACCESS_FAILED;
    m_position = access->GetPosition();
    const int result = m_cache.SetCache(m_position, kTrackSize, m_info);
    if (result != ACCESS_SUCCESS)
        return result;
    m_access = access;
    SetModReady();
    return ACCESS_SUCCESS;
}

int StreamVlc::FillCache(long long n)
{
    if (n <= 0)
        return ACCESS_FAILED;
    if (n > kTrackSize)
        n = kTrackSize;
    const long long t0 = mdate();
    Track &track = m_cache.tracks[m_cache.index];
    for (;;) {
        if (m_aborted)
            return StreamVlc_::kFillAborted;
        const long long off = track.end % kTrackSize;
        const long long want = qMin(kTrackSize - off, n);
        const int r = m_access->Read(track.buffer + off, static_cast<int>(want));
        if (r <= 0)
            return ACCESS_SUCCESS;
        track.end += r;
        if (track.end > track.start + kTrackSize)
            track.start = track.end - kTrackSize;
        n -= r;
        ++m_stat.readCount;
        m_stat.readBytes += r;
        if (n <= 0 || r < want)
            break;
    }
    m_stat.readTime += mdate() - t0;
    return ACCESS_SUCCESS;
}

long long StreamVlc::ReadCache(unsigned char *dst, long long n)
{
    if (n <= 0)
        return 0;
    long long done = 0;
    const long long first = m_position;
    const bool blocks = m_access->isCap(ACCESS_CAP_SEEK) || m_access->isCap(ACCESS_CAP_FAST_SEEK);
    while (done < n) {
        const Track &track = m_cache.tracks[m_cache.index];
        const long long avail = track.end - m_position;
        if (avail <= 0) {
            long long want = n - done;
            if (blocks && want < kReadBlock) {
                // A whole block, but never so far that this call's first byte (a peek points at
                // it in the ring) is pushed out.
                want = qMax(want, qMin(kReadBlock, first + kTrackSize - track.end));
            }
            if (FillCache(want) != ACCESS_SUCCESS)
                break;
            if (m_position >= m_cache.tracks[m_cache.index].end)
                break;
            continue;
        }
        const long long off = m_position % kTrackSize;
        const long long chunk = qMin(qMin(kTrackSize - off, avail), n - done);
        if (dst) {
            memcpy(dst, track.buffer + off, static_cast<size_t>(chunk));
            dst += chunk;
        }
        done += chunk;
        m_position += chunk;
    }
    return done;
}

long long StreamVlc::Read(unsigned char *buf, long long n)
{
    if (PlayerAborted() || !m_access)
        return 0;
    if (buf)
        return ReadCache(buf, n);
    if (n <= 0)
        return 0;
    const long long target = m_position + n;
    if (Seek(target) == ACCESS_SUCCESS && m_position == target)
        return n;
    return 0;
}

long long StreamVlc::Peek(const unsigned char **out, long long n)
{
    if (PlayerAborted() || !out || n <= 0 || !m_access)
        return 0;
    n = qMin(n, kTrackSize);
    const long long saved = m_position;
    const long long off = m_position % kTrackSize;
    long long result;
    if (off + n <= kTrackSize) {
        const Track &track = m_cache.tracks[m_cache.index];
        *out = track.buffer + off;
        result = m_position + n > track.end ? ReadCache(nullptr, n) : n;
    } else {
        if (m_peekSize < n) {
            unsigned char *grown =
                static_cast<unsigned char *>(realloc(m_peekBuffer, static_cast<size_t>(n)));
            if (!grown) {
                free(m_peekBuffer);
                m_peekBuffer = nullptr;
                m_peekSize = 0;
                return 0;
            }
            m_peekBuffer = grown;
            m_peekSize = n;
        }
        *out = m_peekBuffer;
        result = ReadCache(m_peekBuffer, n);
    }
    m_position = saved;
    return result;
}

int StreamVlc::Seek(long long pos)
{
    if (!m_access)
        return ACCESS_SEEK_FAILED;
    const bool seekable = m_access->isCap(ACCESS_CAP_SEEK);
    const bool fast = m_access->isCap(ACCESS_CAP_FAST_SEEK);
    if (PlayerAborted())
        return ACCESS_SEEK_FAILED;
    Track &current = m_cache.tracks[m_cache.index];
    long long threshold;
    if (!seekable) {
        if (pos < current.start)
            return ACCESS_SEEK_FAILED;
        threshold = LLONG_MAX;
    } else {
        threshold = fast ? kReadAheadFast : kReadAhead;
    }
    current.date = mdate();

    auto inside = [](const Track &track, long long p, long long ahead) {
        return track.start <= p && p - track.end <= ahead;
    };
    int chosen;
    if (inside(current, pos, threshold)) {
        chosen = m_cache.index;
    } else {
        threshold = 0;
        const bool in0 = inside(m_cache.tracks[0], pos, 0);
        const bool in1 = inside(m_cache.tracks[1], pos, 0);
        if (in0 && in1)
            chosen = m_cache.tracks[1].end > m_cache.tracks[0].end ? 1 : 0;
        else if (in0 || in1)
            chosen = in0 ? 0 : 1;
        else
            chosen = m_cache.tracks[1].date < m_cache.tracks[0].date ? 1 : 0;
    }
    Track &target = m_cache.tracks[chosen];
    if (!inside(target, pos, threshold)) {
        if (m_access->Seek(static_cast<unsigned long long>(pos)) != ACCESS_SUCCESS)
            return ACCESS_SEEK_FAILED;
        ++m_stat.seekCount;
        target.start = target.end = pos;
    } else if (chosen == m_cache.index) {
        if (pos > m_position) {
            const long long saved = m_position;
            if (ReadCache(nullptr, pos - m_position) < pos - saved) {
                m_position = saved;
                return ACCESS_SEEK_FAILED;
            }
        }
    } else if (m_access->Seek(static_cast<unsigned long long>(target.end)) != ACCESS_SUCCESS) {
        return ACCESS_SEEK_FAILED;
    }
    m_cache.index = chosen;
    m_position = pos;
    return ACCESS_SUCCESS;
}

bool StreamVlc::isEOF()
{
    return m_access && m_access->AccessStatus(ACCESS_STATUS_END) &&
           m_position >= m_cache.tracks[m_cache.index].end;
}

void StreamVlc::Abort()
{
    m_aborted = true;
    if (m_access)
        m_access->Abort();
}
