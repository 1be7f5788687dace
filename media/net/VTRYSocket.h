#pragma once
// The media engine's blocking TCP or TLS connection, under its raw HTTP client. It drives one
// Qt socket without an event loop. A read waits for data in one poll of the socket and of a
// wake-up descriptor that Abort() signals: an abort from another thread ends it at once, and a
// stream that sends nothing (the alert audio between alerts) does not wake its thread until the
// read time-out. Connecting and writing use Qt's blocking waits in short slices, which an abort
// ends within about a second.
//
// Contract:
// - BuildConnect() always drops the old connection and builds a new one, with attempts of 1 to
//   5 s (at most 15 s in all); the attempt length that last succeeded is kept for the next call.
//   It applies the proxy setting and, over TLS, the check of the certificate the user accepted
//   for the signed-in server (a changed certificate emits SigSslCertChanged).
// - ReadData waits until `len` bytes arrived, the peer closed, the user aborted, or no byte came
//   for the read time-out (15 s by default). Header lines come through a 4 KiB line cache.
// - Abort() is the user's one-way stop. A socket error (a refused connection, a remote close)
//   only ends the current connection's waits; the next BuildConnect starts clean.
//
// Threads: the object and its sockets belong to the thread it lives on (BuildConnect refuses
// other threads); only Abort() and IsAbortCalled() may be called from any thread. The socket
// signals arrive inside the blocking waits of the owning thread.

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <atomic>

class QSslSocket;
class QTcpSocket;

class VTRYSocket : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCacheSize = 4096;
    static constexpr int kReadBufferSize = 262144;
    static constexpr int kReadSliceMs = 1000;
    static constexpr int kDefaultReadTimeoutMs = 15000;
    static constexpr int kFirstAttemptMs = 1000;
    static constexpr int kLastAttemptMs = 5000;

    // `spare` is kept and not consulted; `tag` marks this connection's debug lines.
    VTRYSocket(QString host, int port, bool secure, int spare, int tag);
    ~VTRYSocket() override;

    // 0 connected, 4 failed (also after Abort or from a foreign thread).
    int BuildConnect();
    // Bytes read (fewer than `len` when the peer closed or the wait timed out), or -1 on a read
    // error with nothing read, after Abort, or without a connection. `log` counts the bytes for
    // the debug line of a short read.
    int ReadData(char *dst, int len, bool log);
    // One line without its line end (CR LF, CR or LF), NUL-terminated: its length, or `len`
    // when the line did not fit (the rest stays unread; the last stored byte becomes NUL), or -1.
    int ReadToLineEnd(char *buf, int len, bool log);
    // Bytes handed to the socket, or -1.
    int WriteData(const char *data, int len);
    // Copies up to `len` bytes from the line cache.
    int ReadFromCache(char *dst, int len);
    bool IsReadAvailable();
    // Bytes that a read takes without waiting: the line cache's and the socket's (0 without a
    // connection).
    qint64 ReadableBytes();
    void DisConnect();
    void Abort();
    bool IsAbortCalled() const;
    QAbstractSocket *GetSocket();
    QSslSocket *GetSslSocket();

    // Bound of one read's wait for data (ms, in slices of kReadSliceMs).
    void SetReadTimeoutMs(int ms) { m_readTimeoutMs = ms; }
    int GetBuildConnectMs() const { return m_BuildConnectMs; }

    // The object told of a changed server certificate (the window that signs the user out),
    // with the slot to call; installed once at start-up by the layer that owns that window.
    // Sockets created afterwards connect their SigSslCertChanged to it. Null removes it.
    static void SetCertChangedReceiver(QObject *receiver, const char *slot);

signals:
    void SigSslCertChanged();

private slots:
    void SlotHandleSslErrors(const QList<QSslError> &SslErrors);
    void SlotSocketError(QAbstractSocket::SocketError ErrorCode);

private:
    void SetSocketInfo();
    // Waits up to `ms` for data on the socket; false on a time-out, an abort or an interrupted
    // wait. Without a descriptor to poll (a proxied socket), one of Qt's waits of at most a slice.
    bool WaitReadable(QAbstractSocket *socket, int ms);
    void DeleteSocket();
    // Ends a read: logs a short read and returns `got`.
    int FinishRead(int got, int len, bool log, qint64 start);
    bool WaitStopped() const { return m_abort.load() || m_connError.load(); }

    QString m_host;
    int m_port;
    bool m_secure;
    int m_spare;
    int m_BuildConnectMs = kFirstAttemptMs;
    int m_tag;
    int m_readTimeoutMs = kDefaultReadTimeoutMs;
    QTcpSocket *m_tcp = nullptr;
    QSslSocket *m_ssl = nullptr;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_connError{false};
    // Signalled once by Abort(), and readable from then on (-1 when none could be made).
    int m_wakeFd = -1;
    int m_byteCount = 0;
    char m_cache[kCacheSize];
    int m_cacheLen = 0;
    int m_cachePos = 0;
};
