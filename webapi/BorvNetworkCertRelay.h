#pragma once
// One process-wide relay between the certificate checks of the request path and the GUI thread.
// Every network access manager that follows the signed-in session (not those with a fixed
// certificate) forwards its SigSslCertChanged here, queued, so that listeners on the GUI thread
// hear one signal whatever thread the manager lives on; and SigClearCert reaches every such
// manager (in its own thread), which then forgets the accepted certificate. The relay lives on
// the application's main thread.

#include <QObject>

class BorvNetworkCertRelay : public QObject
{
    Q_OBJECT
public:
    // The relay, made on first use and moved to the application's main thread.
    static BorvNetworkCertRelay *Instance();

signals:
    // A manager met a changed certificate of the signed-in host (emitted on the main thread).
    void SigSslCertChanged();
    // Every manager is to forget the accepted certificate.
    void SigClearCert();

private:
    BorvNetworkCertRelay() = default;
};
