#pragma once
// What ties every window of the client to the server's help: the help index of a window (an
// app's script name "BORV.VTRY.App.<name>.Instance", optionally ":" and a page "<page>.html"),
// opening the help app at an index, the icon of an index entry, the help language that matches
// the UI language, and the common parameters of the help requests. Stateless; GUI thread only.

#include <QDir>
#include <QPixmap>
#include <QString>

#include <json/json.h>

#include "store/BorvAppsStatus.h"

class ScreenBase;

class HelpUtils
{
public:
    static QString GetHelpIndex(BORV_APP appType);
    static QString GetHelpIndex(const QString &appName);
    static QString GetHelpIndex(const QString &appName, const QString &page);
    static QString GetHelpIndex(BORV_APP appType, const QString &page);
    // The page index with every "Instance" replaced by "<subApp>.Application".
    static QString GetHelpIndex(const QString &appName, const QString &subApp, const QString &page);
    static QString GetHelpIndex(BORV_APP appType, const QString &subApp, const QString &page);

    // Installs the helpers as the kit's HelpUtilsIf (the windows' help button); Uninstall undoes it.
    static void Install();
    static void Uninstall();

    // Shows the help app (reusing an open one, else made on screen) at the page of index.
    static void OpenHelpAppWithIndex(const QString &index, ScreenBase *screen);

    // The icon of a help index entry: the app's own icon when the index names a whole app or an
    // app of that name, else the skin's help icon of that name; null when the image is missing.
    static QPixmap GetHelpIndexIcon(const QString &index);
    static QString GetHelpIndexIconPath(const QString &index);

    static QString GetHelpSupportedLanguage();
    // The help language of a UI language code ("enu" for any code not in the table).
    static QString HelpLanguageOf(const QString &uiLanguage);
    static QString GetCurrentUiLanguage();
    static Json::Value GetOnlineCommonParams();
    static Json::Value GetOnlineBaseParam(bool isClient);
    static QString GetClientVersion();
    static QString GetClientVersionFull();
    static QString GetDeviceUnique();

    // The "uihelp" folder beside the program folder; an empty path when it does not exist.
    static QDir GetHelpDirectory();
    static QDir GetHelpFileDirectory();
    static QString GetHelpFilePath(const QString &language, const QString &file);
};
