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

// The application object, made on the first call and kept for the whole run. The offscreen
// platform is chosen for programs that need a GUI application later on.
inline QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QCoreApplication(argc, argv);
    }();
    return app;
}

// The same for programs whose readers make widgets: a QApplication.
inline QApplication *GuiApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return app;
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
