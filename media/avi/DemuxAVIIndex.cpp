// The chunk indexes of the AVI demuxer's tracks: loaded at open from the OpenDML indexes and
// from 'idx1' (the longer per track), extended during play by walking 'movi' packet by packet
// from the last chunk any index knows, and the positioning of a track on an entry or a byte.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/access/AccessBase.h"
#include "media/access/StreamBase.h"
#include "media/avi/DemuxAVI.h"

namespace DemuxAVIIndex_ {

#define FCC(a, b, c, d) AVI_FOURCC(a, b, c, d)

// Capacity step of an index.
const uint32_t kIndexStep = 16384;

// Puts the first character in the top byte, where AVI_ParseStreamHeader looks for it: the bytes of
// "01wb" become 0x30317762.
uint32_t BE32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Chunk sizes are stored low byte first: the bytes 10 27 00 00 give 10000.
uint32_t LE32(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace DemuxAVIIndex_

// Uses m_info, so it works only inside the demuxer's own methods.
#define DEMUXAVIINDEX_LOG(level, ...) EngineLogLine(m_info, level, "src/DemuxAVI", __LINE__, __VA_ARGS__)

// Overwrites the pointer without freeing it. It is for an index that owns no array yet, or whose
// array was just released as in avi_index_Clean.
void DemuxAVI::avi_index_Init(avi_index_t *index)
{
    index->i_size = 0;
    index->i_max = 0;
    index->p_entry = nullptr;
}

// Leaves an empty index that can be filled again: with i_max at 0 the next append allocates a new
// array.
void DemuxAVI::avi_index_Clean(avi_index_t *index)
{
    free(index->p_entry);
    avi_index_Init(index);
}

// Adds a copy of the entry at the end and fills its i_lengthtotal, the number of data bytes in the
// track before it. If the array cannot grow, the whole index is dropped and nothing is returned,
// so a caller that must know compares i_size before and after.
void DemuxAVI::avi_index_Append(avi_index_t *index, int64_t *lastPos, avi_entry_t *entry)
{
    // Keeps the highest position seen, whatever the order of the entries. The scan later resumes
    // from it.
    if (entry->i_pos > *lastPos)
        *lastPos = entry->i_pos;
    if (index->i_size >= index->i_max) {
        const uint64_t grown = uint64_t(index->i_max) + DemuxAVIIndex_::kIndexStep;
        void *p = grown <= UINT32_MAX ? realloc(index->p_entry, grown * sizeof(avi_entry_t)) : nullptr;
        // A failed realloc leaves the old block allocated; avi_index_Clean frees it.
        if (!p) {
            avi_index_Clean(index);
            return;
        }
        index->p_entry = static_cast<avi_entry_t *>(p);
        index->i_max = static_cast<uint32_t>(grown);
    }
    // Running total: chunks of 100, 50 and 200 bytes get 0, 100 and 150. AVI_StreamBytesSet
    // bisects on these values, so entries may only be added at the end.
    if (index->i_size > 0) {
        const avi_entry_t &last = index->p_entry[index->i_size - 1];
        entry->i_lengthtotal = last.i_lengthtotal + last.i_length;
    } else {
        entry->i_lengthtotal = 0;
    }
    index->p_entry[index->i_size++] = *entry;
}

// Splits a chunk id into track number and kind of data: "01wb" gives track 1 and sound, "00dc"
// gives track 0 and video. An id without two leading digits gives number 100, which is beyond the
// last possible track (99), so the callers' check against TrackCount rejects it.
void DemuxAVI::AVI_ParseStreamHeader(uint32_t fourcc, unsigned *number, unsigned *category)
{
    const char c1 = char(fourcc >> 24), c2 = char(fourcc >> 16), c3 = char(fourcc >> 8), c4 = char(fourcc);
    if (!DemuxAVIIndex_::IsDigit(c1) || !DemuxAVIIndex_::IsDigit(c2)) {
        *number = 100;
        *category = AVI_CAT_UNKNOWN;
        return;
    }
    *number = unsigned(c1 - '0') * 10 + unsigned(c2 - '0');
    // The casts to uint8_t keep a character above 0x7F from spreading its sign into the upper
    // byte.
    const uint16_t kind = uint16_t((uint8_t(c3) << 8) | uint8_t(c4));
    switch (kind) {
        case ('w' << 8) | 'b':
            *category = AVI_CAT_AUDIO;
            break;
        case ('d' << 8) | 'b':
        case ('d' << 8) | 'c':
        case ('A' << 8) | 'C':
            *category = AVI_CAT_VIDEO;
            break;
        case ('t' << 8) | 'x':
        case ('s' << 8) | 'b':
            *category = AVI_CAT_SUBTITLE;
            break;
        case ('p' << 8) | 'c':
            *category = AVI_CAT_PALETTE;
            break;
        default:
            *category = AVI_CAT_UNKNOWN;
            break;
    }
}

uint32_t DemuxAVI::AVI_GetKeyFlag(uint32_t, const uint8_t *)
{
    // No codec of this demuxer's tracks marks its key pictures in a way worth telling apart:
    // every chunk found by scanning counts as one.
    return AVIIF_KEYFRAME;
}

// Builds two candidate indexes per track in local arrays and moves the longer one into the track;
// on equal length the 'idx1' one wins. The local vectors do not free their entries, so each array
// must end up either in a track or in avi_index_Clean.
void DemuxAVI::AVI_IndexLoad()
{
    const unsigned count = TrackCount();
    std::vector<avi_index_t> odml(count), standard(count);
    for (unsigned i = 0; i < count; ++i) {
        avi_index_Init(&odml[i]);
        avi_index_Init(&standard[i]);
    }
    // Both loaders start from the same position and the higher result is kept, so a later scan
    // starts behind the last chunk that either index named.
    int64_t lastOdml = m_lastIndexed;
    int64_t lastStandard = m_lastIndexed;
    AVI_IndexLoad_indx(odml.data(), &lastOdml);
    if (!m_openDml)
        AVI_IndexLoad_idx1(standard.data(), &lastStandard);
    for (unsigned i = 0; i < count; ++i) {
        avi_track_t &track = m_tracks[i];
        avi_index_Clean(&track.idx);
        if (odml[i].i_size > standard[i].i_size) {
            DEMUXAVIINDEX_LOG(ELOG_LEVEL_DEBUG, "selected ODML index for stream[%u]", i);
            // Copies the struct with its pointer: the track owns the array from here on, and only
            // the losing index is cleaned.
            track.idx = odml[i];
            avi_index_Clean(&standard[i]);
        } else {
            DEMUXAVIINDEX_LOG(ELOG_LEVEL_DEBUG, "selected standard index for stream[%u]", i);
            track.idx = standard[i];
            avi_index_Clean(&odml[i]);
        }
    }
    m_lastIndexed = std::max(lastOdml, lastStandard);
    for (unsigned i = 0; i < count; ++i) {
        avi_index_t &idx = m_tracks[i].idx;
        bool key = false;
        for (uint32_t e = 0; e < idx.i_size && !key; ++e)
            key = idx.p_entry[e].i_flags & AVIIF_KEYFRAME;
        // An index without a single key frame would leave a seek nothing to land on, so all its
        // entries are marked as key frames.
        if (!key && idx.i_size) {
            DEMUXAVIINDEX_LOG(ELOG_LEVEL_ERROR, "no key frame set for track %u", i);
            for (uint32_t e = 0; e < idx.i_size; ++e)
                idx.p_entry[e].i_flags |= AVIIF_KEYFRAME;
        }
        DEMUXAVIINDEX_LOG(ELOG_LEVEL_DEBUG, "stream[%d] created %d index entries", i, idx.i_size);
    }
}

// Fills the indexes from the 'indx' chunk in each stream's header list. That chunk either holds
// the entries itself or lists the file positions of further index chunks, which are read one after
// the other.
void DemuxAVI::AVI_IndexLoad_indx(avi_index_t *indexes, int64_t *lastPos)
{
    // _AVI_ChunkFind returns null for a null list, so a missing RIFF, 'hdrl' or 'strl' shows up
    // below as a missing 'indx'.
    avi_chunk_u *riff = _AVI_ChunkFind(&m_root, FCC('R', 'I', 'F', 'F'), 0);
    avi_chunk_u *hdrl = _AVI_ChunkFind(riff, FCC('h', 'd', 'r', 'l'), 0);
    for (unsigned i = 0; i < TrackCount(); ++i) {
        avi_chunk_u *strl = _AVI_ChunkFind(hdrl, FCC('s', 't', 'r', 'l'), static_cast<int>(i));
        avi_chunk_u *indx = _AVI_ChunkFind(strl, FCC('i', 'n', 'd', 'x'), 0);
        if (!indx) {
            if (m_openDml)
                DEMUXAVIINDEX_LOG(ELOG_LEVEL_WARNING, "cannot find indx (misdetect/broken OpenDML file?)");
            continue;
        }
        avi_chunk_indx_s &x = indx->indx;
        if (x.i_indextype == AVI_INDEX_OF_CHUNKS) {
            __Parse_indx(&indexes[i], lastPos, &x);
        } else if (x.i_indextype == AVI_INDEX_OF_INDEXES) {
            // A failed seek or read ends the loop for this track only; the entries loaded so far
            // stay. The test of x.super covers an 'indx' that was kept without a table.
            for (uint32_t s = 0; s < x.i_entriesinuse && x.super; ++s) {
                if (m_input->Seek(static_cast<long long>(x.super[s].i_offset)) != ACCESS_SUCCESS)
                    break;
                avi_chunk_u sub;
                memset(&sub, 0, sizeof(sub));
                if (_AVI_ChunkRead(m_input, &sub, nullptr) != AVI_OK) {
                    _AVI_ChunkFree(m_input, &sub);
                    break;
                }
                // _AVI_ChunkRead renames index chunks such as 'ix00' to 'indx', so one comparison
                // covers both spellings. A nested index of indexes is not followed.
                if (sub.i_chunk_fourcc == FCC('i', 'n', 'd', 'x') &&
                    sub.indx.i_indextype == AVI_INDEX_OF_CHUNKS)
                    __Parse_indx(&indexes[i], lastPos, &sub.indx);
                _AVI_ChunkFree(m_input, &sub);
            }
        } else {
            DEMUXAVIINDEX_LOG(ELOG_LEVEL_WARNING, "unknown type index(0x%x)", x.i_indextype);
        }
    }
}

// Turns the entries of one index chunk into track entries. Their offsets are relative to
// i_baseoffset, and the null checks matter because the reader leaves the tables unset for an empty
// index.
void DemuxAVI::__Parse_indx(avi_index_t *index, int64_t *lastPos, avi_chunk_indx_s *indx)
{
    DEMUXAVIINDEX_LOG(ELOG_LEVEL_DEBUG, "loading subindex(0x%x) %d entries", indx->i_indextype,
                      indx->i_entriesinuse);
    avi_entry_t entry{};
    if (indx->i_indexsubtype == 0 && indx->std) {
        for (uint32_t i = 0; i < indx->i_entriesinuse; ++i) {
            entry.i_id = indx->i_id;
            // The top bit of the size marks a picture that is no key frame: 0x80001000 is a
            // dependent picture of 0x1000 bytes.
            entry.i_flags = (indx->std[i].i_size & 0x80000000) ? 0u : uint32_t(AVIIF_KEYFRAME);
            // The stored offset points at the data, while i_pos means the chunk header 8 bytes
            // earlier: base 0 and offset 2056 give 2048. The scan needs the header position to
            // step over the chunk.
            entry.i_pos = static_cast<int64_t>(indx->i_baseoffset + indx->std[i].i_offset) - 8;
            entry.i_length = indx->std[i].i_size & 0x7FFFFFFF;
            avi_index_Append(index, lastPos, &entry);
        }
    } else if (indx->i_indexsubtype == AVI_INDEX_2FIELD && indx->field) {
        for (uint32_t i = 0; i < indx->i_entriesinuse; ++i) {
            entry.i_id = indx->i_id;
            entry.i_flags = (indx->field[i].i_size & 0x80000000) ? 0u : uint32_t(AVIIF_KEYFRAME);
            entry.i_pos = static_cast<int64_t>(indx->i_baseoffset + indx->field[i].i_offset) - 8;
            entry.i_length = indx->field[i].i_size;
            avi_index_Append(index, lastPos, &entry);
        }
    } else {
        DEMUXAVIINDEX_LOG(ELOG_LEVEL_WARNING, "unknown subtype index(0x%x)", indx->i_indexsubtype);
    }
}

// Finds 'idx1' and works out what must be added to its offsets to get file positions, since files
// count them either from the start of the file or from the 'movi' data. The test may move the
// stream, so readers have to seek afterwards.
int DemuxAVI::AVI_IndexFind_idx1(avi_chunk_idx1_s **idx1Out, uint64_t *base)
{
    avi_chunk_u *riff = _AVI_ChunkFind(&m_root, FCC('R', 'I', 'F', 'F'), 0);
    avi_chunk_u *idx1 = _AVI_ChunkFind(riff, FCC('i', 'd', 'x', '1'), 0);
    if (!idx1) {
        DEMUXAVIINDEX_LOG(ELOG_LEVEL_WARNING, "cannot find idx1 chunk, no index defined");
        return AVI_ERROR;
    }
    *idx1Out = &idx1->idx1;
    avi_chunk_u *movi = _AVI_ChunkFind(riff, FCC('m', 'o', 'v', 'i'), 0);
    // Position of the word 'movi' itself, behind the id and size of its list.
    const uint64_t dataStart = movi ? movi->i_chunk_pos + 8 : 0;
    const avi_chunk_idx1_s &x = idx1->idx1;
    if (!x.i_entry_count || !x.entry) {
        *base = 0;
        return AVI_OK;
    }
    uint64_t first = UINT64_MAX;
    // The lowest of the first 100 offsets is used because the entries need not be sorted.
    for (uint32_t i = 0; i < std::min<uint32_t>(x.i_entry_count, 100); ++i)
        first = std::min<uint64_t>(first, x.entry[i].i_pos);
    // An offset before the 'movi' data cannot be a file position. With the list at 4096, dataStart
    // is 4104; an offset of 4 then means 4108, right behind the 12-byte list header.
    if (first < dataStart) {
        *base = dataStart;
        return AVI_OK;
    }
    if (!m_input->isCap(ACCESS_CAP_SEEK)) {
        *base = 0;
        return AVI_OK;
    }
    // Offsets counted from the file start point at a chunk id there; counted from the data
    // start they do so only dataStart bytes further on.
    *base = dataStart;
    const unsigned char *peek = nullptr;
    if (m_input->Seek(static_cast<long long>(first + dataStart)) == ACCESS_SUCCESS &&
        m_input->Peek(&peek, 4) >= 4) {
        const bool chunkId = DemuxAVIIndex_::IsDigit(char(peek[0])) &&
                             DemuxAVIIndex_::IsDigit(char(peek[1])) && isalpha(peek[2]) && isalpha(peek[3]);
        if (!chunkId)
            *base = 0;
    }
    return AVI_OK;
}

// Spreads the entries of 'idx1' over the tracks by the number in their chunk id. Entries of
// unknown tracks are dropped, as are those whose known kind differs from the track's.
int DemuxAVI::AVI_IndexLoad_idx1(avi_index_t *indexes, int64_t *lastPos)
{
    avi_chunk_idx1_s *idx1 = nullptr;
    uint64_t base = 0;
    if (AVI_IndexFind_idx1(&idx1, &base) != AVI_OK)
        return AVI_ERROR;
    for (uint32_t i = 0; i < idx1->i_entry_count && idx1->entry; ++i) {
        const idx1_entry_t &raw = idx1->entry[i];
        unsigned number = 0;
        unsigned category = 0;
        AVI_ParseStreamHeader(raw.i_fourcc, &number, &category);
        if (number >= TrackCount())
            continue;
        if (category != static_cast<unsigned>(m_tracks[number].i_cat) && category != AVI_CAT_UNKNOWN)
            continue;
        avi_entry_t entry{};
        entry.i_id = raw.i_fourcc;
        entry.i_flags = raw.i_flags & ~AVIIF_FIXKEYFRAME;
        // Here the position already is that of the chunk header, so nothing is subtracted as it is
        // for 'indx'.
        entry.i_pos = static_cast<int64_t>(raw.i_pos + base);
        entry.i_length = raw.i_length;
        avi_index_Append(&indexes[number], lastPos, &entry);
    }
    return AVI_OK;
}

// Looks at the next chunk without consuming it, so the caller can still step over it with
// AVI_PacketNext. It takes 16 bytes: id, size and the first 8 bytes of data. Fewer than that left
// counts as failure.
int DemuxAVI::AVI_PacketGetHeader(avi_packet_t *packet)
{
    const unsigned char *peek = nullptr;
    if (m_input->Peek(&peek, 16) < 16)
        return AVI_ERROR;
    packet->i_fourcc = DemuxAVIIndex_::BE32(peek);
    packet->i_pos = m_input->GetPosition();
    packet->i_size = DemuxAVIIndex_::LE32(peek + 4);
    const bool list =
        packet->i_fourcc == FCC('L', 'I', 'S', 'T') || packet->i_fourcc == FCC('R', 'I', 'F', 'F');
    packet->i_type = list ? DemuxAVIIndex_::BE32(peek + 8) : 0;
    memcpy(packet->i_peek, peek + 8, 8);
    AVI_ParseStreamHeader(packet->i_fourcc, &packet->i_stream, &packet->i_cat);
    return AVI_OK;
}

// Moves the stream from one chunk header to the next. Lists that hold packets are entered, not
// skipped.
int DemuxAVI::AVI_PacketNext()
{
    avi_packet_t packet;
    if (AVI_PacketGetHeader(&packet) != AVI_OK)
        return AVI_ERROR;
    int32_t skip;
    if (packet.i_fourcc == FCC('L', 'I', 'S', 'T') &&
        (packet.i_type == FCC('r', 'e', 'c', ' ') || packet.i_type == FCC('m', 'o', 'v', 'i')))
        skip = 12;
    else if (packet.i_fourcc == FCC('R', 'I', 'F', 'F') && packet.i_type == FCC('A', 'V', 'I', 'X'))
        skip = 24;
    else
        skip = static_cast<int32_t>(8 + packet.i_size + (packet.i_size & 1));
    // A size such as 0x80000000 turns negative in the cast and ends the walk here.
    if (skip <= 0 || m_input->Read(nullptr, skip) != skip)
        return AVI_ERROR;
    return AVI_OK;
}

bool DemuxAVI::AVI_IndexPacket(const avi_packet_t &packet)
{
    if (packet.i_stream >= TrackCount() || (packet.i_cat != AVI_CAT_VIDEO && packet.i_cat != AVI_CAT_AUDIO))
        return false;
    avi_track_t &track = m_tracks[packet.i_stream];
    avi_entry_t entry{};
    entry.i_id = packet.i_fourcc;
    entry.i_flags = AVI_GetKeyFlag(track.i_codec, packet.i_peek);
    entry.i_pos = packet.i_pos;
    entry.i_length = packet.i_size;
    avi_index_Append(&track.idx, &m_lastIndexed, &entry);
    return true;
}

// Scans forward until one more chunk of the wanted track is in its index. Video and sound chunks
// of other tracks met on the way are indexed too, so the same stretch need not be scanned again
// for them. It moves the stream, and the caller has to seek before reading data.
int DemuxAVI::AVI_StreamChunkFind(unsigned wanted)
{
    // The last known chunk is already in an index, so it is stepped over; otherwise it would be
    // entered twice. With nothing indexed yet, the scan starts at the first chunk behind the
    // 12-byte list header.
    if (m_lastIndexed >= m_moviStart + 12) {
        m_input->Seek(m_lastIndexed);
        if (AVI_PacketNext() != AVI_OK)
            return AVI_ERROR;
    } else {
        m_input->Seek(m_moviStart + 12);
    }
    for (;;) {
        avi_packet_t packet;
        if (AVI_PacketGetHeader(&packet) != AVI_OK) {
            DEMUXAVIINDEX_LOG(ELOG_LEVEL_WARNING, "cannot get packet header");
            return AVI_ERROR;
        }
        if (AVI_IndexPacket(packet) && packet.i_stream == wanted)
            return AVI_OK;
        if (AVI_PacketNext() != AVI_OK)
            return AVI_ERROR;
    }
}

// Places the track at the start of a chunk, scanning for more entries when the index is too short.
// On failure the position stays where the index ended before the last scan.
int DemuxAVI::AVI_StreamChunkSet(unsigned i, unsigned chunk)
{
    avi_track_t &track = m_tracks[i];
    track.i_idxposc = chunk;
    track.i_idxposb = 0;
    if (chunk < track.idx.i_size)
        return AVI_OK;
    while (track.idx.i_size <= chunk) {
        track.i_idxposc = track.idx.i_size;
        const uint32_t before = track.idx.i_size;
        // A failed append empties the index although the scan reports success; without the size
        // check this loop might not end.
        if (AVI_StreamChunkFind(i) != AVI_OK || track.idx.i_size <= before)
            return AVI_ERROR;
    }
    track.i_idxposc = chunk;
    return AVI_OK;
}

// Places the track on the chunk that holds the given byte of its data, counted over all its
// chunks, and sets the offset inside it. Chunks of 100, 50 and 200 bytes and byte 120 give chunk
// 1, offset 20.
int DemuxAVI::AVI_StreamBytesSet(unsigned i, int64_t byte)
{
    avi_track_t &track = m_tracks[i];
    avi_index_t &idx = track.idx;
    if (idx.i_size &&
        byte < idx.p_entry[idx.i_size - 1].i_lengthtotal + idx.p_entry[idx.i_size - 1].i_length) {
        // Bisection that starts from the current chunk, as the target is often near. high is
        // exclusive, so the probe stays below i_size. A negative byte matches no entry and ends
        // after 64 rounds.
        uint32_t low = 0;
        uint32_t high = idx.i_size;
        uint32_t at = std::min(track.i_idxposc, idx.i_size - 1);
        for (int guard = 0; guard < 64; ++guard) {
            const avi_entry_t &e = idx.p_entry[at];
            if (e.i_lengthtotal > byte) {
                high = at;
                at = (low + at) / 2;
            } else if (e.i_lengthtotal + e.i_length <= byte) {
                low = at;
                at = (high + at) / 2;
            } else {
                track.i_idxposc = at;
                track.i_idxposb = static_cast<uint32_t>(byte - e.i_lengthtotal);
                return AVI_OK;
            }
        }
        return AVI_ERROR;
    }
    int64_t at = static_cast<int64_t>(idx.i_size) - 1;
    // Beyond the index: each round adds one entry of this track and stops once its end lies past
    // the byte.
    do {
        ++at;
        track.i_idxposc = static_cast<uint32_t>(at);
        const uint32_t before = idx.i_size;
        if (AVI_StreamChunkFind(i) != AVI_OK || idx.i_size <= before || idx.i_size <= at)
            return AVI_ERROR;
    } while (idx.p_entry[at].i_lengthtotal + idx.p_entry[at].i_length <= byte);
    track.i_idxposb = static_cast<uint32_t>(byte - idx.p_entry[at].i_lengthtotal);
    return AVI_OK;
}

// Gives the longest track's duration in whole seconds, counting just what is indexed, so the
// result can grow as scanning adds entries. It is 0 without an index.
int64_t DemuxAVI::AVI_MovieGetLength()
{
    int64_t longest = 0;
    for (unsigned i = 0; i < TrackCount(); ++i) {
        const avi_track_t &track = m_tracks[i];
        if (!track.idx.i_size)
            continue;
        int64_t length = 0;
        // With a sample size, time follows from bytes: 1764000 bytes at scale 4, rate 176400 and
        // size 4 are 10 seconds. Without one each chunk is a frame: 250 chunks at 25/1 are also
        // 10. The 128-bit product keeps large files from overflowing.
        if (track.i_rate) {
            const avi_entry_t &last = track.idx.p_entry[track.idx.i_size - 1];
            if (track.i_samplesize)
                length =
                    static_cast<int64_t>(static_cast<__int128>(last.i_lengthtotal + last.i_length) * 1000000 *
                                         track.i_scale / track.i_rate / track.i_samplesize / 1000000);
            else
                length = static_cast<int64_t>(static_cast<__int128>(track.idx.i_size) * 1000000 *
                                              track.i_scale / track.i_rate / 1000000);
        }
        DEMUXAVIINDEX_LOG(ELOG_LEVEL_DEBUG, "stream[%d] length:%lld (based on index)", i,
                          static_cast<long long>(length));
        longest = std::max(longest, length);
    }
    return longest;
}

#undef FCC
