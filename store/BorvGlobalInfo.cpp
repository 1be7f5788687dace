#include "store/BorvGlobalInfo.h"

#include <QDateTime>
#include <QReadLocker>
#include <QWriteLocker>

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace BorvGlobalInfoFile {
// Address of the beta feedback page shown by the desktop's bug-report entry.
const char *const kFeedbackPageUrl = "https://feedback.borvath.com/vantory";
}  // namespace BorvGlobalInfoFile

BorvGlobalInfo::BorvGlobalInfo(QObject *parent)
    : QObject(parent),
      m_uid(4294967295u),
      m_staySignedIn(false),
      m_defWallpaperCnt(0),
      m_needRemindFarlink(true),
      m_openInNewWinMode(false),
      m_lmxStandaloneMode(true)
{
}

BorvGlobalInfo::~BorvGlobalInfo() = default;

void BorvGlobalInfo::SyncLocalhost()
{
    GlobalStore::GetServerList()->SetLocalhostConnectionInfo(
        m_connection.connection.host, m_connection.connection.port, m_connection.session.sid,
        m_connection.connection.https);
}

void BorvGlobalInfo::SetConnectionInfo(const QString &host, int port, const QString &sid, bool https,
                                       const QString &farlinkId, const QString &deviceId)
{
    m_connection.connection.host = host;
    m_connection.connection.port = port;
    m_connection.connection.https = https;
    m_connection.connection.farlinkId = farlinkId;
    m_connection.session.sid = sid;
    m_connection.session.deviceId = deviceId;
    SyncLocalhost();
    emit SigConnectionInfoChanged();
}

void BorvGlobalInfo::SetConnectionInfo(const BorvConnectionInfo &info)
{
    m_connection = info;
    SyncLocalhost();
    emit SigConnectionInfoChanged();
}

void BorvGlobalInfo::SetBorvToken(const QString &token)
{
    m_connection.session.token = token;
    emit SigConnectionInfoChanged();
}

void BorvGlobalInfo::SetDualAuthCookie(const QString &cookie)
{
    m_connection.session.dualAuthCookie = cookie;
    emit SigConnectionInfoChanged();
}

SslCertificatePack BorvGlobalInfo::GetCertificate() const
{
    QReadLocker locker(&m_certLock);
    return m_certPack;
}

void BorvGlobalInfo::SetCertificate(const SslCertificatePack &pack)
{
    QWriteLocker locker(&m_certLock);
    m_certPack = pack;
}

QString BorvGlobalInfo::ConvertCertToBase64Str(const QSslCertificate &cert)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (cert.isNull() || now < cert.effectiveDate() || now > cert.expiryDate() || cert.isBlacklisted()) {
        return QString();
    }
    return QString::fromLatin1(cert.toPem().toBase64());
}

QSslCertificate BorvGlobalInfo::ConvertBase64StrToCert(const QString &text)
{
    if (text.isEmpty()) {
        return QSslCertificate();
    }
    return QSslCertificate(QByteArray::fromBase64(text.toUtf8()), QSsl::Pem);
}

void BorvGlobalInfo::Reset()
{
    m_uid = 4294967295u;
    m_userName = QString();
    m_password = QString();
    m_reportUrl.clear();
    m_staySignedIn = false;
    m_connection.Reset();
    {
        QWriteLocker locker(&m_certLock);
        m_certPack.Reset();
    }
    m_lmxStandaloneMode = true;
    emit SigConnectionInfoChanged();
}
