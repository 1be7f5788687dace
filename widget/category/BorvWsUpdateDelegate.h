#pragma once
// What a list app that is kept current by push messages (WebSocketAutoUpdate) gives the
// updater: the handling of one push message, which the app filters by command. GUI thread.

#include <json/json.h>

#include "webapi/WebSocketUtils.h"

class BorvWsUpdateDelegate
{
public:
    virtual ~BorvWsUpdateDelegate() = default;

    virtual void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) = 0;
    virtual bool CheckItemVisibility(const Json::Value &item)
    {
        (void)item;
        return false;
    }
};
