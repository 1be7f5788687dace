#pragma once
// The socket side of a websocket media stream client (VTRYWsClient): lives on the client's
// thread, opens the websocket with the session's cookies and the client's TLS rules, turns
// every binary message into a WsPackageData for the client's queue, and sends the text
// messages: queued writes from the reader, pause and speed changes, and a keep-alive when
// more than 10 s passed since the connection or the last one.
//
// While the client's queue is full the worker waits inside the receive slot, so its event
// loop does not run; the wait loop itself sends keep-alives, control changes and queued
// writes. Text messages from the server are not read.
//
// Threads: every slot and PushNewMsg run on the worker's thread; RegisterWriteMessage is
// called from the reader's thread (under the write mutex).

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>

class QTimer;
class QWebSocket;
class VTRYWsClient;

class VTRYWsStreamWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveMs = 10000;
    static constexpr int kReadBufferSize = 4194304;

    VTRYWsStreamWorker(const QString &url, const QString &cookie, VTRYWsClient *client);
    ~VTRYWsStreamWorker() override;

    // Parses and queues one frame, with the client's flow control.
    void PushNewMsg(const QByteArray &message);
    // Queues "keepAlive" when more than 10 s passed since the last keep-alive.
    void RegisterKeepAlive();
    // Queues the pause and speed query when the requested values changed since last sent.
    void RegisterControl();
    // Any thread: a text message to send.
    void RegisterWriteMessage(const QString &text);

public slots:
    void SlotExecute();
    void SlotProcessWrite();
    void SlotUpdateControl();
    void SlotConnected();
    void SlotDisconnected();
    void SlotBinaryReceived(const QByteArray &message);

private:
    void SendLogged(const QString &text);
    // Stops listening to the socket, marks the client disconnected and closes the socket.
    void CloseSocket();

    QString m_url;
    QString m_cookie;
    VTRYWsClient *m_client;
    QWebSocket *m_socket = nullptr;
    QTimer *m_keepAliveTimer = nullptr;
    QMutex m_writeMutex;
    std::atomic<int> m_pending{0};
    QList<QString> m_writeMessages;
    QList<QString> m_controlMessages;
    qint64 m_lastKeepAlive = 0;
    int m_lastSentSpeed = 1000;
    bool m_lastSentPause = false;
};
