#include "core/ShmStreamFifo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "core/JournalSender.h"
#include "core/ShmSegmentProvider.h"

namespace ShmStreamFifoFile {
int MonoNow()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int>(ts.tv_sec);
}
int WallNow()
{
    return static_cast<int>(::time(nullptr));
}
ShmStreamFifo::ClockFn g_mono = &MonoNow;
ShmStreamFifo::ClockFn g_wall = &WallNow;

inline void Fence()
{
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
}
inline int32_t Load(const int32_t &v)
{
    return __atomic_load_n(&v, __ATOMIC_SEQ_CST);
}
inline void Store(int32_t &v, int32_t x)
{
    __atomic_store_n(&v, x, __ATOMIC_SEQ_CST);
}

const char *FrameKindText(int flags)
{
    if (flags & 2) {
        return "I-frame";
    }
    if (flags & 4) {
        return "P-frame";
    }
    if (flags & 8) {
        return "B-frame";
    }
    if (flags & 0x10) {
        return "PB-frame";
    }
    if (flags & 0x80) {
        return "Non-key-frame";
    }
    return "Unknown";
}
}  // namespace ShmStreamFifoFile

int GetMonoTimeSec()
{
    return ShmStreamFifoFile::g_mono();
}

void ShmStreamFifo::SetClocks(ClockFn monotonic, ClockFn wall)
{
    ShmStreamFifoFile::g_mono = monotonic ? monotonic : &ShmStreamFifoFile::MonoNow;
    ShmStreamFifoFile::g_wall = wall ? wall : &ShmStreamFifoFile::WallNow;
}

// ---- entry and FIFO segment handlers ----

void ShmEntryHandler::Reset()
{
    key = -1;
    segId = -1;
    size = 0;
    address = nullptr;
}

DataEntry *ShmEntryHandler::GetDataEntry(int k, int sz, int index)
{
    if (k < 0 || index < 0 || sz <= 0) {
        return nullptr;
    }
    key = k;
    ShmSegmentProvider *provider = ShmSegmentProvider::Current();
    const int total = sz + static_cast<int>(sizeof(DataEntry)) + 4;
    int err = 0;
    const int id = provider->Obtain(k, total, err);
    if (id < 0) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR,
                 "Failed to allocate shared memory of size [%d] with errno [%d].", total, err);
        return nullptr;
    }
    void *addr = provider->Attach(id, err);
    if (!addr) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to attach shared memory with errno [%d].",
                 err);
        return nullptr;
    }
    segId = id;
    size = total;
    address = static_cast<DataEntry *>(addr);
    address->index = index;
    address->length = 0;
    address->capacity = sz;
    address->writeId = 0;
    address->frameCount = 0;
    address->flags = 2;
    address->timeStamp = 0;
    address->kind = 0;
    return address;
}

void ShmEntryHandler::FreeMem()
{
    if (address) {
        ShmSegmentProvider::Current()->Detach(address);
        address = nullptr;
        segId = -1;
    }
}

ShmFifoHandler::ShmFifoHandler() : key(-1), segId(-1), size(0), address(nullptr)
{
}

ShmFifoHandler::~ShmFifoHandler()
{
    if (address) {
        address->Free();
    }
}

ShmStreamFifo *ShmFifoHandler::GetStreamFifo(int k, int entrySize, int count)
{
    if (entrySize <= 0 || k < 0) {
        return nullptr;
    }
    key = k;
    ShmSegmentProvider *provider = ShmSegmentProvider::Current();
    int err = 0;
    const int id = provider->Obtain(k, static_cast<int>(sizeof(ShmStreamFifo)), err);
    if (id < 0) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to allocate shared memory with errno [%d].",
                 err);
        return nullptr;
    }
    void *addr = provider->Attach(id, err);
    if (!addr) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to attach shared memory with errno [%d].",
                 err);
        segId = -1;
        return nullptr;
    }
    segId = id;
    size = static_cast<int>(sizeof(ShmStreamFifo));
    address = static_cast<ShmStreamFifo *>(addr);
    address->Init(k + 1, entrySize, count);
    return address;
}

void ShmFifoHandler::FreeMem()
{
    if (address) {
        address->Free();
        ShmSegmentProvider::Current()->Detach(address);
        address = nullptr;
        segId = -1;
    }
}

// ---- writer side ----

void ShmStreamFifo::Init(int baseKey, int entrySize, int count)
{
    ShmStreamFifoFile::Store(m_nextWriteId, 0);
    ShmStreamFifoFile::Store(m_lastWrittenIdx, -1);
    ShmStreamFifoFile::Store(m_latestIframeIdx, -1);
    m_baseKey = baseKey;
    ResetWriteStat();
    ResetReadStat();
    m_width = 0;
    m_height = 0;
    m_connectCnt = 0;
    m_extraSize = 0;
    std::memset(m_entries, 0, sizeof m_entries);
    std::memset(m_codec, 0, sizeof m_codec);
    std::memset(m_extra, 0, sizeof m_extra);
    for (ShmEntryHandler &h : m_handlers) {
        h.Reset();
    }
    if (count < 11) {
        count = 10;
    } else if (count > 29) {
        count = 30;
    }
    if (entrySize > kMaxEntrySize) {
        entrySize = kMaxEntrySize;
    }
    int next = 0;
    for (int k = 0; k < count; ++k) {
        DATA_ENTRY_INFO &rec = m_entries[next];
        rec.id = kNoId;
        DataEntry *entry = m_handlers[next].GetDataEntry(baseKey + k, entrySize, next);
        if (entry) {
            rec.address = entry;
            rec.capacity = entrySize;
            rec.version += 1;
            ++next;
        } else {
            VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_NOTICE, "Init DataEntryArr failed [Idx:%d]", next);
        }
    }
    m_count = next;
    pthread_mutexattr_t attr;
    bool ok = pthread_mutexattr_init(&attr) == 0;
    ok = ok && pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK) == 0;
    ok = ok && pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0;
    ok = ok && pthread_mutex_init(&m_mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Failed to init mutex");
    }
}

int ShmStreamFifo::EntryCount() const
{
    const int count = ShmStreamFifoFile::Load(m_count);
    return count < 0 ? 0 : (count > kMaxEntries ? kMaxEntries : count);
}

void ShmStreamFifo::SetPositionsForTest(int lastWrittenIdx, int latestIframeIdx, int count)
{
    ShmStreamFifoFile::Store(m_lastWrittenIdx, lastWrittenIdx);
    ShmStreamFifoFile::Store(m_latestIframeIdx, latestIframeIdx);
    ShmStreamFifoFile::Store(m_count, count);
}

void ShmStreamFifo::LockMutex()
{
    if (pthread_mutex_lock(&m_mutex) == EDEADLK) {
        throw std::runtime_error("Potential self-deadlock detected!");
    }
}

void ShmStreamFifo::UnlockMutex()
{
    pthread_mutex_unlock(&m_mutex);
}

bool ShmStreamFifo::MarkWrite(DATA_ENTRY_INFO &record)
{
    const uint32_t now = __atomic_add_fetch(&record.state, kWriterMark, __ATOMIC_SEQ_CST);
    if (now > 0x4FFFFFFFu) {
        // Fifth mark: readers that held the entry this long are taken to be gone.
        __atomic_store_n(&record.state, kWriterMark, __ATOMIC_SEQ_CST);
        return true;
    }
    return (now & kReaderMask) == 0;
}

void ShmStreamFifo::ClearWriterMarks(DATA_ENTRY_INFO &record)
{
    __atomic_and_fetch(&record.state, kReaderMask, __ATOMIC_SEQ_CST);
}

int ShmStreamFifo::GetWritableEntryIdx()
{
    const int iframe = ShmStreamFifoFile::Load(m_latestIframeIdx);
    int idx = GetNextIdx(ShmStreamFifoFile::Load(m_lastWrittenIdx));
    const int count = EntryCount();
    for (int n = 0; n < count; ++n, idx = GetNextIdx(idx)) {
        if (idx == iframe) {
            continue;
        }
        if (MarkWrite(m_entries[idx])) {
            return idx;
        }
    }
    VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to get writable entry.");
    return -1;
}

int ShmStreamFifo::ResizeEntryIfTooSmall(int index, int size)
{
    DATA_ENTRY_INFO &rec = m_entries[index];
    if (size > kMaxPayload) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Try to resize from [%d] to [%d].", rec.capacity,
                 size);
        return -1;
    }
    if (rec.capacity >= size) {
        return 0;
    }
    ShmEntryHandler &handler = m_handlers[index];
    handler.FreeMem();
    DataEntry *entry = handler.GetDataEntry(m_baseKey + index, size, index);
    if (!entry) {
        rec.capacity = 0;
        rec.address = nullptr;
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to resize share memory data entry.");
        return -1;
    }
    rec.version += 1;
    ShmStreamFifoFile::Fence();
    rec.capacity = size;
    rec.address = entry;
    return 0;
}

DataEntry *ShmStreamFifo::TryStartWrite(int length)
{
    const int idx = GetWritableEntryIdx();
    if (idx < 0) {
        return nullptr;
    }
    if (ResizeEntryIfTooSmall(idx, length) != 0 || !m_entries[idx].address) {
        ClearWriterMarks(m_entries[idx]);
        return nullptr;
    }
    return m_entries[idx].address;
}

void ShmStreamFifo::TryStopWrite(DataEntry *entry, long long timeStamp, ES_KIND kind, int flags,
                                 int frameCount)
{
    const int idx = entry->index;
    if (!IsEntryIdx(idx) || m_entries[idx].address != entry) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Invalid DataEntry index [%d] at write.", idx);
        return;
    }
    const int id = ShmStreamFifoFile::Load(m_nextWriteId);
    DATA_ENTRY_INFO &rec = m_entries[idx];
    rec.id = id;
    entry->writeId = id;
    entry->frameCount = frameCount;
    entry->timeStamp = timeStamp;
    entry->kind = kind;
    entry->flags = flags;
    ShmStreamFifoFile::Store(m_lastWrittenIdx, idx);
    if (flags & 2) {
        ShmStreamFifoFile::Store(m_latestIframeIdx, idx);
    }
    ShmStreamFifoFile::Fence();
    ClearWriterMarks(rec);
    VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_DEBUG2, "[%s]: Write '%s'(%d) at idx[%d] of ID[%d], I-Idx[%d].",
             m_codec, ShmStreamFifoFile::FrameKindText(flags), flags, idx, id,
             ShmStreamFifoFile::Load(m_latestIframeIdx));
    ShmStreamFifoFile::Store(m_nextWriteId, id >= kMaxId ? 0 : id + 1);
    UpdateWriteStat(frameCount);
}

int ShmStreamFifo::WriteData(unsigned char *data, int length, long long timeStamp, ES_KIND kind, int flags,
                             int frameCount)
{
    DataEntry *entry = TryStartWrite(length);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_DEBUG, "pDataEntry is NULL.");
        return -1;
    }
    const int idx = entry->index;
    if (!IsEntryIdx(idx) || m_entries[idx].address != entry) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Invalid DataEntry index [%d] at write.", idx);
        return -1;
    }
    DATA_ENTRY_INFO &rec = m_entries[idx];
    if (length < 0 || !data || length > rec.capacity) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Failed to write data.");
        ClearWriterMarks(rec);
        return -1;
    }
    entry->length = length;
    std::memcpy(entry->Payload(), data, static_cast<size_t>(length));
    TryStopWrite(entry, timeStamp, kind, flags, frameCount);
    return 0;
}

void ShmStreamFifo::SetCodec(const std::string &name)
{
    LockMutex();
    std::memset(m_codec, 0, sizeof m_codec);
    std::memcpy(m_codec, name.data(), std::min<size_t>(name.size(), sizeof m_codec - 1));
    UnlockMutex();
}

std::string ShmStreamFifo::GetCodec()
{
    LockMutex();
    const std::string name(m_codec, strnlen(m_codec, sizeof m_codec));
    UnlockMutex();
    return name;
}

void ShmStreamFifo::SetExtra(unsigned char *data, int size)
{
    if (size <= 0 || !data) {
        m_extraSize = 0;
        return;
    }
    if (size > kMaxExtra) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Exceed max extra data size[%d].", size);
        size = kMaxExtra;
    }
    LockMutex();
    m_extraSize = size;
    std::memcpy(m_extra, data, static_cast<size_t>(size));
    UnlockMutex();
}

void ShmStreamFifo::GetExtra(unsigned char *buffer, int &size)
{
    LockMutex();
    if (m_extraSize <= 0 || size <= 0 || !buffer) {
        size = 0;
    } else if (size < m_extraSize) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Input buffer size is not enough");
        std::memcpy(buffer, m_extra, static_cast<size_t>(size));
    } else {
        size = m_extraSize;
        std::memcpy(buffer, m_extra, static_cast<size_t>(size));
    }
    UnlockMutex();
}

void ShmStreamFifo::SetResolution(int width, int height)
{
    ShmStreamFifoFile::Fence();
    m_width = width;
    m_height = height;
    ShmStreamFifoFile::Fence();
}

int ShmStreamFifo::GetWidth() const
{
    return ShmStreamFifoFile::Load(m_width);
}

int ShmStreamFifo::GetHeight() const
{
    return ShmStreamFifoFile::Load(m_height);
}

void ShmStreamFifo::AccConnectCnt()
{
    __atomic_add_fetch(&m_connectCnt, 1, __ATOMIC_SEQ_CST);
}

int ShmStreamFifo::GetConnectCnt() const
{
    return ShmStreamFifoFile::Load(m_connectCnt);
}

void ShmStreamFifo::ClearLatestIframeIdx()
{
    ShmStreamFifoFile::Store(m_latestIframeIdx, -1);
}

bool ShmStreamFifo::IsIFrameReady() const
{
    return ShmStreamFifoFile::Load(m_latestIframeIdx) >= 0;
}

int ShmStreamFifo::GetLastWrittenIdx() const
{
    return ShmStreamFifoFile::Load(m_lastWrittenIdx);
}

int ShmStreamFifo::GetLatestIframeIdx() const
{
    return ShmStreamFifoFile::Load(m_latestIframeIdx);
}

int ShmStreamFifo::GetNextWriteId() const
{
    return ShmStreamFifoFile::Load(m_nextWriteId);
}

void ShmStreamFifo::ResetWriteStat()
{
    m_writeStat.frameAcc = 0;
    m_writeStat.fps = -1;
    m_writeStat.lastUpdate = ShmStreamFifoFile::g_mono();
}

void ShmStreamFifo::ResetReadStat()
{
    m_readStat.frameAcc = 0;
    m_readStat.byteAcc = 0;
    m_readStat.fps = 0;
    m_readStat.bps = 0;
    m_readStat.lastUpdate = ShmStreamFifoFile::g_wall();
}

void ShmStreamFifo::UpdateWriteStat(int frames)
{
    m_writeStat.frameAcc += frames;
    const int now = ShmStreamFifoFile::g_mono();
    const int elapsed = now - m_writeStat.lastUpdate;
    if (elapsed > 10) {
        m_writeStat.fps = (m_writeStat.frameAcc + elapsed / 2) / elapsed;
        m_writeStat.frameAcc = 0;
        m_writeStat.lastUpdate = now;
    }
}

void ShmStreamFifo::UpdateReadStat(int frames, int bytes)
{
    __atomic_add_fetch(&m_readStat.frameAcc, frames, __ATOMIC_SEQ_CST);
    __atomic_add_fetch(&m_readStat.byteAcc, bytes, __ATOMIC_SEQ_CST);
    const int now = ShmStreamFifoFile::g_wall();
    const int elapsed = now - ShmStreamFifoFile::Load(m_readStat.lastUpdate);
    if (elapsed > 10) {
        ShmStreamFifoFile::Store(m_readStat.fps,
                                 (ShmStreamFifoFile::Load(m_readStat.frameAcc) + elapsed / 2) / elapsed);
        ShmStreamFifoFile::Store(m_readStat.bps,
                                 (ShmStreamFifoFile::Load(m_readStat.byteAcc) + elapsed / 2) / elapsed);
        ShmStreamFifoFile::Store(m_readStat.frameAcc, 0);
        ShmStreamFifoFile::Store(m_readStat.byteAcc, 0);
        ShmStreamFifoFile::Store(m_readStat.lastUpdate, now);
    }
}

int ShmStreamFifo::GetWriteFPS()
{
    if (ShmStreamFifoFile::g_mono() - m_writeStat.lastUpdate >= 20) {
        m_writeStat.fps = 0;
    }
    return m_writeStat.fps;
}

int ShmStreamFifo::GetReadFPS()
{
    return (ShmStreamFifoFile::g_wall() - ShmStreamFifoFile::Load(m_readStat.lastUpdate) >= 20)
               ? 0
               : ShmStreamFifoFile::Load(m_readStat.fps);
}

int ShmStreamFifo::GetReadBPS()
{
    return (ShmStreamFifoFile::g_wall() - ShmStreamFifoFile::Load(m_readStat.lastUpdate) >= 20)
               ? 0
               : ShmStreamFifoFile::Load(m_readStat.bps);
}

void ShmStreamFifo::Free()
{
    for (ShmEntryHandler &h : m_handlers) {
        h.FreeMem();
    }
}

// ---- reader side ----

void ShmStreamFifo::StartRead(DATA_ENTRY_INFO *info)
{
    if (!info) {
        return;
    }
    std::memcpy(info, m_entries, sizeof m_entries);
    for (int i = 0; i < kMaxEntries; ++i) {
        info[i].address = nullptr;
    }
}

void ShmStreamFifo::StopRead(DATA_ENTRY_INFO *info)
{
    if (!info) {
        return;
    }
    for (int i = 0; i < kMaxEntries; ++i) {
        if (info[i].address) {
            ShmSegmentProvider::Current()->Detach(info[i].address);
            info[i].address = nullptr;
        }
    }
}

bool ShmStreamFifo::MarkRead(DATA_ENTRY_INFO &record)
{
    if (__atomic_load_n(&record.state, __ATOMIC_SEQ_CST) & ~kReaderMask) {
        return false;
    }
    const uint32_t now = __atomic_add_fetch(&record.state, 1u, __ATOMIC_SEQ_CST);
    if (now & ~kReaderMask) {
        __atomic_sub_fetch(&record.state, 1u, __ATOMIC_SEQ_CST);
        return false;
    }
    return true;
}

void ShmStreamFifo::ReleaseReader(int index)
{
    if (IsEntryIdx(index)) {
        __atomic_sub_fetch(&m_entries[index].state, 1u, __ATOMIC_SEQ_CST);
    }
}

std::vector<int> ShmStreamFifo::SearchNearIdx(int prevId)
{
    std::vector<int> list;
    const int last = ShmStreamFifoFile::Load(m_lastWrittenIdx);
    const int count = EntryCount();
    if (!IsEntryIdx(last)) {
        return list;
    }
    const int newest = m_entries[last].id;
    if (newest == prevId) {
        return list;
    }
    int target = (prevId == kNoId) ? newest : (prevId > 9999 ? 0 : prevId + 1);
    auto distance = [&target](int id) {
        int d = id - target;
        return d < 0 ? d + kMaxId : d;
    };
    if (prevId != kNoId && distance(newest) > count) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_INFO,
                 "[%s]: NextID change[%d]->[%d], PreID[%d], LatestIdx[%d].", m_codec, target, newest, prevId,
                 last);
        target = newest;
    }
    int bound = count;
    int idx = last;
    for (int n = 0; n < count; ++n, idx = GetPrevIdx(idx)) {
        const int id = m_entries[idx].id;
        if (id == kNoId) {
            continue;  // never written: no frame to offer
        }
        const int d = distance(id);
        if (d < bound) {
            list.insert(list.begin(), idx);
            bound = d;
            if (d == 0) {
                break;
            }
        }
    }
    return list;
}

int ShmStreamFifo::GetReadableEntryIdx(int prevId)
{
    for (int idx : SearchNearIdx(prevId)) {
        if (__atomic_load_n(&m_entries[idx].state, __ATOMIC_SEQ_CST) & ~kReaderMask) {
            continue;
        }
        if (MarkRead(m_entries[idx])) {
            return idx;
        }
    }
    return -1;
}

DataEntry *ShmStreamFifo::GetDataEntryForRead(int index, DATA_ENTRY_INFO *info)
{
    if (!IsEntryIdx(index)) {
        return nullptr;
    }
    if (!info) {
        ReleaseReader(index);
        return nullptr;
    }
    DATA_ENTRY_INFO &mine = info[index];
    DATA_ENTRY_INFO &rec = m_entries[index];
    if (mine.version == rec.version && mine.address) {
        if (mine.address->index != index) {
            VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_ERROR, "Invalid DataEntry[%d], Idx[%d].",
                     mine.address->index, index);
            ReleaseReader(index);
            mine.address = nullptr;
            return nullptr;
        }
    } else {
        mine.version = rec.version;
        if (mine.address) {
            ShmSegmentProvider::Current()->Detach(mine.address);
        }
        mine.address = nullptr;
        // Attach the entry's current segment for this reader, when the platform has one.
        ShmSegmentProvider *provider = ShmSegmentProvider::Current();
        int err = 0;
        const int id = provider->Find(m_baseKey + index, err);
        void *addr = id >= 0 ? provider->Attach(id, err) : nullptr;
        if (!addr || static_cast<DataEntry *>(addr)->index != index) {
            ReleaseReader(index);
            return nullptr;
        }
        mine.address = static_cast<DataEntry *>(addr);
    }
    DataEntry *entry = mine.address;
    if (rec.id != entry->writeId) {
        VTRY_LOG(LOG_CATEG_STREAMFIFO, LOG_LEVEL_NOTICE, "[%s]: Id mismatch, Idx[%d], m_ID[%d], ID[%d].",
                 m_codec, index, rec.id, entry->writeId);
        rec.id = entry->writeId;
    }
    return entry;
}

DataEntry *ShmStreamFifo::HoldEntryAt(int idx, int prevId, DATA_ENTRY_INFO *info)
{
    if (!IsEntryIdx(idx)) {
        return nullptr;
    }
    DATA_ENTRY_INFO &rec = m_entries[idx];
    if (rec.id == prevId || (__atomic_load_n(&rec.state, __ATOMIC_SEQ_CST) & ~kReaderMask) ||
        !MarkRead(rec)) {
        return nullptr;
    }
    return GetDataEntryForRead(idx, info);
}

DataEntry *ShmStreamFifo::ReadLatest(int prevId, DATA_ENTRY_INFO *info)
{
    return HoldEntryAt(ShmStreamFifoFile::Load(m_lastWrittenIdx), prevId, info);
}

DataEntry *ShmStreamFifo::ReadLatestIFrame(int prevId, DATA_ENTRY_INFO *info)
{
    return HoldEntryAt(ShmStreamFifoFile::Load(m_latestIframeIdx), prevId, info);
}

DataEntry *ShmStreamFifo::ReadNext(int prevId, DATA_ENTRY_INFO *info)
{
    return GetDataEntryForRead(GetReadableEntryIdx(prevId), info);
}

void ShmStreamFifo::ReadFinish(DataEntry *entry, bool updateStats, DATA_ENTRY_INFO *)
{
    if (!entry) {
        return;
    }
    if (updateStats) {
        UpdateReadStat(entry->frameCount, entry->length);
    }
    ReleaseReader(entry->index);
}

void ShmStreamFifo::ReadDataEntry(DataEntry *entry, unsigned char *&buffer, int &size)
{
    if (!entry || !IsValidLength(entry->length)) {
        return;
    }
    if (buffer) {
        const int n = std::min(entry->length, size);
        if (n > 0) {
            std::memcpy(buffer, entry->Payload(), static_cast<size_t>(n));
        }
        size = std::max(n, 0);
    } else {
        buffer = new unsigned char[entry->length];
        size = entry->length;
        std::memcpy(buffer, entry->Payload(), static_cast<size_t>(size));
    }
}

bool ShmStreamFifo::GetValidFrame(DataEntry *entry, unsigned char *&data, int &length)
{
    if (!entry || !IsValidLength(entry->length)) {
        data = nullptr;
        length = 0;
        return false;
    }
    data = entry->Payload();
    length = entry->length;
    return true;
}

void ShmStreamFifo::UpdateEntryIfChanged(int index, DATA_ENTRY_INFO &record)
{
    if (!IsEntryIdx(index)) {
        return;
    }
    if (record.version != m_entries[index].version || !record.address) {
        record.version = m_entries[index].version;
        record.address = nullptr;
    }
}

int ShmStreamFifo::CopyOutAndFinish(DataEntry *entry, int &prevId, unsigned char *&buffer, int &size,
                                    long long &timeStamp, ES_KIND &kind, int &flags, bool updateStats,
                                    DATA_ENTRY_INFO *info)
{
    if (!entry) {
        size = 0;
        return -1;
    }
    ReadDataEntry(entry, buffer, size);
    prevId = entry->writeId;
    timeStamp = entry->timeStamp;
    kind = static_cast<ES_KIND>(entry->kind);
    flags = entry->flags;
    ReadFinish(entry, updateStats, info);
    return 0;
}

int ShmStreamFifo::ReadLatest(int &prevId, unsigned char *&buffer, int &size, long long &timeStamp,
                              ES_KIND &kind, int &flags, bool updateStats, DATA_ENTRY_INFO *info)
{
    return CopyOutAndFinish(ReadLatest(prevId, info), prevId, buffer, size, timeStamp, kind, flags,
                            updateStats, info);
}

int ShmStreamFifo::ReadNext(int &prevId, unsigned char *&buffer, int &size, long long &timeStamp,
                            ES_KIND &kind, int &flags, bool updateStats, DATA_ENTRY_INFO *info)
{
    return CopyOutAndFinish(ReadNext(prevId, info), prevId, buffer, size, timeStamp, kind, flags, updateStats,
                            info);
}

int ShmStreamFifo::ReadLatest(int &prevId, unsigned char *&buffer, int &size, bool updateStats)
{
    long long ts = 0;
    ES_KIND kind = ES_KIND_UNKNOWN;
    int flags = 0;
    return ReadLatest(prevId, buffer, size, ts, kind, flags, updateStats);
}

int ShmStreamFifo::ReadLatest(unsigned char *&buffer, int &size)
{
    int prevId = kNoId;
    return ReadLatest(prevId, buffer, size, false);
}

int ShmStreamFifo::ReadLatestIFrame(int &prevId, unsigned char *&buffer, int &size, DATA_ENTRY_INFO *info)
{
    long long timeStamp = 0;
    ES_KIND kind = ES_KIND_UNKNOWN;
    int flags = 0;
    return CopyOutAndFinish(ReadLatestIFrame(prevId, info), prevId, buffer, size, timeStamp, kind, flags,
                            false, info);
}

int ShmStreamFifo::ReadLatestIFrame(unsigned char *&buffer, int &size)
{
    int prevId = kNoId;
    return ReadLatestIFrame(prevId, buffer, size, nullptr);
}
