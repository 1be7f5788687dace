#pragma once
// Cache of the video-analytics tasks of the signed-in server by task id, kept current from the
// server's push updates ("videoAnalyticsTaskUpdate"). Tells its listeners which tasks changed
// or went away and whether a task raises alerts (SigUpdateAlertDetectType, for the alert
// controller). A load merges: tasks the reply no longer lists stay until a push deletion or a
// reset removes them. ResetToDefault (sign-out) aborts a running load and forgets every task.
// GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "store/ItemIdentifier.h"
#include "store/StorePushLink.h"
#include "store/standin/AlertEventType.h"

class Destructible;

// One analytics task: its id, its name and the record as the server sent it.
struct IvaTaskData
{
    int id = 0;
    QString name;
    Json::Value task;
};

class BorvIvaInfo : public QObject
{
    Q_OBJECT
public:
    explicit BorvIvaInfo(QObject *parent = nullptr);
    ~BorvIvaInfo() override;

    void UpdateTask(const Json::Value &task, bool notify);
    void RemoveTask(int id);
    Json::Value GetTaskJson(int id) const;
    QString GetTaskName(int id) const;
    int GetCrvId(int id) const;
    int GetAnalyzeType(int id) const;
    // 20 when the task raises alerts ("trigger_alert" not 0), else -1.
    int GetAlertDetectType(int id) const;
    bool IsTaskEnabled(int id) const;
    int GetDisplayInfo(int id) const;
    QMap<int, IvaTaskData> GetTaskMap() const { return m_tasks; }
    bool HasIvaTask() const { return !m_tasks.isEmpty(); }
    bool IsCamInTask(int cameraId) const;
    QList<QString> GetUniqueNameList(int exceptId) const;
    QList<QPair<QString, int>> GetNameIdList() const;
    void ResetToDefault();

    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigIvaTaskChanged(int TaskId, const Json::Value &jsonTask);
    void SigUpdateAlertDetectType(ItemIdentifier Item, ALERT_EVENT_TYPE Type);
    void SigIvaTaskRemoved(int TaskId);
    void SigTaskUpdated(QList<int> ListIds);

public slots:
    // "BORV.Vantory.IVA" "ListTask" v1; returns the request id (a running one is aborted).
    int SlotLoad();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData);

private:
    const Json::Value &TaskOf(int id) const;

    int m_reqId = 0;
    QMap<int, IvaTaskData> m_tasks;
};
