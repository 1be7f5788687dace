#include "webapi/WebSocketFallbackHandler.h"

#include <QAtomicInt>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

namespace WebSocketFallbackHandlerFile {
QAtomicInt g_intervalMs{WebSocketFallbackHandler::kIntervalMs};
}

void WebSocketFallbackHandler::SetIntervalMs(int ms)
{
    WebSocketFallbackHandlerFile::g_intervalMs.storeRelaxed(ms);
}

int WebSocketFallbackHandler::GetIntervalMs()
{
    return WebSocketFallbackHandlerFile::g_intervalMs.loadRelaxed();
}

WebSocketFallbackHandler::WebSocketFallbackHandler(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(GetIntervalMs());
    connect(&m_timer, &QTimer::timeout, this, &WebSocketFallbackHandler::SlotFetch);
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        connect(mgr, &BorvWebApiMgr::SigReqRemoved, this, &WebSocketFallbackHandler::SlotReqRemoved);
    }
}

WebSocketFallbackHandler::~WebSocketFallbackHandler()
{
    Stop();
}

void WebSocketFallbackHandler::Start()
{
    m_timeStamp = 0;
    m_timer.start();
}

void WebSocketFallbackHandler::Stop()
{
    m_timeStamp = 0;
    m_timer.stop();
    if (m_pendingReqId > 0) {
        const int id = m_pendingReqId;
        m_pendingReqId = 0;
        AbortReq(id);
    }
}

void WebSocketFallbackHandler::SlotFetch()
{
    Json::Value params(Json::objectValue);
    params["TimeStamp"] = static_cast<Json::Int64>(m_timeStamp);
    if (m_pendingReqId > 0) {
        const int id = m_pendingReqId;
        m_pendingReqId = 0;
        AbortReq(id);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<WebSocketFallbackHandler>(this, &WebSocketFallbackHandler::FetchBack));
    m_pendingReqId = SendWebApi(QStringLiteral("BORV.Vantory.TaskQueue"), QStringLiteral("LongPolling"), 1, 0,
                                params, callback);
}

void WebSocketFallbackHandler::SlotReqRemoved(int ReqId)
{
    // A request that ends without its callback (refused while requests are blocked, or
    // aborted elsewhere) would leave the polling stopped for good: poll again later.
    if (ReqId != 0 && ReqId == m_pendingReqId) {
        m_pendingReqId = 0;
        m_timer.start();
    }
}

void WebSocketFallbackHandler::FetchBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_pendingReqId = 0;
    if (success && !data.isObject()) {
        // Reply data of the wrong shape counts as a failed poll.
        success = false;
    }
    if (success) {
        const Json::Value &stamp = data["TimeStamp"];
        if (stamp.isNull()) {
            m_timeStamp = 0;
        } else if (stamp.isIntegral()) {
            m_timeStamp = JsonIn(data, "TimeStamp", m_timeStamp);
        } else {
            // A stamp of another kind is not the server's: keep the last one.
            VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_WARNING, "Long polling reply without a usable TimeStamp");
        }
        // The notifier that owns this handler (the process-wide one in the client).
        WebSocketNotifier *notifier = qobject_cast<WebSocketNotifier *>(parent());
        (notifier ? notifier : WebSocketNotifier::GetInstance())->HandleUpdate(data["LongPollingData"]);
    } else {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_ERROR, "Failed to fetch websocket data");
    }
    m_timer.start();
}
