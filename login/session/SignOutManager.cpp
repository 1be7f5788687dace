#include "login/session/SignOutManager.h"

#include <QNetworkReply>
#include <QTimer>

#include "core/JournalSender.h"
#include "webapi/BorvWebApi.h"

SignOutManager::SignOutManager(QObject *parent, const SslCertificatePack &pack,
                               const QNetworkRequest &request, QObject *receiver, const char *slot)
    : BorvNetworkMgr(parent, true), m_request(request), m_receiver(receiver), m_slot(slot ? slot : "")
{
    SetSslCertificate(pack);
}

void SignOutManager::ArmFallback(int waitMs)
{
    QTimer::singleShot(waitMs, this, &SignOutManager::SlotSignOut);
}

void SignOutManager::SlotSignOut()
{
    if (m_blSent) {
        return;
    }
    m_blSent = true;
    QNetworkReply *reply = get(m_request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    if (m_receiver && !m_slot.isEmpty()) {
        connect(reply, SIGNAL(finished()), m_receiver.data(), m_slot.constData());
    }
    connect(reply, &QNetworkReply::finished, this, &QObject::deleteLater);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Logout url = %s",
             BorvWebApi::RedactedUrl(m_request.url()).toUtf8().constData());
}
