#pragma once
// Connects a store to the process-wide push channel: its SlotWebSocketUpdate(cmd, data) then
// receives every command of every push message, and the store acts on its own commands.

#include <json/json.h>

#if __has_include("webapi/WebSocketNotifier.h")
#include "webapi/WebSocketNotifier.h"
#define VTRY_STORE_PUSH_CHANNEL 1
#else
// Push command number (the table of the push channel); 0 for an unknown command name.
enum WEBSOCKET_MSG_CMD : int;
#endif

class StorePushLink
{
public:
    template <class Store>
    static void Connect(Store *store)
    {
#ifdef VTRY_STORE_PUSH_CHANNEL
        QObject::connect(WebSocketNotifier::GetInstance(), &WebSocketNotifier::SigWebsocketUpdate, store,
                         &Store::SlotWebSocketUpdate);
#else
        (void)store;
#endif
    }
};
