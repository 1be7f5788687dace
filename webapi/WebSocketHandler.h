#pragma once
// The push websocket "/vtry_message_task/" of a WebSocketNotifier: opened with the session's
// cookies and token, every text frame decoded as one push message and handed to the
// notifier; tells the server which recording servers' pushes to forward. GUI thread only; a
// frame longer than kParseHereChars (and every frame that comes while one is parsed) is parsed
// on a thread of its own, one frame after the other, and handed on in order on the GUI thread.

#include <QAbstractSocket>
#include <QMap>
#include <QObject>
#include <QSslError>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "webapi/BorvConnectionInfo.h"

class QWebSocket;
class WebSocketNotifier;

class WebSocketHandler : public QObject
{
    Q_OBJECT
public:
    explicit WebSocketHandler(WebSocketNotifier *notifier);
    ~WebSocketHandler() override;

    void Start(const BorvConnectionInfo &info);
    void Start();
    void Stop();
    void SendConnectSlaveCrvCmd(QObject *requester, QStringList serverIds);

    // "ws[s]://<address>:<port>/vtry_message_task/" of a connection.
    static QString MakeUrl(const BorvConnectionInfo &info);
    QWebSocket *GetSocket() const { return m_socket; }
    // The heartbeat: a ping kHeartbeatMs after the socket opened or the last ping was answered;
    // a ping left unanswered for kPongWaitMs takes the server as gone (as if the socket had
    // dropped), so that a silent server is noticed within kHeartbeatMs + kPongWaitMs of its
    // last answer. One single-shot timer times both, so a server that answers costs the
    // client one timer wake-up and one read per beat. Tests shorten both.
    static constexpr int kHeartbeatMs = 5000;
    static constexpr int kPongWaitMs = 2500;
    void SetHeartbeatMs(int beatMs, int pongWaitMs);
    // Whether the last ping waits for its pong.
    bool IsAwaitingPong() const { return m_awaitingPong; }
    const QTimer &GetHeartbeatTimer() const { return m_heartbeat; }
    // The longest frame parsed on the GUI thread (about half a millisecond of parsing).
    static constexpr int kParseHereChars = 64 * 1024;
    // Tests: called at the start of every frame's parse, on the thread that parses it (none when empty).
    static void SetParseHook(std::function<void()> hook);

signals:
    void SigDisconnected();
    void SigConnected();

public slots:
    void SlotConnected();
    void SlotDisconnected();
    void SlotMessageReceived(QString strMessage);
    void SlotHandleSslErrors(const QList<QSslError> &SslErrors);

private slots:
    void SlotSocketError(QAbstractSocket::SocketError error);
    void SlotHeartbeat();
    void SlotPong();

private:
    // The servers every live requester asks for, merged, to the socket (when connected).
    void SendSubscriptions();

    QWebSocket *m_socket = nullptr;
    QTimer m_heartbeat;
    int m_beatMs = kHeartbeatMs;
    int m_pongWaitMs = kPongWaitMs;
    bool m_awaitingPong = false;
    int m_parsing = 0;  // frames being parsed on the parse thread
    WebSocketNotifier *m_notifier;
    QMap<QObject *, QStringList> m_subscriptions;
    QString m_host;
};
