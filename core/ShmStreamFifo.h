#pragma once
// Stream FIFO over shared segments: one writer fills a ring of 10 to 30 entries, each an
// entry segment holding one frame with its header; readers take the newest frame, the
// newest key frame or the frame after the one they read last. The writer never waits: it
// skips entries that readers hold. The state word of each entry record is the only lock
// on entries; the mutex guards the codec name and the extra data.

#include <pthread.h>
#include <cstdint>
#include <string>
#include <vector>

enum ES_KIND : int32_t
{
    ES_KIND_UNKNOWN = 0,
    ES_KIND_VIDEO = 1,
    ES_KIND_AUDIO = 2,
};

// Header of an entry segment; the payload follows it.
struct DataEntry
{
    int32_t index;
    int32_t length;
    int32_t capacity;
    int32_t writeId;
    int32_t frameCount;
    int32_t flags;
    int64_t timeStamp;
    int32_t kind;
    int32_t pad;
    unsigned char *Payload() { return reinterpret_cast<unsigned char *>(this) + sizeof(DataEntry); }
};

// One entry record: the FIFO's own, or a reader's copy in which only the version and the
// address are the reader's.
struct __tag_DATA_ENTRY_INFO
{
    int32_t id;
    int32_t version;
    uint32_t state;  // bits 0-27: readers holding the entry; bits 28-31: writer marks
    int32_t capacity;
    DataEntry *address;
};
typedef __tag_DATA_ENTRY_INFO DATA_ENTRY_INFO;

class ShmEntryHandler
{
public:
    void Reset();
    DataEntry *GetDataEntry(int key, int size, int index);
    DataEntry *GetDataEntry() { return nullptr; }
    void FreeMem();
    static void DtDataEntry(DataEntry *&entry) { entry = nullptr; }

    int key;
    int segId;
    int size;
    DataEntry *address;
};

class ShmStreamFifo
{
public:
    static constexpr int kMaxEntries = 30;
    static constexpr int kNoId = 10001;
    static constexpr int kMaxId = 10000;
    static constexpr int kMaxPayload = 4194303;
    static constexpr int kMaxEntrySize = 4194304;
    static constexpr int kMaxExtra = 1024;
    static constexpr uint32_t kWriterMark = 0x10000000;
    static constexpr uint32_t kReaderMask = 0x0FFFFFFF;

    struct WriteStat
    {
        int32_t frameAcc;
        int32_t fps;
        int32_t lastUpdate;
    };
    struct ReadStat
    {
        int32_t frameAcc;
        int32_t byteAcc;
        int32_t fps;
        int32_t bps;
        int32_t lastUpdate;
    };

    // Writer side.
    void Init(int baseKey, int entrySize, int count);
    int WriteData(unsigned char *data, int length, long long timeStamp, ES_KIND kind, int flags,
                  int frameCount);
    DataEntry *TryStartWrite(int length);
    void TryStopWrite(DataEntry *entry, long long timeStamp, ES_KIND kind, int flags, int frameCount);
    void SetCodec(const std::string &name);
    std::string GetCodec();
    void SetExtra(unsigned char *data, int size);
    void GetExtra(unsigned char *buffer, int &size);
    void SetResolution(int width, int height);
    int GetWidth() const;
    int GetHeight() const;
    void AccConnectCnt();
    int GetConnectCnt() const;
    void ClearLatestIframeIdx();
    bool IsIFrameReady() const;
    int GetFifoCnt() const { return EntryCount(); }
    int GetNextIdx(int i) const { return (i + 1 >= EntryCount() || i + 1 < 0) ? 0 : i + 1; }
    int GetPrevIdx(int i) const { return (i - 1 < 0 || i - 1 >= EntryCount()) ? EntryCount() - 1 : i - 1; }
    int GetWriteFPS();
    int GetReadFPS();
    int GetReadBPS();
    int ResizeEntryIfTooSmall(int index, int size);
    int GetWritableEntryIdx();
    static bool MarkWrite(DATA_ENTRY_INFO &record);
    void Free();

    // Reader side.
    void StartRead(DATA_ENTRY_INFO *info);
    void StopRead(DATA_ENTRY_INFO *info);
    DataEntry *ReadLatest(int prevId, DATA_ENTRY_INFO *info);
    DataEntry *ReadLatestIFrame(int prevId, DATA_ENTRY_INFO *info);
    DataEntry *ReadNext(int prevId, DATA_ENTRY_INFO *info);
    void ReadFinish(DataEntry *entry, bool updateStats, DATA_ENTRY_INFO *info);
    DataEntry *ReadLatest() { return ReadLatest(kNoId, nullptr); }
    DataEntry *ReadLatestIFrame() { return ReadLatestIFrame(kNoId, nullptr); }
    int ReadLatest(int &prevId, unsigned char *&buffer, int &size, long long &timeStamp, ES_KIND &kind,
                   int &flags, bool updateStats, DATA_ENTRY_INFO *info = nullptr);
    int ReadNext(int &prevId, unsigned char *&buffer, int &size, long long &timeStamp, ES_KIND &kind,
                 int &flags, bool updateStats, DATA_ENTRY_INFO *info = nullptr);
    int ReadLatest(int &prevId, unsigned char *&buffer, int &size, bool updateStats);
    int ReadLatest(unsigned char *&buffer, int &size);
    int ReadLatestIFrame(int &prevId, unsigned char *&buffer, int &size, DATA_ENTRY_INFO *info);
    int ReadLatestIFrame(unsigned char *&buffer, int &size);
    static void ReadDataEntry(DataEntry *entry, unsigned char *&buffer, int &size);
    static bool GetValidFrame(DataEntry *entry, unsigned char *&data, int &length);
    void UpdateEntryIfChanged(int index, DATA_ENTRY_INFO &record);
    std::vector<int> SearchNearIdx(int prevId);
    int GetReadableEntryIdx(int prevId);
    static bool MarkRead(DATA_ENTRY_INFO &record);
    DataEntry *GetDataEntryForRead(int index, DATA_ENTRY_INFO *info);

    // Read-only views for diagnostics and tests.
    int GetLastWrittenIdx() const;
    int GetLatestIframeIdx() const;
    int GetNextWriteId() const;
    const DATA_ENTRY_INFO &GetEntryInfo(int index) const { return m_entries[index]; }
    DATA_ENTRY_INFO &EntryInfoForTest(int index) { return m_entries[index]; }
    // Stands in for another process writing the ring's positions into the segment (tests only).
    void SetPositionsForTest(int lastWrittenIdx, int latestIframeIdx, int count);

    // Clocks of the statistics, in whole seconds; replaceable for tests.
    typedef int (*ClockFn)();
    static void SetClocks(ClockFn monotonic, ClockFn wall);

private:
    void LockMutex();
    void UnlockMutex();
    void ResetWriteStat();
    void ResetReadStat();
    void UpdateWriteStat(int frames);
    void UpdateReadStat(int frames, int bytes);
    void ReleaseReader(int index);
    // Holds the entry at idx for reading when it is not prevId's and no writer marks it.
    DataEntry *HoldEntryAt(int idx, int prevId, DATA_ENTRY_INFO *info);
    // Copies a held entry out, reports its fields and ends the hold; -1 (size 0) for none.
    int CopyOutAndFinish(DataEntry *entry, int &prevId, unsigned char *&buffer, int &size,
                         long long &timeStamp, ES_KIND &kind, int &flags, bool updateStats,
                         DATA_ENTRY_INFO *info);
    static void ClearWriterMarks(DATA_ENTRY_INFO &record);
    static bool IsValidLength(int length) { return length >= 1 && length <= kMaxPayload; }
    // Every index and count read from the segment is checked against the ring before use: the
    // segment is shared, so they are outside input.
    int EntryCount() const;
    bool IsEntryIdx(int index) const { return index >= 0 && index < EntryCount(); }

    pthread_mutex_t m_mutex;
    int32_t m_nextWriteId;
    int32_t m_baseKey;
    int32_t m_lastWrittenIdx;
    int32_t m_latestIframeIdx;
    int32_t m_count;
    WriteStat m_writeStat;
    ReadStat m_readStat;
    int32_t m_width;
    int32_t m_height;
    int32_t m_connectCnt;
    int32_t m_extraSize;
    DATA_ENTRY_INFO m_entries[kMaxEntries];
    char m_codec[20];
    unsigned char m_extra[kMaxExtra];
    ShmEntryHandler m_handlers[kMaxEntries];
};

class ShmFifoHandler
{
public:
    ShmFifoHandler();
    ~ShmFifoHandler();
    ShmStreamFifo *GetStreamFifo(int key, int entrySize, int count);
    void FreeMem();

    int key;
    int segId;
    int size;
    ShmStreamFifo *address;
};

int GetMonoTimeSec();
