// Every benchmark program's first step, before main, as the client's entry takes it: the heap's
// settings made before any thread starts (the mapping size, the bounded arenas, no fast bins,
// Qt's own event dispatcher on the threads other than the application's). The benchmarks time
// a started client, so the heaps then grow as the client's do after its first frame.
#include "platform/ProcessMemory.h"

namespace BenchProcessStartFile {

__attribute__((constructor(101))) void StartWithProcess()
{
    ProcessMemory::Configure();
    ProcessMemory::EndStartUp();
}

}  // namespace BenchProcessStartFile
