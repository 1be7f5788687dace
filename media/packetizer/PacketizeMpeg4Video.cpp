/*
 * Cuts incoming video bytes into coded units and joins these into one block per picture.
 * InitPacket picks the mode in m_type and runs the configuration bytes through the same start-code
 * cutter that later handles payload, so parameter sets found there are known before the first
 * picture. Packetize then sends input to PacketizeBlock, which searches for start codes, or to
 * PacketizeAVC1, which walks length prefixes. Both hand single units to PacketizeParse, whose
 * H.264 branch collects fragments in the stream's video state until a later unit shows that the
 * picture has ended. InitPacket has to succeed before Packetize, because input is discarded while
 * no type is set.
 */
#include "media/packetizer/PacketizeMpeg4Video.h"

#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/MediaUtils.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/H264Nal.h"
#include "media/packetizer/HevcParser.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Mpeg4VideoParser.h"
#include "media/packetizer/StartCode.h"

namespace PacketizeMpeg4VideoImpl {

// The values 2 to 4 have no name here, but ParseNALBlock tests the range from SLICE to SLICE_IDR
// and so handles them as slices too.
enum H264NalType : int
{
    H264_NAL_SLICE = 1,
    H264_NAL_SLICE_IDR = 5,
    H264_NAL_SEI = 6,
    H264_NAL_SPS = 7,
    H264_NAL_PPS = 8,
    H264_NAL_AU_DELIMITER = 9,
};

// The match is exact and case-sensitive, so every accepted spelling needs its own entry: "XVID",
// "XviD" and "xvid" are three separate codes.
bool IsMpeg4VisualFourcc(unsigned int fourcc)
{
    static const unsigned int kCodes[] = {VTRY_FOURCC('3', 'I', 'V', '2'),
                                          VTRY_FOURCC('D', 'I', 'V', 'X'),
                                          VTRY_FOURCC('D', 'X', '5', '0'),
                                          VTRY_FOURCC('M', '4', 'C', 'C'),
                                          VTRY_FOURCC('M', '4', 'S', '2'),
                                          VTRY_FOURCC('M', 'P', '4', 'S'),
                                          VTRY_FOURCC('M', 'P', '4', 'V'),
                                          VTRY_FOURCC('X', 'V', 'I', 'D'),
                                          VTRY_FOURCC('X', 'v', 'i', 'D'),
                                          VTRY_FOURCC('d', 'i', 'v', 'x'),
                                          VTRY_FOURCC('d', 'x', '5', '0'),
                                          VTRY_FOURCC('m', '4', 'c', 'c'),
                                          VTRY_FOURCC('m', '4', 's', '2'),
                                          VTRY_FOURCC('m', 'p', '4', 's'),
                                          VTRY_FOURCC('m', 'p', '4', 'v'),
                                          VTRY_FOURCC('x', 'v', 'i', 'd'),
                                          0x04000000u};
    for (unsigned int code : kCodes) {
        if (code == fourcc)
            return true;
    }
    return false;
}

// "avc1" is left out on purpose: InitPacket accepts it only with at least 7 configuration bytes,
// and a listing here would bypass that condition.
bool IsH264Fourcc(unsigned int fourcc)
{
    static const unsigned int kCodes[] = {VTRY_FOURCC('D', 'A', 'V', 'C'), VTRY_FOURCC('H', '2', '6', '4'),
                                          VTRY_FOURCC('V', 'S', 'S', 'H'), VTRY_FOURCC('X', '2', '6', '4'),
                                          VTRY_FOURCC('h', '2', '6', '4'), VTRY_FOURCC('v', 's', 's', 'h'),
                                          VTRY_FOURCC('x', '2', '6', '4')};
    for (unsigned int code : kCodes) {
        if (code == fourcc)
            return true;
    }
    return false;
}

// The value -1 cannot come out of a parsed nal_unit_type or frame_num, so the first real slice
// always differs from a cleared one. ParseSlice then reports a new picture, which is harmless at
// that point because slice_pending is still false and nothing is output.
void ClearSlice(__tag_slice_t *slice)
{
    slice->nal_unit_type = -1;
    slice->nal_ref_idc = -1;
    slice->picture_type = 0;
    slice->pic_parameter_set_id = -1;
    slice->frame_num = -1;
    slice->field_pic_flag = -1;
    slice->bottom_field_flag = -1;
    slice->idr_pic_id = -1;
    slice->pic_order_cnt_lsb = -1;
    slice->delta_pic_order_cnt_bottom = -1;
    slice->delta_pic_order_cnt0 = 0;
    slice->delta_pic_order_cnt1 = 0;
}

// Reads past one scaling_list() of an SPS; false for a delta_scale outside -128..127.
bool SkipScalingList(__tag_BITS_STREAN *bs, int entries)
{
    bool ok = true;
    int last = 8;
    int next = 8;
    for (int j = 0; j < entries && ok; ++j) {
        // Once next becomes 0, the rest of the list takes no bits from the stream. A first delta
        // of -8 gives (8 - 8 + 256) % 256 = 0, so the remaining entries are passed over without a
        // read; reading on would misalign every SPS field that follows.
        if (next != 0) {
            const int delta = bs_read_se_in(bs, -128, 127, &ok);
            // Adding 256 keeps the left side of the modulo from going negative: last 8 with delta
            // -16 gives 248 % 256 = 248.
            next = (last + delta + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
    return ok;
}

// The largest picture side in macroblocks that a level allows: Sqrt(8 * MaxFS) of the highest
// level (ITU-T H.264 A.3.1, MaxFS 139264). A larger size comes only from a malformed unit.
constexpr uint32_t kMaxSideInMbs = 1055;

// frame_last points into the last block of the chain, or at v.frame when the chain is empty. It
// has to be set back together with v.frame, or the next append would write through a pointer into
// a released block.
void ReleaseFrame(PacketizerVideoState &v)
{
    BlockChainRelease(v.frame);
    v.frame = nullptr;
    v.frame_last = &v.frame;
}

}  // namespace PacketizeMpeg4VideoImpl

PacketizeMpeg4Video::PacketizeMpeg4Video(bool zero_poc_rule) : m_zeroPocRule(zero_poc_rule)
{
}

// Can be called again on the same stream, since all earlier state is released first. m_type is set
// to NONE before the FourCC is checked, so after a failure Packetize drops its input instead of
// parsing it with the previous type.
int PacketizeMpeg4Video::InitPacket(Mpeg4Stream *stream)
{
    ReleaseState(stream);
    PacketizerVideoState &v = stream->video;
    ESFormat &format = stream->format;
    m_type = VIDEO_PACKET_NONE;
    const unsigned int fourcc = format.codec;
    const bool avc1 = fourcc == VTRY_FOURCC('a', 'v', 'c', '1');

    if (PacketizeMpeg4VideoImpl::IsMpeg4VisualFourcc(fourcc)) {
        m_type = VIDEO_PACKET_MPEG4;
        memcpy(v.startcode, "\0\0\1", 3);
        v.startcode_len = 3;
        if (format.extraSize > 0)
            ParseVOL(stream, &format, format.extra, format.extraSize);
    } else if ((avc1 && format.extraSize >= 7) || PacketizeMpeg4VideoImpl::IsH264Fourcc(fourcc)) {
        m_type = VIDEO_PACKET_H264;
        // The four-byte start code fixes the layout of every H.264 unit: bytes 0 to 3 are the
        // start code, byte 4 is the NAL header and the content starts at byte 5. ParseNALBlock,
        // ParseSlice, PutSPS, PutPPS and ParseSei all rely on these offsets.
        memcpy(v.startcode, "\0\0\0\1", 4);
        v.startcode_len = 4;
        // All accepted H.264 codes are folded into one. The tests below still see the original
        // value, because avc1 was worked out from it before this line.
        format.codec = VTRY_FOURCC('h', '2', '6', '4');
        PacketizeMpeg4VideoImpl::ClearSlice(&v.slice);
        CCDataInit(&v.cc[0]);
        CCDataInit(&v.cc[1]);
        // The payload is Annex B, so an avcC record becomes its Annex B parameter sets (for this
        // parser and for the decoder, which would otherwise expect length-prefixed pictures).
        if (avc1 && format.extra[0] == 1) {
            int size = 0;
            int lengthSize = 0;
            uint8_t *annexB = h264_avcC_to_AnnexB_NAL(format.extra, format.extraSize, &size, &lengthSize);
            if (annexB) {
                format.SetExtra(annexB, size);
                free(annexB);
            }
        }
    } else if (avc1) {
        return -1;
    } else if (fourcc == VTRY_FOURCC('h', 'e', 'v', 'c')) {
        memcpy(v.startcode, "\0\0\1", 3);
        v.startcode_len = 3;
        // The search uses the three-byte start code, and the zero put in front of each unit turns
        // it into the four-byte form 00 00 00 01.
        v.prepend[0] = 0;
        v.prepend_len = 1;
        v.startcode_helper = startcode_FindAnnexB;
        m_type = VIDEO_PACKET_HEVC_ANNEXB;
        if (IsHevcHvcC(format.extra, format.extraSize)) {
            m_type = VIDEO_PACKET_HEVC_HVCC;
            int size = 0;
            int lengthSize = 0;
            uint8_t *annexB = hevc_hvcC_to_AnnexB_NAL(format.extra, format.extraSize, &size, &lengthSize);
            format.SetExtra(annexB, size);
            free(annexB);
            // PacketizeAVC1 needs this prefix width to split the payload. The configuration itself
            // is Annex B by now, and packetizer_Header calls PacketizeBlock directly, so it is cut
            // by start codes even though the payload is not.
            v.nal_length_size = lengthSize;
        }
    } else {
        return -1;
    }
    if (format.extraSize > 0)
        packetizer_Header(stream, format.extra, format.extraSize);
    return 0;
}

// Releases the byte stream, the unfinished picture and the parameter sets first and clears the
// state last, as these blocks are reached only through pointers held in that state. m_type and
// m_timestamp are left as they are.
void PacketizeMpeg4Video::ReleaseState(Mpeg4Stream *stream)
{
    PacketizerVideoState &v = stream->video;
    BlockByteStreamRelease(&v.bytestream);
    BlockChainRelease(v.frame);
    for (Block *&sps : v.sps) {
        delete sps;
        sps = nullptr;
    }
    for (Block *&pps : v.pps) {
        delete pps;
        pps = nullptr;
    }
    HevcFreeParameterSets(stream);
    PacketizerVideoStateClear(&v);
}

void PacketizeMpeg4Video::FreePacket(Mpeg4Stream *stream)
{
    ReleaseState(stream);
}

// Runs configuration bytes through the cutter for their side effects only, such as stored
// parameter sets and the picture size. Any picture that comes out is released.
void PacketizeMpeg4Video::packetizer_Header(Mpeg4Stream *stream, const uint8_t *data, int size)
{
    PacketizerVideoState &v = stream->video;
    Block *config = new Block(size, data);
    if (config->size != size) {
        delete config;
        return;
    }
    // A unit normally ends where the next start code begins, and the last unit of the
    // configuration has none after it. While flushing is set, the end of the data counts as the
    // end of the unit, so a closing PPS is not left waiting.
    v.flushing = true;
    Block *in = config;
    // The first pass moves config into the byte stream and sets `in` to null. When a picture comes
    // out, PacketizeBlock may put a remainder back into `in`, which the next pass pushes again.
    while (Block *out = PacketizeBlock(stream, &in))
        BlockChainRelease(out);
    BlockChainRelease(in);
    // The payload must start with an empty byte stream and a fresh search. A leftover offset would
    // make the cutter skip or join bytes of the first payload block.
    v.cutter_state = 0;
    v.offset = 0;
    BlockByteStreamRelease(&v.bytestream);
    v.flushing = false;
}

// Takes ownership of *in. The start-code path returns at most one picture per call and may leave a
// remainder in *in, so a caller passes that back in until the result is null. With a null `in`, or
// a null *in, the cutter goes on with the bytes it already holds.
Block *PacketizeMpeg4Video::Packetize(Mpeg4Stream *stream, Block **in)
{
    if (in && *in)
        m_timestamp = (*in)->timestamp;
    Block *out = nullptr;
    switch (m_type) {
        case VIDEO_PACKET_MPEG4:
        case VIDEO_PACKET_H264:
        case VIDEO_PACKET_HEVC_ANNEXB:
            out = PacketizeBlock(stream, in);
            break;
        case VIDEO_PACKET_HEVC_HVCC:
            out = PacketizeAVC1(stream, in, m_type);
            break;
        default:
            if (in && *in) {
                BlockChainRelease(*in);
                *in = nullptr;
            }
            return nullptr;
    }
    // Replaces the times that the parsers gave the picture. The remainder is stamped as well, so
    // its time stamp is the same when it comes back as input.
    Stamp(out);
    if (in)
        Stamp(*in);
    return out;
}

void PacketizeMpeg4Video::Stamp(Block *chain) const
{
    for (Block *b = chain; b; b = b->next) {
        b->pts = m_timestamp;
        b->dts = m_timestamp;
        b->timestamp = m_timestamp;
        // pts_ms is the time stamp divided by 1000 and rounded toward zero: 2500900 becomes 2500.
        b->pts_ms = m_timestamp / 1000;
    }
}

// Works as a two-state cutter. In state 0 it looks for a start code and drops what lies ahead of
// it; in state 1 a start code is at the front and the next one is searched for. State and offset
// are kept in the stream, so a unit may be spread over many calls.
Block *PacketizeMpeg4Video::PacketizeBlock(Mpeg4Stream *stream, Block **in)
{
    PacketizerVideoState &v = stream->video;
    __tag_BLOCK_BYTESTREAM &bs = v.bytestream;
    if (in && *in) {
        Block *block = *in;
        *in = nullptr;
        // A flagged block is consumed without its payload being parsed. Corruption also empties
        // the byte stream, as a unit begun before the damage cannot be completed; after a plain
        // discontinuity the bytes held so far stay and the cutter carries on with them.
        if (block->flags & (BLOCK_FLAG_DISCONTINUITY | BLOCK_FLAG_CORRUPTED)) {
            const bool corrupted = block->flags & BLOCK_FLAG_CORRUPTED;
            if (corrupted) {
                v.cutter_state = 0;
                v.offset = 0;
                BlockByteStreamEmpty(&bs);
            }
            PacketizeReset(stream, corrupted);
            BlockChainRelease(block);
            return nullptr;
        }
        BlockByteStreamPush(&bs, block);
    }

    for (;;) {
        if (v.cutter_state == 0) {
            if (BlockFindStartCodeFromOffset(&bs, &v.offset, v.startcode, v.startcode_len,
                                             v.startcode_helper) == 0)
                v.cutter_state = 1;
            // Done whether or not a start code was found, so useless bytes do not pile up while
            // the cutter waits for one.
            if (v.offset > 0) {
                BlockSkipBytes(&bs, v.offset);
                v.offset = 0;
                BlockByteStreamFlush(&bs);
            }
            if (v.cutter_state != 1)
                return nullptr;
            // Starts the next search one byte in; from 0 it would find the start code at the front
            // again and yield an empty unit.
            v.offset = 1;
        }

        if (BlockFindStartCodeFromOffset(&bs, &v.offset, v.startcode, v.startcode_len, v.startcode_helper) !=
            0) {
            if (!v.flushing || !bs.chain)
                return nullptr;
            // The data held ends the unit.
            v.offset = BlockByteStreamRemaining(&bs);
            // What is left is no longer than a start code and has no content, so the flush ends
            // here. This also stops the loop in packetizer_Header.
            if (v.offset <= static_cast<size_t>(v.startcode_len))
                return nullptr;
        }
        // After this flush bs.current is the block in which the unit begins. A unit that spans
        // several blocks therefore takes its times from the first of them.
        BlockByteStreamFlush(&bs);
        Block *source = bs.current;
        Block *unit = nullptr;
        bool copied = true;
        // Only H.264 can use this shortcut here. An HEVC unit needs room for the prepended byte,
        // so it has to be built in a new buffer.
        if (m_type == VIDEO_PACKET_H264 && IsRequiredDataInCurBlock(&bs, v.offset)) {
            // The block holds exactly this unit: take it over instead of copying.
            unit = PopCurBlockFromList(&bs);
            if (!unit) {
                VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID,
                         "WARNING!! Failed to get current block from list.");
                return nullptr;
            }
            copied = false;
            source = nullptr;
        } else {
            // Without a prefix the unit is as long as the distance to the next start code. For
            // HEVC one byte is added: an offset of 1200 gives a block of 1201 bytes.
            const size_t total = v.offset + static_cast<size_t>(v.prepend_len);
            unit = new Block(static_cast<int>(total));
            if (unit->size != static_cast<int>(total)) {
                delete unit;
                return nullptr;
            }
            unit->pts = source->pts;
            unit->dts = source->dts;
            if (v.prepend_len > 0)
                memcpy(unit->buffer, v.prepend, static_cast<size_t>(v.prepend_len));
            BlockGetBytes(&bs, unit->buffer + v.prepend_len, v.offset);
        }
        // From here the offset belongs to the next unit, which begins right after the bytes just
        // taken.
        v.offset = 0;

        // A missing time is replaced by the current time in milliseconds. ParseNALBlock treats
        // negative times as "not set yet", so each unit has to arrive there with a usable value.
        if (unit->pts <= 0)
            unit->pts = UTIL_GetCurrentTimeMS();
        if (unit->dts <= 0)
            unit->dts = unit->pts;
        // Trailing zeros are padding or the leading zero of the next four-byte start code, which
        // the three-byte HEVC search leaves at the end of this unit. At least 5 bytes are kept, so
        // the start code and the H.264 header byte survive.
        if (m_type != VIDEO_PACKET_MPEG4) {
            while (unit->size > 5 && unit->buffer[unit->size - 1] == 0)
                --unit->size;
        }

        bool usedTs = false;
        Block *out = PacketizeParse(stream, &usedTs, unit);
        // The time belongs to one picture only. Clearing it in the source block keeps a later unit
        // cut from the same block from claiming it again. A unit that was taken over has no source
        // block left to clear.
        if (usedTs && copied && source) {
            source->pts = -1;
            source->dts = -1;
        }
        v.cutter_state = 0;
        if (!out)
            continue;
        if (PacketizeValidate(stream, out) != 0) {
            BlockChainRelease(out);
            continue;
        }
        // Hands unread input back to the caller, because only one picture is returned per call.
        if (in)
            *in = BlockByteStreamPop(&bs);
        return out;
    }
}

// Despite its name this serves the HEVC length-prefixed mode. It consumes the whole block in one
// call, leaves *in null and returns all finished pictures as a chain.
Block *PacketizeMpeg4Video::PacketizeAVC1(Mpeg4Stream *stream, Block **in, __tag_VIDEO_PACKET_TYPE)
{
    if (!in || !*in)
        return nullptr;
    Block *block = *in;
    *in = nullptr;
    if (block->flags & (BLOCK_FLAG_DISCONTINUITY | BLOCK_FLAG_CORRUPTED)) {
        BlockChainRelease(block);
        return nullptr;
    }
    const int lengthSize = stream->video.nal_length_size;
    Block *result = nullptr;
    const uint8_t *p = block->buffer;
    const uint8_t *end = p + (block->size > 0 ? block->size : 0);
    while (lengthSize >= 1 && lengthSize <= 4 && end - p >= lengthSize) {
        uint32_t length = 0;
        // The prefix is big-endian: with a width of 2, the bytes 01 F4 give 500.
        for (int i = 0; i < lengthSize; ++i)
            length = (length << 8) | *p++;
        // A length of zero, one with the top bit set, or one that runs past the block ends the
        // walk, as the next prefix can no longer be located. Pictures finished before that point
        // are still returned.
        if (static_cast<int32_t>(length) <= 0 || length > static_cast<uint32_t>(end - p))
            break;
        Block *unit = CreateAnnexbNAL(p, static_cast<int>(length));
        if (!unit)
            break;
        unit->pts = block->pts;
        unit->dts = block->dts;
        bool usedTs = false;
        if (Block *out = PacketizeParse(stream, &usedTs, unit))
            BlockChainAppend(&result, out);
        p += length;
    }
    BlockChainRelease(block);
    return result;
}

// Passes ownership of the unit on; the caller must not touch it afterwards. A null result is
// normal and means that no picture is complete yet. used_ts stays false for MPEG-4, so its source
// block keeps its times.
Block *PacketizeMpeg4Video::PacketizeParse(Mpeg4Stream *stream, bool *used_ts, Block *unit)
{
    *used_ts = false;
    switch (m_type) {
        case VIDEO_PACKET_MPEG4:
            return ParseMPEGBlock(stream, unit);
        case VIDEO_PACKET_H264:
            return ParseNALBlock(stream, used_ts, unit);
        case VIDEO_PACKET_HEVC_HVCC:
        case VIDEO_PACKET_HEVC_ANNEXB:
            return ParseNALBlockHEVC(stream, used_ts, unit);
        default:
            BlockChainRelease(unit);
            return nullptr;
    }
}

// Only MPEG-4 pictures can be refused, namely while both interpolated times are unset.
// PacketizeReset puts them back to 0, so after a discontinuity pictures are dropped until at least
// one of them is positive again. The caller releases a refused picture.
int PacketizeMpeg4Video::PacketizeValidate(Mpeg4Stream *stream, Block *au)
{
    if (m_type != VIDEO_PACKET_MPEG4)
        return 0;
    const PacketizerVideoState &v = stream->video;
    if (v.interpolated_pts <= 0 && v.interpolated_dts <= 0) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "need a starting pts/dts");
        return -1;
    }
    if (au->dts <= 0)
        au->dts = au->pts;
    return 0;
}

// Parameter sets and header_sent survive a reset, so H.264 output can go on without waiting for a
// new SPS. The H.264 and MPEG-4 cases drop the collected picture only when the data is broken,
// while HEVC drops it either way.
void PacketizeMpeg4Video::PacketizeReset(Mpeg4Stream *stream, bool broken)
{
    PacketizerVideoState &v = stream->video;
    switch (m_type) {
        case VIDEO_PACKET_H264:
            if (broken) {
                PacketizeMpeg4VideoImpl::ReleaseFrame(v);
                v.slice.picture_type = 0;
                v.slice_pending = false;
            }
            // With both times negative, the next fragment in ParseNALBlock supplies new ones.
            v.frame_pts = -1;
            v.frame_dts = -1;
            break;
        case VIDEO_PACKET_MPEG4:
            if (broken)
                PacketizeMpeg4VideoImpl::ReleaseFrame(v);
            v.interpolated_pts = 0;
            v.interpolated_dts = 0;
            v.last_ref_pts = 0;
            v.time_ref = 0;
            v.last_time_ref = 0;
            v.last_time = 0;
            v.last_time_increment = 0;
            break;
        case VIDEO_PACKET_HEVC_HVCC:
        case VIDEO_PACKET_HEVC_ANNEXB:
            PacketizeMpeg4VideoImpl::ReleaseFrame(v);
            break;
        default:
            break;
    }
}

// Owns frag and appends it to the picture, stores it as a parameter set or deletes it. The
// returned picture is the one before frag: a picture's end shows only when the first unit of the
// next one arrives.
Block *PacketizeMpeg4Video::ParseNALBlock(Mpeg4Stream *stream, bool *used_ts, Block *frag)
{
    PacketizerVideoState &v = stream->video;
    *used_ts = false;
    if (frag->size < 5) {  // no NAL header
        delete frag;
        return nullptr;
    }
    // Splits the header byte: 0x65 gives nal_ref_idc 3 and type 5 (IDR slice), 0x41 gives 2 and
    // type 1.
    const int nalRefIdc = (frag->buffer[4] >> 5) & 0x03;
    const int nalType = frag->buffer[4] & 0x1F;
    // Saved now because frag may be deleted or handed over before the times are needed at the end.
    const int64_t fragPts = frag->pts;
    const int64_t fragDts = frag->dts;
    Block *picture = nullptr;

    // Slices that came before both parameter sets cannot be parsed, so the next unit throws them
    // away together with the captions collected so far.
    if (v.slice_pending && (!v.sps_seen || !v.pps_seen)) {
        PacketizeMpeg4VideoImpl::ReleaseFrame(v);
        v.slice.picture_type = 0;
        v.slice_pending = false;
        CCDataFlush(&v.cc[v.cc_out ^ 1]);
    }

    if (nalType >= PacketizeMpeg4VideoImpl::H264_NAL_SLICE &&
        nalType <= PacketizeMpeg4VideoImpl::H264_NAL_SLICE_IDR) {
        if (!v.sps_seen || !v.pps_seen) {
            v.slice_pending = true;
        } else {
            __tag_slice_t slice;
            // The order matters. ParseSlice compares with the previous slice in v.slice, and
            // OutputPicture takes the finished picture's type from there, so the new slice may be
            // stored only after both. As each slice overwrites it, a picture gets the type of its
            // last slice.
            const bool newPicture = ParseSlice(stream, &slice, nalRefIdc, nalType, frag);
            if (newPicture && v.slice_pending)
                picture = OutputPicture(stream);
            v.slice = slice;
            v.slice_pending = true;
        }
    } else if (nalType == PacketizeMpeg4VideoImpl::H264_NAL_SPS ||
               nalType == PacketizeMpeg4VideoImpl::H264_NAL_PPS) {
        if (v.slice_pending)
            picture = OutputPicture(stream);
        if (nalType == PacketizeMpeg4VideoImpl::H264_NAL_SPS)
            PutSPS(stream, frag);
        else
            PutPPS(stream, frag);
        frag = nullptr;  // kept (or dropped) as a parameter set
    } else if (nalType == PacketizeMpeg4VideoImpl::H264_NAL_SEI ||
               nalType == PacketizeMpeg4VideoImpl::H264_NAL_AU_DELIMITER ||
               (nalType >= 13 && nalType <= 18)) {
        // These units open the next access unit, so the pending picture is complete. Output must
        // come before ParseSei, since OutputPicture switches the caption buffers and the captions
        // in this SEI belong to the picture that follows.
        if (v.slice_pending)
            picture = OutputPicture(stream);
        if (nalType == PacketizeMpeg4VideoImpl::H264_NAL_SEI)
            ParseSei(stream, frag);
    }

    if (frag) {
        // Until a picture has gone out with its parameter sets, only I pictures are collected.
        if (!v.header_sent && v.slice.picture_type != BLOCK_FLAG_TYPE_I)
            delete frag;
        else
            BlockChainLastAppend(&v.frame_last, frag);
    }
    // The first unit after an output sets the time of the next picture; later units of that
    // picture leave it alone. This also holds for parameter sets, which do not join the picture
    // themselves.
    if (v.frame_pts < 0 && v.frame_dts < 0) {
        v.frame_pts = fragPts;
        v.frame_dts = fragDts;
        *used_ts = true;
    }
    return picture;
}

// Changes no state: the caller decides when the new slice replaces v.slice. It needs the values of
// a stored SPS and PPS, because these set the width and the presence of the fields read here.
bool PacketizeMpeg4Video::ParseSlice(Mpeg4Stream *stream, __tag_slice_t *out, int nal_ref_idc, int nal_type,
                                     const Block *frag) const
{
    const PacketizerVideoState &v = stream->video;
    const __tag_slice_t &last = v.slice;
    uint8_t *decoded = nullptr;
    int decodedLen = 0;
    // Only the start of the slice is unescaped, at most 60 bytes, as the fields read below are at
    // its front.
    CreateDecodedNAL(&decoded, &decodedLen, frag->buffer + 5, frag->size - 5 < 60 ? frag->size - 5 : 60);
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, decoded, static_cast<size_t>(decodedLen));

    __tag_slice_t slice;
    bs_read_ue(&bs);  // first_mb_in_slice
    // The values 5 to 9 repeat the meanings of 0 to 4, so 2 and 7 are both I. SP slices (3, 8)
    // count as P and SI slices (4, 9) as I.
    switch (bs_read_ue(&bs)) {
        case 0:
        case 3:
        case 5:
        case 8:
            slice.picture_type = BLOCK_FLAG_TYPE_P;
            break;
        case 1:
        case 6:
            slice.picture_type = BLOCK_FLAG_TYPE_B;
            break;
        case 2:
        case 4:
        case 7:
        case 9:
            slice.picture_type = BLOCK_FLAG_TYPE_I;
            break;
        default:
            slice.picture_type = 0;
            break;
    }
    slice.nal_unit_type = nal_type;
    slice.nal_ref_idc = nal_ref_idc;
    slice.pic_parameter_set_id = static_cast<int>(bs_read_ue(&bs));
    // The SPS stores this width minus 4: a stored 4 means 8 bits, so frame_num runs from 0 to 255.
    // PutSPS limits the stored value to 12, which keeps the read within 16 bits.
    slice.frame_num = static_cast<int>(BitStreamRead(&bs, v.log2_max_frame_num + 4));
    slice.field_pic_flag = 0;
    slice.bottom_field_flag = -1;
    if (!v.frame_mbs_only_flag) {
        slice.field_pic_flag = static_cast<int>(BitStreamRead1(&bs));
        if (slice.field_pic_flag)
            slice.bottom_field_flag = static_cast<int>(BitStreamRead1(&bs));
    }
    // Slices other than IDR carry no such id and inherit the last one, so the comparison further
    // down does not see a false change.
    slice.idr_pic_id = last.idr_pic_id;
    if (nal_type == PacketizeMpeg4VideoImpl::H264_NAL_SLICE_IDR)
        slice.idr_pic_id = static_cast<int>(bs_read_ue(&bs));
    slice.pic_order_cnt_lsb = -1;
    slice.delta_pic_order_cnt_bottom = -1;
    slice.delta_pic_order_cnt0 = 0;
    slice.delta_pic_order_cnt1 = 0;
    const bool fieldOrFramePresent = v.bottom_field_pic_order_in_frame_present_flag && !slice.field_pic_flag;
    if (v.pic_order_cnt_type == 0) {
        slice.pic_order_cnt_lsb = static_cast<int>(BitStreamRead(&bs, v.log2_max_pic_order_cnt_lsb + 4));
        if (fieldOrFramePresent)
            slice.delta_pic_order_cnt_bottom = bs_read_se(&bs);
    } else if (v.pic_order_cnt_type == 1 && !v.delta_pic_order_always_zero_flag) {
        slice.delta_pic_order_cnt0 = bs_read_se(&bs);
        if (fieldOrFramePresent)
            slice.delta_pic_order_cnt1 = bs_read_se(&bs);
    }
    free(decoded);

    // First VCL NAL unit of a new primary coded picture (ITU-T H.264 7.4.1.2.4).
    bool newPicture = slice.frame_num != last.frame_num ||
                      slice.pic_parameter_set_id != last.pic_parameter_set_id ||
                      slice.field_pic_flag != last.field_pic_flag || slice.nal_ref_idc != last.nal_ref_idc;
    // A value of -1 means that the slice is not a field, so parity is compared only when both
    // slices have one. This separates the top and bottom field of one frame.
    if (slice.bottom_field_flag != -1 && last.bottom_field_flag != -1 &&
        slice.bottom_field_flag != last.bottom_field_flag)
        newPicture = true;
    if (v.pic_order_cnt_type == 0) {
        const bool samePoc = slice.pic_order_cnt_lsb == last.pic_order_cnt_lsb &&
                             slice.delta_pic_order_cnt_bottom == last.delta_pic_order_cnt_bottom;
        // The two values also stay -1 when they are absent, so a missing bottom delta does not set
        // off the zero-POC rule.
        if (!samePoc)
            newPicture = true;
        else if (m_zeroPocRule && (slice.pic_order_cnt_lsb == 0 || slice.delta_pic_order_cnt_bottom == 0))
            newPicture = true;
    } else if (v.pic_order_cnt_type == 1 && (slice.delta_pic_order_cnt0 != last.delta_pic_order_cnt0 ||
                                             slice.delta_pic_order_cnt1 != last.delta_pic_order_cnt1)) {
        newPicture = true;
    }
    // Two IDR pictures in a row can agree in all the fields above and are told apart only by
    // idr_pic_id. A change between IDR and other slices counts as well.
    if ((slice.nal_unit_type == PacketizeMpeg4VideoImpl::H264_NAL_SLICE_IDR ||
         last.nal_unit_type == PacketizeMpeg4VideoImpl::H264_NAL_SLICE_IDR) &&
        (slice.nal_unit_type != last.nal_unit_type || slice.idr_pic_id != last.idr_pic_id))
        newPicture = true;
    *out = slice;
    return newPicture;
}

// Owns frag: it is stored under its id, or deleted when a value is out of range. Values are
// gathered in locals and copied to the state only after the range check, so a damaged SPS cannot
// leave a mix of old and new settings.
void PacketizeMpeg4Video::PutSPS(Mpeg4Stream *stream, Block *frag)
{
    PacketizerVideoState &v = stream->video;
    ESVideoFormat &vf = stream->format.video;
    uint8_t *decoded = nullptr;
    int decodedLen = 0;
    CreateDecodedNAL(&decoded, &decodedLen, frag->buffer + 5, frag->size - 5);
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, decoded, static_cast<size_t>(decodedLen));

    // Elements that are kept or computed with are read within the ranges of ITU-T H.264 7.4.2.1.1;
    // a unit with one outside them is dropped whole, and the state keeps the stored set's values.
    bool ok = true;
    const uint32_t profile = BitStreamRead(&bs, 8);
    BitStreamSkip(&bs, 16);  // constraint flags, level_idc
    const uint32_t id = bs_read_ue_in(&bs, H264_SPS_MAX - 1, &ok);
    // Only these profiles carry the chroma and scaling fields. Reading them for another profile,
    // or skipping them here, would shift everything after them, including the picture size.
    if (ok && (profile == 44 || profile == 83 || profile == 86 || profile == 100 || profile == 110 ||
               profile == 122 || profile == 244)) {
        const uint32_t chromaFormat = bs_read_ue_in(&bs, 3, &ok);
        if (chromaFormat == 3)
            BitStreamSkip(&bs, 1);   // separate_colour_plane_flag
        bs_read_ue_in(&bs, 6, &ok);  // bit_depth_luma_minus8
        bs_read_ue_in(&bs, 6, &ok);  // bit_depth_chroma_minus8
        BitStreamSkip(&bs, 1);       // qpprime_y_zero_transform_bypass_flag
        if (BitStreamRead1(&bs)) {   // seq_scaling_matrix_present_flag
            // 4:4:4 video has 12 lists, other formats have 8. The first six have 16 entries and
            // the rest 64.
            const int lists = chromaFormat == 3 ? 12 : 8;
            for (int i = 0; i < lists && ok; ++i) {
                if (BitStreamRead1(&bs))
                    ok = PacketizeMpeg4VideoImpl::SkipScalingList(&bs, i < 6 ? 16 : 64);
            }
        }
    }
    const uint32_t log2MaxFrameNum = bs_read_ue(&bs);
    const int picOrderCntType = static_cast<int>(bs_read_ue_in(&bs, 2, &ok));
    int log2MaxPocLsb = v.log2_max_pic_order_cnt_lsb;
    int deltaPocAlwaysZero = v.delta_pic_order_always_zero_flag;
    if (picOrderCntType == 0) {
        const uint32_t lsb = bs_read_ue(&bs);
        log2MaxPocLsb = lsb > 12 ? 12 : static_cast<int>(lsb);
    } else if (picOrderCntType == 1) {
        deltaPocAlwaysZero = static_cast<int>(BitStreamRead1(&bs));
        bs_read_se(&bs);  // offset_for_non_ref_pic
        bs_read_se(&bs);  // offset_for_top_to_bottom_field
        uint32_t cycle = bs_read_ue(&bs);
        // The limit keeps a damaged count from driving a very long loop.
        if (cycle > 256)
            cycle = 256;
        for (uint32_t i = 0; i < cycle; ++i)
            bs_read_se(&bs);  // offset_for_ref_frame
    }
    bs_read_ue(&bs);        // max_num_ref_frames
    BitStreamSkip(&bs, 1);  // gaps_in_frame_num_value_allowed_flag
    const int64_t widthInMbs =
        static_cast<int64_t>(bs_read_ue_in(&bs, PacketizeMpeg4VideoImpl::kMaxSideInMbs - 1, &ok)) + 1;
    const int64_t heightInMapUnits =
        static_cast<int64_t>(bs_read_ue_in(&bs, PacketizeMpeg4VideoImpl::kMaxSideInMbs - 1, &ok)) + 1;
    const int frameMbsOnly = static_cast<int>(BitStreamRead1(&bs));
    if (!ok) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "SPS with a value out of its range dropped");
        free(decoded);
        delete frag;
        return;
    }
    v.log2_max_frame_num = log2MaxFrameNum > 12 ? 12 : static_cast<int>(log2MaxFrameNum);
    v.pic_order_cnt_type = picOrderCntType;
    v.log2_max_pic_order_cnt_lsb = log2MaxPocLsb;
    v.delta_pic_order_always_zero_flag = deltaPocAlwaysZero;
    v.frame_mbs_only_flag = frameMbsOnly;
    if (!v.frame_mbs_only_flag)
        BitStreamSkip(&bs, 1);  // mb_adaptive_frame_field_flag
    // Field-coded streams count map units of field height (ITU-T H.264 7.4.2.1.1).
    const int64_t width = 16 * widthInMbs;
    // Map units cover two macroblock rows unless frame_mbs_only_flag is set. A width of 120
    // macroblocks gives 1920; a height of 68 with the flag, or 34 without it, gives 1088. As
    // cropping is ignored, 1080-line video is reported as 1088.
    const int64_t height = 16 * heightInMapUnits * (2 - v.frame_mbs_only_flag);
    vf.width = static_cast<int>(width);
    vf.height = static_cast<int>(height);
    BitStreamSkip(&bs, 1);      // direct_8x8_inference_flag
    if (BitStreamRead1(&bs)) {  // frame_cropping_flag: offsets read and ignored
        for (int i = 0; i < 4; ++i)
            bs_read_ue(&bs);
    }
    // The second flag exists only when the first is 1, and the short circuit reads it only then.
    // Without aspect information vf.aspect keeps its earlier value.
    if (BitStreamRead1(&bs) && BitStreamRead1(&bs)) {  // vui present, aspect_ratio_info_present_flag
        static const int kSar[17][2] = {{0, 0},   {1, 1},    {12, 11}, {10, 11}, {16, 11}, {40, 33},
                                        {24, 11}, {20, 11},  {32, 11}, {80, 33}, {18, 11}, {15, 11},
                                        {64, 33}, {160, 99}, {4, 3},   {3, 2},   {2, 1}};
        const uint32_t idc = BitStreamRead(&bs, 8);
        int64_t sarWidth = 0;
        int64_t sarHeight = 0;
        if (idc < 17) {
            sarWidth = kSar[idc][0];
            sarHeight = kSar[idc][1];
        } else if (idc == 255) {
            sarWidth = BitStreamRead(&bs, 16);
            sarHeight = BitStreamRead(&bs, 16);
        }
        // An idc of 0 or from 17 to 254 leaves the sample height at 0 and ends here, which also
        // avoids a division by zero.
        if (sarHeight == 0 || height == 0) {
            vf.aspect = 432000;
        } else {
            // In floating point: sizes read from a malformed unit would overflow 64 bits.
            const double aspect = static_cast<double>(sarWidth) * static_cast<double>(width) * 432000.0 /
                                  (static_cast<double>(sarHeight) * static_cast<double>(height));
            // 432000 stands for a ratio of 1. For 720 x 576 with idc 2 (12:11) the result is 720 *
            // 12 * 432000 / (576 * 11), cut to 589090.
            vf.aspect = aspect < 2147483647.0 ? static_cast<int>(aspect) : 2147483647;
        }
    }
    free(decoded);

    v.sps_seen = true;
    // A set with the same id is replaced. The range check above keeps id inside the array. The
    // block is stored with its start code, so OutputPicture can put copies in front of a picture
    // unchanged.
    delete v.sps[id];
    v.sps[id] = frag;
}

void PacketizeMpeg4Video::PutPPS(Mpeg4Stream *stream, Block *frag)
{
    PacketizerVideoState &v = stream->video;
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, frag->buffer + 5, static_cast<size_t>(frag->size - 5));
    const uint32_t ppsId = bs_read_ue(&bs);
    const uint32_t spsId = bs_read_ue(&bs);
    // Both ids come straight from the stream and ppsId is used as an index, so a unit with either
    // out of range is deleted before anything is stored.
    if (ppsId >= H264_PPS_MAX || spsId >= H264_SPS_MAX) {
        delete frag;
        return;
    }
    BitStreamSkip(&bs, 1);  // entropy_coding_mode_flag
    v.bottom_field_pic_order_in_frame_present_flag = static_cast<int>(BitStreamRead1(&bs));
    v.pps_seen = true;
    delete v.pps[ppsId];
    v.pps[ppsId] = frag;
}

void PacketizeMpeg4Video::ParseSei(Mpeg4Stream *stream, const Block *frag)
{
    PacketizerVideoState &v = stream->video;
    uint8_t *sei = nullptr;
    int len = 0;
    CreateDecodedNAL(&sei, &len, frag->buffer + 5, frag->size - 5);
    if (!sei)
        return;
    // The last byte holds the rbsp trailing bits.
    for (int used = 0; used + 1 < len;) {
        int type = 0;
        while (used + 1 < len) {
            // Type and size are sums of bytes, where 0xFF means that another byte follows: FF 05
            // gives 260.
            const int byte = sei[used++];
            type += byte;
            if (byte != 0xFF)
                break;
        }
        int size = 0;
        while (used + 1 < len) {
            const int byte = sei[used++];
            size += byte;
            if (byte != 0xFF)
                break;
        }
        // A payload that would reach into the trailing byte or past the end stops the parsing;
        // messages read before it have already been used.
        if (used + size + 1 > len)
            break;
        // user_data_registered_itu_t_t35 carrying ATSC A/53 captions.
        static const uint8_t kAtscCaptions[7] = {0xB5, 0x00, 0x31, 0x47, 0x41, 0x39, 0x34};
        // cc_out names the buffer that GetCc reads, so new captions go into the other one. The
        // first three bytes of the matched pattern are left off: a payload of 40 bytes passes on
        // 37.
        if (type == 4 && size >= 7 && memcmp(sei + used, kAtscCaptions, sizeof(kAtscCaptions)) == 0)
            CCDataExtract(&v.cc[v.cc_out ^ 1], sei + used + 3, size - 3);
        used += size;
    }
    free(sei);
}

Block *PacketizeMpeg4Video::OutputPicture(Mpeg4Stream *stream)
{
    PacketizerVideoState &v = stream->video;
    const int type = v.slice.picture_type;
    if (!v.header_sent && type != BLOCK_FLAG_TYPE_I)
        return nullptr;

    Block *picture = nullptr;
    if (type == BLOCK_FLAG_TYPE_I && v.sps_seen && v.pps_seen) {
        Block *list = nullptr;
        Block **last = &list;
        bool any = false;
        for (const Block *sps : v.sps) {
            if (Block *copy = sps ? BlockDuplicate(sps) : nullptr) {
                BlockChainLastAppend(&last, copy);
                any = true;
            }
        }
        for (const Block *pps : v.pps) {
            if (Block *copy = pps ? BlockDuplicate(pps) : nullptr) {
                BlockChainLastAppend(&last, copy);
                any = true;
            }
        }
        if (any)
            v.header_sent = true;
        BlockChainLastAppend(&last, v.frame);
        picture = BlockChainGather(list);
    } else {
        picture = BlockChainGather(v.frame);
    }
    // BlockChainGather has taken the chain, so the state must let go of it here.
    v.frame = nullptr;
    v.frame_last = &v.frame;
    if (picture) {
        picture->dts = v.frame_dts;
        picture->pts = v.frame_pts;
        picture->length = 0;
        picture->flags |= type;
        // Kept for GetCc. These are the picture's own times from before Packetize stamps it, so a
        // caption block can carry another time than its picture.
        v.cc_pts = picture->pts;
        v.cc_dts = picture->dts;
        v.cc_flags = picture->flags;
    }
    v.slice.picture_type = 0;
    v.frame_pts = -1;
    v.frame_dts = -1;
    v.slice_pending = false;

    // The collected captions become those of this picture; collecting starts afresh.
    v.cc_out ^= 1;
    CCDataFlush(&v.cc[v.cc_out ^ 1]);
    return picture;
}

Block *PacketizeMpeg4Video::GetCc(Mpeg4Stream *stream, bool present[4])
{
    PacketizerVideoState &v = stream->video;
    __tag_CC_DATA &cc = v.cc[v.cc_out];
    // The flags are filled in even when null is returned, so they are valid without any caption
    // data.
    for (int i = 0; i < 4; ++i)
        present[i] = cc.present[i];
    if (cc.data_len <= 0)
        return nullptr;
    Block *out = new Block(cc.data_len, cc.data);
    if (out->size == cc.data_len) {
        // Captions marked for reordering take the picture's pts and type; others take its dts and
        // are marked as P.
        out->pts = out->dts = cc.reorder ? v.cc_pts : v.cc_dts;
        out->flags = (cc.reorder ? v.cc_flags : BLOCK_FLAG_TYPE_P) & BLOCK_FLAG_TYPE_MASK;
    } else {
        delete out;
        out = nullptr;
    }
    CCDataFlush(&cc);
    return out;
}
