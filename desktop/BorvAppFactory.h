#pragma once
// The app registry: the constant app table (one row per app type: app name, icon, tooltip and
// three behaviour flags) with the lookups the whole program uses, and the per-type window
// factories through which the window manager makes app windows. The table is built before main
// runs and never changes; every lookup scans it in its fixed row order and the first row of a
// type (or name) wins. The notification list and settings windows of this layer come with their
// factories; the other types get a placeholder window made from their row (PlaceholderAppWindow)
// until an app layer registers the real factory (RegisterFactory).
//
// The registry also answers the lower layers: Install() installs AppRegistryIf as the kit's
// AppFactoryIf (icons, window creation, limits) and gives the stores their app-by-name and
// analytics-server answers (StoreLinks). GUI thread only.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

#include "desktop/BorvAppDefs.h"

namespace Json {
class Value;
}
class AppFactoryBase;

class BorvAppFactory : public QObject
{
    Q_OBJECT
public:
    using FactoryMaker = std::function<AppFactoryBase *()>;

    static QString GetAppNameByType(BORV_APP type);
    // The type of the class name built from name; -1 when unknown or name is empty.
    static BORV_APP GetTypeByAppName(const QString &name);
    // 41 for exactly "BORV.BQX.VirtualGroup"; else the first row with that class name; -1.
    static BORV_APP GetTypeByClassName(const QString &className);
    // "BORV.VTRY.App.<name>.Instance"; empty for an unknown type or an empty name.
    static QString GetAppClassName(BORV_APP type);
    // {"className": GetAppClassName(type)}.
    static Json::Value GetAppClassNameJson(BORV_APP type);
    // "BORV.VTRY.App.<name>.MainWindow"; empty like the class name.
    static QString GetAppMainWinName(BORV_APP type);
    // "BORV.VTRY.App.<name>.Instance" without a lookup.
    static QString GetAppJsNameByAppName(const QString &name);
    static BORV_APP GetAppTypeByShortcutInfo(const Json::Value &shortcut);
    // The row's icon template with the pixel-ratio folder and the size filled in; empty for an
    // unknown type or a row without an icon.
    static QString GetAppIconPath(BORV_APP type, APP_ICON_TYPE size);
    // The string id of the app's display name; the live view's for an unknown type.
    static int GetAppTooltipStringId(BORV_APP type);
    // The translated display name (GetAppTooltipStringId's text).
    static QString GetAppTitle(BORV_APP type);
    static QList<BORV_APP> GetMainMenuAppList();
    static bool IsMaxInstanceIncludeRecServ(BORV_APP type);
    static bool IsGblStoreReadyRequired(BORV_APP type);
    // A new factory for each type that has a window; the caller owns them.
    static QHash<BORV_APP, AppFactoryBase *> GetAppFactory();
    // Every type of the table that has a window (the keys of GetAppFactory), in table order.
    static QList<BORV_APP> GetWindowAppList();
    // The class name of the window the type's row names (placeholders are keyed by it).
    static QString GetWindowClassName(BORV_APP type);

    // An app layer's factory replaces the type's placeholder in every later GetAppFactory();
    // a null maker returns to the placeholder.
    static void RegisterFactory(BORV_APP type, FactoryMaker maker);

    // What registers the app layers' factories (a program that maps its apps later): run once,
    // before the first look-up of a registered factory (HasOwnWindow, MakeFactory, GetAppFactory)
    // after this call; null runs nothing.
    static void SetRegistrationSource(void (*source)());

    // Whether the type's windows are its own (a registered factory or this layer's), not the
    // placeholder.
    static bool HasOwnWindow(BORV_APP type);
    // A new factory of a type that has a window (the registered one, else this layer's own, else
    // the placeholder);
    // null for a type without a window. The caller owns it.
    static AppFactoryBase *MakeFactory(BORV_APP type);
    // The instance limit and close-last policy the table gives the type's window class; skinLimit
    // and popoutLimit stand for the limits read elsewhere at each call.
    static int GetRowMaxInstance(BORV_APP type, int skinLimit, int popoutLimit);
    static bool GetRowCloseLast(BORV_APP type);

    // Installs the registry as the kit's AppFactoryIf and into StoreLinks; Uninstall undoes it.
    static void Install();
    static void Uninstall();

private:
    BorvAppFactory() = delete;
};
