#pragma once
// The positions in which the desktop can draw its wallpaper, in the order the personal options
// list them: each has the string id of its display text and the key that the user's desktop
// settings keep ("wallpaper_position") and the desktop layer interprets. The list is constant;
// a user without a stored position gets the first one's key. Any thread (read only).

#include <QList>
#include <QString>

struct WallpaperPos
{
    int strId;
    QString key;

    // Center, fill, fit, stretch, tile.
    static const QList<WallpaperPos> &List();
    // "center": the key used when none is stored.
    static QString DefaultKey();
};
