#pragma once
// The audio packetizer: turns what a network demuxer receives for an audio stream into one
// block per audio frame with presentation times and durations, and fills the audio part of the
// stream's format (rate, channels, samples and bytes per frame, decoder configuration).
// MPEG-4 AAC is parsed as raw access units (AudioSpecificConfig out of band), ADTS frames or
// LOAS/LATM frames; any other audio FourCC is passed through one block at a time with its FourCC
// normalised.
//
// Contract (see Packetizer.h): outputs carry `pts` from the stream's end date, which carries the
// remainder of every division (no drift), their duration in `length`, and the last input's
// `timestamp` in `dts` and `timestamp`. Streams wait for their first time stamp. State lives in
// the stream holder; runs on the holder's demux thread; no locking.

#include <cstdint>

#include "media/packetizer/Packetizer.h"

class PacketizeMpeg4Audio : public Packetizer
{
public:
    enum Type : int
    {
        TYPE_NONE = 0,
        TYPE_RAW = 1,     // one AAC access unit per block
        TYPE_STREAM = 2,  // ADTS or LOAS
        TYPE_COPY = 3,
    };

    PacketizeMpeg4Audio() = default;

    // "mp4a" is framed as AAC; other FourCCs are normalised for copying (-1 for one not known,
    // the type staying copy).
    int InitPacket(Mpeg4Stream *stream) override;
    void FreePacket(Mpeg4Stream *stream) override;
    Block *Packetize(Mpeg4Stream *stream, Block **in) override;

    Type PacketType() const { return m_type; }

private:
    Block *PacketizeRawBlock(Mpeg4Stream *stream, Block **in);
    Block *PacketizeStreamBlock(Mpeg4Stream *stream, Block **in);
    Block *CopyPacketize(Mpeg4Stream *stream, Block **in);
    // Header values of an ADTS frame; the payload size, or 0 when refused.
    int ADTSSyncInfo(Mpeg4Stream *stream, const uint8_t *header);
    int LOASSyncInfo(Mpeg4Stream *stream, const uint8_t *header);
    // Rewrites a LOAS frame in place to its program 0, layer 0 payload; its size, 0 for none.
    int LOASParse(Mpeg4Stream *stream, uint8_t *data, int size);
    void SetupOutput(Mpeg4Stream *stream, Block *block);

    Type m_type = TYPE_NONE;
    int64_t m_timestamp = 0;
};
