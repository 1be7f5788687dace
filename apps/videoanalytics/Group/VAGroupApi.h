#pragma once
// What the merge-counting group windows' workers share: sending one "BORV.Vantory.IVA.TaskGroup"
// v1 call to the server of the app window that holds a widget, and reloading that window's group
// cache before a reaction that runs once, when the cache has answered (whatever its outcome). A
// window without a group cache runs the reaction at once. GUI thread only.

#include <functional>

#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

class BorvWebApiCallback;
class QObject;
class QWidget;

class VAGroupApi
{
public:
    static constexpr const char *kApi = "BORV.Vantory.IVA.TaskGroup";
    static constexpr int kVersion = 1;

    // The request id, 0 when nothing could be sent.
    static int Send(QWidget *anchor, const char *method, const Json::Value &params,
                    QSharedPointer<BorvWebApiCallback> callback);
    // Reloads the group cache of the widget's app window and runs done (with receiver as its
    // context: gone with it) once the cache reports the reload.
    static void ReloadThen(QWidget *anchor, QObject *receiver, std::function<void()> done);
    // The ids of a selection as "Enable", "Disable" and "Delete" take them.
    static Json::Value IdsParams(const QStringList &ids);
};
