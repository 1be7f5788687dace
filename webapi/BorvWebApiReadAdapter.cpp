/*
 * Keeps one process-wide hook behind a mutex and runs it on whichever thread reads a reply.
 */
#include "webapi/BorvWebApiReadAdapter.h"

#include <mutex>

namespace BorvWebApiReadAdapterFile {

std::mutex g_hookMutex;
std::function<void()> g_readHook;

}  // namespace BorvWebApiReadAdapterFile

void BorvWebApiReadAdapterBase::SetReadHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(BorvWebApiReadAdapterFile::g_hookMutex);
    BorvWebApiReadAdapterFile::g_readHook = std::move(hook);
}

void BorvWebApiReadAdapterBase::CallReadHook()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(BorvWebApiReadAdapterFile::g_hookMutex);
        // Copied so that it runs without the lock: a hook may then call SetReadHook itself without
        // deadlock.
        hook = BorvWebApiReadAdapterFile::g_readHook;
    }
    if (hook)
        hook();
}
