#include "media/packetizer/BlockByteStream.h"

#include <cstring>

#include "media/Block.h"
#include "media/packetizer/BlockChain.h"

namespace BlockByteStream {

inline size_t BlockSize(const Block *b)
{
    return b->size > 0 ? static_cast<size_t>(b->size) : 0;
}

// Copies n bytes from `skip` bytes after the read position, or -1 (nothing copied) when the
// chain holds fewer. dst may be null (only a test).
int Copy(const __tag_BLOCK_BYTESTREAM *bs, size_t skip, uint8_t *dst, size_t n)
{
    if (n == 0)
        return (skip == 0 || BlockByteStreamRemaining(bs) >= skip) ? 0 : -1;
    if (BlockByteStreamRemaining(bs) < skip + n)
        return -1;
    const Block *b = bs->current;
    size_t pos = bs->offset + skip;
    while (pos >= BlockSize(b)) {
        pos -= BlockSize(b);
        b = b->next;
    }
    while (n > 0) {
        const size_t take = BlockSize(b) - pos < n ? BlockSize(b) - pos : n;
        // An empty block (no buffer at all) between two others gives nothing.
        if (dst && take > 0) {
            memcpy(dst, b->buffer + pos, take);
            dst += take;
        }
        n -= take;
        pos = 0;
        b = b->next;
    }
    return 0;
}

// Moves the read position n bytes on; the caller has checked that they exist. Like the copy, it
// stays at the end of the block it finished in.
void Advance(__tag_BLOCK_BYTESTREAM *bs, size_t n)
{
    while (n > 0) {
        size_t left = BlockSize(bs->current) - bs->offset;
        if (left == 0) {
            bs->current = bs->current->next;
            bs->offset = 0;
            continue;
        }
        const size_t take = left < n ? left : n;
        bs->offset += take;
        n -= take;
    }
}

}  // namespace BlockByteStream

void BlockByteStreamInit(__tag_BLOCK_BYTESTREAM *bs)
{
    bs->chain = nullptr;
    bs->current = nullptr;
    bs->offset = 0;
}

void BlockByteStreamPush(__tag_BLOCK_BYTESTREAM *bs, Block *block)
{
    if (!block)
        return;
    BlockChainAppend(&bs->chain, block);
    if (!bs->current) {
        bs->current = block;
        bs->offset = 0;
    }
}

void BlockByteStreamFlush(__tag_BLOCK_BYTESTREAM *bs)
{
    while (bs->chain && bs->chain != bs->current) {
        Block *b = bs->chain;
        bs->chain = b->next;
        b->next = nullptr;
        delete b;
    }
    while (bs->current && bs->offset >= BlockByteStream::BlockSize(bs->current)) {
        Block *used = bs->current;
        bs->current = used->next;
        bs->chain = used->next;
        bs->offset = 0;
        used->next = nullptr;
        delete used;
    }
}

Block *BlockByteStreamPop(__tag_BLOCK_BYTESTREAM *bs)
{
    BlockByteStreamFlush(bs);
    if (!bs->current)
        return nullptr;
    if (!bs->current->next) {
        Block *b = bs->current;
        b->buffer += bs->offset;
        b->size -= static_cast<int>(bs->offset);
        BlockByteStreamInit(bs);
        return b;
    }
    Block *prev = bs->current;
    while (prev->next->next)
        prev = prev->next;
    Block *last = prev->next;
    prev->next = nullptr;
    return last;
}

void BlockByteStreamRelease(__tag_BLOCK_BYTESTREAM *bs)
{
    BlockChainRelease(bs->chain);
    BlockByteStreamInit(bs);
}

void BlockByteStreamEmpty(__tag_BLOCK_BYTESTREAM *bs)
{
    BlockByteStreamRelease(bs);
}

size_t BlockByteStreamRemaining(const __tag_BLOCK_BYTESTREAM *bs)
{
    if (!bs->current)
        return 0;
    size_t total = BlockByteStream::BlockSize(bs->current) - bs->offset;
    for (const Block *b = bs->current->next; b; b = b->next)
        total += BlockByteStream::BlockSize(b);
    return total;
}

int BlockPeekBytes(const __tag_BLOCK_BYTESTREAM *bs, uint8_t *dst, size_t n)
{
    return BlockByteStream::Copy(bs, 0, dst, n);
}

int BlockPeekOffsetBytes(const __tag_BLOCK_BYTESTREAM *bs, size_t skip, uint8_t *dst, size_t n)
{
    return BlockByteStream::Copy(bs, skip, dst, n);
}

int BlockGetBytes(__tag_BLOCK_BYTESTREAM *bs, uint8_t *dst, size_t n)
{
    if (BlockByteStream::Copy(bs, 0, dst, n) != 0)
        return -1;
    BlockByteStream::Advance(bs, n);
    return 0;
}

int BlockSkipBytes(__tag_BLOCK_BYTESTREAM *bs, size_t n)
{
    return BlockGetBytes(bs, nullptr, n);
}

int BlockSkipByte(__tag_BLOCK_BYTESTREAM *bs)
{
    if (!bs->current)
        return -1;
    if (bs->offset < BlockByteStream::BlockSize(bs->current)) {
        ++bs->offset;
        return 0;
    }
    for (Block *b = bs->current->next; b; b = b->next) {
        if (BlockByteStream::BlockSize(b) > 0) {
            bs->current = b;
            bs->offset = 1;
            return 0;
        }
    }
    return -1;
}

int BlockWaitBytes(const __tag_BLOCK_BYTESTREAM *bs, size_t n)
{
    return BlockByteStreamRemaining(bs) >= n ? 0 : -1;
}

int BlockFindStartCodeFromOffset(const __tag_BLOCK_BYTESTREAM *bs, size_t *offset, const uint8_t *code,
                                 int len, BlockStartCodeHelper helper)
{
    using BlockByteStream::BlockSize;
    if (len <= 0)
        return -1;
    const size_t codeLen = static_cast<size_t>(len);
    // Walk to the block holding the position; `base` is where that block's byte 0 lies, counted
    // from the read position (negative for the current block's consumed bytes).
    const Block *b = bs->current;
    long long base = -static_cast<long long>(bs->offset);
    size_t i = bs->offset + *offset;
    while (b && i >= BlockSize(b)) {
        i -= BlockSize(b);
        base += static_cast<long long>(BlockSize(b));
        b = b->next;
    }
    if (!b)
        return -1;

    size_t match = 0;
    const Block *matchBlock = nullptr;
    size_t matchIndex = 0;
    long long matchBase = 0;
    for (;;) {
        const size_t size = BlockSize(b);
        if (i >= size) {
            if (!b->next) {
                *offset = static_cast<size_t>(base + static_cast<long long>(size)) - match;
                return -1;
            }
            base += static_cast<long long>(size);
            b = b->next;
            i = 0;
            continue;
        }
        if (helper && match == 0 && size - i >= codeLen) {
            const uint8_t *found = helper(b->buffer + i, b->buffer + size);
            if (found) {
                *offset = static_cast<size_t>(base + (found - b->buffer));
                return 0;
            }
            // The helper reports no code in the block's last bytes (it wants a byte after the
            // code): those are compared one by one, so that a code ending the block or running
            // into the next one is still found.
            i = size - codeLen;
        }
        if (match == 0 && !helper) {
            // Nothing pending: jump to the next byte that can begin the code.
            const void *first = memchr(b->buffer + i, code[0], size - i);
            if (!first) {
                i = size;
                continue;
            }
            i = static_cast<size_t>(static_cast<const uint8_t *>(first) - b->buffer);
        }
        if (b->buffer[i] == code[match]) {
            if (match == 0) {
                matchBlock = b;
                matchIndex = i;
                matchBase = base;
            }
            if (++match == codeLen) {
                *offset = static_cast<size_t>(matchBase + static_cast<long long>(matchIndex));
                return 0;
            }
            ++i;
        } else if (match > 0) {
            // A false start: resume one byte after where it began.
            b = matchBlock;
            i = matchIndex + 1;
            base = matchBase;
            match = 0;
        } else {
            ++i;
        }
    }
}

bool IsRequiredDataInCurBlock(const __tag_BLOCK_BYTESTREAM *bs, size_t n)
{
    return bs->current && bs->offset == 0 && BlockByteStream::BlockSize(bs->current) == n;
}

Block *PopCurBlockFromList(__tag_BLOCK_BYTESTREAM *bs)
{
    if (!bs->chain || !bs->current)
        return nullptr;
    Block *cur = bs->current;
    if (bs->chain == cur) {
        bs->chain = cur->next;
    } else {
        Block *prev = bs->chain;
        while (prev && prev->next != cur)
            prev = prev->next;
        if (!prev)
            return nullptr;
        prev->next = cur->next;
    }
    bs->current = cur->next;
    bs->offset = 0;
    cur->next = nullptr;
    return cur;
}
