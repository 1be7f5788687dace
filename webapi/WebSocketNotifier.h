#pragma once
// Process-wide receiver of server push messages. Owns the push websocket to the signed-in
// host and, when it drops, falls back to long polling. Every member of a push message is
// one emission of SigWebsocketUpdate(command, data), synchronously, on the GUI thread.

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <json/json.h>

#include <functional>

#include "webapi/BorvConnectionInfo.h"
#include "webapi/WebSocketUtils.h"

class WebSocketHandler;
class WebSocketFallbackHandler;

class WebSocketNotifier : public QObject
{
    Q_OBJECT
public:
    // What the task queue's animated pop-up panel does with a command (installed by the
    // task queue; it acts on intercom log updates only).
    typedef std::function<void(WEBSOCKET_MSG_CMD, const Json::Value &)> PanelHandler;

    static void CreateInstance();
    static WebSocketNotifier *GetInstance();
    static void FreeInstance();
    static void SetPanelHandler(PanelHandler handler);

    WebSocketNotifier(QObject *parent, bool blShowPanel);
    ~WebSocketNotifier() override;

    // Starts the websocket to the signed-in host (the login connection of WebApiContext).
    void Activate();
    // Starts the websocket to the given connection, kept for later reconnections.
    void Activate(const BorvConnectionInfo &info);
    // Stops the websocket and the long polling.
    virtual void DeActivate();

    void HandleWebSocketUpdate(const Json::Value &message);
    void HandleUpdate(const Json::Value &list);
    void EmitUpdate(QString name, const Json::Value &data);

    void SendConnectSlaveCrvCmd(QObject *requester, QStringList serverIds);

    WebSocketHandler *GetHandler() const { return m_handler; }
    WebSocketFallbackHandler *GetFallbackHandler() const { return m_fallback; }

signals:
    void SigWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData);
    // The push websocket dropped or could not be opened (before the fallback takes over): the
    // server may be gone.
    void SigChannelLost();

public slots:
    virtual void SlotDisconnectHandle();
    void SlotActivateFallback();

protected:
    WebSocketHandler *EnsureHandler();

    BorvConnectionInfo m_connection;
    WebSocketHandler *m_handler = nullptr;
    WebSocketFallbackHandler *m_fallback = nullptr;
    bool m_blShowPanel;

private:
    static WebSocketNotifier *s_instance;
    static QMutex s_mutex;
};

Q_DECLARE_METATYPE(WEBSOCKET_MSG_CMD)
