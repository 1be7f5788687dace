#pragma once
// The push websocket "/vtry_message_task/" of a WebSocketNotifier: opened with the session's
// cookies and token, every text frame decoded as one push message and handed to the
// notifier; tells the server which recording servers' pushes to forward. GUI thread only.

#include <QAbstractSocket>
#include <QMap>
#include <QObject>
#include <QSslError>
#include <QStringList>
#include <QTimer>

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
    // The heartbeat: a ping every kHeartbeatMs while connected; a server that answered none of
    // the last two is taken as gone (as if the socket had dropped), so that a silent server is
    // noticed within seconds too. Tests shorten it.
    static constexpr int kHeartbeatMs = 2500;
    void SetHeartbeatMs(int ms) { m_heartbeat.setInterval(ms); }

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

private:
    QWebSocket *m_socket = nullptr;
    QTimer m_heartbeat;
    int m_unansweredPings = 0;
    WebSocketNotifier *m_notifier;
    QMap<QObject *, QStringList> m_subscriptions;
    QString m_host;
};
