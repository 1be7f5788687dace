#pragma once
// One analytics stream of the server's stream service (the live results of a camera, the alerts
// of a task, or the simulator's results), shared by every client registered for it with the
// VAWebSocketNotifier. The socket opens at once on "ws[s]://<address>:<port>/vtry_webstream_task/"
// with the filled query ("%1" the relayed server id, "%2" the stream id) and the session of the
// server it goes to: a central host that relays video is asked for a recording server's stream
// (relayed id = the server id), else the server itself (relayed id 0).
//
// Every binary frame that holds a JSON object (at most kMaxMessageBytes, nested at most
// kMaxDepth deep) is one SigNewMsg, in arrival order; anything else is logged and dropped, text
// frames are not read. "keepAlive" goes out every kKeepAliveMs while the socket is connected. A
// lost or refused socket is opened anew after kFirstRetryMs, the delay doubling up to
// kLastRetryMs and starting again at kFirstRetryMs once a socket has connected. Timers run on
// VAClock. SigConnectionChanged tells the clients each connect and each loss, so that they can
// say that results are on their way back. The journal gets the address, never the session.
// GUI thread only.

#include <QObject>
#include <QString>

#include <json/json.h>

class QWebSocket;

class VAWebSocketHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveMs = 9000;
    static constexpr int kFirstRetryMs = 500;
    static constexpr int kLastRetryMs = 30000;
    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    VAWebSocketHandler(int crvId, int streamId, const QString &query);
    ~VAWebSocketHandler() override;

    // Opens the stream (again): a new socket, the retry delay back at its start.
    void InitHandler();
    // The stream's address.
    QString GetUrl() const;
    QWebSocket *GetSocket() const { return m_socket; }
    bool IsConnected() const;
    // The delay before the next reopening after a loss; 0 while a reopening is pending.
    int GetRetryDelayMs() const { return m_retryMs; }
    bool IsReopenPending() const { return m_reopenId > 0; }
    // Parses one message; false (and out untouched) unless it is a JSON object within the bounds.
    static bool ParseMessage(const QByteArray &message, Json::Value &out);

signals:
    void SigNewMsg(const Json::Value &message);
    // true once the socket connected, false when it was lost or refused (a reopening follows).
    void SigConnectionChanged(bool connected);

public slots:
    void SlotConnected();
    void SlotDisconnected();

private:
    void InitWebSocket();
    void DropSocket();
    void ScheduleKeepAlive();
    void SlotBinaryMessage(const QByteArray &message);

    int m_crvId;
    int m_streamId;
    QString m_query;
    QWebSocket *m_socket = nullptr;
    int m_retryMs = kFirstRetryMs;
    int m_reopenId = 0;
    int m_keepAliveId = 0;
};
