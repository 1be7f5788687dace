/*
 * Collects start-code units in a chain in the stream holder until a VOP closes a picture, then
 * hands the chain out as one block with that VOP's type and times. A VOL has to come first: it is
 * kept as extra data and supplies the time resolution with which ParseVOP reads an increment and
 * turns ticks into microseconds. The clock fields carry over from one VOP to the next, so units
 * must arrive in stream order.
 */
#include "media/packetizer/Mpeg4VideoParser.h"

#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/Mpeg4Stream.h"

namespace Mpeg4VideoParser {

// An increment runs from 0 to resolution - 1, so the field is as wide as that largest value: 25
// gives 24, highest bit 4, hence 5 bits. A resolution of 1 still takes one bit.
int TimeIncrementBits(int resolution)
{
    const int bits = vlc_log2(static_cast<unsigned>(resolution - 1)) + 1;
    return bits < 1 ? 1 : bits;
}

}  // namespace Mpeg4VideoParser

int vlc_log2(unsigned v)
{
    int n = 0;
    while (v >>= 1)
        ++n;
    return n;
}

Block *ParseMPEGBlock(Mpeg4Stream *stream, Block *unit)
{
    PacketizerVideoState &v = stream->video;
    ESFormat &format = stream->format;
    if (unit->size < 4) {
        delete unit;
        return nullptr;
    }
    const uint8_t code = unit->buffer[3];
    if (code == 0xB0 || code == 0xB1 || code == 0xB2) {
        BlockChainLastAppend(&v.frame_last, unit);
        return nullptr;
    }
    if (code >= 0x20 && code <= 0x2F) {
        format.SetExtra(unit->buffer, unit->size);
        // A different size means the copy into the extra data failed.
        if (format.extraSize != unit->size) {
            delete unit;
            return nullptr;
        }
        ParseVOL(stream, &format, format.extra, format.extraSize);
        BlockChainLastAppend(&v.frame_last, unit);
        return nullptr;
    }
    if (format.extraSize == 0) {
        delete unit;
        return nullptr;
    }
    // The chain owns the unit from here, so one whose VOP header is refused stays queued and
    // leaves with the next picture.
    BlockChainLastAppend(&v.frame_last, unit);
    if (code != 0xB6 || ParseVOP(stream, unit) != 0)
        return nullptr;
    Block *picture = BlockChainGather(v.frame);
    v.frame = nullptr;
    // The tail of an empty chain is the head pointer itself; left alone, it would still point into
    // the blocks just gathered.
    v.frame_last = &v.frame;
    if (picture) {
        picture->flags = v.vop_flags;
        picture->pts = v.interpolated_pts;
        picture->dts = v.interpolated_dts;
    }
    return picture;
}

int ParseVOL(Mpeg4Stream *stream, ESFormat *format, const uint8_t *vol, int size)
{
    PacketizerVideoState &v = stream->video;
    for (;;) {
        if (size <= 4)
            return -1;
        if (vol[0] == 0 && vol[1] == 0 && vol[2] == 1 && vol[3] >= 0x20 && vol[3] <= 0x2F)
            break;
        ++vol;
        --size;
    }
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, vol + 4, static_cast<size_t>(size - 4));
    BitStreamSkip(&bs, 1);  // random_accessible_vol
    BitStreamSkip(&bs, 8);  // video_object_type_indication
    int verId = 1;
    if (BitStreamRead1(&bs)) {  // is_object_layer_identifier
        verId = static_cast<int>(BitStreamRead(&bs, 4));
        BitStreamSkip(&bs, 3);  // priority
    }
    if (BitStreamRead(&bs, 4) == 0xF)  // aspect_ratio_info: extended PAR
        BitStreamSkip(&bs, 16);
    if (BitStreamRead1(&bs)) {      // vol_control_parameters
        BitStreamSkip(&bs, 2 + 1);  // chroma_format, low_delay
        if (BitStreamRead1(&bs))    // vbv_parameters
            BitStreamSkip(&bs, 16 + 16 + 16 + 3 + 11 + 1 + 16);
    }
    const uint32_t shape = BitStreamRead(&bs, 2);
    if (shape == 3 && verId != 1)
        BitStreamSkip(&bs, 4);
    if (!BitStreamRead1(&bs))
        return -1;
    v.vop_time_increment_resolution = static_cast<int>(BitStreamRead(&bs, 16));
    // ParseVOP divides by this value, so it must not stay 0.
    if (v.vop_time_increment_resolution == 0)
        v.vop_time_increment_resolution = 1;
    if (!BitStreamRead1(&bs))
        return -1;
    if (BitStreamRead1(&bs)) {  // fixed_vop_rate
        v.fixed_vop_time_increment = static_cast<int>(
            BitStreamRead(&bs, Mpeg4VideoParser::TimeIncrementBits(v.vop_time_increment_resolution)));
    }
    if (shape == 0) {
        BitStreamSkip(&bs, 1);
        format->video.width = static_cast<int>(BitStreamRead(&bs, 13));
        BitStreamSkip(&bs, 1);
        format->video.height = static_cast<int>(BitStreamRead(&bs, 13));
        BitStreamSkip(&bs, 1);
    }
    return 0;
}

int ParseVOP(Mpeg4Stream *stream, Block *vop)
{
    PacketizerVideoState &v = stream->video;
    const ESVideoFormat &vf = stream->format.video;
    if (vop->size < 4)
        return -1;
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, vop->buffer + 4, static_cast<size_t>(vop->size - 4));
    switch (BitStreamRead(&bs, 2)) {
        case 0:
            v.vop_flags = BLOCK_FLAG_TYPE_I;
            break;
        case 1:
            v.vop_flags = BLOCK_FLAG_TYPE_P;
            break;
        case 2:
            v.vop_flags = BLOCK_FLAG_TYPE_B;
            v.b_vop_seen = true;
            break;
        default:
            v.vop_flags = BLOCK_FLAG_TYPE_PB;  // S-VOP (sprite)
            break;
    }
    int64_t moduloTimeBase = 0;
    while (BitStreamRead1(&bs))
        ++moduloTimeBase;
    if (!BitStreamRead1(&bs))
        return -1;
    const int resolution = v.vop_time_increment_resolution > 0 ? v.vop_time_increment_resolution : 1;
    const int64_t increment = BitStreamRead(&bs, Mpeg4VideoParser::TimeIncrementBits(resolution));

    int64_t timeRef;
    // modulo_time_base counts whole seconds. A reference VOP advances the reference clock by them
    // and keeps the old value, from which a B-VOP, shown before the reference already decoded,
    // counts its own.
    if (!(v.vop_flags & BLOCK_FLAG_TYPE_B)) {
        v.last_time_ref = v.time_ref;
        v.time_ref += moduloTimeBase * resolution;
        timeRef = v.time_ref;
    } else {
        timeRef = v.last_time_ref + moduloTimeBase * resolution;
    }
    if (resolution < 5 && vf.frameRate > 0 && vf.frameRateBase > 0) {
        v.interpolated_pts += INT64_C(1000000) * vf.frameRateBase / vf.frameRate;
    } else {
        // The step is the distance from the VOP decoded before and can be negative. At resolution
        // 25, a P-VOP with increment 3 after an I-VOP with 0 adds 120000; a B-VOP with 1 then adds
        // 1000000 * (1 - 3) / 25 = -80000 and lands 40000 after the I-VOP.
        v.interpolated_pts +=
            INT64_C(1000000) * (timeRef + increment - v.last_time - v.last_time_increment) / resolution;
    }
    v.last_time = timeRef;
    v.last_time_increment = increment;

    if (vop->pts > 0)
        v.interpolated_pts = vop->pts;
    if (vop->dts > 0)
        v.interpolated_dts = vop->dts;
    // Without B-VOPs, decoding and display order agree, and a B-VOP is shown as soon as it is
    // decoded, so one time serves as both.
    if ((v.vop_flags & BLOCK_FLAG_TYPE_B) || !v.b_vop_seen) {
        v.interpolated_dts = v.interpolated_pts;
        if (vop->pts > 0)
            v.interpolated_dts = vop->pts;
        if (vop->dts > 0)
            v.interpolated_dts = vop->dts;
        v.interpolated_pts = v.interpolated_dts;
    } else {
        // Once B-VOPs occur, a reference is decoded ahead of those shown before it, so its dts is
        // the display time of the previous reference: shown at 240000 after one at 120000, it gets
        // 120000.
        if (v.last_ref_pts > 0)
            v.interpolated_dts = v.last_ref_pts;
        v.last_ref_pts = v.interpolated_pts;
    }
    return 0;
}
