#include "desktop/standin/VAWebSocketNotifier.h"

#include <QWidget>

#include "desktop/standin/VAWebSocketHandler.h"

VAWebSocketNotifier::~VAWebSocketNotifier()
{
    for (Info &info : m_results) {
        if (info.handler) {
            info.handler->deleteLater();
        }
    }
}

VAWebSocketHandler *VAWebSocketNotifier::RegisterResultHandler(QWidget *owner, QPair<int, int> serverCamera)
{
    Info &info = m_results[serverCamera];
    if (!info.handler) {
        info.handler = new VAWebSocketHandler(serverCamera.first, serverCamera.second,
                                              QStringLiteral("?method=IVAResult&crvId=%1&camIdList=%2"));
    }
    info.clients.insert(owner);
    return info.handler;
}

void VAWebSocketNotifier::UnregisterResultHandler(QWidget *owner)
{
    const QList<QPair<int, int>> keys = m_results.keys();
    for (const QPair<int, int> &key : keys) {
        auto it = m_results.find(key);
        if (it == m_results.end() || !it->clients.remove(owner)) {
            continue;
        }
        if (it->handler) {
            QObject::disconnect(it->handler, nullptr, owner, nullptr);
        }
        if (it->clients.isEmpty()) {
            if (it->handler) {
                it->handler->deleteLater();
            }
            m_results.erase(it);
        }
    }
}

VAWebSocketHandler *VAWebSocketNotifier::GetResultHandler(QPair<int, int> serverCamera) const
{
    return m_results.value(serverCamera).handler;
}
