// A module whose static constructor starts fontconfig's warm-up and waits for it, as the client's
// entry starts it from a static constructor: a module's constructors run while the dynamic
// loader's lock is held by the thread that loads it (tst_FontConfigWarmUpLoaderLock).
#include "platform/FontConfigWarmUp.h"

namespace StartsFontConfigWarmUpFile {

__attribute__((constructor)) void StartAndWaitWhileLoaded()
{
    FontConfigWarmUp::Start();
    FontConfigWarmUp::Wait();
}

}  // namespace StartsFontConfigWarmUpFile
