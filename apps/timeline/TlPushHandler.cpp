/*
 * Turns signals of the app-wide singletons into this object's own signals: some pass straight
 * through, while device updates are passed on only when the layout controller finds a matching
 * channel. The push connection is kept apart from the list because it is made later and by its own
 * call, and Disconnect ends both kinds.
 */
#include "apps/timeline/TlPushHandler.h"

#include "apps/timeline/TlLayoutController.h"
#include "apps/timeline/TlRecData.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "storeutil/ChannelUtils.h"
#include "webapi/WebSocketNotifier.h"

TlPushHandler::TlPushHandler(const TlLayoutController *layouts, QObject *parent)
    : QObject(parent), m_Layouts(layouts)
{
}

void TlPushHandler::Connect()
{
    // Nothing here looks for earlier connections, so two calls need a Disconnect between them or
    // each signal arrives twice.
    auto &c = m_Connections;
    if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
        c << connect(layouts, &BorvLayoutInfo::SigTlLayoutUpdated, this, &TlPushHandler::SigLayoutsUpdated);
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        c << connect(tasks, &TaskQueueMgr::SigUpdateCrv, this, &TlPushHandler::OnCrvUpdated);
        c << connect(tasks, &TaskQueueMgr::SigUpdateCamera, this,
                     [this](QString ids, int) { OnCamUpdated(ids); });
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        c << connect(signaler, &AppSignaler::SigArchivingDeleted, this, &TlPushHandler::SigArchivingDeleted);
    }
    c << connect(ServerLinkState::GetInstance(), &ServerLinkState::SigLinkChanged, this,
                 [this](int) { emit SigServerLinkChanged(); });
}

void TlPushHandler::ListenToRecordings()
{
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        // The handle tests false before the first connect and again after a disconnect, so
        // repeated calls add nothing and a reopened window can listen again.
        if (!m_PushConnection) {
            m_PushConnection = connect(push, &WebSocketNotifier::SigWebsocketUpdate, this,
                                       &TlPushHandler::OnWebSocketUpdate);
        }
    }
}

void TlPushHandler::Disconnect()
{
    for (const QMetaObject::Connection &c : qAsConst(m_Connections)) {
        disconnect(c);
    }
    m_Connections.clear();
    disconnect(m_PushConnection);
}

void TlPushHandler::OnWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (TlRecData::IsReloadPush(static_cast<int>(cmd), data)) {
        emit SigRecordingsChanged();
    }
}

void TlPushHandler::OnCrvUpdated(const QList<int> &crvIds)
{
    // A channel without "crvId" reads as -1 and so matches no real server id.
    if (m_Layouts->HasChannel(
            [&crvIds](const Json::Value &c) { return crvIds.contains(JsonIn(c, "crvId", -1)); })) {
        emit SigShownLayoutChanged();
    }
}

void TlPushHandler::OnCamUpdated(const QString &camIds)
{
    const QList<int> ids = ToDevIdList(camIds);
    if (m_Layouts->HasChannel([&ids](const Json::Value &c) {
            // The default of -2 keeps a channel without "itemType" from passing as type 0.
            return JsonIn(c, "itemType", -2) == 0 && ids.contains(JsonIn(c, "idOnHost", 0));
        })) {
        emit SigShownLayoutChanged();
    }
}
