#pragma once
// Shared helpers of the libFuzzer programs (tests/<folder>/fuzz/): the Qt application object
// that some readers need (a GUI one for those that make widgets), and the check that turns a
// broken promise into a finding.
#include <QApplication>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace FuzzSupport {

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
