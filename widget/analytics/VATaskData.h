#pragma once
// The analytics tasks of one server (0 for the signed-in host), kept by the analytics app window
// under the store name "TaskList" for its pages (VAUtils::GetAppStore). Refresh aborts a pending
// request and asks "BORV.Vantory.IVA" "ListTask" v1 with today's event counts; every reply marks
// the cache ready, emits SigRefreshDone(success) and restarts the five-minute reload (counted
// from the last reply, paused while a request is pending). A success replaces the map with the
// reply's task objects by "id" (at most kMaxTasks; an element that is not an object is skipped);
// a failure keeps the previous map, but for a reply refused as larger than the client reads,
// which empties it (GetListCut says so: none of the server's list is shown). The server's push of a task change (command 28 carrying
// "videoAnalyticsTaskRecord") reloads and emits SigDoRefresh. Construction sends nothing: the
// owner calls Refresh once after connecting. Timers run on VAClock. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "webapi/ListReplyCut.h"
#include "webapi/WebSocketUtils.h"

class Destructible;

class VATaskData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReloadMs = 300000;
    static constexpr int kMaxTasks = 4096;

    VATaskData(QObject *parent, int crvId);
    ~VATaskData() override;

    void Refresh();
    bool IsReady() const { return m_ready; }
    // What the last reply's list kept: whole, or refused as too large (the map then empty).
    ListReplyCut GetListCut() const { return m_listCut; }
    int GetCrvId() const { return m_crvId; }
    // Callers must not keep iterators across a reload.
    const QMap<int, Json::Value> &GetMap() const { return m_taskMap; }
    // "enable" (false when unknown or absent), "deleted" (true), "scheduleOn" (false),
    // "transientSts" (0).
    bool GetTaskEnabledValue(int id) const;
    bool GetTaskDeletedValue(int id) const;
    bool IsTaskScheduleOn(int id) const;
    int GetTransStatus(int id) const;
    int GetEnabledCount() const { return m_enabledCount; }
    // Four or more enabled, undeleted tasks.
    bool IsReachTaskMaxLimit() const;
    // The names of the tasks whose ids occur in the comma-separated text, in id order.
    QString GetNameListStr(const QString &idList) const;
    // The names of every task but exceptId (deleted ones too).
    QStringList GetUniqueNameList(int exceptId) const;
    QList<QPair<QString, int>> GetNameIdList() const;
    // The people-counting tasks (types 3 and 6), the deleted ones left out when asked.
    QList<QPair<QString, int>> GetPplNameIdList(bool skipDeleted) const;

    // The reply of the list request (public for the web-API callback).
    void RefreshBack(bool ok, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigDoRefresh();
    void SigRefreshDone(bool blSuccess);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData);

private:
    void StartTimer();
    void StopTimer();

    bool m_ready = false;
    ListReplyCut m_listCut;
    int m_crvId = 0;
    int m_refreshReqId = 0;
    int m_enabledCount = 0;
    QMap<int, Json::Value> m_taskMap;
    int m_timerId = 0;
};
