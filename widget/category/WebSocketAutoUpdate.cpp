/*
 * Listens to the notifier's update signal between start and stop and passes each message on to the
 * delegate unchanged.
 */
#include "widget/category/WebSocketAutoUpdate.h"

#include "core/JournalSender.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvWsUpdateDelegate.h"

WebSocketAutoUpdate::WebSocketAutoUpdate(QObject *parent, BorvWsUpdateDelegate *delegate)
    : QObject(parent), m_delegate(delegate)
{
}

void WebSocketAutoUpdate::SlotStartAutoUpdate()
{
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Start AutoUpdating");
    WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
    // Without a notifier m_running stays false, so a later start tries again.
    if (m_running || !notifier) {
        return;
    }
    connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &WebSocketAutoUpdate::SlotWebSocketUpdate,
            Qt::UniqueConnection);
    m_running = true;
}

void WebSocketAutoUpdate::SlotStopAutoUpdate()
{
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Stop AutoUpdating");
    if (!m_running) {
        return;
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        // The null signal and slot cut whatever connects the notifier to this object. If the
        // notifier is gone, Qt has already dropped the connection and just the flag is left to
        // clear.
        disconnect(notifier, nullptr, this, nullptr);
    }
    m_running = false;
}

void WebSocketAutoUpdate::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (m_delegate) {
        m_delegate->UpdateWebSocketData(CmdType, jsonData);
    }
}
