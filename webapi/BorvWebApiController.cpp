#include "webapi/BorvWebApiController.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvReplyParser.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/WebApiContext.h"

namespace BorvWebApiControllerFile {
// Process-wide request counter, shared by all controllers; GUI thread only.
int g_reqCounter = 1;
}  // namespace BorvWebApiControllerFile

BorvWebApiController::BorvWebApiController(QObject *parent, bool blLocal) : QObject(parent)
{
    qRegisterMetaType<WebApiInfoPtr>("WebApiInfoPtr");
    qRegisterMetaType<BorvConnectionInfo>("BorvConnectionInfo");
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");

    m_webThread = new QThread(this);
    m_webThread->setObjectName(QStringLiteral("WebApiThread"));
    m_parseThread = new QThread(this);
    m_parseThread->setObjectName(QStringLiteral("JsonParseThread"));
    m_parseContext = new QObject;
    m_parseContext->moveToThread(m_parseThread);
    connect(m_parseThread, &QThread::finished, m_parseContext, &QObject::deleteLater);
    // Made before the parse thread starts; the thread quits before this controller goes.
    connect(this, &BorvWebApiController::SigRepliesSpent, m_parseContext, [this]() { FreeSpentReplies(); },
            Qt::QueuedConnection);

    m_managerCount = blLocal ? 1 : 2;
    if (!blLocal) {
        connect(WebApiContext::Instance(), &WebApiContext::SigConnectionInfoChanged, this,
                &BorvWebApiController::SlotUpdateWorker);
    }
    m_webThread->setStackSize(kThreadStackSize);
    m_parseThread->setStackSize(kThreadStackSize);
}

void BorvWebApiController::EnsureWorkers()
{
    if (!m_managers.isEmpty()) {
        return;
    }
    // Made with the first request: a network access manager's constructor loads the network
    // configuration plug-ins, which start a thread and a D-Bus connection of their own, and
    // nothing is sent before the sign-in window is up. The threads start here too: a thread's
    // start waits for the dynamic loader's lock, which the start-up's library loads hold.
    StartThreads();
    for (int i = 0; i < m_managerCount; ++i) {
        BorvNetworkMgr *manager = new BorvNetworkMgr(nullptr, false);
        manager->moveToThread(m_webThread);
        connect(m_webThread, &QThread::finished, manager, &QObject::deleteLater);
        m_managers.append(manager);
    }
    const int workerCount = kWorkersPerManager * m_managerCount;
    for (int i = 0; i < workerCount; ++i) {
        BorvWebApi *worker = new BorvWebApi(nullptr, false, m_managers.at(i % m_managerCount), m_parseThread);
        worker->moveToThread(m_webThread);
        connect(m_webThread, &QThread::finished, worker, &QObject::deleteLater);
        connect(worker, &BorvWebApi::SigFinished, this, &BorvWebApiController::SlotReqFinished);
        connect(this, &BorvWebApiController::SigConnectionInfo, worker, &BorvWebApi::SlotSetDestinationInfo);
        m_idle.append(worker);
    }
    // The destination given before the workers existed; queued ahead of their first request.
    if (m_hasConnectionInfo) {
        emit SigConnectionInfo(m_connectionInfo);
    }
}

void BorvWebApiController::StartThreads()
{
    if (m_webThread->isRunning()) {
        return;
    }
    m_webThread->start(QThread::InheritPriority);
    m_parseThread->start(QThread::LowestPriority);
}

BorvWebApiController::~BorvWebApiController()
{
    AbortAllReq();
    // A controller that never sent anything starts its threads only to end them: the parse
    // context goes with the parse thread's end.
    StartThreads();
    // The web thread goes first: its workers, deleted as it finishes, hand their parsers a
    // deferred deletion that the still-running parse thread carries out. Stopping both at once
    // let a worker post to a parser that the parse thread was deleting.
    m_webThread->quit();
    m_webThread->wait();
    m_parseThread->quit();
    m_parseThread->wait();
    for (const QSharedPointer<WebApiInfo> &info : qAsConst(m_inFlight)) {
        info->SetNetWorkReply(nullptr);
    }
    for (const QSharedPointer<WebApiInfo> &info : qAsConst(m_queue)) {
        info->SetNetWorkReply(nullptr);
    }
    m_inFlight.clear();
    m_queue.clear();
    m_executing.clear();
    m_idle.clear();
    m_encryptionWaits.clear();
    // Spent replies the parse thread did not free go here, taken under their lock: the thread's
    // end is ordered before this by Qt's wait, which ThreadSanitizer cannot see (Qt is not
    // instrumented), and it reported the vector's destruction as a race with the thread's last
    // swap.
    std::vector<QSharedPointer<Json::Value>> spent;
    {
        std::lock_guard<std::mutex> locker(m_spentLock);
        spent.swap(m_spent);
    }
}

void BorvWebApiController::FreeSpentReplies()
{
    std::vector<QSharedPointer<Json::Value>> spent;
    {
        std::lock_guard<std::mutex> locker(m_spentLock);
        spent.swap(m_spent);
    }
    // The replies go here, at the end of the scope, on the parse thread.
}

void BorvWebApiController::CheckThread(const char *operation) const
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        qFatal("BorvWebApiController::%s called outside the GUI thread", operation);
    }
}

int BorvWebApiController::GetReqId()
{
    using BorvWebApiControllerFile::g_reqCounter;
    const int id = g_reqCounter;
    g_reqCounter = (id >= 2147483646) ? 1 : id + 1;
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Current webapi request number is %d", id);
    return id;
}

void BorvWebApiController::SetNextReqId(int next)
{
    BorvWebApiControllerFile::g_reqCounter = (next >= 1 && next <= 2147483646) ? next : 1;
}

void BorvWebApiController::Refuse(int reqId)
{
    QMetaObject::invokeMethod(this, "SigReqAborted", Qt::QueuedConnection, Q_ARG(int, reqId));
    QMetaObject::invokeMethod(this, "SigReqRemoved", Qt::QueuedConnection, Q_ARG(int, reqId));
}

int BorvWebApiController::SendWebApi(QString api, QString method, int version, int serverId,
                                     const Json::Value &params, QSharedPointer<Destructible> owner,
                                     QSharedPointer<BorvWebApiCallback> callback, QList<std::string> encNames,
                                     QHttpMultiPart *multiPart, BorvWebApi::REDIRECT_TYPE redirectType,
                                     bool blSendBeforeLogin)
{
    CheckThread("SendWebApi");
    const int id = GetReqId();
    if (m_blBlocked && !blSendBeforeLogin) {
        // The request takes ownership of its body; a refused one is never sent.
        delete multiPart;
        Refuse(id);
        return id;
    }
    QSharedPointer<WebApiInfo> info(new WebApiInfo(std::move(api), std::move(method), version, serverId,
                                                   params, std::move(owner), std::move(callback), encNames,
                                                   multiPart, redirectType));
    info->SetReqId(id);
    m_inFlight.insert(id, info);
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Preparing a pending task for webapi");
    if (encNames.isEmpty()) {
        m_queue.append(info);
        SlotProcessQueue();
    } else {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Preparing a Encrypt task for webapi");
        SendEncryptionWebApi(info);
    }
    return id;
}

int BorvWebApiController::SendGetRequest(QNetworkRequest request, QSharedPointer<Destructible> owner,
                                         QSharedPointer<BorvWebApiCallback> callback, bool blSendBeforeLogin)
{
    CheckThread("SendGetRequest");
    const int id = GetReqId();
    if (m_blBlocked && !blSendBeforeLogin) {
        Refuse(id);
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_INFO, "Webapi is blocked - BlockReq:[%d] SendBeforeLogin:[%d]",
                 m_blBlocked ? 1 : 0, blSendBeforeLogin ? 1 : 0);
        return id;
    }
    QSharedPointer<WebApiInfo> info(
        new WebApiInfo(std::move(request), std::move(owner), std::move(callback)));
    info->SetReqId(id);
    m_inFlight.insert(id, info);
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Preparing a pending task for webapi");
    m_queue.append(info);
    SlotProcessQueue();
    return id;
}

void BorvWebApiController::SlotProcessQueue()
{
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Process queue - idler:%d, executer:%d, pending task:%d",
             static_cast<int>(m_idle.size()), static_cast<int>(m_executing.size()),
             static_cast<int>(m_queue.size()));
    if (m_queue.isEmpty()) {
        return;
    }
    EnsureWorkers();
    if (m_idle.isEmpty()) {
        return;
    }
    QSharedPointer<WebApiInfo> info = m_queue.takeFirst();
    BorvWebApi *worker = m_idle.takeFirst();
    m_executing.insert(worker, info->GetReqId());
    worker->SendWebApi(info);
}

void BorvWebApiController::SlotReqFinished()
{
    BorvWebApi *worker = qobject_cast<BorvWebApi *>(sender());
    if (!worker) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "Failed to get the finished webapi instance.");
        return;
    }
    const int id = m_executing.take(worker);
    if (id == 0) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "Failed to remove sender from executer stack.");
        return;
    }
    m_idle.append(worker);
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Request finished - idler:%d, executer:%d, pending task:%d",
             static_cast<int>(m_idle.size()), static_cast<int>(m_executing.size()),
             static_cast<int>(m_queue.size()));
    QSharedPointer<WebApiInfo> info = m_inFlight.take(id);
    if (info && info->IsLive()) {
        emit SigReqRemoved(id);
    }
    // A parsed reply whose callback has run (here, on this thread) is freed on the parse thread,
    // where it was made: a list of thousands of records takes the GUI thread milliseconds to free.
    // A small one (a routine request's) goes here: waking the parse thread would cost more.
    const QSharedPointer<BorvWebApiCallback> callback = info ? info->GetCallback() : QSharedPointer<BorvWebApiCallback>();
    if (info && info->IsDelivered() && callback && callback->thread() == thread()) {
        QSharedPointer<Json::Value> reply = info->GetReplyJson();
        if (reply && info->GetParsedBytes() <= BorvReplyParser::kParseInPlaceBytes) {
            info->SetReplyJson(QSharedPointer<Json::Value>());
        } else if (reply) {
            info->SetReplyJson(QSharedPointer<Json::Value>());
            {
                std::lock_guard<std::mutex> locker(m_spentLock);
                m_spent.push_back(std::move(reply));
            }
            emit SigRepliesSpent();
        }
    }
    SlotProcessQueue();
}

void BorvWebApiController::AbortInFlight(int reqId)
{
    QSharedPointer<WebApiInfo> info = m_inFlight.value(reqId);
    // A call whose callback has run has ended; its removal follows when its worker is done.
    if (info && info->IsLive() && !info->IsDelivered()) {
        emit SigReqAborted(reqId);
        emit SigReqRemoved(reqId);
        info->Abort();
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Abort request %d in WebApiInfo", reqId);
    }
}

void BorvWebApiController::AbortReq(int reqId)
{
    CheckThread("AbortReq");
    auto wait = m_encryptionWaits.find(reqId);
    if (wait != m_encryptionWaits.end()) {
        const int encId = wait.value();
        m_encryptionWaits.erase(wait);
        AbortReq(encId);
        AbortInFlight(reqId);
        // No worker holds a call that waits for its encryption information.
        m_inFlight.remove(reqId);
        return;
    }
    AbortInFlight(reqId);
    for (int i = 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i)->GetReqId() == reqId) {
            m_queue.removeAt(i);
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Abort request %d in pending task %s.", reqId,
                     "success");
            m_inFlight.remove(reqId);
            break;
        }
    }
}

void BorvWebApiController::AbortAllReq(bool)
{
    CheckThread("AbortAllReq");
    const QList<int> ids = GetReqIdList();
    for (int id : ids) {
        AbortReq(id);
    }
}

QList<int> BorvWebApiController::GetReqIdList(bool) const
{
    QList<int> ids;
    for (auto it = m_inFlight.constBegin(); it != m_inFlight.constEnd(); ++it) {
        if (it.value()->IsLive()) {
            ids.append(it.key());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void BorvWebApiController::UpdateWorker(const BorvConnectionInfo &info)
{
    m_blBlocked = info.session.sid.isEmpty();
    m_connectionInfo = info;
    m_hasConnectionInfo = true;
    emit SigConnectionInfo(info);
}

void BorvWebApiController::SlotUpdateWorker()
{
    UpdateWorker(WebApiContext::GetConnectionInfo());
}

void BorvWebApiController::BlockRequest()
{
    m_blBlocked = true;
}

void BorvWebApiController::CloseIdleConnections()
{
    for (BorvNetworkMgr *manager : m_managers) {
        QMetaObject::invokeMethod(manager, [manager] { manager->clearConnectionCache(); }, Qt::QueuedConnection);
    }
}

QNetworkRequest BorvWebApiController::EncryptionInfoRequest()
{
    const BorvServerInfo host = WebApiContext::GetServerInfo(0);
    const QString url =
        QStringLiteral(
            "%1://%2:%3/webapi/encryption.cgi?format=module&api=BORV.API.Encryption&method=getinfo&version=1")
            .arg(host.GetUrlScheme(),
                 host.GetIp().contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host.GetIp())
                                                         : host.GetIp(),
                 QString::number(host.GetPort()));
    return BorvNetworkRequest(url, 0);
}

void BorvWebApiController::SendEncryptionWebApi(QSharedPointer<WebApiInfo> info)
{
    const QNetworkRequest request = EncryptionInfoRequest();
    QSharedPointer<Destructible> owner(new IdHolder(info->GetReqId()));
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<BorvWebApiController>(this, &BorvWebApiController::GetEncryptionBack));
    QSharedPointer<WebApiInfo> encInfo(new WebApiInfo(request, owner, callback));
    const int encId = GetReqId();
    encInfo->SetReqId(encId);
    m_encryptionWaits.insert(info->GetReqId(), encId);
    m_inFlight.insert(encId, encInfo);
    m_queue.append(encInfo);
    SlotProcessQueue();
}

void BorvWebApiController::GetEncryptionBack(bool ok, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible> owner)
{
    IdHolder *holder = dynamic_cast<IdHolder *>(owner.data());
    if (!holder) {
        return;
    }
    const int callId = holder->GetId();
    m_encryptionWaits.remove(callId);
    QSharedPointer<WebApiInfo> info = m_inFlight.value(callId);
    if (!info || !info->IsLive()) {
        return;
    }
    if (!ok || JsonIn(data, "public_key", "").empty() || JsonIn(data, "cipherkey", "").empty()) {
        // Fail closed: parameters that must be encrypted never travel in clear. The call
        // ends like any failed call: its callback, then its removal.
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "fail to GetEncrypt Info");
        m_inFlight.remove(callId);
        if (QSharedPointer<BorvWebApiCallback> callback = info->GetCallback()) {
            info->SetResultCode(400);
            info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value()));
            callback->SlotCallback(info);
        }
        emit SigReqRemoved(callId);
        SlotProcessQueue();
        return;
    }
    info->SetEncInfo(data);
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2, "Preparing a pending webapi for webapi");
    m_queue.append(info);
    SlotProcessQueue();
}
