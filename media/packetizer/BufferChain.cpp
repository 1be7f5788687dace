/*
 * Queues blocks through a pointer to the field the next append fills, so the tail is reached
 * without a walk. While the queue is empty that pointer refers into the struct itself.
 */
#include "media/packetizer/BufferChain.h"

#include "media/Block.h"
#include "media/packetizer/BlockChain.h"

void BufferChainInit(__tag_SOUT_BUFFER_CHAIN *chain)
{
    chain->count = 0;
    chain->first = nullptr;
    chain->last_link = &chain->first;
}

void BufferChainAppend(__tag_SOUT_BUFFER_CHAIN *chain, Block *block)
{
    if (!block)
        return;
    *chain->last_link = block;
    Block *last = block;
    ++chain->count;
    while (last->next) {
        last = last->next;
        ++chain->count;
    }
    chain->last_link = &last->next;
}

Block *BufferChainGet(__tag_SOUT_BUFFER_CHAIN *chain)
{
    Block *b = chain->first;
    if (!b)
        return nullptr;
    chain->first = b->next;
    --chain->count;
    // The last block has left: the tail link must return to `first`, or the next append would
    // write into the caller's block.
    if (!chain->first)
        chain->last_link = &chain->first;
    b->next = nullptr;
    return b;
}

Block *BufferChainPeek(const __tag_SOUT_BUFFER_CHAIN *chain)
{
    return chain->first;
}

void BufferChainClean(__tag_SOUT_BUFFER_CHAIN *chain)
{
    BlockChainRelease(chain->first);
    BufferChainInit(chain);
}
