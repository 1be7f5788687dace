#pragma once
// Answers the stores need from layers built above them. Those layers install their functions at
// start-up: the app registry of the window manager (desktop/) installs appTypeByName and
// isCrvHasQva (its app helpers judge a server's model), the window manager installs
// openAppServerIds, the task queue (desktop/) installs setBadgeNum, the app signaller
// installs notifyArchivingDeleted and the main dialog (shell/) installs isUserSignIn. Until
// then the answers are those of an empty registry: no app is known by name, no server is an
// analytics model, no window is open, badges and notices go nowhere, nobody is signed in.

#include <QList>
#include <QString>

#include <functional>

class StoreLinks
{
public:
    StoreLinks() = delete;

    // App type of an app name (class "BORV.VTRY.App.<name>.Instance"), -1 when unknown.
    static std::function<int(const QString &name)> appTypeByName;
    // Shows count as the badge of an app's icon.
    static std::function<void(int app, int count)> setBadgeNum;
    // Whether the server of that id (0 the host) is a deep-learning analytics model.
    static std::function<bool(int serverId)> isCrvHasQva;

    // The server ids (0 the host) of the open app windows of an app type, one per window.
    static std::function<QList<int>(int app)> openAppServerIds;
    // Tells the apps that show archived recordings that an archiving task was deleted.
    static std::function<void(int taskId)> notifyArchivingDeleted;
    // Whether a user is signed in (the desktops are shown).
    static std::function<bool()> isUserSignIn;

    static int AppTypeByName(const QString &name) { return appTypeByName ? appTypeByName(name) : -1; }
    static void SetBadgeNum(int app, int count)
    {
        if (setBadgeNum) {
            setBadgeNum(app, count);
        }
    }
    static bool IsCrvHasQva(int serverId) { return isCrvHasQva ? isCrvHasQva(serverId) : false; }
    static QList<int> OpenAppServerIds(int app)
    {
        return openAppServerIds ? openAppServerIds(app) : QList<int>();
    }
    static void NotifyArchivingDeleted(int taskId)
    {
        if (notifyArchivingDeleted) {
            notifyArchivingDeleted(taskId);
        }
    }
    static bool IsUserSignIn() { return isUserSignIn ? isUserSignIn() : false; }
};
