/*
 * Keeps one connection, one certificate and one host record behind a read-write lock and hands
 * them out by value. The setters write under the lock; those that touch the connection, and Reset,
 * notify once the lock is released.
 */
#include "TestWebApiContext.h"

#include <QReadLocker>
#include <QWriteLocker>

TestWebApiContext::TestWebApiContext()
{
    m_host.ResetLocalHost();
}

TestWebApiContext *TestWebApiContext::Get()
{
    // The lambda runs once, on the first call, so the source is installed before a caller gets the
    // pointer.
    static TestWebApiContext *context = [] {
        static TestWebApiContext instance;
        WebApiContext::Install(&instance);
        return &instance;
    }();
    return context;
}

void TestWebApiContext::SetConnectionInfo(const QString &host, int port, const QString &sid, bool https,
                                          const QString &farlinkId, const QString &deviceId)
{
    {
        // The inner block ends the write lock before the notification. A listener that calls a
        // getter on this thread would otherwise block, as a QReadWriteLock is not recursive by
        // default.
        QWriteLocker locker(&m_lock);
        m_connection.connection.host = host;
        m_connection.connection.port = port;
        m_connection.connection.https = https;
        m_connection.connection.farlinkId = farlinkId;
        m_connection.session.sid = sid;
        m_connection.session.deviceId = deviceId;
        // Same values, same lock: a reader never finds the host record ahead of the connection.
        m_host.SetIp(host);
        m_host.SetPort(port);
        m_host.SetSid(sid);
        m_host.SetHttps(https);
    }
    WebApiContext::NotifyConnectionInfoChanged();
}

void TestWebApiContext::SetBorvToken(const QString &token)
{
    {
        QWriteLocker locker(&m_lock);
        m_connection.session.token = token;
    }
    WebApiContext::NotifyConnectionInfoChanged();
}

void TestWebApiContext::SetDualAuthCookie(const QString &cookie)
{
    {
        QWriteLocker locker(&m_lock);
        m_connection.session.dualAuthCookie = cookie;
    }
    WebApiContext::NotifyConnectionInfoChanged();
}

void TestWebApiContext::SetCertificate(const SslCertificatePack &pack)
{
    QWriteLocker locker(&m_lock);
    m_certificate = pack;
}

void TestWebApiContext::Reset()
{
    {
        QWriteLocker locker(&m_lock);
        m_connection.Reset();
        m_certificate.Reset();
        m_host.ResetLocalHost();
    }
    WebApiContext::NotifyConnectionInfoChanged();
}

BorvConnectionInfo TestWebApiContext::GetConnectionInfo() const
{
    QReadLocker locker(&m_lock);
    return m_connection;
}

SslCertificatePack TestWebApiContext::GetCertificate() const
{
    QReadLocker locker(&m_lock);
    return m_certificate;
}

BorvServerInfo TestWebApiContext::GetServerInfo(int serverId) const
{
    QReadLocker locker(&m_lock);
    // Id 1, for example, gets a default-constructed record.
    return serverId == 0 ? m_host : BorvServerInfo();
}
