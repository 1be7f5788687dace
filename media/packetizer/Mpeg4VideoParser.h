#pragma once
// MPEG-4 Part 2 (visual) parsing behind the video packetizer: groups start-code units into one
// block per VOP, reads the video object layer for the picture size and time base, and types and
// times each VOP (interpolated from the VOL time base, replaced by the stream's own times).
//
// Contract: units begin with 00 00 01 and the start code value (byte 3). Units before the first
// VOL are dropped; the VOL becomes the format's extra data. State lives in the stream holder.
// Runs on the holder's demux thread; no locking.

#include <cstdint>

class Block;
class ESFormat;
class Mpeg4Stream;

// A finished picture (one block: VOP type in `flags`, interpolated `pts` and `dts`) or null.
Block *ParseMPEGBlock(Mpeg4Stream *stream, Block *unit);
// Reads the video object layer found in `data`: width and height into `format`, the time base
// into the holder. 0, or -1 when none is found or a marker bit is 0.
int ParseVOL(Mpeg4Stream *stream, ESFormat *format, const uint8_t *data, int size);
// Types and times a VOP unit; -1 when its marker bit is 0.
int ParseVOP(Mpeg4Stream *stream, Block *vop);
// Index of the highest set bit; 0 for 0 and 1.
int vlc_log2(unsigned v);
