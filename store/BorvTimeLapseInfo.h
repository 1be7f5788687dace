#pragma once
// Cache of time-lapse tasks per recording server. The signed-in server (id 0) is always
// registered: its tasks load at each sign-in (SlotPreload, connected to the main dialog's
// SigSignIn) and when the time-lapse service is switched on, and push messages
// ("timeLapseTaskUpdate") keep them current. Another server is cached while some view
// registers it (RegCrvId / UnregCrvId, counted): its tasks load at once and again 10000 ms
// after each successful load; a failed load stops that polling.
//
// ResetToDefault (sign-out) aborts every running load, stops the polling and empties every
// server's tasks; the registration counts stay with the views that hold them, which close and
// unregister. GUI thread only; the timers fire there.

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "store/StorePushLink.h"
#include "webapi/ListReplyCut.h"

class Destructible;

// One time-lapse task; equal when server and id are equal.
class TimeLapseTaskInfo
{
public:
    TimeLapseTaskInfo() { Reset(); }
    TimeLapseTaskInfo(int crvId, int id, const QString &name, const Json::Value &data, quint64 revision = 0)
        : crvId(crvId), id(id), name(name), data(data), revision(revision)
    {
    }
    void Reset()
    {
        crvId = 0;
        id = 0;
        name.clear();
        data = Json::Value();
        revision = 0;
    }
    bool operator==(const TimeLapseTaskInfo &o) const { return crvId == o.crvId && id == o.id; }
    bool operator!=(const TimeLapseTaskInfo &o) const { return !(*this == o); }

    int crvId;
    int id;
    QString name;
    Json::Value data;
    // Grows with every write into the cache, so that a reader can tell a changed task from one
    // it has already shown without comparing records.
    quint64 revision;
};

class BorvTimeLapseInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReloadMs = 10000;
    static constexpr int kTimeLapseApp = 58;

    // One server's cache; copies share the timer.
    struct CrvInfo
    {
        CrvInfo();
        int regCount = 0;
        bool preloading = false;
        int reqId = 0;
        QSharedPointer<QTimer> timer;
        QMap<int, TimeLapseTaskInfo> tasks;
        // What the last load left out of the server's list (a refused load empties the tasks).
        ListReplyCut cut;
    };

    explicit BorvTimeLapseInfo(QObject *parent = nullptr);
    ~BorvTimeLapseInfo() override;

    void RegCrvId(int crvId);
    void UnregCrvId(int crvId);
    void Load(int crvId);
    void ResetToDefault();
    void UpdateTask(int crvId, const Json::Value &task, bool notify);
    void RemoveTask(int crvId, int taskId);

    bool IsPreloading(int crvId) const;
    bool IsRegistered(int crvId) const { return m_servers.contains(crvId); }
    // Whether the reload of a registered server is scheduled.
    bool IsReloadScheduled(int crvId) const;
    QMap<int, TimeLapseTaskInfo> GetTaskMap(int crvId) const;
    ListReplyCut GetListCut(int crvId) const;
    QString GetTaskName(int crvId, int taskId) const;
    Json::Value GetTaskJson(int crvId, int taskId) const;
    int GetTaskSts(int crvId, int taskId) const;
    int GetTaskType(int crvId, int taskId) const;
    QStringList GetUniqueNameList(int crvId, int taskId) const;
    // The reload period (tests shorten it); applies to timers started afterwards.
    void SetReloadInterval(int ms) { m_reloadMs = ms; }

    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigLoadTimeLapseInfoBack(int CrvId);
    void SigTimeLapseTaskChanged(int CrvId, int TaskId, const Json::Value &jsonTask);
    void SigTimeLapseTaskRemoved(int CrvId, int TaskId);

public slots:
    void SlotPreload();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData);

private slots:
    void SlotServiceStatusChanged(ADDON_SERVICE Service, bool blEnable);

private:
    TimeLapseTaskInfo TaskOf(int crvId, int taskId) const;

    QMap<int, CrvInfo> m_servers;
    quint64 m_revision = 0;
    int m_reloadMs = kReloadMs;
};
