#pragma once
// Push notifier that reconnects its websocket instead of polling, with the connection of
// its last Activate(info): the first attempt 1000 ms after a loss, each further attempt
// after twice the previous wait (at most 30000 ms) until a connection is made again.

#include <QTimer>

#include "webapi/WebSocketNotifier.h"

class WebSocketNotifierRetry : public WebSocketNotifier
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 1000;
    static constexpr int kMaxRetryMs = 30000;

    explicit WebSocketNotifierRetry(QObject *parent);

    void DeActivate() override;
    // The reconnection timer (single-shot); its interval is the wait before the next attempt.
    QTimer *GetRetryTimer() { return &m_retryTimer; }

public slots:
    void SlotDisconnectHandle() override;

private slots:
    void SlotRetry();
    void SlotConnected();

private:
    QTimer m_retryTimer;
    int m_nextDelayMs = kRetryMs;
};
