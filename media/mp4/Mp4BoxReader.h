#pragma once
// The common frame of the per-type MP4 box readers: the whole box read into memory, big-endian
// getters that yield 0 beyond the payload while the remaining count still drops, the string
// getter and bounded copies. The destructor releases the buffer and logs "Not enough data"
// when the fields asked for ran past the payload. Also the engine-log helper of the reader and
// the readers' entry points used by the dispatch table. Demux thread only.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/EngineLogLine.h"
#include "media/access/StreamBase.h"
#include "media/mp4/LibMp4.h"

// One engine-log line of the box reader for the player of `stream` (a StreamBase*).
#define MP4_LOG(stream, level, ...) \
    EngineLogLine((stream) ? (stream)->GetGlobalInfo() : nullptr, level, "src/LibMp4", __LINE__, __VA_ARGS__)

class Mp4BoxReader
{
public:
    // Reads `box` whole from the stream position (its first byte); Ok() tells whether it could.
    Mp4BoxReader(StreamBase *stream, MP4_Box_s *box);
    ~Mp4BoxReader();
    Mp4BoxReader(const Mp4BoxReader &) = delete;
    Mp4BoxReader &operator=(const Mp4BoxReader &) = delete;

    bool Ok() const { return m_buffer != nullptr; }
    // A zero-filled record of `size` bytes attached to the box; null on failure.
    void *NewRecord(size_t size);
    template <typename T>
    T *NewRecord()
    {
        return static_cast<T *>(NewRecord(sizeof(T)));
    }

    uint8_t Get1() { return static_cast<uint8_t>(Get(1)); }
    uint16_t Get2() { return static_cast<uint16_t>(Get(2)); }
    uint32_t Get3() { return static_cast<uint32_t>(Get(3)); }
    uint32_t Get4() { return static_cast<uint32_t>(Get(4)); }
    uint64_t Get8() { return Get(8); }
    // Version and flags of a full box.
    void GetFullHeader(uint8_t &version, uint32_t &flags);
    // The zero-terminated string at the cursor as an own copy, or null.
    char *GetString();
    // Copies `n` bytes at the cursor into `dst`, zero where the payload lacks them; the cursor
    // and the count move by `n`.
    void CopyBytes(uint8_t *dst, int64_t n);
    // Passes over `n` bytes.
    void Skip(int64_t n);
    // The value of the next `width` bytes without moving (0 beyond the payload).
    uint64_t Peek(int width) const;
    // Passes over the rest of the payload and forgets a shortfall (no "Not enough data").
    void Consume();

    int64_t Remaining() const { return m_remaining; }
    // Whole entries of `width` bytes the rest of the payload can hold, at most `declared`.
    uint32_t EntriesFit(uint32_t declared, int width) const;
    const uint8_t *Cursor() const { return m_cursor; }
    StreamBase *Stream() const { return m_stream; }
    MP4_Box_s *Box() const { return m_box; }

private:
    uint64_t Get(int width);

    StreamBase *m_stream;
    MP4_Box_s *m_box;
    uint8_t *m_buffer = nullptr;
    const uint8_t *m_cursor = nullptr;
    int64_t m_remaining = 0;
};

// Opening of a per-type reader: a null stream, a box that cannot be read whole and a record
// that cannot be created all drop the box (0). Declares `r` (the frame) and `d` (the record).
#define MP4_READER_BEGIN(type)     \
    if (!stream)                   \
        return 0;                  \
    Mp4BoxReader r(stream, box);   \
    if (!r.Ok())                   \
        return 0;                  \
    type *d = r.NewRecord<type>(); \
    if (!d)                        \
        return 0;

// Zero-filled table of `count` entries of T; null for 0 entries or on failure.
template <typename T>
T *Mp4NewTable(uint32_t count)
{
    return count ? static_cast<T *>(calloc(count, sizeof(T))) : nullptr;
}

// Creates each table with `count` entries: false when one cannot be created (those created stay
// for the record's free operation).
template <typename... T>
bool Mp4NewTables(uint32_t count, T **...tables)
{
    bool ok = true;
    ((*tables = Mp4NewTable<T>(count), ok = ok && (*tables || !count)), ...);
    return ok;
}

// Creates the tables with `count` entries and fills entry i of each through readEntry(i): false
// when one cannot be created (as Mp4NewTables).
template <typename ReadEntry, typename... T>
bool Mp4ReadTables(uint32_t count, ReadEntry readEntry, T **...tables)
{
    if (!Mp4NewTables(count, tables...))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        readEntry(i);
    return true;
}

// Frees each table and forgets it: the body of a record's free operation.
template <typename... T>
void Mp4FreeTables(T **...tables)
{
    ((free(*tables), *tables = nullptr), ...);
}

// Driver steps the readers call (LibMp4.cpp).
int MP4_ReadBoxContainerRaw(StreamBase *stream, MP4_Box_s *container);
int MP4_ReadBoxContainer(StreamBase *stream, MP4_Box_s *container);
int MP4_ReadBoxSkip(StreamBase *stream, MP4_Box_s *box);
int MP4_ReadBox_default(StreamBase *stream, MP4_Box_s *box);
int MP4_ReadBox_cmov(StreamBase *stream, MP4_Box_s *box);
int MP4_ReadBox_meta(StreamBase *stream, MP4_Box_s *box);
void MP4_FreeBox_Common(MP4_Box_s *box);

// Leaf boxes (LibMp4Boxes.cpp).
int MP4_ReadBox_ftyp(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_mvhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_tkhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_mdhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_hdlr(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_vmhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_smhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_hmhd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_url(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_urn(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_dref(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stts(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_ctts(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stsz(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stsc(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stco_co64(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stss(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stsh(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_stdp(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_padb(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_elst(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_cprt(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_dcom(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_cmvd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_gnre(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_trkn(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_tref_generic(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_rdrf(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_rmdr(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_rmqu(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_rmvc(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_drms(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_skcr(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_0xa9xxx(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_chpl(StreamBase *, MP4_Box_s *);
void MP4_FreeBox_ftyp(MP4_Box_s *);
void MP4_FreeBox_hdlr(MP4_Box_s *);
void MP4_FreeBox_url(MP4_Box_s *);
void MP4_FreeBox_urn(MP4_Box_s *);
void MP4_FreeBox_stts(MP4_Box_s *);
void MP4_FreeBox_ctts(MP4_Box_s *);
void MP4_FreeBox_stsz(MP4_Box_s *);
void MP4_FreeBox_stsc(MP4_Box_s *);
void MP4_FreeBox_stco_co64(MP4_Box_s *);
void MP4_FreeBox_stss(MP4_Box_s *);
void MP4_FreeBox_stsh(MP4_Box_s *);
void MP4_FreeBox_stdp(MP4_Box_s *);
void MP4_FreeBox_padb(MP4_Box_s *);
void MP4_FreeBox_elst(MP4_Box_s *);
void MP4_FreeBox_cprt(MP4_Box_s *);
void MP4_FreeBox_cmvd(MP4_Box_s *);
void MP4_FreeBox_tref_generic(MP4_Box_s *);
void MP4_FreeBox_rdrf(MP4_Box_s *);
void MP4_FreeBox_0xa9xxx(MP4_Box_s *);
void MP4_FreeBox_chpl(MP4_Box_s *);

// Sample descriptions and codec configurations (LibMp4SampleEntries.cpp).
int MP4_ReadBox_stsd(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_sample_vide(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_sample_soun(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_sample_mp4s(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_sample_text(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_sample_tx3g(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_avcC(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_esds(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_dac3(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_enda(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_frma(StreamBase *, MP4_Box_s *);
int MP4_ReadBox_Binary(StreamBase *, MP4_Box_s *);
void MP4_FreeBox_sample_vide(MP4_Box_s *);
void MP4_FreeBox_sample_soun(MP4_Box_s *);
void MP4_FreeBox_avcC(MP4_Box_s *);
void MP4_FreeBox_esds(MP4_Box_s *);
void MP4_FreeBox_Binary(MP4_Box_s *);
