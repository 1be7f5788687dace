#include "platform/ProcessMemory.h"

#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ProcessMemoryFile {

// Requests to give memory back since the running round began; 0 while none runs.
std::atomic<int> g_requests{0};

void GiveBackRounds()
{
#if defined(__GLIBC__)
    int seen = g_requests.load();
    for (;;) {
        malloc_trim(0);
        // Asked again while trimming: what was freed since is given back too.
        int expected = seen;
        if (g_requests.compare_exchange_strong(expected, 0)) {
            return;
        }
        seen = expected;
    }
#endif
}

}  // namespace ProcessMemoryFile

void ProcessMemory::Configure()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
    mallopt(M_ARENA_MAX, kMaxArenas);
#endif
}

void ProcessMemory::GiveBack()
{
    if (ProcessMemoryFile::g_requests.fetch_add(1) > 0) {
        return;
    }
    QThreadPool::globalInstance()->start([] { ProcessMemoryFile::GiveBackRounds(); });
}

long long ProcessMemory::HeapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}
