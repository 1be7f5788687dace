#pragma once
// Stand-in: one analytics stream of the server's stream service (the live results of one
// camera), part of the stand-in analytics push channel; replaced with it by the video analytics
// tasks layer. The socket opens at once on "/vtry_webstream_task/" with the filled query
// ("%1" the relayed server id, "%2" the stream id) and the server's session cookie; a
// central host that relays video is asked for a recording server's stream (relayed id = the
// server id), else the server itself (relayed id 0). Every binary frame that holds a JSON object
// (at most 1 MiB) is one SigNewMsg on the GUI thread; other frames are logged and dropped.
// "keepAlive" goes out every 9 s. A lost connection is opened anew after 1 s. GUI thread.

#include <QObject>
#include <QString>

#include <json/json.h>

class QTimer;
class QWebSocket;

class VAWebSocketHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveMs = 9000;
    static constexpr int kReconnectMs = 1000;
    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;

    VAWebSocketHandler(int crvId, int streamId, const QString &query);
    ~VAWebSocketHandler() override;

    // The stream's address: "ws[s]://<address>:<port>/vtry_webstream_task/<filled query>".
    QString GetUrl() const;
    QWebSocket *GetSocket() const { return m_socket; }
    // Parses one message; false (and out untouched) unless it is a JSON object.
    static bool ParseMessage(const QByteArray &message, Json::Value &out);

signals:
    void SigNewMsg(const Json::Value &message);

public slots:
    void SlotConnected();
    void SlotDisconnected();

private:
    void InitWebSocket();
    void SlotBinaryMessage(const QByteArray &message);

    int m_crvId;
    int m_streamId;
    QString m_query;
    QWebSocket *m_socket = nullptr;
    QTimer *m_keepAliveTimer = nullptr;
    QTimer *m_reconnectTimer = nullptr;
};
