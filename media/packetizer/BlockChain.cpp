/*
 * Joins, measures, copies and frees linked lists of blocks. Appending by head walks the whole
 * list, while appending through a kept tail link walks just the added blocks. Gathering measures
 * first so that a single allocation holds the payloads, and it takes over the chain whether it
 * succeeds or fails, so callers go on with the returned pointer.
 */
#include "media/packetizer/BlockChain.h"

#include <climits>
#include <cstring>

#include "media/Block.h"

void BlockChainAppend(Block **head, Block *block)
{
    // `link` is the field to fill, so an empty list and the end of a longer one need no separate
    // cases.
    Block **link = head;
    while (*link)
        link = &(*link)->next;
    *link = block;
}

void BlockChainLastAppend(Block ***lastLink, Block *block)
{
    **lastLink = block;
    Block *last = block;
    while (last && last->next)
        last = last->next;
    *lastLink = last ? &last->next : *lastLink;
}

Block *BlockChainGather(Block *chain)
{
    if (!chain || !chain->next)
        return chain;
    int64_t size = 0;
    int64_t length = 0;
    BlockChainProperties(chain, nullptr, &size, &length);
    Block *out = size <= INT_MAX ? new Block(static_cast<int>(size)) : nullptr;
    // Sizes are summed in 64 bits because a Block takes an int; a block that reports another size
    // than requested counts as a failed allocation.
    if (!out || out->size != size) {
        delete out;
        BlockChainRelease(chain);
        return nullptr;
    }
    int pos = 0;
    for (const Block *b = chain; b; b = b->next) {
        if (b->size > 0) {
            memcpy(out->buffer + pos, b->buffer, static_cast<size_t>(b->size));
            pos += b->size;
        }
    }
    out->pts = chain->pts;
    out->dts = chain->dts;
    out->flags = chain->flags;
    out->length = length;
    BlockChainRelease(chain);
    return out;
}

void BlockChainProperties(const Block *chain, int *count, int64_t *size, int64_t *length)
{
    int n = 0;
    int64_t bytes = 0;
    int64_t duration = 0;
    for (const Block *b = chain; b; b = b->next) {
        ++n;
        bytes += b->size;
        duration += b->length;
    }
    if (count)
        *count = n;
    if (size)
        *size = bytes;
    if (length)
        *length = duration;
}

void BlockChainRelease(Block *chain)
{
    while (chain) {
        Block *next = chain->next;
        chain->next = nullptr;
        delete chain;
        chain = next;
    }
}

Block *BlockDuplicate(const Block *block)
{
    if (!block)
        return nullptr;
    Block *copy = new Block(block->size, block->buffer);
    if (copy->size != block->size) {
        delete copy;
        return nullptr;
    }
    copy->dts = block->dts;
    copy->pts = block->pts;
    copy->flags = block->flags;
    copy->length = block->length;
    return copy;
}
