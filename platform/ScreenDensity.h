#pragma once
// The screen's device-pixel ratio and pixel density as the Qt platform plugin will see them,
// read before the application object exists and without starting a process: on X11 straight
// from the X server (the "Xft.dpi" resource, else the screen's size in pixels and
// millimetres), on the offscreen and minimal platforms their fixed 96 DPI. The density is the
// logical DPI in steps of 96, at least 1; the ratio is 1, since Qt's xcb plugin scales only
// through a factor it is told.
//
// Other platforms, and an environment that turns on Qt's own scaling, are not measured here
// (Measure returns false): the caller then asks the probe program.

#include <QByteArray>

class ScreenDensity
{
public:
    // True when the values are known; both are set to 1 when the X server cannot be reached
    // (Qt could not show a window there either).
    static bool Measure(double &ratio, double &density);
    // The density for a logical DPI: round(dpi / 96), at least 1.
    static double DensityForDpi(double dpi);
    // The value of "Xft.dpi" in the text of an X resource database, 0 when absent or not a
    // positive number.
    static double XftDpi(const QByteArray &resources);
};
