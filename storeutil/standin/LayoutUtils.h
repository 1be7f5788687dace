#pragma once
// Stand-in for the live view's layout helpers (LayoutUtils of the layout model), which replace
// this file when they land and keep these two functions unchanged: whether a layout type is a
// sequence, and the icon of a layout type in lists. GUI thread (skin).

#include <QString>

typedef int LAYOUT_TYPE;
typedef int LAYOUT_APP_TYPE;

class LayoutUtils
{
public:
    LayoutUtils() = delete;

    // The sequence layout types 0 and -3.
    static bool IsSequencableLayout(LAYOUT_TYPE type);
    // The image of a layout row: the camera-group picture for -2 (a layout built from a camera
    // group), the sequence picture for a sequence, the grid picture for any other type.
    static QString GetLayoutIconPath(LAYOUT_TYPE type, LAYOUT_APP_TYPE appType);
};
