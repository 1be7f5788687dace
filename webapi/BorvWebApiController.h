#pragma once
// Engine behind the web-API manager: gives every request its id, holds requests back
// while no session exists, keeps the requests in flight, feeds a fixed pool of workers on
// the "WebApiThread" from a first-in first-out queue (replies parsed on the "JsonParseThread",
// both started by the first request), fetches the server's encryption information first for
// calls with parameters to encrypt, and aborts requests wherever they are. GUI thread only.

#include <QHash>
#include <QHttpMultiPart>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSharedPointer>
#include <QThread>

#include <json/json.h>

#include <mutex>
#include <string>
#include <vector>

#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvWebApi.h"
#include "webapi/Destructible.h"

class BorvWebApiCallback;
class BorvNetworkMgr;

class BorvWebApiController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWorkersPerManager = 6;
    static constexpr uint kThreadStackSize = 2097152;  // 2 MiB

    BorvWebApiController(QObject *parent, bool blLocal);
    ~BorvWebApiController() override;

    int GetReqId();
    int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
                   QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
                   QList<std::string> encNames, QHttpMultiPart *multiPart,
                   BorvWebApi::REDIRECT_TYPE redirectType, bool blSendBeforeLogin);
    int SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                       QSharedPointer<BorvWebApiCallback> callback, bool blSendBeforeLogin);
    void AbortReq(int reqId);
    void AbortAllReq(bool blUnused = false);
    QList<int> GetReqIdList(bool blUnused = false) const;
    void UpdateWorker(const BorvConnectionInfo &info);
    void BlockRequest();
    // Closes the connections the request managers keep open for later requests (queued to
    // their thread). Only with no request in flight: call it after AbortAllReq.
    void CloseIdleConnections();
    bool IsBlocked() const { return m_blBlocked; }

    // The request of the signed-in host's encryption information (public key, the names of the
    // cipher block and its token, the server time).
    static QNetworkRequest EncryptionInfoRequest();
    void SendEncryptionWebApi(QSharedPointer<WebApiInfo> info);
    void GetEncryptionBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

    // The request counter is process-wide; the next id handed out becomes next.
    static void SetNextReqId(int next);

signals:
    void SigReqAborted(int ReqId);
    void SigReqRemoved(int ReqId);
    void SigConnectionInfo(const BorvConnectionInfo Info);
    // Replies were handed to the parse thread to be freed (FreeSpentReplies runs there).
    void SigRepliesSpent();

public slots:
    void SlotUpdateWorker();
    void SlotReqFinished();
    void SlotProcessQueue();

private:
    void CheckThread(const char *operation) const;
    // Aborts the call `reqId` when it is in flight and still live, and reports it aborted and
    // removed.
    void AbortInFlight(int reqId);
    void Refuse(int reqId);

    QHash<int, QSharedPointer<WebApiInfo>> m_inFlight;
    QHash<int, int> m_encryptionWaits;  // call id -> encryption-information request id
    QHash<BorvWebApi *, int> m_executing;
    QList<BorvWebApi *> m_idle;
    QList<QSharedPointer<WebApiInfo>> m_queue;
    QThread *m_webThread = nullptr;
    QThread *m_parseThread = nullptr;
    void FreeSpentReplies();

    QObject *m_parseContext = nullptr;  // lives in the parse thread: replies are freed there
    // Delivered replies on their way to the parse thread, handed over under the lock (a
    // standard lock, so that the thread checker sees the hand-over).
    std::mutex m_spentLock;
    std::vector<QSharedPointer<Json::Value>> m_spent;
    // The managers and their workers, made by the first request (EnsureWorkers), which starts
    // the two threads (StartThreads).
    void EnsureWorkers();
    void StartThreads();
    QList<BorvNetworkMgr *> m_managers;
    int m_managerCount = 0;
    BorvConnectionInfo m_connectionInfo;
    bool m_hasConnectionInfo = false;
    bool m_blBlocked = true;
};
