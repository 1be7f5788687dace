#pragma once
// The signed-in state that the web-API tests set directly, in place of the global stores (a
// higher layer): the login connection with its session, the accepted certificate, and the
// host's record (server 0) kept in step with the connection as the server list keeps it (other
// ids: a reset record). Every
// change of the connection is reported as the global info reports it. Get() installs the
// process-wide instance on first use; Reset() empties it like a sign-out. The certificate is
// read by the request workers, so every answer is taken under a lock.

#include <QReadWriteLock>
#include <QString>

#include "webapi/WebApiContext.h"

class TestWebApiContext : public WebApiContext::Source
{
public:
    static TestWebApiContext *Get();

    void SetConnectionInfo(const QString &host, int port, const QString &sid, bool https,
                           const QString &farlinkId = QString(), const QString &deviceId = QString());
    void SetBorvToken(const QString &token);
    void SetDualAuthCookie(const QString &cookie);
    void SetCertificate(const SslCertificatePack &pack);
    void Reset();

    BorvConnectionInfo GetConnectionInfo() const override;
    SslCertificatePack GetCertificate() const override;
    BorvServerInfo GetServerInfo(int serverId) const override;

private:
    TestWebApiContext();

    mutable QReadWriteLock m_lock;
    BorvConnectionInfo m_connection;
    SslCertificatePack m_certificate;
    BorvServerInfo m_host;
};
