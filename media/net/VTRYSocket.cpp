/*
 * Carries out connecting, reading and writing as blocking calls on a Qt socket made on demand, TLS
 * or plain depending on m_secure. BuildConnect() replaces the socket for each attempt, and
 * SetSocketInfo() gives each new one its proxy, TLS settings and signal connections before it is
 * used. A read drains the line cache first, then the socket, and waits in WaitReadable() when
 * nothing is left. The error slot reports through m_connError and Abort() through m_abort; the
 * loops check these flags between waits. ReadData() and WriteData() make no socket themselves, so
 * BuildConnect() has to come first.
 */
#include "media/net/VTRYSocket.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTime>
#include <cstring>
#include <mutex>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "core/JournalSender.h"
#include "media/MediaUtils.h"
#include "media/net/SocketProxySettings.h"
#include "webapi/SslUtils.h"

namespace VTRYSocket_ {

// Guards the receiver and slot name as a pair, since sockets may be set up on other threads than
// the one that installs them. The QPointer turns null by itself when the receiver is destroyed.
std::mutex g_receiverLock;
QPointer<QObject> g_certReceiver;
QByteArray g_certSlot;

// Type 1 follows the application-wide proxy and type 2 is an HTTP proxy with optional credentials.
// Every other value gives an explicit NoProxy, which keeps Qt from falling back to the application
// proxy.
QNetworkProxy MakeProxy(const SocketProxySettings &settings)
{
    if (settings.type == 1)
        return QNetworkProxy::applicationProxy();
    if (settings.type == 2) {
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings.host, static_cast<quint16>(settings.port));
        if (settings.authEnabled) {
            proxy.setUser(settings.user);
            proxy.setPassword(settings.password);
        }
        return proxy;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

}  // namespace VTRYSocket_

// No socket is made here; GetSocket() does that on first use. The descriptor is non-blocking so
// that the write in Abort() can never hold up its caller.
VTRYSocket::VTRYSocket(QString host, int port, bool secure, int spare, int tag)
    : m_host(std::move(host)), m_port(port), m_secure(secure), m_spare(spare), m_tag(tag),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

VTRYSocket::~VTRYSocket()
{
    // The sockets are children and go with the QObject.
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void VTRYSocket::SetCertChangedReceiver(QObject *receiver, const char *slot)
{
    std::lock_guard<std::mutex> lock(VTRYSocket_::g_receiverLock);
    VTRYSocket_::g_certReceiver = receiver;
    VTRYSocket_::g_certSlot = receiver && slot ? QByteArray(slot) : QByteArray();
}

void VTRYSocket::Abort()
{
    // The flag is set before the descriptor is signalled, so a reader woken by the write already
    // finds it. The counter is never read back, which makes later polls return at once too.
    m_abort = true;
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        // Only a counter at its maximum refuses the write, and then it is readable already.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
    }
}

bool VTRYSocket::WaitReadable(QAbstractSocket *socket, int ms)
{
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0 || m_wakeFd < 0)
        return socket->waitForReadyRead(qMin(ms, kReadSliceMs));
    pollfd fds[2] = {{static_cast<int>(fd), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    // Zero means a time-out and a negative result an interrupted or failed poll; ReadData() counts
    // the time spent and decides whether to wait again. The wake-up wins even when data has
    // arrived as well.
    if (::poll(fds, 2, ms) <= 0 || (fds[1].revents & POLLIN))
        return false;
    // Qt takes the bytes (a TLS socket decrypts them) without waiting again; a close or an
    // error shows in the socket's state.
    return socket->waitForReadyRead(0);
}

bool VTRYSocket::IsAbortCalled() const
{
    return m_abort.load();
}

QAbstractSocket *VTRYSocket::GetSocket()
{
    if (m_secure) {
        if (!m_ssl) {
            // The member has to be assigned before SetSocketInfo() runs, because that method works
            // on m_ssl or m_tcp directly.
            m_ssl = new QSslSocket(this);
            SetSocketInfo();
        }
        return m_ssl;
    }
    if (!m_tcp) {
        m_tcp = new QTcpSocket(this);
        SetSocketInfo();
    }
    return m_tcp;
}

QSslSocket *VTRYSocket::GetSslSocket()
{
    return m_secure ? static_cast<QSslSocket *>(GetSocket()) : nullptr;
}

void VTRYSocket::SetSocketInfo()
{
    QAbstractSocket *socket = m_secure ? static_cast<QAbstractSocket *>(m_ssl) : m_tcp;
    const QNetworkProxy proxy = VTRYSocket_::MakeProxy(GetSocketProxySettings());
    if (m_secure) {
        QSslConfiguration config = m_ssl->sslConfiguration();
        config.setProtocol(QSsl::TlsV1_2OrLater);
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        config.setCaCertificates(QSslConfiguration::defaultConfiguration().caCertificates());
        m_ssl->setSslConfiguration(config);
        connect(m_ssl, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                &VTRYSocket::SlotHandleSslErrors);
        std::lock_guard<std::mutex> lock(VTRYSocket_::g_receiverLock);
        // The sender is this object, which outlives its sockets, and this code runs again for each
        // new socket. Without UniqueConnection, three attempts would leave three connections and
        // one changed certificate would call the slot three times.
        if (VTRYSocket_::g_certReceiver)
            connect(this, SIGNAL(SigSslCertChanged()), VTRYSocket_::g_certReceiver.data(),
                    VTRYSocket_::g_certSlot.constData(), Qt::UniqueConnection);
    }
    connect(socket, &QAbstractSocket::errorOccurred, this, &VTRYSocket::SlotSocketError);
    // Caps what Qt buffers ahead of the reader; once it is full, TCP flow control slows the sender
    // down.
    socket->setReadBufferSize(kReadBufferSize);
    socket->setProxy(proxy);
}

void VTRYSocket::DeleteSocket()
{
    // No event loop runs on this thread, and no signal of the socket is being delivered here.
    if (m_secure) {
        // Deleted directly because deleteLater() needs an event loop to take effect. The null
        // pointer makes the next GetSocket() build and configure a new socket.
        delete m_ssl;
        m_ssl = nullptr;
    } else {
        delete m_tcp;
        m_tcp = nullptr;
    }
}

void VTRYSocket::DisConnect()
{
    if (m_tcp)
        m_tcp->close();
    if (m_ssl)
        m_ssl->close();
    // Bytes cached from the old connection must not be read as the start of the next one's reply.
    m_cacheLen = m_cachePos = 0;
}

int VTRYSocket::BuildConnect()
{
    if (QThread::currentThread() != thread()) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "cross thread operation detect!");
        return 4;
    }
    DisConnect();
    if (m_abort)
        return 4;
    // A new connection starts without the errors of the old one.
    m_connError = false;
    const qint64 start = UTIL_GetCurrentTimeMS();
    // A call whose attempts all time out waits 1 + 2 + 3 + 4 + 5 s and leaves 6000 here, so the
    // next call starts again at 1000. After a success at 3000 the next call begins with 3 s and
    // waits at most 3 + 4 + 5 s.
    if (m_BuildConnectMs > kLastAttemptMs)
        m_BuildConnectMs = kFirstAttemptMs;

    bool connected = false;
    // Only time-outs lead to another, longer attempt. Any other socket error sets m_connError
    // through SlotSocketError(), so a refused connection ends the loop at once.
    while (m_BuildConnectMs <= kLastAttemptMs && !WaitStopped()) {
        DeleteSocket();
        QAbstractSocket *socket = GetSocket();
        if (m_secure) {
            m_ssl->connectToHostEncrypted(m_host, static_cast<quint16>(m_port), QIODevice::ReadWrite,
                                          QAbstractSocket::IPv4Protocol);
            // This one wait covers both the TCP connection and the TLS handshake.
            connected = m_ssl->waitForEncrypted(m_BuildConnectMs);
        } else {
            socket->connectToHost(m_host, static_cast<quint16>(m_port), QIODevice::ReadWrite,
                                  QAbstractSocket::IPv4Protocol);
            connected = socket->waitForConnected(m_BuildConnectMs);
        }
        if (connected)
            break;
        m_BuildConnectMs += 1000;
    }

    // GetSocket() gives a valid pointer even when an abort kept the loop from making any attempt.
    QAbstractSocket *socket = GetSocket();
    int result = 4;
    // Checked before the socket's state, so an abort that arrives during a successful attempt
    // still drops the connection and returns 4.
    if (m_abort) {
        socket->disconnectFromHost();
    } else if (m_secure ? m_ssl->isEncrypted() : socket->state() == QAbstractSocket::ConnectedState) {
        result = 0;
    } else {
        socket->disconnectFromHost();
        const QByteArray host = m_host.toUtf8();
        if (m_secure)
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Failed to Encrypted %s:%d(%s)", host.constData(),
                     m_port, socket->errorString().toUtf8().constData());
        else
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Failed to connect %s:%d", host.constData(),
                     m_port);
    }
    VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG2,
             "%s BuildConnect %3d %7s, Port %5d, Time %5lld m_BuildConnectMs %d",
             QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8().constData(), m_tag,
             result == 0 ? "Success" : "Failed", static_cast<int>(socket->localPort()),
             static_cast<long long>(UTIL_GetCurrentTimeMS() - start), m_BuildConnectMs);
    return result;
}

// The unread part of the cache runs from m_cachePos to m_cacheLen. An empty cache or a len of 0 or
// less gives 0 and changes nothing.
int VTRYSocket::ReadFromCache(char *dst, int len)
{
    const int n = qMin(len, m_cacheLen - m_cachePos);
    if (n <= 0)
        return 0;
    memcpy(dst, m_cache + m_cachePos, static_cast<size_t>(n));
    m_cachePos += n;
    return n;
}

int VTRYSocket::FinishRead(int got, int len, bool log, qint64 start)
{
    if (log && got < len)
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG2, "ReadData %3d, Time %5lld, Size %8d %8d %8d", m_tag,
                 static_cast<long long>(UTIL_GetCurrentTimeMS() - start), len, len - (got < 0 ? 0 : got),
                 m_byteCount);
    return got;
}

int VTRYSocket::ReadData(char *dst, int len, bool log)
{
    if (len <= 0)
        return 0;
    const qint64 start = log ? UTIL_GetCurrentTimeMS() : 0;
    // Done for large reads as well: the cache may hold the beginning of a payload that was fetched
    // along with the last header line.
    int got = ReadFromCache(dst, len);
    if (got == len)
        return got;
    QAbstractSocket *socket = m_secure ? static_cast<QAbstractSocket *>(m_ssl) : m_tcp;
    if (!socket) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Socket hasn't initialize");
        return FinishRead(got > 0 ? got : -1, len, log, start);
    }
    const int need = len - got;
    // Small reads (header lines) go through the line cache; TLS and payloads go straight to
    // the caller's buffer.
    const bool direct = m_secure || need >= kCacheSize;
    // Nothing is lost here: the cache did not satisfy the request, so it has just been emptied.
    // Starting at 0 leaves room for all of need, which is below kCacheSize on this path.
    if (!direct)
        m_cacheLen = m_cachePos = 0;

    // Moves what the cache holds of the needed bytes to the caller.
    auto takeCached = [&]() {
        if (!direct)
            got += ReadFromCache(dst + got, len - got);
    };
    // Time spent waiting for data in this call; bounded so that a stalled source cannot hold
    // the reading thread for longer than the read time-out.
    QElapsedTimer waitClock;
    qint64 waited = 0;
    while (true) {
        // The cached path asks for as much as fits, not just for need. A one-byte read may fetch
        // 4096 bytes, return the first and leave 4095 for the following calls.
        const qint64 n = direct ? socket->read(dst + got, len - got)
                                : socket->read(m_cache + m_cacheLen, kCacheSize - m_cacheLen);
        if (n > 0) {
            if (log)
                m_byteCount += static_cast<int>(n);
            if (direct) {
                got += static_cast<int>(n);
                if (got >= len)
                    break;
            } else {
                m_cacheLen += static_cast<int>(n);
                if (m_cacheLen >= need) {
                    takeCached();
                    break;
                }
            }
            continue;
        }
        if (n < 0) {
            // Bytes gathered before the error are delivered first; a caller sees -1 only when
            // there were none.
            takeCached();
            if (got > 0) {
                VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Read error but there's data read out.");
                return FinishRead(got, len, log, start);
            }
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Failed to read socket.");
            return FinishRead(-1, len, log, start);
        }
        // Nothing buffered: wait for data or the user's abort, up to the time-out.
        if (m_abort)
            return FinishRead(-1, len, log, start);
        // Unlike a closed connection, a time-out without data returns 0, not -1.
        if (waited >= m_readTimeoutMs) {
            takeCached();
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Wait data Timeout.(error:%s)",
                     socket->errorString().toUtf8().constData());
            return FinishRead(got, len, log, start);
        }
        waitClock.start();
        const bool ready = WaitReadable(socket, static_cast<int>(m_readTimeoutMs - waited));
        // The sum covers all waits of this call and is not reset when data arrives. With a limit
        // of 15000 ms, waits of 6 s and 5 s leave at most 4 s for the next one.
        waited += waitClock.elapsed();
        if (ready)
            continue;
        // Tested before the state, because the peer may have sent its last bytes and closed; those
        // bytes must still be read. A TLS record that is only partly there yields nothing yet, and
        // the loop just waits again.
        if (socket->bytesAvailable() > 0)
            continue;
        if (socket->state() == QAbstractSocket::UnconnectedState || m_connError) {
            takeCached();
            if (got > 0) {
                VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_INFO,
                         "Reach the socket end with QAbstractSocket::UnconnectedState.");
                return FinishRead(got, len, log, start);
            }
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Socket hasn't initialize");
            return FinishRead(-1, len, log, start);
        }
    }
    return FinishRead(got, len, log, start);
}

int VTRYSocket::ReadToLineEnd(char *buf, int len, bool log)
{
    if (!buf || len <= 0)
        return -1;
    int n = 0;
    while (true) {
        char c = 0;
        const int r = ReadData(&c, 1, log);
        if (r < 0)
            return -1;
        // A time-out ends the line too, returning the characters gathered so far, possibly none.
        if (r == 0)
            break;
        if (c == '\r') {
            char lf = 0;
            // Takes the LF that follows the CR; left unread, it would appear as an extra empty
            // line, which in HTTP marks the end of the headers.
            if (ReadData(&lf, 1, log) <= 0)
                return -1;
            break;
        }
        if (c == '\n')
            break;
        buf[n++] = c;
        // With len 4 and the line "abcdef", the buffer ends up as "abc", 4 is returned and "ef"
        // stays unread. A complete line returns at most len - 1, so the result len is unambiguous.
        if (n == len) {
            buf[len - 1] = '\0';
            return len;
        }
    }
    buf[n] = '\0';
    return n;
}

int VTRYSocket::WriteData(const char *data, int len)
{
    QAbstractSocket *socket = m_secure ? static_cast<QAbstractSocket *>(m_ssl) : m_tcp;
    if (!data || len <= 0) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR, "Invalid input parameters.");
        return -1;
    }
    if (!socket)
        return -1;
    const qint64 written = socket->write(data, len);
    // Without an event loop nothing else would hand the bytes to the system.
    socket->flush();
    return written < 0 ? -1 : static_cast<int>(written);
}

bool VTRYSocket::IsReadAvailable()
{
    if (m_cachePos < m_cacheLen)
        return true;
    QAbstractSocket *socket = m_secure ? static_cast<QAbstractSocket *>(m_ssl) : m_tcp;
    if (!socket)
        return false;
    // With no event loop running, the zero-length wait is what lets Qt notice newly arrived data.
    return socket->bytesAvailable() > 0 || socket->waitForReadyRead(0);
}

qint64 VTRYSocket::ReadableBytes()
{
    QAbstractSocket *socket = m_secure ? static_cast<QAbstractSocket *>(m_ssl) : m_tcp;
    qint64 bytes = m_cacheLen - m_cachePos;
    if (socket) {
        socket->waitForReadyRead(0);
        bytes += socket->bytesAvailable();
    }
    return bytes;
}

void VTRYSocket::SlotHandleSslErrors(const QList<QSslError> &SslErrors)
{
    // Runs during the handshake, inside the wait of BuildConnect(). The signal goes out only if
    // the check reports a changed certificate; other errors pass without one.
    if (SslUtils::CheckCertChanged(SslErrors, m_host, m_ssl)) {
        emit SigSslCertChanged();
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_NOTICE, "certificate error");
    }
}

void VTRYSocket::SlotSocketError(QAbstractSocket::SocketError ErrorCode)
{
    QTcpSocket *socket = qobject_cast<QTcpSocket *>(sender());
    // A time-out must not set m_connError, or BuildConnect() would stop after its first attempt.
    // The cast covers TLS as well, since QSslSocket derives from QTcpSocket.
    if (!socket || ErrorCode == QAbstractSocket::SocketTimeoutError)
        return;
    VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG, "Socket ErrorCode: %d (%s)", static_cast<int>(ErrorCode),
             socket->errorString().toUtf8().constData());
    m_connError = true;
}
