/*
 * Maps an id pair to one shared handler and the set of overlays using it. Registering creates the
 * handler on demand and connects it to the overlay; unregistering reverses this and drops the
 * entry with its last overlay. Both read the pair from the overlay, so it must be the same at both
 * calls.
 */
#include "player/transactions/TransWebSocketNotifier.h"

#include "core/JournalSender.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/transactions/TransWebSocketHandler.h"

TransWebSocketNotifier *TransWebSocketNotifier::m_pNotifier = nullptr;

void TransWebSocketNotifier::CreateInstance()
{
    if (!m_pNotifier)
        m_pNotifier = new TransWebSocketNotifier();
}

TransWebSocketNotifier *TransWebSocketNotifier::GetInstance()
{
    return m_pNotifier;
}

void TransWebSocketNotifier::FreeInstance()
{
    delete m_pNotifier;
    m_pNotifier = nullptr;
}

TransWebSocketNotifier::~TransWebSocketNotifier()
{
    // deleteLater lets a handler that is just emitting finish before it is destroyed.
    for (TransWebSocketInfo &info : m_handlers) {
        if (info.handler)
            info.handler->deleteLater();
    }
}

void TransWebSocketNotifier::RegisterPosDevice(TransOsdMsgWidget *overlay)
{
    if (!overlay)
        return;
    const QPair<int, int> key = overlay->GetIdPair();
    // operator[] inserts an empty entry for a new pair, which the next step fills with a handler.
    TransWebSocketInfo &info = m_handlers[key];
    if (!info.handler)
        info.handler = new TransWebSocketHandler(key.first, key.second);
    // A repeated registration must not connect twice, or each message would be appended twice.
    if (!info.overlays.contains(overlay)) {
        info.overlays.insert(overlay);
        connect(info.handler, &TransWebSocketHandler::SigNewMsg, overlay, &TransOsdMsgWidget::SlotWebSocketUpdate,
                Qt::DirectConnection);
    }
}

void TransWebSocketNotifier::UnregisterPosDevice(TransOsdMsgWidget *overlay)
{
    if (!overlay)
        return;
    const QPair<int, int> key = overlay->GetIdPair();
    auto it = m_handlers.find(key);
    if (it == m_handlers.end()) {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_ERROR, "Unregister an unexisting transaction web socket handler [%d %d]",
                 key.first, key.second);
        return;
    }
    it->overlays.remove(overlay);
    disconnect(it->handler, &TransWebSocketHandler::SigNewMsg, overlay, &TransOsdMsgWidget::SlotWebSocketUpdate);
    if (it->overlays.isEmpty()) {
        it->handler->deleteLater();
        m_handlers.erase(it);
    }
}

TransWebSocketHandler *TransWebSocketNotifier::GetHandler(QPair<int, int> key) const
{
    // value() yields a default entry for an unknown pair, hence null, and inserts nothing.
    return m_handlers.value(key).handler;
}

int TransWebSocketNotifier::GetUseCount(QPair<int, int> key) const
{
    return m_handlers.value(key).overlays.size();
}
