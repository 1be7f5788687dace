#pragma once
// Which Lumenbox decoder devices this client and the connected server work with, and the layout
// types each supported model shows. Model texts compare exactly (case-sensitive). Versions are
// "major.minor.hotfix-build" and compare number by number in that order; a version that does not
// read so is never compatible. The minimum firmware versions and the server's own version come
// from the sign-in data (GlobalStore::GetGlobalInfo()). Statics, GUI thread.

#include <QList>
#include <QString>

#include "storeutil/LayoutType.h"

class LmxAppUtils
{
public:
    LmxAppUtils() = delete;

    // The two models of the line that this client refuses outright.
    static const char *const kRefusedModels[2];

    // False for a refused model; true for every other text, the empty one included.
    static bool IsLmxModelCompatible(const QString &model);
    // The firmware version is at least the server's minimum for the model ("LMX100" or
    // "LMX300"; any other model is unsupported and logged) and, when vtryMinVer is not empty,
    // the server's version is at least vtryMinVer. An empty minimum of the server asks nothing
    // of the firmware; an unreadable version, minimum or server version fails.
    static bool IsLmxVersionCompatible(const QString &model, const QString &version,
                                       const QString &vtryMinVer);
    // The same with the minimums and the server's version given (what the one above reads from
    // the sign-in data).
    static bool IsLmxVersionCompatible(const QString &model, const QString &version,
                                       const QString &vtryMinVer, const QString &lmx100Min,
                                       const QString &lmx300Min, const QString &serverVersion);
    // Whether the server signed in to runs at least the version a device asks of it
    // ("vtryMinVer"; empty asks nothing, an unreadable one fails).
    static bool IsServerNewEnough(const QString &vtryMinVer);
    static bool IsServerNewEnough(const QString &vtryMinVer, const QString &serverVersion);
    // Replaces list with the layout types the model shows (empty for an unknown model).
    static void GetLmxSupportedLayoutTypeList(const QString &model, QList<LAYOUT_TYPE> &list);
};
