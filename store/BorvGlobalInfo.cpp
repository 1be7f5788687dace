#include "store/BorvGlobalInfo.h"

#include <QDateTime>
#include <QReadLocker>
#include <QWriteLocker>

#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/EmapSettingReply.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvGlobalInfoFile {
// Address of the beta feedback page shown by the desktop's bug-report entry.
const char *const kFeedbackPageUrl = "https://feedback.borvath.com/vantory";

QString Text(const Json::Value &data, const char *key)
{
    return QString::fromStdString(JsonIn(data, key, ""));
}
}  // namespace BorvGlobalInfoFile

BorvGlobalInfo::BorvGlobalInfo(QObject *parent)
    : QObject(parent),
      m_uid(kNoUid),
      m_staySignedIn(false),
      m_defWallpaperCnt(0),
      m_userPriv(0),
      m_needRemindFarlink(true),
      m_standaloneAppType(static_cast<BORV_APP>(-1)),
      m_emapQueryReqId(0),
      m_emapTraverse(false),
      m_openInNewWinMode(false),
      m_lmxStandaloneMode(true),
      m_networkReqId(0)
{
    m_lmxTimeTimer.setSingleShot(true);
    m_lmxTimeTimer.setInterval(kVntTimePollMs);
    connect(&m_lmxTimeTimer, &QTimer::timeout, this, &BorvGlobalInfo::SlotLoadVntTime);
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

bool BorvGlobalInfo::IsOperAllow(PRIV_OPER_SETTING oper) const
{
    const QString flags = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    if (oper < 0 || oper >= flags.size()) {
        return false;
    }
    return flags.at(oper) == QLatin1Char('0');
}

void BorvGlobalInfo::SetUserInfo(const Json::Value &data)
{
    using BorvGlobalInfoFile::Text;
    m_userPriv = JsonIn(data, "userPriv", 0);
    m_uid = JsonIn(data, "uid", 0u);
    m_servName = Text(data, "hostname");
    m_vntVersion = Text(data, "CMSMinVersion");
    m_lmx300MinVersion = Text(data, "LMX300MinVersion");
    m_clientMinVersion = Text(data, "VntClientMinVersion");
    m_lmx100MinVersion = HasJsonMember(data, "LMX100LoginMinVersion") ? Text(data, "LMX100LoginMinVersion")
                                                                      : Text(data, "LMX100MinVersion");
    m_lmxApp100MinVersion = Text(data, "LMX100MinVersion");
    m_lmx200MinVersion = Text(data, "LMX200MinVersion");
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

void BorvGlobalInfo::LoadSortInfo(const Json::Value &sortInfo)
{
    m_sortInfo = sortInfo;
}

BorvSortInfo BorvGlobalInfo::GetSortInfo(const QString &moduleName) const
{
    const std::string key = moduleName.toStdString();
    return BorvSortInfo(QString::fromStdString(JsonIn(m_sortInfo, key.c_str(), "")));
}

void BorvGlobalInfo::SetSortInfo(int serverId, const QString &moduleName, const BorvSortInfo &sortInfo)
{
    const std::string key = moduleName.toStdString();
    const std::string text = sortInfo.GetString().toStdString();
    if (!m_sortInfo.isObject()) {
        m_sortInfo = Json::Value(Json::objectValue);
    }
    m_sortInfo[key] = text;
    Json::Value params(Json::objectValue);
    params["moduleName"] = key;
    params["sortInfo"] = text;
    SendWebApi(QStringLiteral("BORV.Vantory.Sort"), QStringLiteral("Set"), 1, serverId, params,
               QSharedPointer<BorvWebApiCallback>());
}

int BorvGlobalInfo::QueryEmapSetting(int serverId)
{
    if (m_emapQueryReqId > 0) {
        AbortReq(m_emapQueryReqId);
        m_emapQueryReqId = 0;
    }
    m_emapQueryReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("GetSetting"), 1, serverId,
                   Json::Value(Json::objectValue), QSharedPointer<Destructible>(new IdHolder(serverId)),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvGlobalInfo>(
                       this, &BorvGlobalInfo::QueryEmapSettingBack)),
                   nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return m_emapQueryReqId;
}

void BorvGlobalInfo::QueryEmapSettingBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible> owner)
{
    m_emapQueryReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to get emap advanced setting");
    }
    const IdHolder *holder = dynamic_cast<const IdHolder *>(owner.data());
    if (!holder) {
        return;
    }
    // A failed query caches the defaults.
    const EmapSettingReply reply = EmapSettingReply::Read(success, data);
    m_subEmapOpenType[holder->GetId()] = reply.subEmapOpenType;
    m_emapFixedAspectRatio[holder->GetId()] = reply.fixedAspectRatio;
    emit SigQueryEmapSettingBack();
}

void BorvGlobalInfo::SlotLoadNetwork()
{
    if (m_networkReqId > 0) {
        AbortReq(m_networkReqId);
    }
    Json::Value params(Json::objectValue);
    params["network_method"] = "list";
    m_networkReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.System"), QStringLiteral("Network"), 1, 0, params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvGlobalInfo>(
                       this, &BorvGlobalInfo::LoadNetworkBack)));
}

void BorvGlobalInfo::LoadNetworkBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_networkReqId = 0;
    if (success && data.isArray() && !data.empty()) {
        m_ip = QString::fromStdString(JsonIn(data[0], "ip", ""));
    }
}

void BorvGlobalInfo::SlotLoadVntTime()
{
    // The server time is polled only by the decoder device working alone; this client keeps
    // its clock difference from the session data and the push channel (TimeInfo).
}

void BorvGlobalInfo::Reset()
{
    // Late answers of the previous session must not land in the next one.
    if (m_emapQueryReqId > 0) {
        AbortReq(m_emapQueryReqId);
    }
    if (m_networkReqId > 0) {
        AbortReq(m_networkReqId);
    }
    m_emapQueryReqId = 0;
    m_networkReqId = 0;
    m_uid = kNoUid;
    m_ip.clear();
    m_servName.clear();
    m_userName = QString();
    m_password = QString();
    m_vntVersion.clear();
    m_lmx300MinVersion.clear();
    m_lmx100MinVersion.clear();
    m_lmx200MinVersion.clear();
    m_clientMinVersion.clear();
    m_lmxApp100MinVersion.clear();
    m_vntVerMap.clear();
    m_defWallpaperCnt = 0;
    m_needRemindFarlink = true;
    m_reportUrl.clear();
    m_staySignedIn = false;
    m_userPriv = 0;
    m_connection.Reset();
    {
        QWriteLocker locker(&m_certLock);
        m_certPack.Reset();
    }
    m_lmxTimeTimer.stop();
    m_sortInfo = Json::Value();
    m_subEmapOpenType.clear();
    m_emapFixedAspectRatio.clear();
    m_emapTraverse = false;
    m_lmxStandaloneMode = true;
    emit SigConnectionInfoChanged();
}
