/*
 * Holds the fixed table of wallpaper positions, built at the first call of List() and shared by
 * every later caller; its first entry doubles as the default, so reordering the table changes
 * DefaultKey().
 */
#include "desktop/WallpaperPos.h"

#include "strings/StrTable.h"

const QList<WallpaperPos> &WallpaperPos::List()
{
    static const QList<WallpaperPos> list = {
        {StrTable::options_login_background_position_center, QStringLiteral("center")},
        {StrTable::options_login_background_position_fill, QStringLiteral("fill")},
        {StrTable::options_login_background_position_fit, QStringLiteral("fit")},
        {StrTable::options_login_background_position_stretch, QStringLiteral("stretch")},
        {StrTable::options_login_background_position_tile, QStringLiteral("tile")},
    };
    return list;
}

QString WallpaperPos::DefaultKey()
{
    return List().first().key;
}
