#pragma once
// Root of the packetizers: turn the payload a network demuxer receives for one elementary stream
// into whole coded pictures or audio frames, one block each, and fill the stream's format from
// what the stream itself says.
//
// Contract: a packetizer keeps its whole state in the stream holder it is handed, so one
// packetizer object serves exactly one holder. `InitPacket` runs once, right after creation;
// `Packetize(stream, &block)` takes `*in` (setting it to null when taken; it may leave a remainder
// block there instead) and returns one output block or chain, or null; the caller calls again
// with the same pointer until it returns null. `FreePacket` releases what the holder keeps for
// the packetizer. Everything runs on the owner's demux thread; nothing locks.

class Block;
class Mpeg4Stream;

class Packetizer
{
public:
    virtual ~Packetizer() = default;
    // 0, or -1 when the holder's format cannot be packetized.
    virtual int InitPacket(Mpeg4Stream *stream) = 0;
    virtual void FreePacket(Mpeg4Stream *stream) = 0;
    virtual Block *Packetize(Mpeg4Stream *stream, Block **in) = 0;
};
