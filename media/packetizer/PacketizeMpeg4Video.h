#pragma once
// The video packetizer: cuts the payload a network demuxer receives (RTP-depacketised Annex B
// NAL units, H.265 length-prefixed NAL units after an hvcC record, MPEG-4 Part 2 start-code
// pieces) into whole coded pictures, one block per picture marked with its picture type, and
// learns picture size, aspect, decoder configuration and frame rate from the stream itself.
//
// Contract (see Packetizer.h): H.264 pictures before the first I picture with known SPS and PPS
// are dropped; every I picture after it carries all known SPS and PPS in front, P and B pictures
// never do. Every block returned, and a remainder left in `*in`, carries the last input's
// `timestamp` in `pts`, `dts` and `timestamp` (and / 1000 in `pts_ms`). State lives in the stream
// holder; the packetizer holds only its type, the last input time stamp and the zero-POC rule.
// Runs on the holder's demux thread; no locking.

#include <cstdint>

#include "media/packetizer/Packetizer.h"
#include "media/packetizer/PacketizerVideoState.h"

struct __tag_slice_t;

class PacketizeMpeg4Video : public Packetizer
{
public:
    // With the zero-POC rule, H.264 slices whose pic_order_cnt_lsb (or bottom delta) is 0 always
    // begin a new picture (for cameras that send every picture with POC 0).
    explicit PacketizeMpeg4Video(bool zero_poc_rule);

    // Chooses the type from the format's FourCC and primes the parser with the format's
    // configuration bytes; -1 for an unsupported FourCC or an "avc1" configuration under 7 bytes.
    int InitPacket(Mpeg4Stream *stream) override;
    void FreePacket(Mpeg4Stream *stream) override;
    Block *Packetize(Mpeg4Stream *stream, Block **in) override;

    // Closed captions of the picture last output: the presence flags, and a block of triplets
    // (null when none), timed by that picture; the captions are then flushed. H.264 only.
    Block *GetCc(Mpeg4Stream *stream, bool present[4]);

    __tag_VIDEO_PACKET_TYPE Type() const { return m_type; }

private:
    void packetizer_Header(Mpeg4Stream *stream, const uint8_t *data, int size);
    void PacketizeReset(Mpeg4Stream *stream, bool broken);
    int PacketizeValidate(Mpeg4Stream *stream, Block *au);
    Block *PacketizeParse(Mpeg4Stream *stream, bool *used_ts, Block *unit);
    Block *PacketizeAVC1(Mpeg4Stream *stream, Block **in, __tag_VIDEO_PACKET_TYPE type);
    // The start-code cutter of types 1, 2 and 5.
    Block *PacketizeBlock(Mpeg4Stream *stream, Block **in);
    void Stamp(Block *chain) const;

    Block *ParseNALBlock(Mpeg4Stream *stream, bool *used_ts, Block *frag);
    // Reads a slice header into `slice`; true when it begins a new picture.
    bool ParseSlice(Mpeg4Stream *stream, __tag_slice_t *slice, int nal_ref_idc, int nal_type,
                    const Block *frag) const;
    void PutSPS(Mpeg4Stream *stream, Block *frag);
    void PutPPS(Mpeg4Stream *stream, Block *frag);
    void ParseSei(Mpeg4Stream *stream, const Block *frag);
    Block *OutputPicture(Mpeg4Stream *stream);
    void ReleaseState(Mpeg4Stream *stream);

    __tag_VIDEO_PACKET_TYPE m_type = VIDEO_PACKET_NONE;
    int64_t m_timestamp = 0;
    bool m_zeroPocRule;
};
