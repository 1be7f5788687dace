#pragma once
// A byte stream over a chain of blocks: the packetizers push the blocks they receive, then peek,
// skip, copy out and search across block borders, and release what they consumed by a flush.
//
// Contract: reads that ask for more bytes than follow the read position return -1 and change
// nothing. Blocks before `current` are consumed; a flush releases them. The stream owns every
// block pushed into it until it hands one back (pop) or releases it. Nothing allocates except
// the caller's own blocks. One stream belongs to one packetizer, driven by one demux thread.

#include <cstddef>
#include <cstdint>

class Block;

struct __tag_BLOCK_BYTESTREAM
{
    Block *chain;    // first block still held; `next` links run to the last block pushed
    Block *current;  // block holding the read position, or null
    size_t offset;   // read position inside `current`
};

// Finds a start code in a byte range (startcode_FindAnnexB), or null.
typedef const uint8_t *(*BlockStartCodeHelper)(const uint8_t *begin, const uint8_t *end);

void BlockByteStreamInit(__tag_BLOCK_BYTESTREAM *bs);
// Appends a block (or a chain) at the end; it becomes `current` when there is none.
void BlockByteStreamPush(__tag_BLOCK_BYTESTREAM *bs, Block *block);
// Releases the blocks before `current`, then used-up and empty blocks at the read position.
void BlockByteStreamFlush(__tag_BLOCK_BYTESTREAM *bs);
// Flushes, then hands back the last block of the chain (the only one trimmed to its unread
// bytes when it holds the read position); null when nothing is held.
Block *BlockByteStreamPop(__tag_BLOCK_BYTESTREAM *bs);
void BlockByteStreamRelease(__tag_BLOCK_BYTESTREAM *bs);
void BlockByteStreamEmpty(__tag_BLOCK_BYTESTREAM *bs);

// Bytes from the read position to the end of the chain.
size_t BlockByteStreamRemaining(const __tag_BLOCK_BYTESTREAM *bs);

int BlockPeekBytes(const __tag_BLOCK_BYTESTREAM *bs, uint8_t *dst, size_t n);
int BlockPeekOffsetBytes(const __tag_BLOCK_BYTESTREAM *bs, size_t skip, uint8_t *dst, size_t n);
int BlockGetBytes(__tag_BLOCK_BYTESTREAM *bs, uint8_t *dst, size_t n);
int BlockSkipByte(__tag_BLOCK_BYTESTREAM *bs);
int BlockSkipBytes(__tag_BLOCK_BYTESTREAM *bs, size_t n);
// 0 when n bytes follow the read position, else -1.
int BlockWaitBytes(const __tag_BLOCK_BYTESTREAM *bs, size_t n);

// Searches `code` (`len` bytes) from `*offset` bytes after the read position. 0 with `*offset`
// at the code's first byte; -1 with `*offset` at the end of the data searched less a partial
// match pending there, so that the next search (after more data) resumes at that match.
int BlockFindStartCodeFromOffset(const __tag_BLOCK_BYTESTREAM *bs, size_t *offset, const uint8_t *code,
                                 int len, BlockStartCodeHelper helper);

// True when `current` holds exactly n unread bytes from its first byte (it can be taken over).
bool IsRequiredDataInCurBlock(const __tag_BLOCK_BYTESTREAM *bs, size_t n);
// Unlinks `current` from the chain and returns it; its successor becomes `current`.
Block *PopCurBlockFromList(__tag_BLOCK_BYTESTREAM *bs);
