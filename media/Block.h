#pragma once
// One unit of compressed or decoded media data travelling through the engine. Blocks chain
// through `next`, so a queue of them allocates nothing.
// Every allocation keeps kPadding zeroed bytes past the payload, so that the block a packet is
// read or assembled into can be handed to a decoder as it is: SharedStorage() wraps the
// allocation in a reference-counted buffer that the decoder references instead of copying the
// payload. From that call on the allocation belongs to the block and the references together
// and goes with the last of them; the block's bytes are not to be changed any more (a resize
// moves the block to an allocation of its own). A block is used by one thread at a time; the
// references may live on in others.

#include <QtGlobal>

struct AVBufferRef;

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

    // Zeroed bytes kept past the payload (a decoder's bit reader reads a little past a packet's
    // end; AV_INPUT_BUFFER_PADDING_SIZE).
    static constexpr int kPadding = 64;

    // Resizes the payload keeping its first min(old, new) bytes: 0x5000, or 0x5002 (logged)
    // when the allocation fails, leaving an empty block.
    int SetBufferSize(int size);

    // The allocation as a reference-counted FFmpeg buffer (made at the first call), for a packet
    // of the bytes from `buffer` on: the kPadding bytes past the data are zeroed first. Null
    // when the block has no data or its data ends too near the allocation's end to leave the
    // padding (the caller then copies). The block keeps its own reference; take another
    // (av_buffer_ref) to keep the bytes past the block.
    AVBufferRef *SharedStorage();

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

private:
    // Lets go of the allocation: freed, or the block's reference to it dropped.
    void ReleaseStorage();

    size_t m_capacity = 0;           // bytes of the allocation, padding included
    AVBufferRef *m_shared = nullptr;  // set once SharedStorage() wrapped the allocation
};
