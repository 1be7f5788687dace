#pragma once
// The server side of the task-queue manager. After each start it reads the server's task queue
// once, then follows the pushed "taskqueueUpdate" messages; it runs the periodic checks that feed
// app badges and session state (central-management information, firmware, add-on updates, the
// transactions shared folder, the client update, the calendar date). Every new server event task
// becomes one SigEventTask; every task-queue reply and every pushed message queue goes out
// through SigGetTaskQueueMsg for the notification centre.
//
// The first batch of event tasks after SetEnable(true) only sets the baseline (the highest id
// seen); later tasks are passed on when their id is above it, oldest first, except those raised
// by "NVR". The worker listens to the push channel from its first list request on, and tasks
// pushed before the reply to the first list of a start wait for it: the list sets the baseline
// without them (a pushed task is new even when the list already holds it), then they pass on in
// the order they came; after a failed list the first of them sets the baseline. While disabled
// nothing is queried and pushed updates are ignored (a signed-out client dispatches nothing);
// replies of requests already sent are still taken.
//
// A task-queue reply whose central-management state differs from the session's asks for a
// silent re-sign-in through its ReSignInGuard, which backs off and, when re-signing in does not
// settle it, stops with SigReSignInStopped instead.
//
// A member of the manager: lives on the GUI thread, as do its replies and the push channel.

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <functional>

#include "core/JsonValuePtr.h"
#include "webapi/WebSocketUtils.h"

class Destructible;
class UpdateQuerier;
class ReSignInGuard;
enum BORV_APP : int;

Q_DECLARE_METATYPE(JsonValuePtr)

class TaskWorker : public QObject
{
    Q_OBJECT
public:
    TaskWorker();
    ~TaskWorker() override;

    // enabled = b, and the next batch of event tasks only sets the baseline when b.
    void SetEnable(bool b);
    bool IsEnabled() const { return m_blEnabled; }
    // Cancels a pending task-queue request.
    void Abort();
    void NotifyNonRecCamCnt(int n);

    // Whether the notification centre's panel is shown ("isReading" of the List call). The
    // centre installs it; false until then.
    static void SetReadingProbe(std::function<bool()> probe);
    // Today's date; the system clock unless a test installs another.
    void SetToday(std::function<QDate()> today);

    int GetLastTaskId() const { return m_lastTaskId; }
    ReSignInGuard *GetReSignInGuard() const { return m_reSignIn; }
    int GetPendingTaskQueueReq() const { return m_taskQueueReq; }

    // Reply callbacks.
    void QueryTaskQueueListDone(bool ok, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void QueryCMSDone(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void GetFirmwareInfoDone(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void GetUpdateInfoDone(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void CheckTransSharedFolderBack(bool ok, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner);

signals:
    void SigEventTask(int NotifyType, QString strParam1, QString strParam2, QString strParam3);
    void SigGetTaskQueueMsg(JsonValuePtr jsonResp, bool blUseWebSocket);
    void SigNonRecCamCntChanged(int);
    void SigSetBadgeNum(BORV_APP AppType, int Number);
    void SigHasNewClientUpdate(bool blHasUpdate);
    void SigDateChanged();
    // Re-signing in did not settle the server's central-management state: sign out with this.
    void SigReSignInStopped(QString message);

public slots:
    void SlotCheckClientUpdate();
    void SlotCheckCurrentDate();
    void SlotQueryTaskQueueList();
    void SlotQueryCMSData();
    void SlotCheckVntUpdate();
    void SlotCheckUpdate();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData);
    void SlotHandleQueryClientUpdateResult();
    int SlotCheckTransSharedFolder();

private:
    // Walks the event tasks newest (last) first; see the header paragraph.
    void ProcessEventTasks(const Json::Value &tasks);
    void CheckReSignIn(const Json::Value &reply);
    void ApplyNonRecMode(const Json::Value &data, bool takeVolume);
    void ListenToPush();
    // Passes on the tasks pushed while the first list was due, in the order they came.
    void ReleaseHeldTasks();
    int Send(const char *api, const char *method, int version, const Json::Value &params,
             void (TaskWorker::*back)(bool, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>));

    bool m_blEnabled = false;
    int m_taskQueueReq = 0;
    int m_cmsReq = 0;
    int m_firmwareReq = 0;
    int m_addOnReq = 0;
    int m_sharedFolderReq = 0;
    int m_lastTaskId = -1;
    QDate m_currentDate;
    bool m_blBaselinePending = false;
    // From SetEnable(true) to the reply of the first list: pushed tasks are held meanwhile.
    bool m_blFirstListDue = false;
    QList<Json::Value> m_heldTasks;  // the "taskqueue" arrays, as pushed
    UpdateQuerier *m_updateQuerier = nullptr;
    ReSignInGuard *m_reSignIn = nullptr;
    std::function<QDate()> m_today;
};
