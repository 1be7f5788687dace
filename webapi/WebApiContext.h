#pragma once
// What the request path reads of the signed-in state that the layers above it keep: the login
// connection with its session, the certificate the user accepted, and where each server is
// reached. The web API owns this seam; the global stores install their answers at start-up
// (store/StoreWebApiContext, from GlobalStore::InitGlobalStore()) and report every change of the
// login connection through NotifyConnectionInfoChanged(). Until a source is installed the answers
// are those of empty stores: no connection, no accepted certificate, the local host's default
// record for server 0 and a reset record for any other id.
// Threads: Install() once at start-up, before requests are sent. The answers are read on the GUI
// thread and by the request workers (the certificate on every TLS error), so a source answers
// from any thread. SigConnectionInfoChanged() is emitted on the thread that changed the
// connection (the GUI thread).

#include <QObject>

#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/SslCertificatePack.h"

class WebApiContext : public QObject
{
    Q_OBJECT
public:
    // The answers of the layer that keeps the signed-in state.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual BorvConnectionInfo GetConnectionInfo() const = 0;
        virtual SslCertificatePack GetCertificate() const = 0;
        // Id 0 the connected host, a listed id its record, any other id a reset record.
        virtual BorvServerInfo GetServerInfo(int serverId) const = 0;
    };

    // The process-wide instance that carries the change signal; lives until process exit.
    static WebApiContext *Instance();
    // Installs the answers (not owned); null restores those of empty stores.
    static void Install(Source *source);

    static BorvConnectionInfo GetConnectionInfo();
    static SslCertificatePack GetCertificate();
    static BorvServerInfo GetServerInfo(int serverId);

    // Emits SigConnectionInfoChanged() on the instance.
    static void NotifyConnectionInfoChanged();

signals:
    // The login connection or its session changed: read GetConnectionInfo() again.
    void SigConnectionInfoChanged();

private:
    WebApiContext() = default;
};
