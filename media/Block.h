#pragma once
// One unit of compressed or decoded media data travelling through the engine. Blocks chain
// through `next`, so a queue of them allocates nothing.

#include <QtGlobal>

// Block flags.
enum BLOCK_FLAG : int
{
    BLOCK_FLAG_DISCONTINUITY = 0x0001,
    BLOCK_FLAG_TYPE_I = 0x0002,
    BLOCK_FLAG_TYPE_P = 0x0004,
    BLOCK_FLAG_TYPE_B = 0x0008,
    BLOCK_FLAG_TYPE_PB = 0x0010,
    BLOCK_FLAG_TYPE_MASK = 0x001E,
    // Decoded for the blocks after it, never shown or heard (before an edit list's start).
    BLOCK_FLAG_PREROLL = 0x0100,
    BLOCK_FLAG_CORRUPTED = 0x1000,
};

class Block
{
public:
    Block();
    explicit Block(int size);
    Block(int size, const unsigned char *src);
    virtual ~Block();

    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    // Resizes the payload keeping its first min(old, new) bytes: 0x5000, or 0x5002 (logged)
    // when the allocation fails, leaving an empty block.
    int SetBufferSize(int size);

    qint64 timestamp = 0;  // µs, carried by the packetizers from block to block
    qint64 pts = 0;        // µs; 0 or below = none
    qint64 dts = 0;        // µs
    qint64 pts_ms = 0;     // ms
    qint64 length = 0;     // µs, duration of the content
    int size = 0;          // bytes in the buffer
    int offset = 0;        // bytes at the start of the buffer already consumed
    int flags = 0;
    int session_id = 0;
    int frame_num = 0;
    Block *next = nullptr;
    unsigned char *storage = nullptr;  // start of the allocation
    unsigned char *buffer = nullptr;   // start of the data, inside the allocation
};
