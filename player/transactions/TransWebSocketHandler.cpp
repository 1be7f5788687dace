/*
 * Keeps one websocket open for a device and turns its text frames into SigNewMsg. The constructor
 * opens the socket through InitWebSocket; a loss reaches SlotDisconnected, which drops the socket
 * and schedules InitWebSocket again after a growing delay. m_socket is the current socket or null,
 * and slots compare sender() with it, so late signals from a replaced socket are ignored.
 * m_certRefused, once set, ends this cycle for the life of the object.
 */
#include "player/transactions/TransWebSocketHandler.h"

#include <QWebSocket>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/CMSInfo.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/WebSocketUtils.h"
#include "widget/analytics/VAClock.h"

namespace TransWebSocketHandlerFile {

// Server id 0 is never relayed, and a missing CMSInfo counts as no relay.
bool IsRelayed(int crvId)
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    return crvId >= 1 && cms && cms->IsVideoRelayEnabled();
}

}  // namespace TransWebSocketHandlerFile

TransWebSocketHandler::TransWebSocketHandler(int crvId, int posId) : m_crvId(crvId), m_posId(posId)
{
    InitWebSocket();
}

TransWebSocketHandler::~TransWebSocketHandler()
{
    // The scheduled callback captures this, so it must not outlive the handler.
    VAClock::Instance()->Cancel(m_reopenId);
    if (m_socket) {
        // Disconnected before closing, so that the close is not taken for a loss and answered with
        // a new reopening.
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

// For server 3 and device 7, a relay gives server 0's address with crvId=3&id=7; a direct
// connection gives server 3's address with crvId=0&id=7.
QString TransWebSocketHandler::GetUrl() const
{
    const bool relayed = TransWebSocketHandlerFile::IsRelayed(m_crvId);
    return WebSocketUtils::GetSchemeIpPath(relayed ? 0 : m_crvId) +
           QStringLiteral("/vtry_transaction_task/?crvId=%1&id=%2").arg(relayed ? m_crvId : 0).arg(m_posId);
}

bool TransWebSocketHandler::IsConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TransWebSocketHandler::DropSocket()
{
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        // This can run inside a signal of the same socket, so deletion waits for the event loop.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void TransWebSocketHandler::InitWebSocket()
{
    DropSocket();
    if (m_certRefused)
        return;
    // The request must be made for the same server whose address GetUrl chose.
    const int target = TransWebSocketHandlerFile::IsRelayed(m_crvId) ? 0 : m_crvId;
    const QString url = GetUrl();
    const BorvNetworkRequest request(url, target);
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    m_socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    // TLS 1.2 or later with the peer verified; the accepted certificate of the signed-in host is
    // let through there, and SlotHandleSslErrors notes every other.
    WebSocketUtils::Configure(m_socket);
    connect(m_socket, &QWebSocket::connected, this, &TransWebSocketHandler::SlotConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &TransWebSocketHandler::SlotDisconnected);
    connect(m_socket, &QWebSocket::sslErrors, this, &TransWebSocketHandler::SlotHandleSslErrors);
    // A refused opening (an HTTP error to the handshake) ends without disconnected(): an error
    // before the socket has connected counts as the loss.
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                // Errors on a connected socket are left to disconnected(), which reports that loss
                // itself.
                if (m_socket && sender() == m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
                    SlotDisconnected();
            });
    VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_DEBUG, "Open transaction web socket %s",
             VTRYJson::RedactUrlPasswords(url.toStdString()).c_str());
    m_socket->open(request);
}

void TransWebSocketHandler::SlotConnected()
{
    if (!m_socket || sender() != m_socket)
        return;
    m_retryMs = kFirstRetryMs;
    connect(m_socket, &QWebSocket::textMessageReceived, this, &TransWebSocketHandler::SlotTextMessage,
            Qt::UniqueConnection);
}

void TransWebSocketHandler::SlotDisconnected()
{
    if (!m_socket || sender() != m_socket)
        return;
    // Clears m_socket, so a second signal for the same loss stops at the check above and does not
    // double the delay again.
    DropSocket();
    if (m_reopenId > 0 || m_certRefused)
        return;
    // Successive losses without a connection wait 500, 1000, 2000, 4000, 8000, 16000 and then
    // 30000 ms, as 32000 is capped.
    const int delay = m_retryMs;
    m_retryMs = std::min(m_retryMs * 2, kLastRetryMs);
    VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_WARNING, "Transaction web socket [%d %d] lost, reopened in %d ms",
             m_crvId, m_posId, delay);
    m_reopenId = VAClock::Instance()->Schedule(this, delay, [this]() {
        // Reset before opening; otherwise the next loss would find a reopening still pending and
        // schedule none.
        m_reopenId = 0;
        InitWebSocket();
    });
}

void TransWebSocketHandler::SlotHandleSslErrors(const QList<QSslError> &errors)
{
    if (!m_socket || sender() != m_socket)
        return;
    const QString host = m_socket->requestUrl().host(QUrl::FullyDecoded);
    if (WebSocketUtils::IsAcceptedPeer(host, m_socket->sslConfiguration().peerCertificate()))
        return;
    VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_ERROR,
             "Transaction web socket [%d %d]: the server's certificate is not the accepted one (%d errors)", m_crvId,
             m_posId, int(errors.size()));
    // Set before the loss that follows the failed handshake, so that SlotDisconnected drops the
    // socket without scheduling another.
    m_certRefused = true;
    emit SigSslCertChanged();
}

bool TransWebSocketHandler::ParseMessage(const QString &message, Json::Value &out)
{
    const QByteArray bytes = message.toUtf8();
    // The limit counts UTF-8 bytes, not characters; exactly 262144 bytes still pass.
    if (bytes.size() > kMaxMessageBytes)
        return false;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxDepth;
    Json::Value value;
    if (VTRYJson::ParseWith(builder, bytes.constData(), bytes.constData() + bytes.size(), value) != 0 ||
        !value.isObject())
        return false;
    out.swap(value);
    return true;
}

void TransWebSocketHandler::SlotTextMessage(const QString &message)
{
    Json::Value value;
    if (!ParseMessage(message, value)) {
        // Only the first 256 characters are logged, which bounds the entry for a large bad frame.
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_DEBUG, "Failed to parse json. %s",
                 message.left(256).toUtf8().constData());
        return;
    }
    emit SigNewMsg(value);
}
