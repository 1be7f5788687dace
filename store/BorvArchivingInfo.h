#pragma once
// Cache of the server's archiving tasks (tasks that pull recordings of cameras from another
// server onto storage of the signed-in server) by task id, kept current from "archTaskUpdate"
// push messages and reloaded when the archiving service is switched on. After every load and
// push message the archiving app's badge shows the number of abnormal tasks. A load adds and
// updates; a load refused as larger than the client reads empties (none of the tasks held then
// stands for the server's list, GetListCut says so), and so does a reset; a cut load, and the
// first load after a cut or refused one, replace the tasks held. ResetToDefault (sign-out) aborts a running load and empties
// the cache. GUI thread only.

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "store/BorvSrcInfo.h"
#include "store/StorePushLink.h"
#include "webapi/ListReplyCut.h"

class Destructible;

// One archiving task: id, name, the task object as received and its cameras by id. The
// revision grows with every merge into the store, so that a reader can tell a changed task from
// one it has read already.
struct ArchivingTaskData
{
    int id = 0;
    QString name;
    Json::Value data;
    QMap<int, Json::Value> cameras;
    quint64 revision = 0;
    // Read from the data once per revision, for the counts, the badge and the list's entries:
    // the status category (ArchivingUtil::GetStsCateg) and "type" (-1 without one).
    int stsCateg = 0;
    int type = -1;
};

// What the task list's counts and entries read of a task: its id, its status category and its
// "type", as ArchivingTaskData keeps them.
struct ArchivingTaskKey
{
    int id = 0;
    int stsCateg = 0;
    int type = -1;
};

class BorvArchivingInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int kArchivingApp = 48;
    // The most tasks kept; records of further ids are dropped (a server lists far fewer).
    static constexpr int kMaxTasks = 100000;

    explicit BorvArchivingInfo(QObject *parent = nullptr);
    ~BorvArchivingInfo() override;

    void ResetToDefault();
    // Merges a record by its "id" (a positive integer); other records are ignored.
    void UpdateTask(const Json::Value &task);
    void RemoveTask(int id);

    bool HasArchTask() const { return !m_tasks.isEmpty(); }
    QMap<int, ArchivingTaskData> GetTaskMap() const { return m_tasks; }
    // The keys of every task in id order, kept with the tasks: a walk of them reads one small
    // array, where a walk of the map visits 10,000 scattered nodes.
    const QVector<ArchivingTaskKey> &GetTaskKeys() const { return m_keys; }
    // What the last load left out of the server's task list (a refused load empties the tasks).
    const ListReplyCut &GetListCut() const { return m_cut; }
    QString GetTaskName(int id) const { return m_tasks.value(id).name; }
    Json::Value GetTaskJson(int id) const { return m_tasks.value(id).data; }
    int GetTaskType(int id) const;
    bool IsOneTimeTask(int id) const;
    int GetTaskSts(int id) const;
    bool IsDeletedTask(int id) const;
    // Every id (decimal text) names a deleted task; true for an empty list.
    bool IsAllDeleted(const QStringList &ids) const;
    int GetSameStorageTaskCnt(const QString &storagePath) const;
    // Tasks in the status category "Abnormal" (ArchivingUtil::GetStsCateg 4): enabled, not
    // deleted, and abnormal by status or (not migrating) by storage. The app's badge.
    int GetAbnormalCnt() const;
    QStringList GetUniqueNameList(int id) const;
    // The task's cameras (ids of the task's list, named by "newName") as a source set of
    // kind 6 with the task id.
    BorvSrcInfo GetSrcInfo(int id) const;

    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigLoadArchivingInfoBack();
    void SigArchivingTaskChanged(int TaskId, const Json::Value &jsonTask);
    void SigArchivingTaskRemoved(int TaskId);

public slots:
    // "BORV.Vantory.Archiving.Pull" "ListTask" v1; returns the request id.
    int SlotLoad();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData);
    void SlotCheckArchServiceChanged(ADDON_SERVICE Service, bool blEnable);

private:
    void UpdateBadge();
    void ClearTasks();
    // Where the key of the task with that id stands or would stand in m_keys.
    int KeyPlace(int id) const;

    int m_reqId = 0;
    quint64 m_revision = 0;
    QMap<int, ArchivingTaskData> m_tasks;
    QVector<ArchivingTaskKey> m_keys;
    ListReplyCut m_cut;
};
