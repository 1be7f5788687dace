#pragma once
// One reachability test of the connection search, run by AutoConnectManager on a pool
// thread (DoTask), while the worker object itself belongs to the thread that created it.
//
// The probe (TestConnection): GET of the root URL (redirects of the same scheme followed; a
// port announced in "X-BORV-HTTP-PORT" / "X-BORV-HTTPS-PORT" replaces the port), then GET of
// "/webman/pingpong.cgi" there. It succeeds when the ping reply is JSON whose "boot_done" is
// true and, for a candidate that must prove a Farlink server ID, whose "ezid" is the
// lower-case hexadecimal MD5 of that ID. Each request times out after 5000 ms; HTTPS
// peers are not verified here (the certificate is checked before sign-in).
//
// Stop() (any thread) cancels the request in flight and makes every later step give up; the
// result and finished flag are written by the pool thread and read by the owner under the
// mutex.

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

#include "login/connect/AutoConnectResult.h"

class AutoConnectWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kProbeTimeoutMs = 5000;

    AutoConnectWorker() = default;

    virtual void DoTask() = 0;

    bool TestConnection(const QString &host, unsigned port, bool https, const QString &serverId);

    // "scheme://host:port" (an IPv6 host in brackets), no trailing slash.
    static QString FormatUrl(const QString &host, unsigned port, bool https);
    static QString CreatePingpongUrl(const QString &host, unsigned port, bool https);
    // The url followed by "/webman/pingpong.cgi" (a trailing "/" of the url is not doubled).
    static QString AppendPingpongUrl(const QString &url);
    // The lower-case hexadecimal MD5 of the UTF-8 bytes of a server ID, as "ezid" carries it.
    static QString MakeEzid(const QString &serverId);
    // The address a probe ends at: the server's final URL with the port its header announces (a
    // header that names no port from 1 to 65535 leaves the URL as it is).
    static QString AnnouncedUrl(const QString &finalUrl, const QByteArray &portHeader);
    // Whether a ping reply says the server has booted and, with a server ID, that it is that one.
    static bool IsReadyPing(const QString &reply, const QString &serverId);

    void SetResult(const AutoConnectResult &result);
    void SetFinished(bool finished);
    bool IsFinished();
    bool IsSuccess();
    // Copies without locking, for use once the worker has finished.
    AutoConnectResult GetResult() const { return m_result; }
    QString GetFinalUrl() const { return m_finalUrl; }
    void SetPriority(int priority) { m_priority = priority; }
    int GetPriority() const { return m_priority; }
    void Stop();

signals:
    void SigAbort();

protected:
    bool IsStopped() const { return m_stopped.load(); }

private:
    bool m_finished = false;
    int m_priority = 0;
    QMutex m_mutex;
    AutoConnectResult m_result;
    QString m_finalUrl;
    std::atomic<bool> m_stopped{false};
};
