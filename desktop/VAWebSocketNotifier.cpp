/*
 * Shares analytics streams among widgets: two maps, one for results and one for alerts, hold a
 * handler and its set of clients for each id pair. Register makes the handler on first use and
 * adds the client; Unregister, reached from the client's own call or from SlotClientDestroyed,
 * takes the client out and lets the handler go with its last client.
 */
#include "desktop/VAWebSocketNotifier.h"

#include <QWidget>

#include "desktop/VAWebSocketHandler.h"

VAWebSocketNotifier *VAWebSocketNotifier::m_pNotifier = nullptr;

void VAWebSocketNotifier::CreateInstance()
{
    if (!m_pNotifier) {
        m_pNotifier = new VAWebSocketNotifier();
    }
}

VAWebSocketNotifier *VAWebSocketNotifier::GetInstance()
{
    return m_pNotifier;
}

void VAWebSocketNotifier::FreeInstance()
{
    delete m_pNotifier;
    m_pNotifier = nullptr;
}

VAWebSocketNotifier::VAWebSocketNotifier() = default;

VAWebSocketNotifier::~VAWebSocketNotifier()
{
    for (HandlerMap *map : {&m_results, &m_alerts}) {
        for (VAWebSocketInfo &info : *map) {
            if (info.handler) {
                info.handler->deleteLater();
            }
            for (QObject *client : qAsConst(info.clients)) {
                disconnect(client, &QObject::destroyed, this, nullptr);
            }
        }
    }
}

VAWebSocketHandler *VAWebSocketNotifier::Register(HandlerMap &map, QWidget *client, QPair<int, int> key,
                                                  const char *query)
{
    // operator[] adds an empty entry for a new pair; its null handler then tells that one has to
    // be made.
    VAWebSocketInfo &info = map[key];
    if (!info.handler) {
        info.handler = new VAWebSocketHandler(key.first, key.second, QString::fromLatin1(query));
    }
    if (client) {
        info.clients.insert(client);
        // One connection is enough for a client registered for several pairs, as the slot removes
        // it from all of them.
        connect(client, &QObject::destroyed, this, &VAWebSocketNotifier::SlotClientDestroyed,
                Qt::UniqueConnection);
    }
    return info.handler;
}

void VAWebSocketNotifier::Unregister(HandlerMap &map, QObject *client)
{
    // Erasing changes the map, so the walk runs over a copy of the keys.
    const QList<QPair<int, int>> keys = map.keys();
    for (const QPair<int, int> &key : keys) {
        auto it = map.find(key);
        if (it == map.end() || !it->clients.remove(client)) {
            continue;
        }
        if (it->handler) {
            QObject::disconnect(it->handler, nullptr, client, nullptr);
        }
        if (it->clients.isEmpty()) {
            if (it->handler) {
                // Deferred, since this call can come from a slot run by one of the handler's own
                // signals.
                it->handler->deleteLater();
            }
            map.erase(it);
        }
    }
}

void VAWebSocketNotifier::SlotClientDestroyed(QObject *client)
{
    // The client serves only as an address here: its QWidget part is already destroyed.
    Unregister(m_results, client);
    Unregister(m_alerts, client);
}

VAWebSocketHandler *VAWebSocketNotifier::RegisterResultHandler(QWidget *client, QPair<int, int> key)
{
    return Register(m_results, client, key, "?method=IVAResult&crvId=%1&camIdList=%2");
}

VAWebSocketHandler *VAWebSocketNotifier::RegisterAlertHandler(QWidget *client, QPair<int, int> key)
{
    return Register(m_alerts, client, key, "?method=AlertStream&crvId=%1&ivaTaskIdList=%2&mode=240");
}

void VAWebSocketNotifier::UnregisterResultHandler(QWidget *client)
{
    Unregister(m_results, client);
}

void VAWebSocketNotifier::UnregisterAlertHandler(QWidget *client)
{
    Unregister(m_alerts, client);
}

VAWebSocketHandler *VAWebSocketNotifier::GetResultHandler(QPair<int, int> key) const
{
    // value() yields a null handler for an unknown pair and, unlike operator[], adds no entry.
    return m_results.value(key).handler;
}

VAWebSocketHandler *VAWebSocketNotifier::GetAlertHandler(QPair<int, int> key) const
{
    return m_alerts.value(key).handler;
}
