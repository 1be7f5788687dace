#include "desktop/standin/VAWebSocketHandler.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/CMSInfo.h"
#include "storeutil/ServerLookupUtils.h"
#include "webapi/WebSocketUtils.h"

VAWebSocketHandler::VAWebSocketHandler(int crvId, int streamId, const QString &query)
    : m_crvId(crvId), m_streamId(streamId), m_query(query)
{
    m_keepAliveTimer = new QTimer(this);
    m_keepAliveTimer->setInterval(kKeepAliveMs);
    connect(m_keepAliveTimer, &QTimer::timeout, this, [this]() {
        if (m_socket) {
            m_socket->sendTextMessage(QStringLiteral("keepAlive"));
        }
    });
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    m_reconnectTimer->setInterval(kReconnectMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, &VAWebSocketHandler::InitWebSocket);
    InitWebSocket();
    m_keepAliveTimer->start();
}

VAWebSocketHandler::~VAWebSocketHandler()
{
    m_keepAliveTimer->stop();
    m_reconnectTimer->stop();
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

namespace VAWebSocketHandler_cpp {

bool IsRelayed(int crvId)
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    return crvId >= 1 && cms && cms->IsVideoRelayEnabled();
}

}  // namespace VAWebSocketHandler_cpp

QString VAWebSocketHandler::GetUrl() const
{
    const bool relayed = VAWebSocketHandler_cpp::IsRelayed(m_crvId);
    const int target = relayed ? 0 : m_crvId;
    const QString query = m_query.arg(relayed ? m_crvId : 0).arg(m_streamId);
    return WebSocketUtils::GetSchemeIpPath(target) + QStringLiteral("/vtry_webstream_task/") + query;
}

void VAWebSocketHandler::InitWebSocket()
{
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
    }
    const int target = VAWebSocketHandler_cpp::IsRelayed(m_crvId) ? 0 : m_crvId;
    QNetworkRequest request{QUrl(GetUrl())};
    request.setRawHeader(QByteArrayLiteral("Cookie"), GetCookie(target).toUtf8());
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    m_socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    WebSocketUtils::Configure(m_socket);
    connect(m_socket, &QWebSocket::connected, this, &VAWebSocketHandler::SlotConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &VAWebSocketHandler::SlotDisconnected);
    m_socket->open(request);
}

void VAWebSocketHandler::SlotConnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &VAWebSocketHandler::SlotBinaryMessage,
            Qt::UniqueConnection);
}

void VAWebSocketHandler::SlotDisconnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    // A refused server would otherwise be asked again in a tight loop.
    if (!m_reconnectTimer->isActive()) {
        m_reconnectTimer->start();
    }
}

bool VAWebSocketHandler::ParseMessage(const QByteArray &message, Json::Value &out)
{
    if (message.size() > kMaxMessageBytes) {
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 64;
    Json::Value value;
    std::string errors;
    if (VTRYJson::ParseWith(builder, message.constData(), message.constData() + message.size(), value, &errors) != 0 ||
        !value.isObject()) {
        return false;
    }
    out.swap(value);
    return true;
}

void VAWebSocketHandler::SlotBinaryMessage(const QByteArray &message)
{
    Json::Value value;
    if (!ParseMessage(message, value)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Failed to parse json. %s",
                 message.left(256).toHex().constData());
        return;
    }
    emit SigNewMsg(value);
}
