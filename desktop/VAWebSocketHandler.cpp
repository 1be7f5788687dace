/*
 * Keeps one web socket open to a server's stream path and turns its binary messages into JSON
 * signals. InitWebSocket replaces the socket, SlotConnected starts the keep-alive chain and the
 * reading of messages, and SlotDisconnected drops the socket and schedules the next InitWebSocket,
 * so opening and loss form a loop that runs until the destructor cancels it. One socket is held at
 * a time, and the connect and disconnect slots ignore signals whose sender is not that socket.
 */
#include "desktop/VAWebSocketHandler.h"

#include <QWebSocket>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/CMSInfo.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/WebSocketUtils.h"
#include "widget/analytics/VAClock.h"

namespace VAWebSocketHandlerFile {

bool IsRelayed(int crvId)
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    return crvId >= 1 && cms && cms->IsVideoRelayEnabled();
}

}  // namespace VAWebSocketHandlerFile

VAWebSocketHandler::VAWebSocketHandler(int crvId, int streamId, const QString &query)
    : m_crvId(crvId), m_streamId(streamId), m_query(query)
{
    InitWebSocket();
}

VAWebSocketHandler::~VAWebSocketHandler()
{
    VAClock::Instance()->Cancel(m_reopenId);
    VAClock::Instance()->Cancel(m_keepAliveId);
    if (m_socket) {
        // Cut before closing, so that the closing cannot call SlotDisconnected() on an object
        // being destroyed and schedule a reopening. The socket is a child of this object and is
        // deleted with it.
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

void VAWebSocketHandler::InitHandler()
{
    m_retryMs = kFirstRetryMs;
    VAClock::Instance()->Cancel(m_reopenId);
    m_reopenId = 0;
    InitWebSocket();
}

QString VAWebSocketHandler::GetUrl() const
{
    const bool relayed = VAWebSocketHandlerFile::IsRelayed(m_crvId);
    const int target = relayed ? 0 : m_crvId;
    // arg() fills the lowest marker first, so the server id must come before the stream id. For
    // server 5 and stream 12, a relayed stream asks host 0 with crvId=5, a direct one asks server
    // 5 with crvId=0.
    const QString query = m_query.arg(relayed ? m_crvId : 0).arg(m_streamId);
    return WebSocketUtils::GetSchemeIpPath(target) + QStringLiteral("/vtry_webstream_task/") + query;
}

bool VAWebSocketHandler::IsConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void VAWebSocketHandler::DropSocket()
{
    VAClock::Instance()->Cancel(m_keepAliveId);
    m_keepAliveId = 0;
    if (m_socket) {
        // abort() can emit disconnected() at once, so the connections go first; deleteLater()
        // because this can run inside one of the socket's own signals.
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void VAWebSocketHandler::InitWebSocket()
{
    DropSocket();
    const int target = VAWebSocketHandlerFile::IsRelayed(m_crvId) ? 0 : m_crvId;
    const QString url = GetUrl();
    // The request carries the session of the server it goes to; only the address is logged.
    const BorvNetworkRequest request(url, target);
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    m_socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    WebSocketUtils::Configure(m_socket);
    connect(m_socket, &QWebSocket::connected, this, &VAWebSocketHandler::SlotConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &VAWebSocketHandler::SlotDisconnected);
    // A refused opening (the server answers the handshake with an HTTP error) ends without
    // disconnected(): an error before the socket has connected counts as the loss.
    connect(
        m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) {
            if (m_socket && sender() == m_socket && m_socket->state() != QAbstractSocket::ConnectedState) {
                SlotDisconnected();
            }
        });
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Open analytics stream %s",
             VTRYJson::RedactUrlPasswords(url.toStdString()).c_str());
    m_socket->open(request);
}

void VAWebSocketHandler::ScheduleKeepAlive()
{
    m_keepAliveId = VAClock::Instance()->Schedule(this, kKeepAliveMs, [this]() {
        m_keepAliveId = 0;
        if (IsConnected()) {
            m_socket->sendTextMessage(QStringLiteral("keepAlive"));
            // The timer fires once, so each message schedules the next one; a lost connection ends
            // the chain.
            ScheduleKeepAlive();
        }
    });
}

void VAWebSocketHandler::SlotConnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    m_retryMs = kFirstRetryMs;
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &VAWebSocketHandler::SlotBinaryMessage,
            Qt::UniqueConnection);
    VAClock::Instance()->Cancel(m_keepAliveId);
    ScheduleKeepAlive();
    emit SigConnectionChanged(true);
}

void VAWebSocketHandler::SlotDisconnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    DropSocket();
    emit SigConnectionChanged(false);
    if (m_reopenId > 0) {
        return;
    }
    // This loss waits the current delay, the next one twice as long: 500, 1000, 2000, 4000, 8000,
    // 16000, then 30000 ms instead of 32000.
    const int delay = m_retryMs;
    m_retryMs = std::min(m_retryMs * 2, kLastRetryMs);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING,
             "Analytics stream %d of server %d lost, reopened in %d ms", m_streamId, m_crvId, delay);
    m_reopenId = VAClock::Instance()->Schedule(this, delay, [this]() {
        m_reopenId = 0;
        InitWebSocket();
    });
}

bool VAWebSocketHandler::ParseMessage(const QByteArray &message, Json::Value &out)
{
    // Tested here as well as on the socket, since this static method also takes bytes that came
    // another way.
    if (message.size() > kMaxMessageBytes) {
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxDepth;
    Json::Value value;
    std::string errors;
    if (VTRYJson::ParseWith(builder, message.constData(), message.constData() + message.size(), value,
                            &errors) != 0 ||
        !value.isObject()) {
        return false;
    }
    // Swapped in only after every check has passed, which leaves out as it was on failure.
    out.swap(value);
    return true;
}

void VAWebSocketHandler::SlotBinaryMessage(const QByteArray &message)
{
    Json::Value value;
    if (!ParseMessage(message, value)) {
        // At most 256 bytes of the message reach the journal, as 512 hex digits.
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Failed to parse json. %s",
                 message.left(256).toHex().constData());
        return;
    }
    emit SigNewMsg(value);
}
