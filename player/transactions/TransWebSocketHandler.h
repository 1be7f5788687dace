#pragma once
// The live text websocket of one POS device, shared by every overlay of that device through the
// TransWebSocketNotifier. It opens at once on
// "ws[s]://<address>:<port>/vtry_transaction_task/?crvId=%1&id=%2" with the session of the server
// it goes to: a central host that relays video is asked for a recording server's device (crvId =
// the server id), else the server itself (crvId 0); id is the device's id on its server.
//
// Every text frame that holds a JSON object (at most kMaxMessageBytes, nested at most kMaxDepth
// deep) is one SigNewMsg, in arrival order; anything else is logged and dropped. A lost or
// refused socket is opened anew after kFirstRetryMs, the delay doubling up to kLastRetryMs and
// starting again once a socket has connected, for as long as the handler lives (its last overlay
// unregisters it). A server that presents another certificate than the accepted one is never
// asked again: SigSslCertChanged, and the handler stays closed. Timers run on VAClock. The
// journal gets the address, never the session. GUI thread only.

#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

#include <json/json.h>

class QWebSocket;

class TransWebSocketHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstRetryMs = 500;
    static constexpr int kLastRetryMs = 30000;
    // A receipt's text comes in pieces of a few lines; far more is no transaction text.
    static constexpr qint64 kMaxMessageBytes = 256 * 1024;
    // The messages are flat objects.
    static constexpr int kMaxDepth = 8;

    TransWebSocketHandler(int crvId, int posId);
    ~TransWebSocketHandler() override;

    int GetCrvId() const { return m_crvId; }
    int GetPosId() const { return m_posId; }
    QString GetUrl() const;
    QWebSocket *GetSocket() const { return m_socket; }
    bool IsConnected() const;
    // The delay before the next reopening after a loss.
    int GetRetryDelayMs() const { return m_retryMs; }
    bool IsReopenPending() const { return m_reopenId > 0; }
    // True after the server presented a changed certificate: nothing is opened any more.
    bool IsCertRefused() const { return m_certRefused; }

    // Parses one message; false (and out untouched) unless it is a JSON object within the bounds.
    static bool ParseMessage(const QString &message, Json::Value &out);

signals:
    void SigNewMsg(const Json::Value &message);
    void SigSslCertChanged();

public slots:
    void SlotConnected();
    void SlotDisconnected();
    void SlotHandleSslErrors(const QList<QSslError> &errors);

private:
    void InitWebSocket();
    void DropSocket();
    void SlotTextMessage(const QString &message);

    int m_crvId;
    int m_posId;
    QWebSocket *m_socket = nullptr;
    int m_retryMs = kFirstRetryMs;
    int m_reopenId = 0;
    bool m_certRefused = false;
};
