/*
 * Queues blocks in a linked list under m_lock: Put() appends at m_tail and sleeps on m_notFull
 * while AllowPut() refuses, Get() takes m_head and sleeps on m_notEmpty while there is none.
 * WakeUp() ends both kinds of sleep; its reasons stay set until Empty(), while the woken bit is
 * used up by one call. m_maxDepthBlock follows the block at position m_maxDepth, from which the
 * buffered variant measures its time span.
 */
#include "media/BlockFifo.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/MediaDefs.h"

BlockFifo::BlockFifo() = default;

BlockFifo::~BlockFifo()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_flags |= BLOCK_FIFO_CLOSING;
    m_notEmpty.notify_all();
    m_notFull.notify_all();
    DeleteAll();
}

bool BlockFifo::IsFull()
{
    std::unique_lock<std::mutex> locker(m_lock);
    // With the default maximum of 50 this is already true at 49 blocks, while AllowPut() refuses
    // only from 50 on.
    return m_depth + 1 >= m_maxDepth;
}

void BlockFifo::SetDepth(int waitDepth, int maxDepth)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (waitDepth > 0)
        m_waitDepth = waitDepth;
    if (maxDepth > 0 && maxDepth != m_maxDepth) {
        m_maxDepth = maxDepth;
        // The marker belongs to the old limit and must be found again; a producer may also fit
        // under the new one.
        LocateMaxDepthBlock();
        m_notFull.notify_all();
    }
}

void BlockFifo::LocateMaxDepthBlock()
{
    m_maxDepthBlock = nullptr;
    if (m_depth < m_maxDepth)
        return;
    Block *b = m_head;
    // Positions count from 1: for a maximum of 3 the loop steps twice from the head and stops at
    // the third block.
    for (int pos = 1; b && pos < m_maxDepth; ++pos)
        b = b->next;
    m_maxDepthBlock = b;
}

bool BlockFifo::AllowPut(Block *block)
{
    if (m_depth >= m_maxDepth)
        return false;
    // The span limit applies only after a WaitBlock() call has cleared NOT_WAITED. With the head's
    // dts at 2000000, a block of the same session at 3000000 is accepted and one at 3000001
    // refused; another session's block is bound by depth alone.
    if ((m_flags & BLOCK_FIFO_PLAYBACK) && block && !(m_flags & BLOCK_FIFO_NOT_WAITED) && m_head &&
        block->session_id == m_head->session_id && block->dts - m_head->dts > 1000000) {
        return false;
    }
    return true;
}

int BlockFifo::Put(Block *chain)
{
    if (!chain)
        return 0;
    std::unique_lock<std::mutex> locker(m_lock);
    // Only the first block of the chain is tested, so a chain of 5 put at depth 49 leaves 54
    // queued, above the maximum.
    while (!(m_flags & (BLOCK_FIFO_WAKE_MASK | BLOCK_FIFO_PUT_THROUGH)) && !AllowPut(chain))
        m_notFull.wait(locker);
    // Closing and ending reasons are kept, so later Puts pass without waiting too, until Empty()
    // clears them.
    m_flags &= ~(BLOCK_FIFO_WOKEN | BLOCK_FIFO_PUT_THROUGH);

    *m_tail = chain;
    int added = 0;
    Block *last = chain;
    for (Block *b = chain; b; b = b->next) {
        ++m_depth;
        if (m_depth == m_maxDepth)
            m_maxDepthBlock = b;
        m_size += b->size;
        added += b->size;
        last = b;
    }
    m_tail = &last->next;
    // The consumer is woken once the lock is free: woken under it, it would only sleep again
    // on the lock until this thread lets go, a second switch for every block.
    locker.unlock();
    m_notEmpty.notify_all();
    return added;
}

Block *BlockFifo::FetchBlock()
{
    Block *b = m_head;
    if (!b)
        return nullptr;
    // Removing the head shifts every position by one. With a maximum of 3 and A, B, C, D queued,
    // the marker goes from C to D, then to null once only two blocks remain.
    m_maxDepthBlock = m_maxDepthBlock ? m_maxDepthBlock->next : nullptr;
    m_head = b->next;
    // The tail pointed at the removed block's link; left there, the next Put() would write into a
    // block the FIFO no longer owns.
    if (!m_head)
        m_tail = &m_head;
    --m_depth;
    m_size -= b->size;
    b->next = nullptr;
    return b;
}

bool BlockFifo::WaitNotEmpty(std::unique_lock<std::mutex> &locker)
{
    // The queue is checked before the wake flags, so a woken FIFO still hands out its remaining
    // blocks before it reports null.
    while (!m_head) {
        if (m_flags & BLOCK_FIFO_WAKE_MASK) {
            m_flags &= ~BLOCK_FIFO_WOKEN;
            return false;
        }
        m_notEmpty.wait(locker);
    }
    m_flags &= ~BLOCK_FIFO_WOKEN;
    return true;
}

Block *BlockFifo::Get()
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (!WaitNotEmpty(locker))
        return nullptr;
    Block *b = FetchBlock();
    m_notFull.notify_all();
    return b;
}

Block *BlockFifo::Show()
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (!WaitNotEmpty(locker))
        return nullptr;
    // The block still belongs to the FIFO, so the pointer holds only until the head is removed or
    // the queue emptied.
    return m_head;
}

int BlockFifo::WaitBlock(int n)
{
    std::unique_lock<std::mutex> locker(m_lock);
    int result = BLOCK_SUCCESS;
    while (m_depth < n) {
        // The woken bit is left set here, so a Get() that then finds the FIFO empty returns null
        // at once.
        if (m_flags & BLOCK_FIFO_WAKE_MASK) {
            result = BLOCK_ERROR_WAKEUP;
            break;
        }
        m_notEmpty.wait(locker);
    }
    if (m_flags & BLOCK_FIFO_NOT_WAITED) {
        m_flags &= ~BLOCK_FIFO_NOT_WAITED;
        m_notFull.notify_all();
    }
    return result;
}

int BlockFifo::WaitBlock()
{
    int n;
    {
        // The lock is given up before WaitBlock(n), which takes it again.
        std::unique_lock<std::mutex> locker(m_lock);
        n = m_waitDepth;
    }
    return WaitBlock(n);
}

void BlockFifo::WakeUp(unsigned int reasons)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_flags |= reasons | BLOCK_FIFO_WOKEN;
    m_notEmpty.notify_all();
    m_notFull.notify_all();
}

void BlockFifo::LetPutThrough()
{
    std::unique_lock<std::mutex> locker(m_lock);
    // This bit lies outside the wake mask, so a waiting consumer never takes it for a wake-up.
    m_flags |= BLOCK_FIFO_PUT_THROUGH;
    m_notFull.notify_all();
}

void BlockFifo::DeleteAll()
{
    // The caller holds m_lock; the playback and wait flags are left as they are.
    Block *b = m_head;
    while (b) {
        Block *next = b->next;
        delete b;
        b = next;
    }
    m_head = nullptr;
    m_tail = &m_head;
    m_depth = 0;
    m_size = 0;
    m_maxDepthBlock = nullptr;
}

void BlockFifo::Empty()
{
    std::unique_lock<std::mutex> locker(m_lock);
    DeleteAll();
    // With the reasons gone, a consumer woken here finds no block and goes back to sleep, while a
    // waiting producer can append.
    m_flags &= ~BLOCK_FIFO_WAKE_MASK;
    m_notEmpty.notify_all();
    m_notFull.notify_all();
}

int BlockFifo::FifoSize()
{
    std::unique_lock<std::mutex> locker(m_lock);
    return m_size;
}

int BlockFifo::FifoDepth()
{
    std::unique_lock<std::mutex> locker(m_lock);
    return m_depth;
}

void BlockFifo::SetPlaybackFlag()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_flags |= BLOCK_FIFO_PLAYBACK;
}

bool BlockFifo::GetMaxDepthBlockInfo(int &sessionId, long long &ptsUs)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (m_depth < m_maxDepth || !m_maxDepthBlock)
        return false;
    sessionId = m_maxDepthBlock->session_id;
    ptsUs = m_maxDepthBlock->pts;
    return true;
}

bool BlockFifo::DropUntilConditionMeet(bool (*accept)(const unsigned char *, unsigned int), int *dropped)
{
    std::unique_lock<std::mutex> locker(m_lock);
    int deleted = 0;
    auto drop = [&] {
        if (Block *block = FetchBlock()) {
            delete block;
            ++deleted;
        }
    };
    // The current head goes without being tested. With A, B, C queued and only C acceptable, A and
    // B are deleted, the count is 2 and C stays as head.
    drop();
    bool met = false;
    while (m_head && !(m_flags & BLOCK_FIFO_WAKE_MASK)) {
        // `accept` runs with m_lock held, so it must not call back into this FIFO; when it is
        // null, no block can match.
        if (accept && accept(m_head->buffer, static_cast<unsigned int>(m_head->size))) {
            met = true;
            break;
        }
        drop();
    }
    if (dropped)
        *dropped = deleted;
    return met;
}

BlockBufferedFifo::BlockBufferedFifo() = default;

bool BlockBufferedFifo::IsFull()
{
    return false;
}

void BlockBufferedFifo::SetMaxBufferTime(int ms)
{
    std::unique_lock<std::mutex> locker(m_lock);
    // Widening before the multiplication keeps large values from overflowing an int.
    m_maxBufferTimeUs = static_cast<qint64>(ms) * 1000;
    m_notFull.notify_all();
}

bool BlockBufferedFifo::AllowPut(Block *block)
{
    if (!m_head || !block)
        return true;
    // Without a pts no span can be measured, so the plain depth limit applies.
    if (block->pts == 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Buffering Fifo receives unexpected block [Pts %lld]",
                 static_cast<long long>(block->pts));
        return m_depth < m_maxDepth;
    }
    // Below the maximum depth there is no marker and the block is accepted. Otherwise, with the
    // default 1000000 and the marker at 4000000, a pts of 5000000 is accepted and 5000001 waits
    // until the marker moves on.
    return !m_maxDepthBlock || block->pts - m_maxDepthBlock->pts <= m_maxBufferTimeUs;
}
