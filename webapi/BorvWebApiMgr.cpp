/*
 * Passes requests from the free entry functions to one process-wide manager and on to its
 * controller, and turns error codes into text ids. The free functions fetch the instance on each
 * call and give id 0, or do nothing, while there is none, so they may be called before
 * CreateInstance and after FreeInstance. The instance pointer has no lock and belongs to the GUI
 * thread like the controller, while the error map has a mutex because other threads look texts up.
 */
#include "webapi/BorvWebApiMgr.h"

#include <QMutex>
#include <QMutexLocker>

#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiController.h"

BorvWebApiMgr *BorvWebApiMgr::s_instance = nullptr;
QMap<VTRY_WEBAPI_ERR_CODE, StrTable::StringID> BorvWebApiMgr::s_errorMap;
bool BorvWebApiMgr::s_errorMapBuilt = false;

namespace BorvWebApiMgrFile {
// Error texts are looked up from the reply threads and the GUI thread.
QMutex g_errorMapMutex;
}  // namespace BorvWebApiMgrFile

BorvWebApiMgr::BorvWebApiMgr() : QObject(nullptr)
{
    // Owned as a child of this object and deleted by the QObject destructor, so the local pointer
    // set below must not be deleted on its own.
    m_mainController = new BorvWebApiController(this, false);
    // Connected once for both roles: a second pair of connections through the local pointer would
    // emit every abort and removal twice.
    connect(m_mainController, &BorvWebApiController::SigReqAborted, this, &BorvWebApiMgr::SigReqAborted);
    connect(m_mainController, &BorvWebApiController::SigReqRemoved, this, &BorvWebApiMgr::SigReqRemoved);
    // One controller serves both roles: the same queue and the same workers.
    m_localController = m_mainController;
}

BorvWebApiMgr::~BorvWebApiMgr() = default;

void BorvWebApiMgr::CreateInstance()
{
    if (s_instance) {
        return;
    }
    s_instance = new BorvWebApiMgr();
    // Reached only when an instance was really made, so a repeated CreateInstance leaves a map
    // already built in place.
    InitErrorMap();
}

BorvWebApiMgr *BorvWebApiMgr::GetInstance()
{
    return s_instance;
}

void BorvWebApiMgr::FreeInstance()
{
    BorvWebApiMgr *instance = s_instance;
    // Cleared before the delete, so that code run by the destruction finds no manager and the free
    // functions turn it away instead of using a half-destroyed object.
    s_instance = nullptr;
    delete instance;
}

BorvWebApiController *BorvWebApiMgr::GetController(bool blLocalConn) const
{
    return blLocalConn ? m_localController : m_mainController;
}

int BorvWebApiMgr::SendWebApi(QString api, QString method, int version, int serverId,
                              const Json::Value &params, QSharedPointer<Destructible> owner,
                              QSharedPointer<BorvWebApiCallback> callback, QList<std::string> encNames,
                              QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType,
                              bool blLocalConn, bool blSendBeforeLogin)
{
    return GetController(blLocalConn)
        ->SendWebApi(std::move(api), std::move(method), version, serverId, params, std::move(owner),
                     std::move(callback), std::move(encNames), multiPart, redirectType, blSendBeforeLogin);
}

int BorvWebApiMgr::SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                                  QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn,
                                  bool blSendBeforeLogin)
{
    return GetController(blLocalConn)
        ->SendGetRequest(std::move(request), std::move(owner), std::move(callback), blSendBeforeLogin);
}

void BorvWebApiMgr::AbortReq(int reqId)
{
    // An id does not tell which role it was sent under, so both are asked. While both pointers
    // name one controller, it gets the call twice.
    m_mainController->AbortReq(reqId);
    m_localController->AbortReq(reqId);
}

void BorvWebApiMgr::AbortAllWebReq()
{
    // Reaches the requests of the local role too, but only because both pointers name the same
    // controller; a separate local one would need its own call here, and likewise in
    // BlockWebRequest and CloseIdleConnections.
    m_mainController->AbortAllReq();
}

void BorvWebApiMgr::BlockWebRequest()
{
    m_mainController->BlockRequest();
}

void BorvWebApiMgr::CloseIdleConnections()
{
    m_mainController->CloseIdleConnections();
}

void BorvWebApiMgr::SetLocalConnection(const BorvConnectionInfo &info)
{
    // With the shared controller this changes the connection information for requests of the main
    // role as well.
    m_localController->UpdateWorker(info);
}

QList<int> BorvWebApiMgr::GetReqIdList(bool blLocalConn) const
{
    return GetController(blLocalConn)->GetReqIdList(blLocalConn);
}

void BorvWebApiMgr::WaitPendingWebApi(QObject *owner, const char *slot)
{
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(owner, slot, true);
    if (!s_instance) {
        return;
    }
    // The list is a copy taken now: requests sent later do not join the group. Ids of zero or
    // below are skipped, so 5, -3 and 8 would add only 5 and 8.
    for (int id : s_instance->GetReqIdList(false)) {
        if (id > 0) {
            group->AddReq(id);
        }
    }
}

StrTable::StringID BorvWebApiMgr::GetErrorStrId(VTRY_WEBAPI_ERR_CODE code)
{
    // Held over both the build and the look-up, so no thread reads the map while another fills it;
    // the id is returned by value and needs no lock afterwards.
    QMutexLocker locker(&BorvWebApiMgrFile::g_errorMapMutex);
    if (!s_errorMapBuilt) {
        s_errorMap = WebApiErrorUtils::BuildErrorMap();
        s_errorMapBuilt = true;
    }
    // constFind leaves the map unchanged for an unknown code, which gets the generic text instead.
    auto it = s_errorMap.constFind(code);
    if (it != s_errorMap.constEnd()) {
        return it.value();
    }
    return WebApiErrorUtils::GenericStrId();
}

void BorvWebApiMgr::InitErrorMap()
{
    // The map is built by the first lookup: most starts never show an error, and building it
    // looks up every error text by name.
    QMutexLocker locker(&BorvWebApiMgrFile::g_errorMapMutex);
    // Only the flag is dropped; old entries stay until the next look-up assigns a new map over
    // them.
    s_errorMapBuilt = false;
}

// ---- free entry functions -------------------------------------------------------------

int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
               QList<std::string> encNames, QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType,
               bool blLocalConn, bool blSendBeforeLogin)
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    if (!mgr) {
        // This function takes over multiPart even when nothing is sent, so the caller must not
        // delete it after the call, whatever id comes back.
        delete multiPart;
        return 0;
    }
    return mgr->SendWebApi(std::move(api), std::move(method), version, serverId, params, std::move(owner),
                           std::move(callback), std::move(encNames), multiPart, redirectType, blLocalConn,
                           blSendBeforeLogin);
}

int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
               QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType, bool blLocalConn,
               bool blSendBeforeLogin)
{
    return SendWebApi(std::move(api), std::move(method), version, serverId, params, std::move(owner),
                      std::move(callback), QList<std::string>(), multiPart, redirectType, blLocalConn,
                      blSendBeforeLogin);
}

int SendWebApi(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<BorvWebApiCallback> callback)
{
    // The two closing false values are blLocalConn and blSendBeforeLogin.
    return SendWebApi(std::move(api), std::move(method), version, serverId, params,
                      QSharedPointer<Destructible>(), std::move(callback), QList<std::string>(), nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}

int SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                   QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn, bool blSendBeforeLogin)
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    if (!mgr) {
        return 0;
    }
    return mgr->SendGetRequest(std::move(request), std::move(owner), std::move(callback), blLocalConn,
                               blSendBeforeLogin);
}

int SendGetRequest(QNetworkRequest request, QSharedPointer<BorvWebApiCallback> callback, bool blLocalConn,
                   bool blSendBeforeLogin)
{
    return SendGetRequest(std::move(request), QSharedPointer<Destructible>(), std::move(callback),
                          blLocalConn, blSendBeforeLogin);
}

int GetEncryptionInfo(QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback)
{
    return SendGetRequest(BorvWebApiController::EncryptionInfoRequest(), std::move(owner), std::move(callback), false,
                          false);
}

void AbortReq(int reqId)
{
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        mgr->AbortReq(reqId);
    }
}

bool IsSendToLocalCrvm()
{
    return false;
}
