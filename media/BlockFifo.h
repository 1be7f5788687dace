#pragma once
// Bounded queue of blocks between one producer (the demux thread) and one consumer (a decoder
// thread). Blocks are chained through their own link; queue operations allocate nothing.

#include <QtGlobal>
#include <condition_variable>
#include <mutex>

class Block;

// Wake-up reasons and state bits of a block FIFO.
enum BLOCK_FIFO_FLAG : unsigned int
{
    BLOCK_FIFO_WOKEN = 0x01,     // one-shot, added to every wake-up
    BLOCK_FIFO_CLOSING = 0x02,   // the demuxer closes or its thread stops
    BLOCK_FIFO_ENDING = 0x04,    // the next level is told to finish
    BLOCK_FIFO_PLAYBACK = 0x08,  // limit the time span held
    BLOCK_FIFO_NOT_WAITED = 0x10,
    BLOCK_FIFO_PUT_THROUGH = 0x20,  // one-shot: the next (or the waiting) Put is accepted
    BLOCK_FIFO_WAKE_MASK = 0x07,
};

class BlockFifo
{
public:
    BlockFifo();
    virtual ~BlockFifo();
    BlockFifo(const BlockFifo &) = delete;
    BlockFifo &operator=(const BlockFifo &) = delete;

    // depth + 1 >= maximum depth.
    virtual bool IsFull();

    // Each value replaces the current one only when greater than 0.
    void SetDepth(int waitDepth, int maxDepth);
    // Appends a chain, waiting while the FIFO refuses it (a woken FIFO accepts at once).
    // Returns the bytes added; the FIFO owns the blocks from then on.
    int Put(Block *chain);
    // Removes and returns the head, waiting while empty; null when woken while empty.
    Block *Get();
    // Returns the head without removing it, waiting while empty; null when woken while empty.
    Block *Show();
    // Waits until at least n (default: the wait depth) blocks are queued: 0x5000, or 0x5001
    // when woken first.
    int WaitBlock(int n);
    int WaitBlock();
    // Adds `reasons` and the woken bit, and wakes every waiter.
    void WakeUp(unsigned int reasons);
    // The Put waiting for room (or else the next one) accepts its chain at once, once: a
    // producer held by a queue that nobody empties (a paused pipeline) gets back to its own
    // loop. The consumer is not disturbed.
    void LetPutThrough();
    // Deletes every queued block, clears the wake-up reasons and wakes every waiter.
    void Empty();
    int FifoSize();
    int FifoDepth();
    // Playback mode: once the consumer has waited, hold at most 1 s of one session.
    void SetPlaybackFlag();
    // Session id and pts (µs) of the block standing at the maximum-depth position, when the
    // FIFO holds at least that many blocks.
    bool GetMaxDepthBlockInfo(int &sessionId, long long &ptsUs);
    // Deletes the head, then further heads until one passes `accept` (true) or the FIFO is
    // empty or woken (false). `dropped`, when given, receives the number of blocks deleted.
    bool DropUntilConditionMeet(bool (*accept)(const unsigned char *, unsigned int), int *dropped = nullptr);

protected:
    // Whether `block` may be appended now; called with the lock held.
    virtual bool AllowPut(Block *block);
    // Removes and returns the head without waiting; the caller holds the lock.
    Block *FetchBlock();

    std::mutex m_lock;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    Block *m_head = nullptr;
    Block **m_tail = &m_head;
    int m_depth = 0;
    int m_size = 0;
    int m_maxDepth = 50;
    int m_waitDepth = 3;
    unsigned int m_flags = BLOCK_FIFO_NOT_WAITED;
    Block *m_maxDepthBlock = nullptr;

private:
    // Waits on `locker` (holding m_lock) until a block is queued and clears the woken bit;
    // false when the FIFO is woken while still empty.
    bool WaitNotEmpty(std::unique_lock<std::mutex> &locker);
    void DeleteAll();
    void LocateMaxDepthBlock();
};

// Live-view queue with buffering: limited by the time span it holds instead of its depth.
class BlockBufferedFifo : public BlockFifo
{
public:
    BlockBufferedFifo();
    bool IsFull() override;
    // Maximum time span after the block at maximum depth, in ms.
    void SetMaxBufferTime(int ms);

protected:
    bool AllowPut(Block *block) override;

private:
    qint64 m_maxBufferTimeUs = 1000000;
};
