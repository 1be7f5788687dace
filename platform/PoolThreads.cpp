/*
 * Queues one pool task that queues `count` empty ones, with a CpuAway made from the caller's
 * processor around the loop.
 */
#include "platform/PoolThreads.h"

#include <QThreadPool>

#include "platform/CpuAway.h"

void PoolThreads::StartIdle(int count)
{
    const int starterCpu = CpuAway::Here();
    QThreadPool::globalInstance()->start([starterCpu, count] {
        CpuAway away(starterCpu);
        for (int i = 0; i < count; ++i) {
            QThreadPool::globalInstance()->start([] {});
        }
    });
}
