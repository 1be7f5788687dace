/*
 * Reads the chunk structure of an AVI file into a tree and frees it again. AVI_ChunkReadRoot
 * builds an artificial root list and calls _AVI_ChunkRead per top-level chunk; that peeks the
 * header, picks a reader from a table by the chunk's code, and the list reader calls back into it
 * for the children. Readers expect the stream at the chunk header and, on success, leave it where
 * reading goes on. A failure ends the list being read but keeps what was read before it, so users
 * have to look up the chunks they need. What a reader allocates belongs to its chunk until
 * _AVI_ChunkFree releases it through the same table.
 */
#include "media/avi/LibAVI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storeutil/StatusStrUtils.h"
#include "media/EngineLogLine.h"
#include "media/access/StreamBase.h"

namespace LibAVI_ {

// Has to give a constant expression, because the codes are also used as case labels.
#define FCC(a, b, c, d) AVI_FOURCC(a, b, c, d)

const uint32_t kRiff = FCC('R', 'I', 'F', 'F');
const uint32_t kList = FCC('L', 'I', 'S', 'T');
const uint32_t kMovi = FCC('m', 'o', 'v', 'i');
const uint32_t kIndx = FCC('i', 'n', 'd', 'x');
// A body above this is never read into memory.
const uint64_t kMaxBody = 100000000;
// Lists nested deeper than this are kept without children: a crafted file must not exhaust
// the demux thread's stack.
const unsigned kMaxDepth = 1000;

// Takes the engine info from the stream, so it must not be used before the stream is known to be
// non-null.
#define AVI_LOG(stream, level, ...) \
    EngineLogLine((stream)->GetGlobalInfo(), level, "src/LibAVI", __LINE__, __VA_ARGS__)

// Chunk data is padded to an even length: 5 becomes 6, 4 stays 4. In 64 bits, rounding up the size
// 0xFFFFFFFF does not wrap to 0.
uint64_t Even(uint64_t x)
{
    return x + (x & 1);
}

uint32_t BE32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t LE32(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A chunk body read whole (header and padded data); fields are taken from byte 8 on, each only
// while the data holds it (a field that does not fit fails the reader).
class Body
{
public:
    // The stream must stand at the chunk header, which ReadCommon only peeked. A size of 5 reads 8
    // + 6 = 14 bytes, which leaves the stream at the following chunk. On failure m_buffer stays
    // null and the reader has to check Ok before anything else.
    Body(StreamBase *stream, const avi_chunk_u *chunk) : m_total(Even(chunk->i_chunk_size) + 8)
    {
        if (m_total > kMaxBody) {
            AVI_LOG(stream, ELOG_LEVEL_ERROR, "Big chunk ignored");
            return;
        }
        uint8_t *buffer = static_cast<uint8_t *>(malloc(m_total));
        if (!buffer)
            return;
        // A chunk cut off by the end of the stream is refused whole.
        if (stream->Read(buffer, static_cast<long long>(m_total)) < static_cast<long long>(m_total)) {
            free(buffer);
            return;
        }
        m_buffer = buffer;
        m_cursor = buffer + 8;
        m_remaining = m_total - 8;
    }
    ~Body() { free(m_buffer); }
    // The buffer is freed in the destructor, so a copy would free it twice.
    Body(const Body &) = delete;
    Body &operator=(const Body &) = delete;

    bool Ok() const { return m_buffer != nullptr; }
    bool Fits(uint64_t n) const { return m_remaining >= n; }
    // Start of the chunk's data, wherever the cursor is. Valid only while Ok holds, and only as
    // long as this object lives, hence CopyBytes in the readers.
    const uint8_t *Data() const { return m_buffer + 8; }
    // Counts the 8 header bytes and the padding too; ReadIndx subtracts them.
    uint64_t Total() const { return m_total; }
    bool U8(uint8_t &v)
    {
        return Take(1, [&](const uint8_t *p) { v = p[0]; });
    }
    bool U16(uint16_t &v)
    {
        return Take(2, [&](const uint8_t *p) { v = uint16_t(p[0] | (p[1] << 8)); });
    }
    bool U32(uint32_t &v)
    {
        return Take(4, [&](const uint8_t *p) { v = LE32(p); });
    }
    // Unlike the unsigned readers, which leave v alone when the field does not fit, this one sets
    // it to 0.
    bool I32(int32_t &v)
    {
        uint32_t u = 0;
        const bool ok = U32(u);
        v = static_cast<int32_t>(u);
        return ok;
    }
    // The low half comes first in the file: 01 00 00 00 02 00 00 00 is 0x200000001.
    bool U64(uint64_t &v)
    {
        return Take(8, [&](const uint8_t *p) { v = LE32(p) | (uint64_t(LE32(p + 4)) << 32); });
    }
    bool Fourcc(uint32_t &v)
    {
        return Take(4, [&](const uint8_t *p) { v = BE32(p); });
    }
    bool Skip(uint64_t n)
    {
        return Take(n, [](const uint8_t *) {});
    }

private:
    // The one place where the cursor moves. The length is checked before the bytes are touched,
    // and a failed call moves nothing. Cursor and m_remaining have to change together.
    template <typename F>
    bool Take(uint64_t n, F &&read)
    {
        if (m_remaining < n)
            return false;
        read(m_cursor);
        m_cursor += n;
        m_remaining -= n;
        return true;
    }

    uint64_t m_total;
    uint8_t *m_buffer = nullptr;
    const uint8_t *m_cursor = nullptr;
    uint64_t m_remaining = 0;
};

// Copies bytes out of a Body into memory that the chunk owns and releases with free. A size of 0
// still allocates one byte, so null means just that memory ran out.
uint8_t *CopyBytes(const uint8_t *data, uint64_t size)
{
    uint8_t *copy = static_cast<uint8_t *>(malloc(size ? size : 1));
    if (copy && size)
        memcpy(copy, data, size);
    return copy;
}

// Clears the whole chunk, links included, and fills in code, size and position. It only peeks, so
// the stream stays at the header for the reader that follows. Since p_father is wiped as well, the
// caller sets it afterwards.
int ReadCommon(StreamBase *stream, avi_chunk_u *chunk)
{
    memset(chunk, 0, sizeof(*chunk));
    const unsigned char *peek = nullptr;
    if (stream->Peek(&peek, 8) < 8)
        return AVI_ERROR;
    chunk->i_chunk_fourcc = BE32(peek);
    chunk->i_chunk_size = LE32(peek + 4);
    chunk->i_chunk_pos = static_cast<uint64_t>(stream->GetPosition());
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "found Chunk fourcc:%8.8x (%4.4s) size:%lld pos:%lld",
            chunk->i_chunk_fourcc, AVI_FourccText(chunk->i_chunk_fourcc).text,
            static_cast<long long>(chunk->i_chunk_size), static_cast<long long>(chunk->i_chunk_pos));
    return AVI_OK;
}

// Moves the stream behind a chunk without reading its data: position 100 and size 5 lead to 100 +
// 8 + 6 = 114. With a null chunk it steps over the one at the current position.
int NextChunk(StreamBase *stream, avi_chunk_u *chunk)
{
    avi_chunk_u temp;
    if (!chunk) {
        if (ReadCommon(stream, &temp) != AVI_OK)
            return AVI_ERROR;
        chunk = &temp;
    }
    const uint64_t next = chunk->i_chunk_pos + 8 + Even(chunk->i_chunk_size);
    // A chunk that claims to reach beyond its parent list is treated as damaged. The chunk read
    // into temp has no parent and skips this check.
    if (const avi_chunk_u *father = chunk->p_father) {
        if (next > father->i_chunk_pos + 8 + Even(father->i_chunk_size))
            return AVI_ERROR;
    }
    return stream->Seek(static_cast<long long>(next)) == ACCESS_SUCCESS ? AVI_OK : AVI_ERROR;
}

// Counts the parents up to the root: the root is 0, a RIFF chunk 1, 'hdrl' inside it 2 and 'strl'
// 3.
unsigned Depth(const avi_chunk_u *chunk)
{
    unsigned depth = 0;
    for (; chunk && chunk->p_father; chunk = chunk->p_father)
        ++depth;
    return depth;
}

// Reads a list and, through _AVI_ChunkRead, all chunks inside it. Once the list is entered the
// answer is AVI_OK even if a child fails, so one damaged chunk does not discard the rest of the
// tree. A size of 0 is taken as "end unknown": reading goes on until a child fails or an
// open-ended 'movi' turns up.
int ReadList(StreamBase *stream, avi_chunk_u *list)
{
    if (list->i_chunk_size > 0 && list->i_chunk_size < 8) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "empty list chunk");
        return AVI_ERROR;
    }
    const unsigned char *peek = nullptr;
    // Code, size and list type; looking first leaves the stream at the header for the 'movi' case
    // below.
    if (stream->Peek(&peek, 12) < 12) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "cannot peek while reading list chunk");
        return AVI_ERROR;
    }
    list->list.i_type = BE32(peek + 8);
    // This variant has the same structure, so it is renamed and later searches for RIFF find it.
    if (list->i_chunk_fourcc == FCC('O', 'N', '2', ' ') && list->list.i_type == FCC('O', 'N', '2', 'f')) {
        list->i_chunk_fourcc = kRiff;
        list->list.i_type = FCC('A', 'V', 'I', ' ');
    }
    // The packets are not loaded. The chunk keeps its position and size, from which the demuxer
    // finds the data.
    if (list->i_chunk_fourcc == kList && list->list.i_type == kMovi) {
        AVI_LOG(stream, ELOG_LEVEL_DEBUG, "skipping movi chunk");
        return NextChunk(stream, list);
    }
    // Consumes the 12 header bytes, so the stream stands at the first child.
    if (stream->Read(nullptr, 12) != 12) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "cannot enter chunk");
        return AVI_ERROR;
    }
    const AviFourccText type = AVI_FourccText(list->list.i_type);
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "found LIST chunk: '%4.4s'", type.text);
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "<list '%4.4s'>", type.text);
    if (Depth(list) >= kMaxDepth) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "lists nested too deep");
        return AVI_OK;
    }
    for (;;) {
        avi_chunk_u *child = static_cast<avi_chunk_u *>(calloc(1, sizeof(avi_chunk_u)));
        if (!child)
            break;
        // The child is linked before it is read. Even if its reader fails halfway, _AVI_ChunkFree
        // reaches it and whatever it has allocated.
        if (list->p_first)
            list->p_last->p_next = child;
        else
            list->p_first = child;
        list->p_last = child;
        if (_AVI_ChunkRead(stream, child, list) != AVI_OK)
            break;
        // ReadCommon cleared the link to the next sibling: the child is the last one.
        if (list->i_chunk_size != 0 &&
            static_cast<uint64_t>(stream->GetPosition()) > list->i_chunk_pos + Even(list->i_chunk_size))
            break;
        // Without a size there is no way to get behind 'movi'; the stream now stands inside it,
        // and packets would be taken for children.
        if (child->i_chunk_fourcc == kList && child->list.i_type == kMovi && child->i_chunk_size == 0)
            break;
    }
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "</list '%4.4s'>", type.text);
    return AVI_OK;
}

// Reads the main header, 14 words of 32 bits, so data shorter than 56 bytes fails.
int ReadAvih(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    // 'ON2h' shares this reader and gets the usual name, so a search for 'avih' finds it.
    chunk->i_chunk_fourcc = FCC('a', 'v', 'i', 'h');
    avi_chunk_avih_s &h = chunk->avih;
    // The order is that of the fields in the file and must not be changed.
    uint32_t *words[] = {&h.i_microsecperframe,
                         &h.i_maxbytespersec,
                         &h.i_paddinggranularity,
                         &h.i_flags,
                         &h.i_totalframes,
                         &h.i_initialframes,
                         &h.i_streams,
                         &h.i_suggestedbuffersize,
                         &h.i_width,
                         &h.i_height,
                         &h.i_reserved[0],
                         &h.i_reserved[1],
                         &h.i_reserved[2],
                         &h.i_reserved[3]};
    for (uint32_t *word : words) {
        if (!body.U32(*word))
            return AVI_ERROR;
    }
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "avih: streams:%d flags:%s%s%s%s %dx%d", h.i_streams,
            (h.i_flags & AVIF_HASINDEX) ? " HAS_INDEX" : "",
            (h.i_flags & AVIF_MUSTUSEINDEX) ? " MUST_USE_INDEX" : "",
            (h.i_flags & AVIF_ISINTERLEAVED) ? " IS_INTERLEAVED" : "",
            (h.i_flags & AVIF_TRUSTCKTYPE) ? " TRUST_CKTYPE" : "", h.i_width, h.i_height);
    return AVI_OK;
}

// Reads a stream header: two codes and ten words, 48 bytes in all. Anything behind them is
// ignored.
int ReadStrh(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    avi_chunk_strh_s &h = chunk->strh;
    if (!body.Fourcc(h.i_type) || !body.Fourcc(h.i_handler))
        return AVI_ERROR;
    uint32_t *words[] = {&h.i_flags, &h.i_reserved1, &h.i_initialframes,       &h.i_scale,   &h.i_rate,
                         &h.i_start, &h.i_length,    &h.i_suggestedbuffersize, &h.i_quality, &h.i_samplesize};
    for (uint32_t *word : words) {
        if (!body.U32(*word))
            return AVI_ERROR;
    }
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "strh: type:%4.4s handler:0x%8.8x samplesize:%d %.2ffps",
            AVI_FourccText(h.i_type).text, h.i_handler, h.i_samplesize,
            h.i_scale ? static_cast<double>(h.i_rate) / h.i_scale : -1.0);
    return AVI_OK;
}

// Reads the stream format, whose layout depends on the type in the 'strh' of the same list. That
// chunk must therefore come first in the file; without it the format is refused.
int ReadStrf(StreamBase *stream, avi_chunk_u *chunk)
{
    avi_chunk_u *strh =
        chunk->p_father ? _AVI_ChunkFind(chunk->p_father, FCC('s', 't', 'r', 'h'), 0) : nullptr;
    if (!strh) {
        AVI_LOG(stream, ELOG_LEVEL_ERROR, "malformed avi file");
        return AVI_ERROR;
    }
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    avi_chunk_strf_s &f = chunk->strf;
    const uint64_t size = chunk->i_chunk_size;
    switch (strh->strh.i_type) {
        // The 16 fixed bytes are required; what follows them is optional codec data.
        case FCC('a', 'u', 'd', 's'): {
            f.i_cat = AVI_CAT_AUDIO;
            AviWaveFormatEx &wf = f.wf;
            if (!body.U16(wf.wFormatTag) || !body.U16(wf.nChannels) || !body.U32(wf.nSamplesPerSec) ||
                !body.U32(wf.nAvgBytesPerSec) || !body.U16(wf.nBlockAlign) || !body.U16(wf.wBitsPerSample))
                return AVI_ERROR;
            wf.cbSize = 0;
            // The length of the extra data sits at bytes 16 and 17 and is taken only when data
            // follows it; plain PCM (tag 1) has none. It is cut to what the chunk holds: size 30
            // with a stated 22 leaves 12.
            if (size > 18 && wf.wFormatTag != 1) {
                wf.cbSize = uint16_t(body.Data()[16] | (body.Data()[17] << 8));
                if (wf.cbSize > size - 18)
                    wf.cbSize = static_cast<uint16_t>(size - 18);
            }
            if (wf.wFormatTag == 0xFFFE)
                AVI_LOG(stream, ELOG_LEVEL_DEBUG, "Extended header found");
            if (wf.cbSize) {
                f.p_extra = CopyBytes(body.Data() + 18, wf.cbSize);
                if (!f.p_extra)
                    return AVI_ERROR;
                f.i_extra = wf.cbSize;
            }
            AVI_LOG(stream, ELOG_LEVEL_DEBUG, "strf: audio:0x%4.4x channels:%d %dHz %dbits/sample %dkb/s",
                    wf.wFormatTag, wf.nChannels, wf.nSamplesPerSec, wf.wBitsPerSample,
                    static_cast<int>(wf.nAvgBytesPerSec * 8u / 1024u));
            break;
        }
        case FCC('v', 'i', 'd', 's'): {
            // Changes the stream header already in the tree: video is counted in chunks and not in
            // bytes, and a zero sample size expresses that.
            strh->strh.i_samplesize = 0;
            f.i_cat = AVI_CAT_VIDEO;
            AviBitmapInfoHeader &bih = f.bih;
            // These fields make up the 40 bytes of a bitmap header; shorter data fails.
            if (!body.U32(bih.biSize) || !body.I32(bih.biWidth) || !body.I32(bih.biHeight) ||
                !body.U16(bih.biPlanes) || !body.U16(bih.biBitCount) || !body.Fourcc(bih.biCompression) ||
                !body.U32(bih.biSizeImage) || !body.I32(bih.biXPelsPerMeter) ||
                !body.I32(bih.biYPelsPerMeter) || !body.U32(bih.biClrUsed) || !body.U32(bih.biClrImportant))
                return AVI_ERROR;
            // The stated header size may not exceed the chunk: 1000 in a chunk of 40 bytes becomes
            // 40.
            if (size < bih.biSize)
                bih.biSize = static_cast<uint32_t>(size);
            // Everything behind the 40 bytes is kept as codec data: a chunk of 60 bytes gives 20.
            if (size > 40) {
                f.p_extra = CopyBytes(body.Data() + 40, size - 40);
                if (!f.p_extra)
                    return AVI_ERROR;
                f.i_extra = static_cast<uint32_t>(size - 40);
            }
            AVI_LOG(stream, ELOG_LEVEL_DEBUG, "strf: video:%4.4s %lux%lu planes:%d %dbpp",
                    AVI_FourccText(bih.biCompression).text, static_cast<unsigned long>(bih.biWidth),
                    static_cast<unsigned long>(bih.biHeight), bih.biPlanes, bih.biBitCount);
            break;
        }
        default:
            AVI_LOG(stream, ELOG_LEVEL_WARNING, "unknown stream type");
            // Not an error: the stream stays in the tree, so the streams after it keep their
            // numbers.
            f.i_cat = AVI_CAT_UNKNOWN;
            break;
    }
    return AVI_OK;
}

// Resets pointer and length, so a second call does nothing. The same goes for a chunk whose reader
// failed early, as ReadCommon had zeroed the pointer.
void FreeStrf(avi_chunk_u *chunk)
{
    free(chunk->strf.p_extra);
    chunk->strf.p_extra = nullptr;
    chunk->strf.i_extra = 0;
}

// Keeps the data as it is, without the padding byte. The cast to 32 bits loses nothing because
// Body refuses anything near that size.
int ReadStrd(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    chunk->strd.p_data = CopyBytes(body.Data(), chunk->i_chunk_size);
    if (!chunk->strd.p_data)
        return AVI_ERROR;
    chunk->strd.i_size = static_cast<uint32_t>(chunk->i_chunk_size);
    return AVI_OK;
}

void FreeStrd(avi_chunk_u *chunk)
{
    free(chunk->strd.p_data);
    chunk->strd.p_data = nullptr;
}

struct StrzName
{
    uint32_t fourcc;
    const char *name;
};

const StrzName kStrzNames[] = {
    {FCC('I', 'A', 'R', 'L'), "archive location"},
    {FCC('I', 'A', 'R', 'T'), "artist"},
    {FCC('I', 'C', 'M', 'S'), "commisioned"},
    {FCC('I', 'C', 'M', 'T'), "comments"},
    {FCC('I', 'C', 'O', 'P'), "copyright"},
    {FCC('I', 'C', 'R', 'D'), "creation date"},
    {FCC('I', 'C', 'R', 'P'), "cropped"},
    {FCC('I', 'D', 'I', 'M'), "dimensions"},
    {FCC('I', 'D', 'P', 'I'), "dots per inch"},
    {FCC('I', 'E', 'N', 'G'), "engineer"},
    {FCC('I', 'G', 'N', 'R'), "genre"},
    {FCC('I', 'K', 'E', 'Y'), "keywords"},
    {FCC('I', 'L', 'G', 'T'), "lightness"},
    {FCC('I', 'M', 'E', 'D'), "medium"},
    {FCC('I', 'N', 'A', 'M'), "name"},
    {FCC('I', 'P', 'L', 'T'), "palette setting"},
    {FCC('I', 'P', 'R', 'D'), "product"},
    {FCC('I', 'S', 'B', 'J'), "subject"},
    {FCC('I', 'S', 'F', 'T'), "software"},
    {FCC('I', 'S', 'H', 'P'), "sharpness"},
    {FCC('I', 'S', 'R', 'C'), "source"},
    {FCC('I', 'S', 'R', 'F'), "source form"},
    {FCC('I', 'T', 'C', 'H'), "technician"},
    {FCC('I', 'S', 'M', 'P'), "time code"},
    {FCC('I', 'D', 'I', 'T'), "digitalization time"},
    {FCC('s', 't', 'r', 'n'), "stream name"},
};

// Stores a text chunk as two strings, the label of its code and the text itself.
int ReadStrz(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    const char *name = "???";
    for (const StrzName &entry : kStrzNames) {
        if (entry.fourcc == chunk->i_chunk_fourcc)
            name = entry.name;
    }
    // The label is duplicated so that FreeStrz can free both strings alike.
    chunk->strz.p_type = strdup(name);
    char *value = static_cast<char *>(malloc(chunk->i_chunk_size + 1));
    if (!chunk->strz.p_type || !value) {
        // The text is not attached to the chunk yet and has to be freed here; the label already is
        // and goes with the chunk.
        free(value);
        return AVI_ERROR;
    }
    memcpy(value, body.Data(), chunk->i_chunk_size);
    // The text in the file need not end with a zero, hence the extra byte allocated above.
    value[chunk->i_chunk_size] = '\0';
    chunk->strz.p_str = value;
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "%4.4s: %s : %s", AVI_FourccText(chunk->i_chunk_fourcc).text, name,
            value);
    return AVI_OK;
}

void FreeStrz(avi_chunk_u *chunk)
{
    free(chunk->strz.p_type);
    free(chunk->strz.p_str);
    chunk->strz.p_type = chunk->strz.p_str = nullptr;
}

// Loads the old-style index, 16 bytes per entry; an incomplete last entry is dropped, so 100 bytes
// give 6. The positions stay as stored, and AVI_IndexFind_idx1 decides what they are relative to.
int ReadIdx1(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    avi_chunk_idx1_s &idx1 = chunk->idx1;
    const uint32_t count = static_cast<uint32_t>(chunk->i_chunk_size / 16);
    idx1.i_entry_count = idx1.i_entry_max = count;
    if (count) {
        idx1.entry = static_cast<idx1_entry_t *>(calloc(count, sizeof(idx1_entry_t)));
        if (!idx1.entry) {
            // Count and table have to agree, as users loop up to the count.
            idx1.i_entry_count = idx1.i_entry_max = 0;
            return AVI_ERROR;
        }
        for (uint32_t i = 0; i < count; ++i) {
            idx1_entry_t &e = idx1.entry[i];
            if (!body.Fourcc(e.i_fourcc) || !body.U32(e.i_flags) || !body.U32(e.i_pos) ||
                !body.U32(e.i_length))
                return AVI_ERROR;
        }
    }
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "idx1: index entry:%d", count);
    return AVI_OK;
}

void FreeIdx1(avi_chunk_u *chunk)
{
    free(chunk->idx1.entry);
    chunk->idx1.entry = nullptr;
    chunk->idx1.i_entry_count = chunk->idx1.i_entry_max = 0;
}

// Loads an OpenDML index in one of three layouts: chunk entries of 8 bytes, field entries of 12,
// or entries of 16 that point to other index chunks. The matching table is allocated and the other
// two stay null, which is how users tell what is there.
int ReadIndx(StreamBase *stream, avi_chunk_u *chunk)
{
    Body body(stream, chunk);
    if (!body.Ok())
        return AVI_ERROR;
    avi_chunk_indx_s &x = chunk->indx;
    if (!body.U16(x.i_longsperentry) || !body.U8(x.i_indexsubtype) || !body.U8(x.i_indextype) ||
        !body.U32(x.i_entriesinuse) || !body.Fourcc(x.i_id))
        return AVI_ERROR;
    // Bytes left for entries after the 8-byte chunk header and the 24 fixed bytes of the index. A
    // total of 72 leaves 40.
    const uint64_t room = body.Total() >= 32 ? body.Total() - 32 : 0;
    if (x.i_indextype == AVI_INDEX_OF_CHUNKS &&
        (x.i_indexsubtype == 0 || x.i_indexsubtype == AVI_INDEX_2FIELD)) {
        if (!body.U64(x.i_baseoffset) || !body.Skip(4))
            return AVI_ERROR;
        const bool fields = x.i_indexsubtype == AVI_INDEX_2FIELD;
        const uint64_t fit = room / (fields ? 12 : 8);
        // The stated count is cut to what fits, which also bounds the allocation: with 40 bytes of
        // room, 1000 stated entries become 5 plain or 3 field ones.
        x.i_entriesinuse = static_cast<uint32_t>(fit < x.i_entriesinuse ? fit : x.i_entriesinuse);
        if (x.i_entriesinuse) {
            if (fields) {
                x.field =
                    static_cast<indx_field_entry_t *>(calloc(x.i_entriesinuse, sizeof(indx_field_entry_t)));
                if (!x.field)
                    return AVI_ERROR;
                for (uint32_t i = 0; i < x.i_entriesinuse; ++i) {
                    if (!body.U32(x.field[i].i_offset) || !body.U32(x.field[i].i_size) ||
                        !body.U32(x.field[i].i_offsetfield2))
                        return AVI_ERROR;
                }
            } else {
                x.std = static_cast<indx_std_entry_t *>(calloc(x.i_entriesinuse, sizeof(indx_std_entry_t)));
                if (!x.std)
                    return AVI_ERROR;
                for (uint32_t i = 0; i < x.i_entriesinuse; ++i) {
                    if (!body.U32(x.std[i].i_offset) || !body.U32(x.std[i].i_size))
                        return AVI_ERROR;
                }
            }
        }
    } else if (x.i_indextype == AVI_INDEX_OF_INDEXES) {
        // Entries of this layout hold absolute 64-bit positions, so there is no base; the 12 bytes
        // in its place are skipped.
        x.i_baseoffset = 0;
        if (!body.Skip(12))
            return AVI_ERROR;
        const uint64_t fit = room / 16;
        x.i_entriesinuse = static_cast<uint32_t>(fit < x.i_entriesinuse ? fit : x.i_entriesinuse);
        if (x.i_entriesinuse) {
            x.super = static_cast<indx_super_entry_t *>(calloc(x.i_entriesinuse, sizeof(indx_super_entry_t)));
            if (!x.super)
                return AVI_ERROR;
            for (uint32_t i = 0; i < x.i_entriesinuse; ++i) {
                if (!body.U64(x.super[i].i_offset) || !body.U32(x.super[i].i_size) ||
                    !body.U32(x.super[i].i_duration))
                    return AVI_ERROR;
            }
        }
    } else {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "unknow type/subtype index");
        // An unknown layout is kept without a table and does not stop the reading of the file. The
        // count is still the stated one, so users must test the table pointer too.
        return AVI_OK;
    }
    AVI_LOG(stream, ELOG_LEVEL_DEBUG, "indx: type=%d subtype=%d entry=%d", x.i_indextype, x.i_indexsubtype,
            x.i_entriesinuse);
    return AVI_OK;
}

// At most one table is set, and free ignores the null ones.
void FreeIndx(avi_chunk_u *chunk)
{
    free(chunk->indx.std);
    free(chunk->indx.field);
    free(chunk->indx.super);
    chunk->indx.std = nullptr;
    chunk->indx.field = nullptr;
    chunk->indx.super = nullptr;
}

// For padding chunks: moves on without loading anything.
int ReadNothing(StreamBase *stream, avi_chunk_u *chunk)
{
    return NextChunk(stream, chunk);
}

// Ties a chunk code to its reader and to the function that releases what that reader allocated.
// The release function leaves children and the chunk itself to _AVI_ChunkFree.
struct ChunkFunction
{
    uint32_t fourcc;
    int (*read)(StreamBase *, avi_chunk_u *);
    void (*release)(avi_chunk_u *);
};

// Stands in the table for chunks that own no memory. A null there would make _AVI_ChunkFree report
// the chunk as unknown.
void FreeNothing(avi_chunk_u *)
{
}

// The entry with code 0 ends the search and must stay last. A reader that allocates needs its
// matching release function on the same line.
const ChunkFunction kFunctions[] = {
    {kRiff, ReadList, FreeNothing},
    {FCC('O', 'N', '2', ' '), ReadList, FreeNothing},
    {kList, ReadList, FreeNothing},
    {FCC('a', 'v', 'i', 'h'), ReadAvih, FreeNothing},
    {FCC('O', 'N', '2', 'h'), ReadAvih, FreeNothing},
    {FCC('s', 't', 'r', 'h'), ReadStrh, FreeNothing},
    {FCC('s', 't', 'r', 'f'), ReadStrf, FreeStrf},
    {FCC('s', 't', 'r', 'd'), ReadStrd, FreeStrd},
    {FCC('i', 'd', 'x', '1'), ReadIdx1, FreeIdx1},
    {kIndx, ReadIndx, FreeIndx},
    {FCC('J', 'U', 'N', 'K'), ReadNothing, FreeNothing},
    {FCC('I', 'A', 'R', 'L'), ReadStrz, FreeStrz},
    {FCC('I', 'A', 'R', 'T'), ReadStrz, FreeStrz},
    {FCC('I', 'C', 'M', 'S'), ReadStrz, FreeStrz},
    {FCC('I', 'C', 'M', 'T'), ReadStrz, FreeStrz},
    {FCC('I', 'C', 'O', 'P'), ReadStrz, FreeStrz},
    {FCC('I', 'C', 'R', 'D'), ReadStrz, FreeStrz},
    {FCC('I', 'C', 'R', 'P'), ReadStrz, FreeStrz},
    {FCC('I', 'D', 'I', 'M'), ReadStrz, FreeStrz},
    {FCC('I', 'D', 'P', 'I'), ReadStrz, FreeStrz},
    {FCC('I', 'E', 'N', 'G'), ReadStrz, FreeStrz},
    {FCC('I', 'G', 'N', 'R'), ReadStrz, FreeStrz},
    {FCC('I', 'K', 'E', 'Y'), ReadStrz, FreeStrz},
    {FCC('I', 'L', 'G', 'T'), ReadStrz, FreeStrz},
    {FCC('I', 'M', 'E', 'D'), ReadStrz, FreeStrz},
    {FCC('I', 'N', 'A', 'M'), ReadStrz, FreeStrz},
    {FCC('I', 'P', 'L', 'T'), ReadStrz, FreeStrz},
    {FCC('I', 'P', 'R', 'D'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'B', 'J'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'F', 'T'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'H', 'P'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'R', 'C'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'R', 'F'), ReadStrz, FreeStrz},
    {FCC('I', 'T', 'C', 'H'), ReadStrz, FreeStrz},
    {FCC('I', 'S', 'M', 'P'), ReadStrz, FreeStrz},
    {FCC('I', 'D', 'I', 'T'), ReadStrz, FreeStrz},
    {FCC('s', 't', 'r', 'n'), ReadStrz, FreeStrz},
    {0, nullptr, nullptr},
};

// Returns the closing entry, with null functions, for a code that is not in the table, so callers
// test the pointer before calling it.
const ChunkFunction &FindFunction(uint32_t fourcc)
{
    const ChunkFunction *entry = kFunctions;
    while (entry->fourcc && entry->fourcc != fourcc)
        ++entry;
    return *entry;
}

// A LIST chunk is matched by its type as well, so a search for 'hdrl' or 'movi' finds the list of
// that name. RIFF chunks match by their own code alone.
bool Matches(const avi_chunk_u *chunk, uint32_t fourcc)
{
    return chunk->i_chunk_fourcc == fourcc ||
           (chunk->i_chunk_fourcc == kList && chunk->list.i_type == fourcc);
}

// Accepts both orders of name and stream number, 'ix00' as well as '00ix'.
bool IsIndexChunk(uint32_t fourcc)
{
    const char a = char(fourcc >> 24), b = char(fourcc >> 16), c = char(fourcc >> 8), d = char(fourcc);
    return (a == 'i' && b == 'x') || (c == 'i' && d == 'x');
}

}  // namespace LibAVI_

// Returns the text by value, so .text can be used directly in the arguments of a log call, several
// times in one call too.
AviFourccText AVI_FourccText(uint32_t fourcc)
{
    AviFourccText out;
    for (int i = 0; i < 4; ++i)
        out.text[i] = static_cast<char>((fourcc >> (24 - 8 * i)) & 0xFF);
    out.text[4] = '\0';
    return out;
}

// Reads the chunk at the stream position, and for a list everything in it. The caller provides the
// memory and must call _AVI_ChunkFree after a failure too, as a reader may have allocated
// something by then.
int _AVI_ChunkRead(StreamBase *stream, avi_chunk_u *chunk, avi_chunk_u *father)
{
    if (!stream || !chunk)
        return AVI_ERROR;
    if (LibAVI_::ReadCommon(stream, chunk) != AVI_OK) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "cannot read one chunk");
        return AVI_ERROR;
    }
    // Happens in zero-filled stretches. The error ends the list being read, where going on would
    // step through the zeros 8 bytes at a time.
    if (chunk->i_chunk_fourcc == 0) {
        AVI_LOG(stream, ELOG_LEVEL_WARNING, "found null fourcc chunk (corrupted file?)");
        return AVI_ERROR;
    }
    // After ReadCommon, which clears the link, and before the reader, which may need it for the
    // bounds check, the depth or the 'strh' lookup.
    chunk->p_father = father;
    const LibAVI_::ChunkFunction &function = LibAVI_::FindFunction(chunk->i_chunk_fourcc);
    if (function.read)
        return function.read(stream, chunk);
    if (LibAVI_::IsIndexChunk(chunk->i_chunk_fourcc)) {
        // Takes the common name so that _AVI_ChunkFree later finds FreeIndx for it.
        chunk->i_chunk_fourcc = LibAVI_::kIndx;
        return LibAVI_::ReadIndx(stream, chunk);
    }
    AVI_LOG(stream, ELOG_LEVEL_WARNING, "unknown chunk (not loaded)");
    return LibAVI_::NextChunk(stream, chunk);
}

// Frees the children first, then what the chunk itself owns. The chunk's own memory is left to the
// caller, because the root and the chunks read for an index of indexes are not allocated on the
// heap.
void _AVI_ChunkFree(StreamBase *stream, avi_chunk_u *chunk)
{
    if (!stream || !chunk)
        return;
    for (avi_chunk_u *child = chunk->p_first; child;) {
        // Has to be fetched before the child is freed.
        avi_chunk_u *next = child->p_next;
        _AVI_ChunkFree(stream, child);
        free(child);
        child = next;
    }
    // A RIFF chunk owns nothing but its children, which are gone by now.
    if (chunk->i_chunk_fourcc != LibAVI_::kRiff) {
        const LibAVI_::ChunkFunction &function = LibAVI_::FindFunction(chunk->i_chunk_fourcc);
        if (function.release) {
            AVI_LOG(stream, ELOG_LEVEL_DEBUG, "free chunk %4.4s", AVI_FourccText(chunk->i_chunk_fourcc).text);
            function.release(chunk);
        } else {
            AVI_LOG(stream, ELOG_LEVEL_WARNING, "unknown chunk (not unloaded)");
        }
    }
    chunk->p_first = chunk->p_last = nullptr;
}

// Builds the tree under an artificial list that begins at 0 and spans the stream. Apart from a
// null stream it answers AVI_OK, even when no chunk could be read, so the caller has to check that
// a RIFF chunk is there.
int AVI_ChunkReadRoot(StreamBase *stream, avi_chunk_u *root)
{
    if (!stream)
        return AVI_ERROR;
    memset(root, 0, sizeof(*root));
    root->i_chunk_fourcc = LibAVI_::kList;
    root->i_chunk_size = static_cast<uint64_t>(stream->GetSize());
    root->list.i_type = FCC('r', 'o', 'o', 't');
    for (;;) {
        avi_chunk_u *child = static_cast<avi_chunk_u *>(calloc(1, sizeof(avi_chunk_u)));
        if (!child)
            break;
        if (root->p_first)
            root->p_last->p_next = child;
        else
            root->p_first = child;
        root->p_last = child;
        if (_AVI_ChunkRead(stream, child, root) != AVI_OK)
            break;
        if (static_cast<uint64_t>(stream->GetPosition()) >=
            root->i_chunk_pos + LibAVI_::Even(root->i_chunk_size))
            break;
        // An index at this level belongs to a file whose RIFF size ended too early; nothing behind
        // it is needed.
        if (child->i_chunk_fourcc == FCC('i', 'd', 'x', '1'))
            break;
    }
    AVI_ChunkDumpDebug_level(stream->GetGlobalInfo(), root, 0);
    return AVI_OK;
}

// Leaves the root itself in place, without children; AVI_ChunkReadRoot can fill it again.
void AVI_ChunkFreeRoot(StreamBase *stream, avi_chunk_u *root)
{
    _AVI_ChunkFree(stream, root);
}

// Looks at direct children only, whereas _AVI_ChunkFind also goes on to the chunks behind the
// list. Null counts as empty.
int _AVI_ChunkCount(avi_chunk_u *list, uint32_t fourcc)
{
    int count = 0;
    for (avi_chunk_u *child = list ? list->p_first : nullptr; child; child = child->p_next)
        count += LibAVI_::Matches(child, fourcc);
    return count;
}

// Finds the match with the given number, counted from 0, or returns null. A null list also gives
// null, so lookups can be chained with one test at the end. The result stays part of the tree and
// must not be freed.
avi_chunk_u *_AVI_ChunkFind(avi_chunk_u *list, uint32_t fourcc, int index)
{
    if (!list)
        return nullptr;
    for (avi_chunk_u *child = list->p_first; child; child = child->p_next) {
        // The number goes down on matches only. It carries over into the second loop: with one
        // match in the list, index 1 gives the first match behind it.
        if (LibAVI_::Matches(child, fourcc) && index-- == 0)
            return child;
    }
    // A chunk that a short RIFF size left after its list is still found.
    for (avi_chunk_u *sibling = list->p_next; sibling; sibling = sibling->p_next) {
        if (LibAVI_::Matches(sibling, fourcc) && index-- == 0)
            return sibling;
    }
    return nullptr;
}

// Logs the tree, one line per chunk, indented by 5 columns per level.
void AVI_ChunkDumpDebug_level(GlobalInfoBase *info, avi_chunk_u *chunk, unsigned depth)
{
    // The deepest level printed is 101, which starts at column 505 of the 512 bytes; the limit
    // keeps the bars and the text inside the line.
    if (!chunk || depth >= 102 || !IsCreateLog())
        return;
    char line[512];
    memset(line, ' ', sizeof(line));
    // One bar per level above: at depth 2 there is a bar at column 5 and the text starts at 10.
    // snprintf cuts long text and ends the line.
    for (unsigned d = 1; d < depth; ++d)
        line[5 * d] = '|';
    const unsigned column = 5 * depth;
    const uint32_t fourcc = chunk->i_chunk_fourcc;
    if (fourcc == LibAVI_::kRiff || fourcc == LibAVI_::kList || fourcc == FCC('O', 'N', '2', ' '))
        snprintf(line + column, sizeof(line) - column, "%c %4.4s-%4.4s size:%llu pos:%llu", depth ? '+' : '*',
                 AVI_FourccText(fourcc).text, AVI_FourccText(chunk->list.i_type).text,
                 static_cast<unsigned long long>(chunk->i_chunk_size),
                 static_cast<unsigned long long>(chunk->i_chunk_pos));
    else
        snprintf(line + column, sizeof(line) - column, "+ %4.4s size:%llu pos:%llu",
                 AVI_FourccText(fourcc).text, static_cast<unsigned long long>(chunk->i_chunk_size),
                 static_cast<unsigned long long>(chunk->i_chunk_pos));
    line[sizeof(line) - 1] = '\0';
    EngineLogLine(info, ELOG_LEVEL_DEBUG, "src/LibAVI", __LINE__, "%s", line);
    for (avi_chunk_u *child = chunk->p_first; child; child = child->p_next)
        AVI_ChunkDumpDebug_level(info, child, depth + 1);
}

#undef FCC
