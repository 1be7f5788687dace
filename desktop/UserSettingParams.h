#pragma once
// The typed blocks the per-user desktop state is read into (UserSettingMgr): desktop look,
// preferences, advanced options and the mini-widget panel. Plain values, copied freely.

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "desktop/BorvAppDefs.h"

struct DesktopParam
{
    bool customizeColor = false;
    QString textColor;
    QString backgroundColor;
    bool customizeWallpaper = false;
    QString wallpaperPosition;
    QString wallpaperType;
    QString wallpaperPath;
    QString wallpaperExt;
    QPixmap wallpaper;
};

struct PreferenceParam
{
    bool enableResourceMonitor = false;
    bool rememberWindowState = false;
    Json::Value helpOnLaunch;  // null: show the help app at sign-in
    bool enableDefApp = false;
    BORV_APP defaultApp = APP_LIVEVIEW;
    bool defaultAppFullScreen = false;
    bool enableAlertPanel = false;
    bool displayTimeFromClient = true;
};

struct AdvancedParam
{
    int videoBgColor = 0;
    bool useFFmpegScale = false;
    bool dispSnapshot = true;
    int dispDuration = 3;
    bool preservePlayRate = true;
    bool autoLogoutEnable = false;
    int autoLogoutIdleDuration = 10;  // minutes
    bool autoLogoutRefreshTimer = false;
    bool hideMouse = true;
    int hideMouseDuration = 10;  // seconds
};

struct DesktopWidgetParam
{
    bool maximized = false;
    bool mediumSize = false;
    bool minimized = false;
    bool pined = false;
    QString widgetClassName;
};

// Defaults of the geometry come from the skin (UserSettingMgr::DefaultWidgetPanel()).
struct WidgetPanelParam
{
    bool docked = false;
    bool minimized = false;
    bool fromRestore = false;
    int height = 0;
    int pageX = 0;
    int pageY = 0;
    int dockPos = 1;
    QStringList moduleList;
    QMap<QString, DesktopWidgetParam> widgets;
};
