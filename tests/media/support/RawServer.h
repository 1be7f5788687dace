#pragma once
// A scripted TCP server on 127.0.0.1 (free port) for tests of the engine's socket and raw HTTP
// client: each accepted connection is handed, on the server's own thread, to the next handler
// pushed (the last one serves every further connection). Handlers use blocking POSIX calls on
// the descriptor; the server closes it when the handler returns.

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class RawServer
{
public:
    typedef std::function<void(int fd)> Handler;

    RawServer();
    ~RawServer();
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    bool IsListening() const { return m_listenFd >= 0; }
    int Port() const { return m_port; }
    void Push(Handler handler);
    // Connections accepted so far, and what each one received before its handler ended (the
    // bytes the handlers read through ReadRequest/ReadSome).
    int Accepted() const { return m_accepted.load(); }
    QList<QByteArray> Received() const;

    // Helpers for handlers: read up to the empty line ending a request head (what was read is
    // recorded), read up to `max` more bytes (waiting up to `waitMs`), send all bytes, wait.
    QByteArray ReadRequest(int fd);
    QByteArray ReadSome(int fd, int max, int waitMs);
    static bool Send(int fd, const QByteArray &bytes);
    // Waits until the peer closes or `ms` passed (0: until the server stops).
    void WaitClose(int fd, int ms = 0);
    bool Stopping() const { return m_stop.load(); }

    // A port on which nobody listens (bound, then released).
    static int ClosedPort();

private:
    void Run();
    void Record(const QByteArray &bytes);

    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    mutable std::mutex m_lock;
    QList<Handler> m_handlers;
    QList<QByteArray> m_received;
    std::thread m_thread;
};
