/*
 * Works out the density of an X11 screen without a Qt application object. Measure() first turns
 * away, by returning false, the cases it does not judge: Qt's own scaling variables and platforms
 * other than xcb, offscreen and minimal. For xcb it asks the X server through XcbLogicalDpi, which
 * prefers the Xft.dpi resource and falls back on the screen's physical size, and DensityForDpi
 * makes a whole factor of the answer. The ratio stays 1.0 on every path.
 */
#include "platform/ScreenDensity.h"

#include <QList>
#include <QtGlobal>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace ScreenDensityPriv {

// libxcb is loaded only when the X server is asked: the Qt plugin loads it in any case on X11,
// and nothing else of the client needs it.
struct Xcb
{
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
    decltype(&xcb_screen_next) screenNext = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;

    bool Load()
    {
        void *lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return false;
        auto get = [lib](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        // The library stays loaded: Qt's plugin opens it again moments later.
        return get(connect, "xcb_connect") && get(hasError, "xcb_connection_has_error") &&
               get(disconnect, "xcb_disconnect") && get(getSetup, "xcb_get_setup") &&
               get(rootsIterator, "xcb_setup_roots_iterator") && get(screenNext, "xcb_screen_next") &&
               get(getProperty, "xcb_get_property") && get(getPropertyReply, "xcb_get_property_reply") &&
               get(propertyValue, "xcb_get_property_value") &&
               get(propertyValueLength, "xcb_get_property_value_length");
    }
};

// Qt's scaling variables change the ratio the plugin reports; the probe measures that case.
bool QtScalesItself()
{
    // Only emptiness is tested, so a variable set to "0" counts as scaling too.
    return !qEnvironmentVariableIsEmpty("QT_AUTO_SCREEN_SCALE_FACTOR") ||
           !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS") ||
           !qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING") ||
           !qEnvironmentVariableIsEmpty("QT_USE_PHYSICAL_DPI");
}

// The platform Qt will load: the first of QT_QPA_PLATFORM's choices, else this build's default.
QByteArray PlatformName()
{
    QByteArray name = qgetenv("QT_QPA_PLATFORM");
    // The list is cut at the first ';' before the plugin's arguments are cut at ':', so
    // "xcb:option;offscreen" ends as "xcb" and "wayland;xcb" as "wayland".
    const int end = name.indexOf(';');
    if (end >= 0)
        name.truncate(end);
    const int colon = name.indexOf(':');
    if (colon >= 0)
        name.truncate(colon);
    return name.isEmpty() ? QByteArrayLiteral("xcb") : name.trimmed();
}

// Returns 0 for "not known". `reached` tells the two kinds apart: false when the library, the
// connection or the screen is missing, true when a screen was found but gave neither a resource
// nor a physical size.
double XcbLogicalDpi(bool &reached)
{
    reached = false;
    Xcb xcb;
    if (!xcb.Load())
        return 0;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb.connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, with the error recorded inside, and that
    // object has to be disconnected as well.
    if (!connection || xcb.hasError(connection)) {
        if (connection)
            xcb.disconnect(connection);
        return 0;
    }
    xcb_screen_iterator_t it = xcb.rootsIterator(xcb.getSetup(connection));
    // The screen number comes from the display's name: for ":0.1" the iterator moves on once.
    // Testing `rem` stops it at the last screen.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb.screenNext(&it);
    double dpi = 0;
    if (it.rem && it.data) {
        reached = true;
        const xcb_screen_t *screen = it.data;
        // The length is counted in units of four bytes, so up to 64 KiB of resource text is read.
        xcb_get_property_cookie_t cookie = xcb.getProperty(
            connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16 * 1024);
        if (xcb_get_property_reply_t *reply = xcb.getPropertyReply(connection, cookie, nullptr)) {
            const int length = xcb.propertyValueLength(reply);
            if (length > 0)
                dpi = ScreenDensity::XftDpi(
                    QByteArray(static_cast<const char *>(xcb.propertyValue(reply)), length));
            // libxcb allocates replies with malloc and leaves them to the caller, hence free()
            // here. XftDpi has finished with its own copy of the text by then.
            free(reply);
        }
        if (dpi <= 0 && screen->width_in_millimeters > 0 && screen->height_in_millimeters > 0) {
            // The plugin's own fallback: the screen's pixels over its size, both axes averaged.
            const double x = 25.4 * screen->width_in_pixels / screen->width_in_millimeters;
            // A screen of 1920 by 1080 pixels and 508 by 286 mm gives 96.0 across and about 95.9
            // down, so nearly 96.
            const double y = 25.4 * screen->height_in_pixels / screen->height_in_millimeters;
            dpi = (x + y) / 2;
        }
    }
    xcb.disconnect(connection);
    return dpi;
}

}  // namespace ScreenDensityPriv

double ScreenDensity::DensityForDpi(double dpi)
{
    // This also takes the 0 that stands for an unknown DPI.
    if (!std::isfinite(dpi) || dpi <= 0)
        return 1.0;
    // Rounds to the nearest whole multiple of 96, halves upwards, and never goes below 1: 120 dpi
    // (1.25) gives 1, 144 (1.5) gives 2 and 72 (0.75) gives 1.
    return std::max(1.0, std::round(dpi / 96.0));
}

double ScreenDensity::XftDpi(const QByteArray &resources)
{
    for (const QByteArray &line : resources.split('\n')) {
        const int colon = line.indexOf(':');
        // The name has to match whole, so "Xft.dpi.x: 120" is passed over, as is a line without a
        // colon.
        if (colon < 0 || line.left(colon).trimmed() != "Xft.dpi")
            continue;
        bool ok = false;
        const double value = line.mid(colon + 1).trimmed().toDouble(&ok);
        // The first matching line decides even when its value is unusable: "Xft.dpi: abc" gives 0,
        // and the lines after it are not read.
        return ok && value > 0 && std::isfinite(value) ? value : 0;
    }
    return 0;
}

bool ScreenDensity::Measure(double &ratio, double &density)
{
    using namespace ScreenDensityPriv;
    // Both outputs are set before the first return, so the caller finds usable values whatever the
    // result.
    ratio = 1.0;
    density = 1.0;
    if (QtScalesItself())
        return false;
    const QByteArray platform = PlatformName();
    if (platform == "offscreen" || platform == "minimal")
        return true;
    if (platform != "xcb")
        return false;
    bool reached = false;
    const double dpi = XcbLogicalDpi(reached);
    // When no screen was reached, the density keeps its 1.0 and the call still returns true.
    if (reached)
        density = DensityForDpi(dpi);
    return true;
}
