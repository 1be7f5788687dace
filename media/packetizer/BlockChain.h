#pragma once
// Block-chain utilities of the packetizers: append, gather a chain into one block, measure,
// release and duplicate. A chain is blocks linked through `next`; whoever holds its head owns it.
// Plain functions, no locking.

#include <cstdint>

class Block;

// Links `block` (or a chain) after the last block of the list at `*head` (or stores it there).
void BlockChainAppend(Block **head, Block *block);
// Stores `block` at `*lastLink` and moves `*lastLink` to the `next` field of its chain's last block.
void BlockChainLastAppend(Block ***lastLink, Block *block);
// One block holding every payload in order; `pts`, `dts` and `flags` of the first block, `length`
// the sum. A single block comes back as it is; the old chain is released. Null for null, and
// null (the chain released) when the new block cannot be allocated.
Block *BlockChainGather(Block *chain);
// Blocks, bytes and summed `length` of a chain; any out pointer may be null.
void BlockChainProperties(const Block *chain, int *count, int64_t *size, int64_t *length);
void BlockChainRelease(Block *chain);
// A new block with a copy of the payload, `dts`, `pts`, `flags` and `length`; null when the
// payload cannot be allocated.
Block *BlockDuplicate(const Block *block);
