#pragma once
// Entry of every request the client makes to a server: the free functions SendWebApi,
// SendGetRequest and AbortReq hand requests to the process-wide manager, which owns the
// request controller. Every request ends exactly one way: its callback runs once on the
// GUI thread and SigReqRemoved(id) follows; or it is aborted (or refused while blocked),
// SigReqAborted(id) and then SigReqRemoved(id) are emitted and the callback is not called.

#include <QHttpMultiPart>
#include <QList>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include <string>

#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvWebApi.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

class BorvWebApiCallback;
class BorvWebApiController;

class BorvWebApiMgr : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static BorvWebApiMgr *GetInstance();
    static void FreeInstance();

    int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
                   QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
                   QList<std::string> encNames, QHttpMultiPart *multiPart,
                   BorvWebApi::REDIRECT_TYPE redirectType, bool blLocalConn, bool blSendBeforeLogin);
    int SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                       QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn, bool blSendBeforeLogin);
    void AbortReq(int reqId);
    void AbortAllWebReq();
    void BlockWebRequest();
    // After AbortAllWebReq: closes the connections kept open to the server (a sign-in that
    // failed or was cancelled leaves none behind).
    void CloseIdleConnections();
    void SetLocalConnection(const BorvConnectionInfo &info);
    QList<int> GetReqIdList(bool blLocalConn) const;
    BorvWebApiController *GetController(bool blLocalConn) const;

    // Builds a request group over every request now in flight; its SigFinished(bool)
    // reaches owner's slot when the last of them has left.
    static void WaitPendingWebApi(QObject *owner, const char *slot);

    static StrTable::StringID GetErrorStrId(VTRY_WEBAPI_ERR_CODE code);
    static void InitErrorMap();

signals:
    void SigReqAborted(int ReqId);
    void SigReqRemoved(int ReqId);

private:
    BorvWebApiMgr();
    ~BorvWebApiMgr() override;

    BorvWebApiController *m_mainController = nullptr;
    BorvWebApiController *m_localController = nullptr;

    static BorvWebApiMgr *s_instance;
    static QMap<VTRY_WEBAPI_ERR_CODE, StrTable::StringID> s_errorMap;
    static bool s_errorMapBuilt;
    friend StrTable::StringID GetErrorStrId(VTRY_WEBAPI_ERR_CODE code);
};

int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
               QList<std::string> encNames, QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType,
               bool blLocalConn, bool blSendBeforeLogin);
int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
               QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType, bool blLocalConn,
               bool blSendBeforeLogin);
int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<BorvWebApiCallback> callback);
int SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                   QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn, bool blSendBeforeLogin);
int SendGetRequest(QNetworkRequest request, QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn,
                   bool blSendBeforeLogin);
// The signed-in host's encryption information, for a caller that sends a call with parameters
// to encrypt through a worker of its own (the downloads): the callback gets the information
// object ("public_key", "cipherkey", "ciphertoken", "server_time").
int GetEncryptionInfo(QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback);
void AbortReq(int reqId);
// Whether web-API calls go to the storage server's local interface; never in this client.
bool IsSendToLocalCrvm();
