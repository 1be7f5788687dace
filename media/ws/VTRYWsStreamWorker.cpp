/*
 * Everything sent to the server goes through SlotProcessWrite, which empties two lists: control
 * messages, touched only on this thread, and the reader's texts, shared under the write mutex.
 * SlotExecute must run first, as it creates the socket and the timer. Received frames are parsed
 * and passed to the client's Enqueue, which may block this thread and then calls back into the
 * same registering and sending methods, so traffic to the server continues without the event loop.
 */
#include "media/ws/VTRYWsStreamWorker.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>

#include "core/JournalSender.h"
#include "media/ws/VTRYWsClient.h"
#include "media/ws/WsStreamReader.h"
#include "webapi/BorvWebApi.h"
#include "webapi/WebSocketUtils.h"

VTRYWsStreamWorker::VTRYWsStreamWorker(const QString &url, const QString &cookie, VTRYWsClient *client)
    : m_url(url), m_cookie(cookie), m_client(client)
{
}

VTRYWsStreamWorker::~VTRYWsStreamWorker()
{
    if (m_socket) {
        // Before the timer is deleted, because CloseSocket still stops it.
        CloseSocket();
        delete m_socket;
        m_socket = nullptr;
    }
    delete m_keepAliveTimer;
    m_keepAliveTimer = nullptr;
}

void VTRYWsStreamWorker::CloseSocket()
{
    // Cutting the connections first keeps close() from calling SlotDisconnected and stops further
    // frames from arriving; the client is therefore told directly on the next line.
    m_socket->disconnect(this);
    m_client->SetConnected(false);
    if (m_keepAliveTimer)
        m_keepAliveTimer->stop();
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void VTRYWsStreamWorker::SlotExecute()
{
    // Created here and not in the constructor, which runs before the worker is moved to its
    // thread; the socket and timer must belong to the thread that uses them.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
    m_keepAliveTimer = new QTimer(this);
    WebSocketUtils::Configure(m_socket);
    m_socket->setReadBufferSize(kReadBufferSize);
    connect(m_socket, &QWebSocket::connected, this, &VTRYWsStreamWorker::SlotConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &VTRYWsStreamWorker::SlotDisconnected);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &VTRYWsStreamWorker::SlotBinaryReceived);
    // The handshake request goes out once the connection is made: the server is reachable.
    connect(m_socket, &QWebSocket::bytesWritten, this, [this](qint64) { m_client->SetReachedServer(); });
    // A connection that fails before it is made (refused, handshake or certificate refused)
    // may end without a disconnection: the client's wait must end all the same.
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                // Once connected, an error is left to the disconnected signal, so the client is
                // not marked closed from here.
                if (!m_client->IsConnected())
                    m_client->SetConnected(false);
            });
    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "m_strUrl = %s",
             BorvWebApi::RedactedUrl(request.url()).toUtf8().constData());
    BorvWebApi::ConfigureRequest(request, WsStreamReader::GetSessionInfo(m_cookie));
    m_socket->open(request);
    m_keepAliveTimer->setInterval(kKeepAliveMs);
    connect(m_keepAliveTimer, &QTimer::timeout, this, [this] {
        RegisterKeepAlive();
        SlotProcessWrite();
    });
}

void VTRYWsStreamWorker::SlotConnected()
{
    m_client->SetConnected(true);
    m_keepAliveTimer->start();
    // Starts the count at the connection; from the initial 0, the first frame would already queue
    // a keep-alive under the system clock.
    m_lastKeepAlive = VTRYWsClient::Now();
}

void VTRYWsStreamWorker::SlotDisconnected()
{
    m_client->SetConnected(false);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "disconnected [%p], m_strUrl = [%s]",
             static_cast<void *>(this),
             BorvWebApi::RedactedUrl(QUrl(m_url, QUrl::TolerantMode)).toUtf8().constData());
    if (m_keepAliveTimer)
        m_keepAliveTimer->stop();
}

void VTRYWsStreamWorker::SlotBinaryReceived(const QByteArray &message)
{
    PushNewMsg(message);
}

void VTRYWsStreamWorker::PushNewMsg(const QByteArray &message)
{
    if (m_client->IsAborted()) {
        if (m_socket) {
            CloseSocket();
        }
        return;
    }
    WsPackageData package;
    if (!WsPackageData::Parse(message, package)) {
        // The lengths come from the network: a frame that cannot be framed is dropped whole
        // and the stream goes on.
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_WARNING, "Drop malformed frame: %d bytes", message.size());
        return;
    }
    // Control changes and the reader's writes come as queued calls of their own, and the
    // keep-alive timer runs on the same loop; a frame checks only the keep-alive's time, as the
    // clients' clock (injected in tests) tells it.
    RegisterKeepAlive();
    if (!m_controlMessages.isEmpty())
        SlotProcessWrite();
    // Runs on this thread with the client's mutex released. RegisterControl is needed here because
    // a queued SlotUpdateControl cannot run meanwhile; when it runs later it finds the values
    // already sent. The result can be ignored: a package is dropped only on abort, and the next
    // message then closes the socket.
    m_client->Enqueue(package, [this] {
        RegisterKeepAlive();
        RegisterControl();
        SlotProcessWrite();
    });
}

// Timer and frames share one time stamp, so they do not double a keep-alive. With the last at
// 50000, a call at 60000 adds nothing and one at 60001 does.
void VTRYWsStreamWorker::RegisterKeepAlive()
{
    const qint64 now = VTRYWsClient::Now();
    if (now - m_lastKeepAlive > kKeepAliveMs) {
        m_controlMessages.append(QStringLiteral("keepAlive"));
        m_lastKeepAlive = now;
    }
}

// Only what differs is named: going from 1000 to 1200 gives "speed=1.2", with a pause as well
// "pause=true&speed=1.2". Several changes between two calls collapse into the latest, and a value
// that has returned to the last one sent adds nothing.
void VTRYWsStreamWorker::RegisterControl()
{
    const bool pause = m_client->RequestedPause();
    const int speed = m_client->RequestedSpeed();
    if (pause == m_lastSentPause && speed == m_lastSentSpeed)
        return;
    QUrlQuery query;
    if (pause != m_lastSentPause) {
        m_lastSentPause = pause;
        query.addQueryItem(QStringLiteral("pause"), pause ? QStringLiteral("true") : QStringLiteral("false"));
    }
    if (speed != m_lastSentSpeed) {
        m_lastSentSpeed = speed;
        query.addQueryItem(QStringLiteral("speed"), QString::number(speed / 1000.0, 'g', 6));
    }
    if (!query.isEmpty())
        m_controlMessages.append(query.toString());
}

void VTRYWsStreamWorker::RegisterWriteMessage(const QString &text)
{
    QMutexLocker locker(&m_writeMutex);
    m_writeMessages.append(text);
    // Counted under the mutex together with the append, so SlotProcessWrite can see whether texts
    // wait without locking.
    ++m_pending;
}

void VTRYWsStreamWorker::SendLogged(const QString &text)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "strMessage = %s, [%p]", text.toUtf8().constData(),
             static_cast<void *>(this));
    m_socket->sendTextMessage(text);
}

void VTRYWsStreamWorker::SlotProcessWrite()
{
    if (!m_socket) {
        // Without a socket control messages are discarded, while the reader's texts stay listed
        // and counted.
        m_controlMessages.clear();
        return;
    }
    if (!m_controlMessages.isEmpty()) {
        for (const QString &text : qAsConst(m_controlMessages))
            SendLogged(text);
        m_controlMessages.clear();
        // Read without the mutex: a text registered just after this is not lost, since SendText
        // queues another call of this slot.
        if (m_pending == 0) {
            m_socket->flush();
            return;
        }
    } else if (m_pending == 0) {
        return;
    }
    {
        QMutexLocker locker(&m_writeMutex);
        for (const QString &text : qAsConst(m_writeMessages))
            SendLogged(text);
        m_writeMessages.clear();
        // Reset under the same lock as the clearing, so a text added by another thread cannot lose
        // its count.
        m_pending = 0;
    }
    // Writes out at once what the socket accepts, which matters when called from Enqueue's wait,
    // where no event loop would do it.
    m_socket->flush();
}

void VTRYWsStreamWorker::SlotUpdateControl()
{
    RegisterControl();
    SlotProcessWrite();
}
