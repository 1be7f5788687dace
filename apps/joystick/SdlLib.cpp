/*
 * Opens the SDL2 library at run time and fills one table of function pointers from it. The first
 * Get runs LoadOnce; later calls find g_loaded set and read the table without a lock. When the
 * library or one of its functions is missing, the table keeps its null pointers and loaded stays
 * false.
 */
#include "apps/joystick/SdlLib.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"

namespace SdlLibFile {

// The soname of the SDL2 the client was built against.
constexpr const char kSoname[] = "libSDL2-2.0.so.0";

SdlLib::Api g_api;
std::once_flag g_once;
std::atomic<bool> g_loaded{false};

void LoadOnce()
{
    void *handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = dlerror();
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_WARNING, "No joystick: SDL2 cannot be loaded: %s",
                 error ? error : kSoname);
        return;
    }
    // Filled locally first, so that a partly resolved table never reaches g_api.
    SdlLib::Api api;
    const char *missing = nullptr;
#define VANTORY_SDL_RESOLVE(name)                                                                                   \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));                                         \
    if (!api.name && !missing)                                                                                     \
        missing = #name;
    VANTORY_SDL_CALLS(VANTORY_SDL_RESOLVE)
#undef VANTORY_SDL_RESOLVE
    if (missing) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_WARNING, "No joystick: SDL2 has no %s", missing);
        dlclose(handle);
        return;
    }
    api.loaded = true;
    g_api = api;  // the handle stays open for the life of the process
    // Stored last: a thread that reads true with acquire also sees the whole table.
    g_loaded.store(true, std::memory_order_release);
}

}  // namespace SdlLibFile

const SdlLib::Api &SdlLib::Get()
{
    using namespace SdlLibFile;
    // After a failed load this branch is taken each time, but call_once does not run LoadOnce
    // again.
    if (!g_loaded.load(std::memory_order_acquire))
        std::call_once(g_once, LoadOnce);
    return g_api;
}

bool SdlLib::IsLoaded()
{
    return SdlLibFile::g_loaded.load(std::memory_order_acquire);
}
