#include "platform/CryptoLib.h"

#include "platform/DynamicSymbol.h"

#include <dlfcn.h>

#include <cstddef>
#include <mutex>

namespace CryptoLibFile {

// The stand-in of a call while the library is missing: the library's own failure answer.
template <typename F>
struct Missing;

template <typename R, typename... A>
struct Missing<R (*)(A...)>
{
    // R() is 0 for a number and null for a pointer.
    static R Call(A...) { return R(); }
};

void ClearBytes(void *bytes, size_t size)
{
    // Volatile keeps the compiler from dropping writes to memory that is not read again.
    volatile unsigned char *at = static_cast<volatile unsigned char *>(bytes);
    while (size--)
        *at++ = 0;
}

CryptoLib::Calls MissingCalls()
{
    CryptoLib::Calls calls;
#define VANTORY_CRYPTO_MISSING(name) calls.name = &Missing<decltype(&::name)>::Call;
    VANTORY_CRYPTO_CALLS(VANTORY_CRYPTO_MISSING)
#undef VANTORY_CRYPTO_MISSING
    calls.OPENSSL_cleanse = &ClearBytes;
    return calls;
}

CryptoLib::Calls g_calls{};
bool g_loaded = false;
std::once_flag g_once;

void LoadOnce()
{
    g_calls = MissingCalls();
    void *handle = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    CryptoLib::Calls calls;
    bool complete = true;
// The look-up stands before && so that it runs for every name, even after one is missing.
#define VANTORY_CRYPTO_RESOLVE(name) complete = ResolveDynamicSymbol(handle, #name, calls.name) && complete;
    VANTORY_CRYPTO_CALLS(VANTORY_CRYPTO_RESOLVE)
#undef VANTORY_CRYPTO_RESOLVE
    if (!complete) {
        dlclose(handle);
        return;
    }
    g_calls = calls;  // the handle stays open for the life of the process
    g_loaded = true;
}

}  // namespace CryptoLibFile

const CryptoLib::Calls &CryptoLib::Get()
{
    std::call_once(CryptoLibFile::g_once, CryptoLibFile::LoadOnce);
    return CryptoLibFile::g_calls;
}

bool CryptoLib::IsLoaded()
{
    // Waits for the load, so that the flag is final when read.
    Get();
    return CryptoLibFile::g_loaded;
}
