#pragma once
// Sends the logout request of one session and tells a receiver when the server has answered.
// A network access manager of its own (stand-alone form: it accepts only the certificate pack
// it was given), so the logout outlives the session-key manager's state. It sends once: from
// SlotSignOut, whichever comes first of the owner's call and the fall-back timer armed by
// ArmFallback, so a request that never ends cannot keep the session open. Deletes itself
// when the logout reply has finished. GUI thread only.

#include <QByteArray>
#include <QNetworkRequest>
#include <QPointer>

#include "webapi/BorvNetworkMgr.h"
#include "webapi/SslCertificatePack.h"

class SignOutManager : public BorvNetworkMgr
{
    Q_OBJECT
public:
    SignOutManager(QObject *parent, const SslCertificatePack &pack, const QNetworkRequest &request,
                   QObject *receiver, const char *slot);

    // Sends the logout after waitMs even when SlotSignOut was not called by then.
    void ArmFallback(int waitMs);
    bool IsSent() const { return m_blSent; }

public slots:
    void SlotSignOut();

private:
    QNetworkRequest m_request;
    QPointer<QObject> m_receiver;
    QByteArray m_slot;
    bool m_blSent = false;
};
