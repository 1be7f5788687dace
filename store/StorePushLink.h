#pragma once
// Connects a store to the process-wide push channel: its SlotWebSocketUpdate(cmd, data) then
// receives every command of every push message, and the store acts on its own commands.

#include <QObject>

#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketUtils.h"

class StorePushLink
{
public:
    StorePushLink() = delete;

    template <class Store>
    static void Connect(Store *store)
    {
        QObject::connect(WebSocketNotifier::GetInstance(), &WebSocketNotifier::SigWebsocketUpdate, store,
                         &Store::SlotWebSocketUpdate);
    }
};
