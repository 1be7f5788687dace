#pragma once
// Shared helpers of the libFuzzer programs (tests/<folder>/fuzz/): the Qt application object
// that some readers need (a GUI one for those that make widgets), the check that turns a
// broken promise into a finding, and OpenSSL's random bytes from a fixed sequence.
#include <QApplication>
#include <QCoreApplication>

#include <dlfcn.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace FuzzSupport {

namespace Detail {

// OpenSSL's random bytes (salts, keys and nonces the readers make) from a fixed sequence, so
// that an input runs the same way in every process: with system randomness the code reached
// after an encryption (the lengths and bytes of its results) differs from process to process,
// and libFuzzer would keep different inputs from one run of a fixed seed to the next. Set
// before main, through the process's own OpenSSL if it has one (not every program links it).
inline std::uint64_t g_randomState = 0x9e3779b97f4a7c15ull;

inline int FixedRandomBytes(unsigned char *out, int count)
{
    for (int i = 0; i < count; ++i) {
        // splitmix64: one byte of each step
        std::uint64_t z = (g_randomState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        out[i] = static_cast<unsigned char>(z ^ (z >> 31));
    }
    return 1;
}

inline int FixedRandomStatus()
{
    return 1;
}

inline bool UseFixedRandom()
{
    static const RAND_METHOD method = {nullptr, FixedRandomBytes, nullptr, nullptr, FixedRandomBytes,
                                       FixedRandomStatus};
    using Setter = int (*)(const RAND_METHOD *);
    if (auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "RAND_set_rand_method")))
        return set(&method) == 1;
    return false;
}

inline const bool g_fixedRandom = UseFixedRandom();

}  // namespace Detail

// The application object of type T (QCoreApplication, or QApplication for readers that make
// widgets), made on the first call and kept for the whole run under the offscreen platform.
template <typename T>
T *AppOf()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static T *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new T(argc, argv);
    }();
    return app;
}

inline QCoreApplication *App()
{
    return AppOf<QCoreApplication>();
}

// The same for programs whose readers make widgets.
inline QApplication *GuiApp()
{
    return AppOf<QApplication>();
}

// Ends the run with a report (libFuzzer keeps the input) when a promise of the code is broken.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

inline std::string Text(const uint8_t *data, size_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size);
}

}  // namespace FuzzSupport
