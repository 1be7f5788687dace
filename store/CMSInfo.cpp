#include "store/CMSInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/StoreLinks.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace CMSInfoFile {
bool IsUnderFailover(int failoverStatus)
{
    return failoverStatus == 1 || failoverStatus == 4;
}
}  // namespace CMSInfoFile

CMSInfo *CMSInfo::GetInstance()
{
    static CMSInfo g_CMSInfo;
    return &g_CMSInfo;
}

CMSInfo::CMSInfo() : QObject(nullptr)
{
    Reset();
}

void CMSInfo::Reset()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    m_info = Json::Value();
    m_hostName.clear();
    m_showRecServerMode = false;
    m_paired = false;
    m_enabled = false;
    m_normal = false;
    m_mode = 0;
    m_videoRelayType = 0;
    m_recMask = false;
    m_recStatus = 0;
    m_failoverStatus = 0;
    m_failoverReason = 0;
    emit SigCmsStatusChanged();
}

int CMSInfo::Refresh()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("GetInfo"), 1, 0, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CMSInfo>(this, &CMSInfo::RefreshCallback)));
    return m_reqId;
}

void CMSInfo::RefreshCallback(bool success, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (success) {
        m_info = data;
        ParseCMSInfo();
    } else {
        // The error reply has none of the members: taking it would read as central
        // management switched off, and the next update would then sign the user in again.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to update CMS info");
    }
    emit SigRefeshDone();
}

void CMSInfo::UpdateCmsInfo(const Json::Value &info, bool reSignInOnChange)
{
    if (info == m_info) {
        return;
    }
    if (m_info.isNull()) {
        m_info = info;
        ParseCMSInfo();
        return;
    }
    const int oldMode = m_mode;
    const int oldFailover = m_failoverStatus;
    const bool wasMasked = IsRecMaskMode();
    m_info = info;
    ParseCMSInfo();
    if (wasMasked != IsRecMaskMode() || oldMode != m_mode || oldFailover != m_failoverStatus) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_NOTICE, "CMS role changed: mode %d -> %d, failover %d -> %d",
                 oldMode, m_mode, oldFailover, m_failoverStatus);
        if (reSignInOnChange) {
            emit SigRoleChanged(oldMode, wasMasked, oldFailover);
        }
    }
}

void CMSInfo::ImportFromSession(const QMap<QString, QVariant> &session)
{
    Json::Value info(Json::objectValue);
    info["central_enable"] = session.value(QStringLiteral("blEnabled")).toBool();
    info["central_failover_reason"] = session.value(QStringLiteral("failoverReason")).toInt();
    info["central_failover_status"] = session.value(QStringLiteral("failoverStatus")).toInt();
    info["central_host_ip"] = session.value(QStringLiteral("strPairedHostIp")).toString().toStdString();
    info["central_host_port"] = session.value(QStringLiteral("strPairedHostPort")).toInt();
    info["central_locked"] = session.value(QStringLiteral("blLocked")).toBool();
    info["central_mode"] = session.value(QStringLiteral("mode")).toInt();
    info["central_paired_host_model"] =
        session.value(QStringLiteral("strPairedHostModel")).toString().toStdString();
    info["central_paired_host_name"] =
        session.value(QStringLiteral("strPairedHostName")).toString().toStdString();
    info["central_rec_mask_mode"] = session.value(QStringLiteral("blRecServerMask")).toBool();
    info["central_rec_status"] = session.value(QStringLiteral("recServerStatus")).toInt();
    info["central_video_relay_type"] = session.value(QStringLiteral("VdoRelayType")).toInt();
    UpdateCmsInfo(info);
}

void CMSInfo::ParseCMSInfo()
{
    m_enabled = JsonIn(m_info, "central_enable", false);
    m_mode = JsonIn(m_info, "central_mode", 0);
    m_hostName = QString::fromStdString(JsonIn(m_info, "central_paired_host_name", ""));
    m_videoRelayType = JsonIn(m_info, "central_video_relay_type", 0);
    m_recStatus = JsonIn(m_info, "central_rec_status", 22);
    m_failoverStatus = JsonIn(m_info, "central_failover_status", 0);
    m_failoverReason = JsonIn(m_info, "central_failover_reason", 0);
    const bool slaveMode = m_mode == 2 || m_mode == 3;
    m_recMask = slaveMode && JsonIn(m_info, "central_rec_mask_mode", false);
    if (slaveMode && !m_hostName.isEmpty()) {
        m_paired = true;
        m_normal = m_recStatus == 0;
    } else {
        m_paired = false;
        m_normal = true;
    }
    UpdateCmsRecMask(false);
    emit SigCmsStatusChanged();
}

void CMSInfo::UpdateCmsRecMask(bool force)
{
    if (!force && !StoreLinks::IsUserSignIn()) {
        return;
    }
    const bool show =
        m_enabled && m_mode == 2 && (m_recMask || CMSInfoFile::IsUnderFailover(m_failoverStatus));
    if (show != m_showRecServerMode) {
        m_showRecServerMode = show;
        emit SigShowBlockRecServMode(show);
    }
}

QString CMSInfo::GetHostNameModel() const
{
    return QStringLiteral("%1 (%2)").arg(
        m_hostName, QString::fromStdString(JsonIn(m_info, "central_paired_host_model", "")));
}

QString CMSInfo::GetHostIp() const
{
    return QString::fromStdString(JsonIn(m_info, "central_host_ip", ""));
}

int CMSInfo::GetHostPort() const
{
    return JsonIn(m_info, "central_host_port", 0);
}

bool CMSInfo::IsLocked() const
{
    return JsonIn(m_info, "central_locked", false);
}
