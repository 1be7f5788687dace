/*
 * A loss starts the timer, its timeout activates the stored connection again, and a connection
 * made or DeActivate resets the wait.
 */
#include "webapi/WebSocketNotifierRetry.h"

#include <algorithm>

#include "webapi/WebSocketHandler.h"

WebSocketNotifierRetry::WebSocketNotifierRetry(QObject *parent) : WebSocketNotifier(parent, false)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &WebSocketNotifierRetry::SlotRetry);
}

void WebSocketNotifierRetry::DeActivate()
{
    m_retryTimer.stop();
    m_nextDelayMs = kRetryMs;
    WebSocketNotifier::DeActivate();
}

void WebSocketNotifierRetry::SlotDisconnectHandle()
{
    // The interval is set before doubling, so the waits run 1000, 2000, 4000, 8000, 16000 and then
    // 30000 ms, as 32000 is capped.
    m_retryTimer.setInterval(m_nextDelayMs);
    m_retryTimer.start();
    m_nextDelayMs = std::min(m_nextDelayMs * 2, kMaxRetryMs);
}

void WebSocketNotifierRetry::SlotRetry()
{
    Activate(m_connection);
    // Runs on each attempt; the unique connection keeps SlotConnected from being connected to the
    // same handler twice.
    connect(m_handler, &WebSocketHandler::SigConnected, this, &WebSocketNotifierRetry::SlotConnected,
            Qt::UniqueConnection);
}

void WebSocketNotifierRetry::SlotConnected()
{
    m_nextDelayMs = kRetryMs;
}
