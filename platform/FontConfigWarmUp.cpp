#include "platform/FontConfigWarmUp.h"

#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/CpuAway.h"

namespace FontConfigWarmUpFile {

struct State
{
    std::mutex lock;
    std::condition_variable ended;
    bool started = false;
    bool running = false;
    // Handed over by RunAfter while the reading runs; run by the reading's thread after it.
    std::vector<std::function<void()>> after;
};

// Never freed: the detached thread may still signal it while the program ends.
State &Shared()
{
    static State *state = new State;
    return *state;
}

using InitFn = int (*)();

// The library's reading entry, found on the caller's thread. The toolkit's platform plug-in
// links the library and maps it moments later in any case; mapped here it is found mapped then.
// The handle is kept for the life of the process. Looked up by the starter, not by the reading's
// thread: the dynamic loader's lock, which a look-up takes, is held while the program's static
// constructors run (where the program starts the reading), and a look-up on the new thread waited
// for all of them to end.
InitFn FindConfigurationReader()
{
    void *lib = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    return lib ? reinterpret_cast<InitFn>(dlsym(lib, "FcInit")) : nullptr;
}

}  // namespace FontConfigWarmUpFile

void FontConfigWarmUp::Start()
{
    using namespace FontConfigWarmUpFile;
    State &state = Shared();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.started) {
            return;
        }
        state.started = true;
        state.running = true;
    }
    const InitFn readConfiguration = FindConfigurationReader();
    CpuAway::Start([&state, readConfiguration] {
        if (readConfiguration) {
            readConfiguration();
        }
        std::vector<std::function<void()>> after;
        {
            std::lock_guard<std::mutex> guard(state.lock);
            state.running = false;
            after.swap(state.after);
            state.ended.notify_all();
        }
        for (std::function<void()> &work : after) {
            work();
        }
    });
}

void FontConfigWarmUp::Wait()
{
    using namespace FontConfigWarmUpFile;
    State &state = Shared();
    std::unique_lock<std::mutex> guard(state.lock);
    state.ended.wait(guard, [&state] { return !state.running; });
}

bool FontConfigWarmUp::RunAfter(std::function<void()> work)
{
    using namespace FontConfigWarmUpFile;
    State &state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.running) {
        return false;
    }
    state.after.push_back(std::move(work));
    return true;
}
