#pragma once
// A counted queue of blocks (the buffer chain) for writers that collect blocks before handing
// them on: append at the tail, take from the head. It owns the blocks it holds. No locking.

class Block;

struct __tag_SOUT_BUFFER_CHAIN
{
    int count;          // blocks held
    Block *first;       // first block or null
    Block **last_link;  // `next` field of the last block, or `first` when empty
};

void BufferChainInit(__tag_SOUT_BUFFER_CHAIN *chain);
// Links a block (or a chain) at the tail and counts its blocks.
void BufferChainAppend(__tag_SOUT_BUFFER_CHAIN *chain, Block *block);
// Unlinks and returns the first block, or null when empty.
Block *BufferChainGet(__tag_SOUT_BUFFER_CHAIN *chain);
Block *BufferChainPeek(const __tag_SOUT_BUFFER_CHAIN *chain);
// Releases every block held and resets the chain.
void BufferChainClean(__tag_SOUT_BUFFER_CHAIN *chain);
