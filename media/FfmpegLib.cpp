/*
 * Opens the FFmpeg shared libraries at run time and fills one table of function pointers, which
 * the wrappers of FfmpegLib reach through Get(). The first Get() runs LoadOnce, and a caller
 * arriving meanwhile blocks in call_once until the table is complete; later calls cost one atomic
 * load. Preload() only moves that first Get() to a pool thread. A library or symbol that cannot be
 * found ends the process.
 */
#include "media/FfmpegLib.h"

#include <dlfcn.h>

#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// Two steps, because # does not expand its argument: a version macro defined as 7 gives "7", not
// the macro's name.
#define VANTORY_FFMPEG_STR2(x) #x
#define VANTORY_FFMPEG_STR(x) VANTORY_FFMPEG_STR2(x)

namespace FfmpegLibFile {

// The sonames of the FFmpeg the client was built against (the headers' major versions).
constexpr const char kAvutil[] = "libavutil.so." VANTORY_FFMPEG_STR(LIBAVUTIL_VERSION_MAJOR);
constexpr const char kSwscale[] = "libswscale.so." VANTORY_FFMPEG_STR(LIBSWSCALE_VERSION_MAJOR);
constexpr const char kSwresample[] = "libswresample.so." VANTORY_FFMPEG_STR(LIBSWRESAMPLE_VERSION_MAJOR);
constexpr const char kAvcodec[] = "libavcodec.so." VANTORY_FFMPEG_STR(LIBAVCODEC_VERSION_MAJOR);
constexpr const char kAvformat[] = "libavformat.so." VANTORY_FFMPEG_STR(LIBAVFORMAT_VERSION_MAJOR);

FfmpegLib::Api g_api;
std::once_flag g_once;
std::atomic<bool> g_loaded{false};
std::atomic<bool> g_preloading{false};

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "vantory: the FFmpeg libraries cannot be loaded: %s\n", what ? what : "unknown error");
    std::abort();
}

void *Open(const char *soname)
{
    void *handle = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        Fail(dlerror());
    return handle;
}

void LoadOnce()
{
    // Needed only for dlsym; nothing closes them, so the resolved pointers stay valid until the
    // process ends.
    struct Handles {
        void *avutil, *swscale, *swresample, *avcodec, *avformat;
    } h{};
    // Dependencies first, so each library finds the ones it needs already loaded.
    h.avutil = Open(kAvutil);
    h.swresample = Open(kSwresample);
    h.swscale = Open(kSwscale);
    h.avcodec = Open(kAvcodec);
    h.avformat = Open(kAvformat);
    FfmpegLib::Api api;
#define VANTORY_FFMPEG_RESOLVE(lib, name)                                                                           \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(h.lib, #name));                                          \
    if (!api.name)                                                                                                 \
        Fail("missing " #name);
    VANTORY_FFMPEG_CALLS(VANTORY_FFMPEG_RESOLVE)
#undef VANTORY_FFMPEG_RESOLVE
    g_api = api;
    // Pairs with the acquire loads: a thread that sees true also sees every pointer in g_api.
    g_loaded.store(true, std::memory_order_release);
}

}  // namespace FfmpegLibFile

const FfmpegLib::Api &FfmpegLib::Get()
{
    using namespace FfmpegLibFile;
    if (!g_loaded.load(std::memory_order_acquire))
        std::call_once(g_once, LoadOnce);
    return g_api;
}

void FfmpegLib::Preload()
{
    using namespace FfmpegLibFile;
    // The exchange lets only the first caller queue the load.
    if (g_loaded.load(std::memory_order_acquire) || g_preloading.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] { FfmpegLib::Get(); });
}

bool FfmpegLib::IsLoaded()
{
    return FfmpegLibFile::g_loaded.load(std::memory_order_acquire);
}
