/*
 * Turns audio input into timed blocks along one of three paths, which InitPacket picks from the
 * FourCC and the extra data and Packetize then follows: raw access units are only dated, ADTS and
 * LOAS bytes are gathered in a byte stream and cut into frames by a state machine, and other
 * codecs are passed on one block late. The raw and stream paths share end_date, a running clock
 * that input time stamps correct and each frame's sample count advances. InitPacket has to run
 * before Packetize, and the caller repeats Packetize with the same pointer until it returns null.
 */
#include "media/packetizer/PacketizeMpeg4Audio.h"

#include <cstring>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/DecoderUtils.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/Mpeg4AudioConfig.h"
#include "media/packetizer/Mpeg4Stream.h"

namespace PacketizeMpeg4AudioImpl {

constexpr int kAdtsHeaderPeek = 9;
constexpr int kLoasHeaderSize = 3;

struct FourccMapping
{
    unsigned int from;
    unsigned int to;
};

// The FourCCs copied through, with the name the decoders know them by.
unsigned int NormalisedFourcc(unsigned int fourcc)
{
    static const unsigned int kMp4v = VTRY_FOURCC('m', 'p', '4', 'v');
    static const unsigned int kDiv3 = VTRY_FOURCC('D', 'I', 'V', '3');
    static const unsigned int kDvsl = VTRY_FOURCC('d', 'v', 's', 'l');
    static const unsigned int kMjpg = VTRY_FOURCC('M', 'J', 'P', 'G');
    static const unsigned int kDiv2 = VTRY_FOURCC('D', 'I', 'V', '2');
    static const unsigned int kDiv1 = VTRY_FOURCC('D', 'I', 'V', '1');
    static const unsigned int kH263 = VTRY_FOURCC('H', '2', '6', '3');
    static const unsigned int kMpgv = VTRY_FOURCC('m', 'p', 'g', 'v');
    // Names that map to themselves are listed because InitPacket refuses a stream on a result of
    // 0; the entry lets them pass unchanged.
    static const FourccMapping kMap[] = {
        {VTRY_FOURCC('3', 'I', 'V', '2'), kMp4v},
        {VTRY_FOURCC('D', 'I', 'V', 'X'), kMp4v},
        {VTRY_FOURCC('D', 'X', '5', '0'), kMp4v},
        {VTRY_FOURCC('M', '4', 'S', '2'), kMp4v},
        {VTRY_FOURCC('M', 'P', '4', 'S'), kMp4v},
        {VTRY_FOURCC('X', 'V', 'I', 'D'), kMp4v},
        {VTRY_FOURCC('X', 'v', 'i', 'D'), kMp4v},
        {VTRY_FOURCC('d', 'i', 'v', 'x'), kMp4v},
        {VTRY_FOURCC('m', '4', 's', '2'), kMp4v},
        {VTRY_FOURCC('m', 'p', '4', 's'), kMp4v},
        {VTRY_FOURCC('x', 'v', 'i', 'd'), kMp4v},
        {0x04000000u, kMp4v},
        {VTRY_FOURCC('A', 'P', '4', '1'), kDiv3},
        {VTRY_FOURCC('D', 'I', 'V', '4'), kDiv3},
        {VTRY_FOURCC('D', 'I', 'V', '5'), kDiv3},
        {VTRY_FOURCC('D', 'I', 'V', '6'), kDiv3},
        {VTRY_FOURCC('M', 'P', '4', '3'), kDiv3},
        {VTRY_FOURCC('M', 'P', 'G', '3'), kDiv3},
        {VTRY_FOURCC('d', 'i', 'v', '3'), kDiv3},
        {VTRY_FOURCC('d', 'i', 'v', '4'), kDiv3},
        {VTRY_FOURCC('d', 'i', 'v', '5'), kDiv3},
        {VTRY_FOURCC('d', 'i', 'v', '6'), kDiv3},
        {VTRY_FOURCC('m', 'p', '4', '3'), kDiv3},
        {VTRY_FOURCC('m', 'p', 'g', '3'), kDiv3},
        {VTRY_FOURCC('D', 'V', 'S', 'D'), kDvsl},
        {VTRY_FOURCC('d', 'v', 'h', 'd'), kDvsl},
        {VTRY_FOURCC('d', 'v', 's', 'd'), kDvsl},
        {VTRY_FOURCC('J', 'F', 'I', 'F'), kMjpg},
        {VTRY_FOURCC('J', 'P', 'E', 'G'), kMjpg},
        {VTRY_FOURCC('j', 'p', 'e', 'g'), kMjpg},
        {VTRY_FOURCC('m', 'j', 'p', 'a'), kMjpg},
        {VTRY_FOURCC('m', 'j', 'p', 'g'), kMjpg},
        {VTRY_FOURCC('M', 'P', '4', '2'), kDiv2},
        {VTRY_FOURCC('d', 'i', 'v', '2'), kDiv2},
        {VTRY_FOURCC('m', 'p', '4', '2'), kDiv2},
        {VTRY_FOURCC('M', 'P', 'G', '4'), kDiv1},
        {VTRY_FOURCC('d', 'i', 'v', '1'), kDiv1},
        {VTRY_FOURCC('m', 'p', 'g', '4'), kDiv1},
        {VTRY_FOURCC('U', '2', '6', '3'), kH263},
        {VTRY_FOURCC('h', '2', '6', '3'), kH263},
        {VTRY_FOURCC('u', '2', '6', '3'), kH263},
        {VTRY_FOURCC('i', '2', '6', '3'), VTRY_FOURCC('I', '2', '6', '3')},
        {VTRY_FOURCC('m', 'p', '1', 'v'), kMpgv},
        {VTRY_FOURCC('m', 'p', '2', 'v'), kMpgv},
        {VTRY_FOURCC('m', 'p', 'g', '1'), kMpgv},
        {VTRY_FOURCC('m', 'p', 'g', '2'), kMpgv},
        {VTRY_FOURCC('a', 'l', 'a', 'w'), VTRY_FOURCC('a', 'l', 'a', 'w')},
        {VTRY_FOURCC('u', 'l', 'a', 'w'), VTRY_FOURCC('u', 'l', 'a', 'w')},
        {VTRY_FOURCC('g', '7', '2', '6'), VTRY_FOURCC('g', '7', '2', '6')},
    };
    for (const FourccMapping &m : kMap) {
        if (m.from == fourcc)
            return m.to;
    }
    return 0;
}

// The mask leaves out the MPEG version bit and the CRC bit but demands a layer of 0: FF F1 and FF
// F9 match, while FF FB, an MPEG layer III header, does not.
bool IsAdtsSync(const uint8_t *h)
{
    return h[0] == 0xFF && (h[1] & 0xF6) == 0xF0;
}

// The sync word is 11 bits, 0x2B7; the low five bits of the second byte already belong to the
// length read in LOASSyncInfo.
bool IsLoasSync(const uint8_t *h)
{
    return h[0] == 0x56 && (h[1] & 0xE0) == 0xE0;
}

// Length of one payload of a PayloadLengthInfo entry.
int PayloadLength(const LatmStream &st, __tag_BITS_STREAN *bs)
{
    switch (st.frame_length_type) {
        // A byte of 255 announces another one: 255, 255, 10 is 520. The test for remaining bits
        // ends the loop when the data runs out inside such a run.
        case 0: {
            int length = 0;
            for (;;) {
                const int byte = static_cast<int>(BitStreamRead(bs, 8));
                length += byte;
                if (byte != 255 || BitStreamRemain(bs) == 0)
                    return length;
            }
        }
        case 1:
            return st.frame_length / 8;
        case 3:
        case 5:
        case 7:
            // No payload is counted, but the two bits must be consumed or later fields would be
            // read out of place.
            BitStreamSkip(bs, 2);  // MuxSlotLengthCoded
            return 0;
        default:
            return 0;
    }
}

}  // namespace PacketizeMpeg4AudioImpl

// Can be called again on a used holder, since buffered bytes and the held block are released
// first. For mp4a the extra data decides the framing: with a usable AudioSpecificConfig, blocks
// are taken as raw access units; without one, frames have to be found by their sync words.
int PacketizeMpeg4Audio::InitPacket(Mpeg4Stream *stream)
{
    PacketizerAudioState &a = stream->audio;
    ESFormat &format = stream->format;
    BlockByteStreamRelease(&a.bytestream);
    BlockChainRelease(a.held);
    a.held = nullptr;

    const unsigned int fourcc = format.codec;
    if (fourcc != VTRY_FOURCC('m', 'p', '4', 'a')) {
        m_type = TYPE_COPY;
        const unsigned int normalised =
            DecoderUtils::IsPcmFourcc(fourcc) ? DecoderUtils::PcmFourcc(fourcc, format.audio.bitsPerSample)
                : PacketizeMpeg4AudioImpl::NormalisedFourcc(fourcc);
        if (!normalised)
            return -1;
        format.codec = normalised;
        return 0;
    }

    format.kind = ES_KIND_AUDIO;
    a.state = AUDIO_STATE_NOSYNC;
    a.kind = AUDIO_KIND_UNKNOWN;
    aout_DateInit(&a.end_date, 0);
    const uint8_t *c = format.extra;
    // Five bits of object type come first, so the index straddles two bytes: 12 10 gives ((0x12 &
    // 7) << 1) | 0 = 4, which is 44100 Hz. The second byte then yields 2 channels and a clear
    // length flag, so 1024 samples.
    const int index = format.extraSize >= 2 ? (((c[0] & 7) << 1) | (c[1] >> 7)) : -1;
    // An AudioSpecificConfig too short for the fields it announces counts as none.
    if (index >= 0 && (index != 15 || format.extraSize >= 5)) {
        int frameLengthFlag;
        if (index == 15) {
            // Index 15 is followed by the rate itself in 24 bits, 7 + 8 + 8 + 1, which pushes the
            // channel and flag bits into the fifth byte.
            format.audio.rate = ((c[1] & 0x7F) << 17) | (c[2] << 9) | (c[3] << 1) | (c[4] >> 7);
            frameLengthFlag = (c[4] >> 2) & 1;
            format.audio.channels = static_cast<quint8>((c[4] >> 3) & 0x0F);
        } else {
            format.audio.rate = g_Mpeg4AudioSampleRates[index];
            frameLengthFlag = (c[1] >> 2) & 1;
            format.audio.channels = static_cast<quint8>((c[1] >> 3) & 0x0F);
        }
        format.audio.frameLength = frameLengthFlag ? 960 : 1024;
        aout_DateInit(&a.end_date, static_cast<uint32_t>(format.audio.rate));
        m_type = TYPE_RAW;
        a.kind = AUDIO_KIND_RAW;
    } else {
        // Provisional: SetupOutput restarts the clock if the frame headers give another rate.
        aout_DateInit(&a.end_date, static_cast<uint32_t>(format.audio.rate > 0 ? format.audio.rate : 0));
        m_type = TYPE_STREAM;
    }
    return 0;
}

void PacketizeMpeg4Audio::FreePacket(Mpeg4Stream *stream)
{
    PacketizerAudioState &a = stream->audio;
    BlockByteStreamRelease(&a.bytestream);
    BlockChainRelease(a.held);
    a.held = nullptr;
}

Block *PacketizeMpeg4Audio::Packetize(Mpeg4Stream *stream, Block **in)
{
    // Read before the calls below, which take the block and may free it. A call without input
    // reuses the last stamp.
    if (in && *in)
        m_timestamp = (*in)->timestamp;
    Block *out = nullptr;
    switch (m_type) {
        case TYPE_RAW:
            out = PacketizeRawBlock(stream, in);
            break;
        case TYPE_STREAM:
            out = PacketizeStreamBlock(stream, in);
            break;
        case TYPE_COPY:
            out = CopyPacketize(stream, in);
            break;
        default:
            if (in && *in) {
                BlockChainRelease(*in);
                *in = nullptr;
            }
            return nullptr;
    }
    // Replaces the dts set on the paths above, so the audio clock survives in pts only.
    for (Block *b = out; b; b = b->next) {
        b->dts = m_timestamp;
        b->timestamp = m_timestamp;
    }
    return out;
}

Block *PacketizeMpeg4Audio::PacketizeRawBlock(Mpeg4Stream *stream, Block **in)
{
    PacketizerAudioState &a = stream->audio;
    if (!in || !*in)
        return nullptr;
    Block *block = *in;
    *in = nullptr;
    // The clock cannot run on across a gap; 0 marks it as unset and makes the stream wait for a
    // new time stamp.
    if (block->flags & (BLOCK_FLAG_DISCONTINUITY | BLOCK_FLAG_CORRUPTED)) {
        aout_DateSet(&a.end_date, 0);
        BlockChainRelease(block);
        return nullptr;
    }
    if (aout_DateGet(&a.end_date) == 0 && block->pts == 0) {
        BlockChainRelease(block);  // waiting for the first time stamp
        return nullptr;
    }
    if (block->pts != 0 && block->pts != aout_DateGet(&a.end_date))
        aout_DateSet(&a.end_date, block->pts);
    block->pts = block->dts = aout_DateGet(&a.end_date);
    // The increment returns the clock's new end, so the length is the distance from the block's
    // start: 1024 samples at 48000 Hz are about 21.3 ms.
    block->length =
        aout_DateIncrement(&a.end_date, static_cast<uint32_t>(stream->format.audio.frameLength)) - block->pts;
    return block;
}

// A block's duration is known only when its successor arrives, so a call keeps the new block and
// returns the one before. With pts 20000 and then 40000, the first call returns null and the
// second returns the first block with length 20000. The last block stays held until FreePacket or
// InitPacket releases it.
Block *PacketizeMpeg4Audio::CopyPacketize(Mpeg4Stream *stream, Block **in)
{
    PacketizerAudioState &a = stream->audio;
    if (!in || !*in)
        return nullptr;
    Block *block = *in;
    *in = nullptr;
    if (block->flags & (BLOCK_FLAG_DISCONTINUITY | BLOCK_FLAG_CORRUPTED)) {
        BlockChainRelease(block);
        return nullptr;
    }
    if (block->dts <= 0)
        block->dts = block->pts;
    if (block->dts <= 0) {
        BlockChainRelease(block);
        return nullptr;
    }
    Block *previous = a.held;
    if (previous && block->pts > previous->pts)
        previous->length = block->pts - previous->pts;
    a.held = block;
    return previous;
}

// State and bytes persist between calls: when data runs short in a frame, the machine returns null
// with its state kept and resumes there once the next block is pushed. The usual round is NOSYNC,
// SYNC, HEADER, NEXT_SYNC, SEND_DATA and back, and a frame goes out only after the start of its
// successor has been buffered.
Block *PacketizeMpeg4Audio::PacketizeStreamBlock(Mpeg4Stream *stream, Block **in)
{
    PacketizerAudioState &a = stream->audio;
    __tag_BLOCK_BYTESTREAM &bs = a.bytestream;
    if (!in || !*in)
        return nullptr;
    Block *block = *in;
    *in = nullptr;
    if (block->flags & (BLOCK_FLAG_DISCONTINUITY | BLOCK_FLAG_CORRUPTED)) {
        // Corruption discards the buffered bytes and restarts the search for a sync word; a mere
        // discontinuity keeps them and resets only the clock.
        if (block->flags & BLOCK_FLAG_CORRUPTED) {
            a.state = AUDIO_STATE_NOSYNC;
            BlockByteStreamEmpty(&bs);
        }
        aout_DateSet(&a.end_date, 0);
        BlockChainRelease(block);
        return nullptr;
    }
    if (aout_DateGet(&a.end_date) == 0 && block->pts == 0) {
        BlockChainRelease(block);  // waiting for the first time stamp
        return nullptr;
    }
    BlockByteStreamPush(&bs, block);

    uint8_t header[PacketizeMpeg4AudioImpl::kAdtsHeaderPeek];
    for (;;) {
        switch (a.state) {
            case AUDIO_STATE_NOSYNC:
                while (BlockPeekBytes(&bs, header, 2) == 0) {
                    if (PacketizeMpeg4AudioImpl::IsAdtsSync(header)) {
                        a.kind = AUDIO_KIND_ADTS;
                        a.state = AUDIO_STATE_SYNC;
                        break;
                    }
                    if (PacketizeMpeg4AudioImpl::IsLoasSync(header)) {
                        a.kind = AUDIO_KIND_LOAS;
                        a.state = AUDIO_STATE_SYNC;
                        break;
                    }
                    BlockSkipByte(&bs);
                }
                if (a.state != AUDIO_STATE_SYNC) {
                    BlockByteStreamFlush(&bs);
                    return nullptr;
                }
                break;

            case AUDIO_STATE_SYNC:
                // This is the stamp of the block in which the frame starts, even if its tail lies
                // in later blocks.
                a.pts = bs.current->pts;
                if (a.pts != 0 && a.pts != aout_DateGet(&a.end_date))
                    aout_DateSet(&a.end_date, a.pts);
                a.state = AUDIO_STATE_HEADER;
                break;

            case AUDIO_STATE_HEADER:
                if (a.kind == AUDIO_KIND_ADTS) {
                    // Peeked, not consumed, so that after a refused header the search can go on
                    // just one byte further.
                    if (BlockPeekBytes(&bs, header, PacketizeMpeg4AudioImpl::kAdtsHeaderPeek) != 0)
                        return nullptr;
                    a.frame_size = ADTSSyncInfo(stream, header);
                } else {
                    if (BlockPeekBytes(&bs, header, PacketizeMpeg4AudioImpl::kLoasHeaderSize) != 0)
                        return nullptr;
                    a.frame_size = LOASSyncInfo(stream, header);
                }
                if (a.frame_size < 1) {
                    BlockSkipByte(&bs);  // an emulated sync word
                    a.state = AUDIO_STATE_NOSYNC;
                    break;
                }
                a.state = AUDIO_STATE_NEXT_SYNC;
                break;

            case AUDIO_STATE_NEXT_SYNC:
                if (!bs.current) {
                    a.state = AUDIO_STATE_NOSYNC;
                    BlockByteStreamFlush(&bs);
                    return nullptr;
                }
                // A sync word can turn up by chance inside frame data, so the two bytes behind the
                // frame must open another of the same kind. The header buffer is reused for them.
                if (BlockPeekOffsetBytes(&bs, static_cast<size_t>(a.header_size + a.frame_size), header, 2) !=
                    0)
                    return nullptr;
                if ((a.kind == AUDIO_KIND_ADTS && !PacketizeMpeg4AudioImpl::IsAdtsSync(header)) ||
                    (a.kind == AUDIO_KIND_LOAS && !PacketizeMpeg4AudioImpl::IsLoasSync(header))) {
                    BlockSkipByte(&bs);  // the next frame does not follow: an emulated sync word
                    a.state = AUDIO_STATE_NOSYNC;
                    break;
                }
                a.state = AUDIO_STATE_SEND_DATA;
                break;

            case AUDIO_STATE_GET_DATA:
                if (BlockWaitBytes(&bs, static_cast<size_t>(a.header_size + a.frame_size)) != 0)
                    return nullptr;
                a.state = AUDIO_STATE_SEND_DATA;
                break;

            case AUDIO_STATE_SEND_DATA: {
                Block *out = new Block(a.frame_size);
                // The size differs when the buffer could not be allocated. Nothing has been
                // consumed and the state is unchanged, so a later call tries the same frame again.
                if (out->size != a.frame_size) {
                    delete out;
                    return nullptr;
                }
                // From here the frame is consumed, so a LOAS frame that yields no payload is
                // dropped whole and the search resumes behind it.
                BlockSkipBytes(&bs, static_cast<size_t>(a.header_size));
                BlockGetBytes(&bs, out->buffer, static_cast<size_t>(a.frame_size));
                if (a.kind == AUDIO_KIND_LOAS) {
                    const int size = LOASParse(stream, out->buffer, out->size);
                    if (size <= 0) {
                        delete out;
                        a.state = AUDIO_STATE_NOSYNC;
                        break;
                    }
                    out->size = size;
                }
                // Must precede the clearing below, since it may date the frame from a.pts.
                SetupOutput(stream, out);
                // A time stamp is used for one frame only.
                if (bs.current && a.pts == bs.current->pts) {
                    // If reading has moved on to a block with another stamp, that stamp is left
                    // for the frame that starts there.
                    a.pts = 0;
                    bs.current->pts = 0;
                }
                *in = BlockByteStreamPop(&bs);
                // What the pop returned is back with the caller, whose next call pushes it again
                // and goes on with the data left in it.
                a.state = AUDIO_STATE_NOSYNC;
                return out;
            }

            default:
                a.state = AUDIO_STATE_NOSYNC;
                break;
        }
    }
}

// Traced for FF F1 50 80 2E 7F FC: no CRC, profile 1, index 4 (44100 Hz), 2 channels, length (0x2E
// << 3) | 3 = 371; less the 7 header bytes, the payload is 364.
int PacketizeMpeg4Audio::ADTSSyncInfo(Mpeg4Stream *stream, const uint8_t *h)
{
    PacketizerAudioState &a = stream->audio;
    ESFormat &format = stream->format;
    const bool crc = !(h[1] & 0x01);
    const int profile = h[2] >> 6;
    const int index = (h[2] >> 2) & 0x0F;
    const int rate = g_Mpeg4AudioSampleRates[index];
    const int channels = ((h[2] & 0x01) << 2) | ((h[3] >> 6) & 0x03);
    const int frameLength = ((h[3] & 0x03) << 11) | (h[4] << 3) | (h[5] >> 5);
    const int rawBlocks = h[6] & 0x03;
    // Refuses reserved rates, channel layouts not given in the header, zero lengths, and frames
    // with more than one raw data block, for which 1024 samples would be too few.
    if (rate == 0 || channels == 0 || frameLength == 0 || rawBlocks != 0)
        return 0;
    a.rate = rate;
    a.channels = channels;
    a.samples_per_frame = 1024;
    if (format.extraSize == 0) {
        // Packs the same values as a two-byte AudioSpecificConfig, whose object type is the
        // profile plus one: profile 1, index 4 and 2 channels give 12 10. A configuration already
        // present is kept.
        const uint8_t config[2] = {static_cast<uint8_t>(((profile + 1) << 3) | (index >> 1)),
                                   static_cast<uint8_t>(((index & 1) << 7) | (channels << 3))};
        format.SetExtra(config, 2);
        if (format.extraSize != 2)
            return 0;
    }
    a.header_size = crc ? 9 : 7;
    // The coded length includes the header, so one that is too short comes out at 0 or below,
    // which the caller takes for a false sync.
    return frameLength - a.header_size;
}

int PacketizeMpeg4Audio::LOASSyncInfo(Mpeg4Stream *stream, const uint8_t *h)
{
    stream->audio.header_size = PacketizeMpeg4AudioImpl::kLoasHeaderSize;
    // Thirteen bits that do not count the three header bytes: 56 E1 23 gives (1 << 8) | 0x23 =
    // 291.
    return ((h[1] & 0x1F) << 8) | h[2];
}

int PacketizeMpeg4Audio::LOASParse(Mpeg4Stream *stream, uint8_t *data, int size)
{
    PacketizerAudioState &a = stream->audio;
    __tag_latm_mux_t &m = a.latm;
    ESFormat &format = stream->format;
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, data, static_cast<size_t>(size));

    // useSameStreamMux clear: a StreamMuxConfig comes first.
    if (!BitStreamRead1(&bs) && LatmReadStreamMuxConfiguration(&m, &bs) == 0 && m.streams > 0) {
        const LatmStream &st = m.stream[0];
        a.channels = st.cfg.channels;
        a.rate = st.cfg.samplerate;
        a.samples_per_frame = st.cfg.frame_length;
        if (format.extraSize == 0 && st.extra_size > 0) {
            format.SetExtra(st.extra, st.extra_size);
            if (format.extraSize == 0)
                return 0;
        }
        a.latm_cfg = true;
    }
    // Frames that reuse the configuration rely on the one kept in a.latm; until one has been read
    // they cannot be split and are dropped.
    if (!a.latm_cfg)
        return 0;

    if (m.sub_frames > 1)
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID,
                 "latm sub frames not yet supported, please send a sample");

    int accumulated = 0;
    for (int sub = 0; sub < m.sub_frames; ++sub) {
        if (m.same_time_framing) {
            // The lengths of the programs and layers stand together before the first payload, so
            // they are all read in order, though only one is used.
            int payload[LATM_MAX_PROGRAM][LATM_MAX_LAYER] = {};
            for (int program = 0; program < m.programs; ++program) {
                for (int layer = 0; layer < m.layers[program]; ++layer)
                    payload[program][layer] =
                        PacketizeMpeg4AudioImpl::PayloadLength(m.stream[m.stream_index[program][layer]], &bs);
            }
            // Only program 0, layer 0 is taken; written in front of what it is read from.
            const int length = payload[0][0];
            if (length <= 0)
                continue;
            // A length comes from the stream and may claim more than the buffer has room for.
            if (length > size - accumulated)
                return 0;
            // The payload can start off a byte boundary: after the first bit and one length byte
            // it begins at bit 9, so it is rebuilt eight bits at a time.
            for (int i = 0; i < length; ++i)
                data[accumulated++] = static_cast<uint8_t>(BitStreamRead(&bs, 8));
        } else {
            VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID,
                     "latm without same time frameing not yet supported, please send a sample");
            const int chunks = static_cast<int>(BitStreamRead(&bs, 4));
            for (int chunk = 0; chunk < chunks; ++chunk) {
                const LatmStream &st = m.stream[BitStreamRead(&bs, 4)];
                if (st.frame_length_type == 0) {
                    PacketizeMpeg4AudioImpl::PayloadLength(st, &bs);
                    BitStreamSkip(&bs, 1);  // AuEndFlag
                } else if (st.frame_length_type == 3 || st.frame_length_type == 5 ||
                           st.frame_length_type == 7) {
                    BitStreamSkip(&bs, 2);
                }
            }
        }
    }
    BitStreamAlign(&bs);
    return accumulated;
}

void PacketizeMpeg4Audio::SetupOutput(Mpeg4Stream *stream, Block *block)
{
    PacketizerAudioState &a = stream->audio;
    ESAudioFormat &af = stream->format.audio;
    // Compared before af.rate is overwritten below; otherwise a change of rate would go unnoticed.
    if (af.rate != a.rate) {
        // A new rate: dates continue from the frame's own time stamp when it has one.
        const int64_t date = a.pts > 0 ? a.pts : aout_DateGet(&a.end_date);
        aout_DateInit(&a.end_date, static_cast<uint32_t>(a.rate > 0 ? a.rate : 0));
        aout_DateSet(&a.end_date, date);
    }
    af.rate = a.rate;
    af.channels = static_cast<quint8>(a.channels);
    af.bytesPerFrame = a.frame_size;
    af.frameLength = a.samples_per_frame;
    // The frame starts where the clock stands and then advances it by its own samples, so the next
    // frame without a stamp follows on directly.
    block->pts = block->dts = aout_DateGet(&a.end_date);
    block->length =
        aout_DateIncrement(&a.end_date,
                           static_cast<uint32_t>(a.samples_per_frame > 0 ? a.samples_per_frame : 0)) -
        block->pts;
}
