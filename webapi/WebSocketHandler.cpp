#include "webapi/WebSocketHandler.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QWebSocket>

#include <memory>
#include <mutex>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApi.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketUtils.h"

namespace WebSocketHandlerFile {

// One thread parses the large frames of every push socket, one after the other: the frames'
// order is the order their messages are handed on in.
QThreadPool *ParsePool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return pool;
}

std::mutex g_hookMutex;
std::function<void()> g_parseHook;

void RunParseHook()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_parseHook;
    }
    if (hook)
        hook();
}

// The frame's message, or null when it is no JSON object (logged).
std::shared_ptr<const Json::Value> ParseFrame(const QString &message)
{
    WebSocketHandlerFile::RunParseHook();
    const QByteArray utf8 = message.toUtf8();
    const std::string text(utf8.constData(), qstrnlen(utf8.constData(), static_cast<uint>(utf8.size())));
    auto root = std::make_shared<Json::Value>();
    if (VTRYJson::Parse(text, *root, true) != 0) {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_DEBUG, "Failed to parse json. %s",
                 BorvWebApi::RedactedText(text.substr(0, 512)).c_str());
        return nullptr;
    }
    if (!root->isObject()) {
        if (!root->isNull()) {
            VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_NOTICE, "Push message dropped: its root is not an object");
        }
        return nullptr;
    }
    return root;
}

}  // namespace WebSocketHandlerFile

void WebSocketHandler::SetParseHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(WebSocketHandlerFile::g_hookMutex);
    WebSocketHandlerFile::g_parseHook = std::move(hook);
}

WebSocketHandler::WebSocketHandler(WebSocketNotifier *notifier) : QObject(notifier), m_notifier(notifier)
{
    m_heartbeat.setSingleShot(true);
    connect(&m_heartbeat, &QTimer::timeout, this, &WebSocketHandler::SlotHeartbeat);
}

void WebSocketHandler::SetHeartbeatMs(int beatMs, int pongWaitMs)
{
    m_beatMs = beatMs;
    m_pongWaitMs = pongWaitMs;
    if (m_heartbeat.isActive()) {
        m_heartbeat.start(m_awaitingPong ? m_pongWaitMs : m_beatMs);
    }
}

void WebSocketHandler::SlotHeartbeat()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        m_heartbeat.stop();
        return;
    }
    if (m_awaitingPong) {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_NOTICE, "Push socket silent: a ping unanswered for %d ms",
                 m_pongWaitMs);
        Stop();
        emit SigDisconnected();
        return;
    }
    m_awaitingPong = true;
    m_socket->ping();
    m_heartbeat.start(m_pongWaitMs);
}

void WebSocketHandler::SlotPong()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    // A pong of an earlier ping proves the server as well as the last one's would.
    m_awaitingPong = false;
    m_heartbeat.start(m_beatMs);
}

WebSocketHandler::~WebSocketHandler()
{
    Stop();
}

QString WebSocketHandler::MakeUrl(const BorvConnectionInfo &info)
{
    // An IPv6 address goes in brackets, as on the request path; bare, its colons would be
    // read as the port.
    const QString &host = info.connection.host;
    return QStringLiteral("%1://%2:%3/vtry_message_task/")
        .arg(info.connection.https ? QStringLiteral("wss") : QStringLiteral("ws"),
             host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host,
             QString::number(info.connection.port));
}

void WebSocketHandler::Start()
{
    Start(WebApiContext::GetConnectionInfo());
}

void WebSocketHandler::Start(const BorvConnectionInfo &info)
{
    QNetworkRequest request{QUrl(MakeUrl(info))};
    BorvWebApi::ConfigureRequest(request, info.session);
    if (m_socket) {
        // A second start replaces the socket; the old one is closed first, so that it can
        // neither keep delivering pushes nor report its loss into the new connection.
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_ERROR, "QWebSocket leak");
        Stop();
    }
    m_host = info.connection.host;
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, nullptr);
    WebSocketUtils::Configure(m_socket);
    // A message beyond the limit closes the socket (close code 1009); the notifier connects anew.
    m_socket->setMaxAllowedIncomingFrameSize(ReplySizeLimit::kPushMessage);
    m_socket->setMaxAllowedIncomingMessageSize(ReplySizeLimit::kPushMessage);
    connect(m_socket, &QWebSocket::connected, this, &WebSocketHandler::SlotConnected);
    connect(m_socket, &QWebSocket::pong, this, &WebSocketHandler::SlotPong);
    connect(m_socket, &QWebSocket::disconnected, this, &WebSocketHandler::SlotDisconnected);
    // A refused or failed opening reports an error and may never report disconnected.
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &WebSocketHandler::SlotSocketError, Qt::QueuedConnection);
    if (info.connection.https) {
        connect(m_socket, &QWebSocket::sslErrors, this, &WebSocketHandler::SlotHandleSslErrors);
    }
    m_socket->open(request);
}

void WebSocketHandler::Stop()
{
    if (!m_socket) {
        return;
    }
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    m_heartbeat.stop();
    m_awaitingPong = false;
    disconnect(socket, nullptr, this, nullptr);
    socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    socket->deleteLater();
}

void WebSocketHandler::SlotConnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    connect(m_socket, &QWebSocket::textMessageReceived, this, &WebSocketHandler::SlotMessageReceived,
            Qt::UniqueConnection);
    m_awaitingPong = false;
    m_heartbeat.start(m_beatMs);
    emit SigConnected();
}

void WebSocketHandler::SlotDisconnected()
{
    if (!m_socket || sender() != m_socket) {
        return;
    }
    if (m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_WARNING, "Push message refused: the server sends more than %lld bytes",
                 static_cast<long long>(ReplySizeLimit::kPushMessage));
    }
    Stop();
    emit SigDisconnected();
}

void WebSocketHandler::SlotSocketError(QAbstractSocket::SocketError error)
{
    QWebSocket *socket = qobject_cast<QWebSocket *>(sender());
    // A connected socket reports its loss through disconnected(); an opening that failed
    // (refused handshake, no server, refused certificate) may stay "connecting" for good.
    if (!m_socket || socket != m_socket || m_socket->state() == QAbstractSocket::ConnectedState) {
        return;
    }
    VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_NOTICE, "Push socket failed: %d", static_cast<int>(error));
    Stop();
    emit SigDisconnected();
}

void WebSocketHandler::SlotMessageReceived(QString strMessage)
{
    // A frame a frame-time can parse is parsed here, unless a larger one before it is still being
    // parsed (the messages keep their order).
    if (m_parsing == 0 && strMessage.size() <= kParseHereChars) {
        if (const std::shared_ptr<const Json::Value> root = WebSocketHandlerFile::ParseFrame(strMessage))
            m_notifier->HandleWebSocketUpdate(*root);
        return;
    }
    ++m_parsing;
    QPointer<WebSocketHandler> handler(this);
    WebSocketHandlerFile::ParsePool()->start([handler, strMessage] {
        std::shared_ptr<const Json::Value> root = WebSocketHandlerFile::ParseFrame(strMessage);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [handler, root] {
                if (!handler)
                    return;
                --handler->m_parsing;
                if (root)
                    handler->m_notifier->HandleWebSocketUpdate(*root);
            },
            Qt::QueuedConnection);
    });
}

void WebSocketHandler::SlotHandleSslErrors(const QList<QSslError> &SslErrors)
{
    for (const QSslError &error : SslErrors) {
        VTRY_LOG(LOG_CATEG_WEBSOCKET, LOG_LEVEL_DEBUG3, "error = %d, msg = %s",
                 static_cast<int>(error.error()), error.errorString().toUtf8().constData());
    }
    QWebSocket *socket = qobject_cast<QWebSocket *>(sender());
    if (socket && WebSocketUtils::IsAcceptedPeer(m_host, socket->sslConfiguration().peerCertificate())) {
        socket->ignoreSslErrors(SslErrors);
    }
}

void WebSocketHandler::SendConnectSlaveCrvCmd(QObject *requester, QStringList serverIds)
{
    if (!m_socket || !requester) {
        return;
    }
    if (serverIds.isEmpty()) {
        if (m_subscriptions.remove(requester) > 0) {
            disconnect(requester, &QObject::destroyed, this, nullptr);
        }
    } else {
        if (!m_subscriptions.contains(requester)) {
            // A requester gone (a window closed) asks for its servers no longer.
            connect(requester, &QObject::destroyed, this, [this, requester] {
                if (m_subscriptions.remove(requester) > 0 && m_socket) {
                    SendSubscriptions();
                }
            });
        }
        m_subscriptions.insert(requester, serverIds);
    }
    SendSubscriptions();
}

void WebSocketHandler::SendSubscriptions()
{
    QStringList merged;
    QSet<QString> seen;
    for (const QStringList &ids : qAsConst(m_subscriptions)) {
        for (const QString &id : ids) {
            if (!seen.contains(id)) {
                seen.insert(id);
                merged.append(id);
            }
        }
    }
    if (m_socket->isValid() && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->sendBinaryMessage(QByteArrayLiteral("connectCrv=") +
                                    merged.join(QLatin1Char(',')).toLatin1());
    }
}
