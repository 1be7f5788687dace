#pragma once
// Stand-in: which intercom calls of a pushed "intercomLogUpdate" need a pop-up. Replaced by the
// intercom utilities of the per-camera apps layer (IntercomUtils), which read the log records'
// event kinds. Until then every record that names a camera ("camId", with "crvId", 0 the host,
// when it is on a recording server) counts as a call; the camera's own calling-notify setting
// still decides. GUI thread.

#include <QList>
#include <QPair>

#include <json/json.h>

#include "webapi/WebSocketUtils.h"

class IntercomUtils
{
public:
    // (server id, camera id) pairs.
    static QList<QPair<int, int>> NeedShowAnimatedPanel(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
    {
        QList<QPair<int, int>> calls;
        if (cmd != WS_CMD_INTERCOM_LOG_UPDATE) {
            return calls;
        }
        auto take = [&calls](const Json::Value &record) {
            if (record.isObject() && record["camId"].isInt()) {
                calls.append(
                    {record["crvId"].isInt() ? record["crvId"].asInt() : 0, record["camId"].asInt()});
            }
        };
        if (data.isArray()) {
            for (const Json::Value &record : data) {
                take(record);
            }
        } else {
            take(data);
        }
        return calls;
    }
};
