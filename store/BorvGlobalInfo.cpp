#include "store/BorvGlobalInfo.h"

#include <QDateTime>
#include <QReadLocker>
#include <QWriteLocker>

#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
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

void BorvGlobalInfo::SetUserInfo(const Json::Value &data)
{
    auto text = [&data](const char *key) { return QString::fromUtf8(JsonIn(data, key, "").c_str()); };
    m_uid = JsonIn(data, "uid", 0u);
    m_servName = text("hostname");
    m_vntVersion = text("CMSMinVersion");
    m_lmx300MinVersion = text("LMX300MinVersion");
    m_clientMinVersion = text("VntClientMinVersion");
    m_lmx100MinVersion = HasJsonMember(data, "LMX100LoginMinVersion") ? text("LMX100LoginMinVersion")
                                                                      : text("LMX100MinVersion");
    m_lmxApp100MinVersion = text("LMX100MinVersion");
    m_lmx200MinVersion = text("LMX200MinVersion");
    m_defWallpaperCnt = JsonIn(data, "defaultWallpaperCount", 0);
    m_needRemindFarlink = JsonIn(data, "remindFarlinkTunnel", true);
    m_vntVerMap = VTRYJson::ToQVariant(data.isObject() ? data["version"] : Json::Value()).toMap();
    m_reportUrl = QString::fromLatin1(BorvGlobalInfoFile::kFeedbackPageUrl);
    emit SigLoadInfoDone();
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
