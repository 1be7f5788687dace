#include "desktop/standin/VAWebSocketNotifier.h"

#include <QWidget>

#include "desktop/standin/VAWebSocketHandler.h"

VAWebSocketNotifier::~VAWebSocketNotifier()
{
    for (HandlerMap *map : {&m_results, &m_alerts}) {
        for (Info &info : *map) {
            if (info.handler) {
                info.handler->deleteLater();
            }
        }
    }
}

VAWebSocketHandler *VAWebSocketNotifier::Register(HandlerMap &map, QWidget *owner, QPair<int, int> key,
                                                  const char *query)
{
    Info &info = map[key];
    if (!info.handler) {
        info.handler = new VAWebSocketHandler(key.first, key.second, QString::fromLatin1(query));
    }
    info.clients.insert(owner);
    return info.handler;
}

void VAWebSocketNotifier::Unregister(HandlerMap &map, QWidget *owner)
{
    const QList<QPair<int, int>> keys = map.keys();
    for (const QPair<int, int> &key : keys) {
        auto it = map.find(key);
        if (it == map.end() || !it->clients.remove(owner)) {
            continue;
        }
        if (it->handler) {
            QObject::disconnect(it->handler, nullptr, owner, nullptr);
        }
        if (it->clients.isEmpty()) {
            if (it->handler) {
                it->handler->deleteLater();
            }
            map.erase(it);
        }
    }
}

VAWebSocketHandler *VAWebSocketNotifier::RegisterResultHandler(QWidget *owner, QPair<int, int> serverCamera)
{
    return Register(m_results, owner, serverCamera, "?method=IVAResult&crvId=%1&camIdList=%2");
}

void VAWebSocketNotifier::UnregisterResultHandler(QWidget *owner)
{
    Unregister(m_results, owner);
}

VAWebSocketHandler *VAWebSocketNotifier::GetResultHandler(QPair<int, int> serverCamera) const
{
    return m_results.value(serverCamera).handler;
}

VAWebSocketHandler *VAWebSocketNotifier::RegisterAlertHandler(QWidget *owner, QPair<int, int> serverAndTask)
{
    return Register(m_alerts, owner, serverAndTask, "?method=AlertStream&crvId=%1&ivaTaskIdList=%2&mode=240");
}

void VAWebSocketNotifier::UnregisterAlertHandler(QWidget *owner)
{
    Unregister(m_alerts, owner);
}

VAWebSocketHandler *VAWebSocketNotifier::GetAlertHandler(QPair<int, int> serverAndTask) const
{
    return m_alerts.value(serverAndTask).handler;
}
