#include "login/libpunch/CurlLib.h"

#include "platform/DynamicSymbol.h"

#include <dlfcn.h>

#include <mutex>

namespace CurlLibFile {

struct Api {
    CURLcode (*globalInit)(long) = nullptr;
    CURL *(*easyInit)() = nullptr;
    void (*easyCleanup)(CURL *) = nullptr;
    CURLcode (*easyPerform)(CURL *) = nullptr;
    const char *(*easyStrerror)(CURLcode) = nullptr;
    void *easySetopt = nullptr;
    bool loaded = false;
};

Api g_api;
std::once_flag g_once;

void LoadOnce()
{
    void *handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    Api api;
    const bool complete = ResolveDynamicSymbol(handle, "curl_global_init", api.globalInit) &&
                          ResolveDynamicSymbol(handle, "curl_easy_init", api.easyInit) &&
                          ResolveDynamicSymbol(handle, "curl_easy_cleanup", api.easyCleanup) &&
                          ResolveDynamicSymbol(handle, "curl_easy_perform", api.easyPerform) &&
                          ResolveDynamicSymbol(handle, "curl_easy_strerror", api.easyStrerror) &&
                          ResolveDynamicSymbol(handle, "curl_easy_setopt", api.easySetopt);
    // The global set-up is not thread-safe in every build of the library: it runs here, once.
    if (!complete || api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(handle);
        return;
    }
    api.loaded = true;
    g_api = api;  // the handle stays open for the life of the process
}

const Api &Loaded()
{
    std::call_once(g_once, LoadOnce);
    return g_api;
}

}  // namespace CurlLibFile

bool CurlLib::Load()
{
    return CurlLibFile::Loaded().loaded;
}

CURL *CurlLib::EasyInit()
{
    const auto &api = CurlLibFile::Loaded();
    return api.loaded ? api.easyInit() : nullptr;
}

void CurlLib::EasyCleanup(CURL *curl)
{
    const auto &api = CurlLibFile::Loaded();
    if (api.loaded && curl)
        api.easyCleanup(curl);
}

CURLcode CurlLib::EasyPerform(CURL *curl)
{
    const auto &api = CurlLibFile::Loaded();
    return api.loaded ? api.easyPerform(curl) : CURLE_FAILED_INIT;
}

const char *CurlLib::EasyStrerror(CURLcode code)
{
    const auto &api = CurlLibFile::Loaded();
    return api.loaded ? api.easyStrerror(code) : "libcurl is not available";
}

void *CurlLib::SetoptAddress()
{
    const auto &api = CurlLibFile::Loaded();
    return api.loaded ? api.easySetopt : nullptr;
}
