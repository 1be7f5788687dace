#pragma once
// The outputs of a demuxer's tracks turned into counters (benchmarks): each queue is woken so
// that it takes blocks at once and hands them out without waiting, its decoder thread is
// stopped, and the blocks are taken from the queues, counted and dropped.

#include <cstdint>
#include <vector>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/ESOut.h"
#include "media/ModuleBase.h"

class CountingOutputs
{
public:
    // Returns the index of the queue (for Drain's per-queue count), or -1 without one.
    int Add(ESOut *es)
    {
        if (!es || !es->GetFifo())
            return -1;
        es->GetFifo()->WakeUp(BLOCK_FIFO_CLOSING);
        if (es->GetDecoder())
            es->GetDecoder()->ThreadStop();
        m_queues.push_back(es->GetFifo());
        return static_cast<int>(m_queues.size()) - 1;
    }
    // The blocks taken from every queue; those of queue `only` (when given) in `onlyCount`.
    int64_t Drain(int only = -1, int64_t *onlyCount = nullptr)
    {
        int64_t n = 0;
        for (size_t i = 0; i < m_queues.size(); ++i) {
            while (Block *block = m_queues[i]->Get()) {
                delete block;
                ++n;
                if (onlyCount && static_cast<int>(i) == only)
                    ++*onlyCount;
            }
        }
        return n;
    }

private:
    std::vector<BlockFifo *> m_queues;
};
