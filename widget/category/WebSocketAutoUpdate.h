#pragma once
// Hands every message of the push channel (WebSocketNotifier) to a list app while started. The
// connection is unique, so a message arrives once however often it is started; stop
// disconnects it. The delegate is not owned. GUI thread.

#include <QObject>

#include <json/json.h>

#include "webapi/WebSocketUtils.h"

class BorvWsUpdateDelegate;

class WebSocketAutoUpdate : public QObject
{
    Q_OBJECT
public:
    WebSocketAutoUpdate(QObject *parent, BorvWsUpdateDelegate *delegate);

    bool IsRunning() const { return m_running; }

public slots:
    void SlotStartAutoUpdate();
    void SlotStopAutoUpdate();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    bool m_running = false;
    BorvWsUpdateDelegate *m_delegate;
};
