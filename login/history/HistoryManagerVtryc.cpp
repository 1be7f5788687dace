#include "login/history/HistoryManagerVtryc.h"

#include "core/VTRYJson.h"

void HistoryManagerVtryc::CommitLoginInfo(QString serverName, BorvLoginInfo &info, bool savePassword)
{
    Json::Value entry(Json::objectValue);
    entry["ServerName"] = serverName.toStdString();
    entry["Host"] = info.GetHost().toStdString();
    entry["Port"] = info.GetPort();
    entry["User"] = info.GetUsername().toStdString();
    entry["DeviceName"] = info.GetDeviceName().toStdString();
    entry["DeviceId"] = info.GetDeviceId().toStdString();
    entry["FarlinkId"] = info.GetFarlinkId().toStdString();
    entry["Https"] = info.IsHttps();
    entry["SslCert"] = BorvLoginInfo::ConvertCertToBase64Str(info.GetCertificate()).toStdString();
    entry["PwdSaved"] = savePassword;
    if (savePassword)
        entry["Password"] = info.GetPassword().toStdString();
    for (int i = 0; i < m_history.size(); ++i) {
        if (!IsSameEntry(info, m_history.at(i)))
            continue;
        if (i == 0 && m_history.at(0) == entry)
            break;
        m_history.removeAt(i);
        m_history.prepend(entry);
        break;
    }
    if (m_history.isEmpty() || !IsSameEntry(info, m_history.first()))
        m_history.prepend(entry);
    m_pending = BorvLoginInfo();
}

void HistoryManagerVtryc::CommitTmpCertificate(const BorvLoginInfo &info)
{
    m_pending = BorvLoginInfo();
    if (GetCert(info.GetFarlinkId(), info.GetHost(), info.GetPort(), info.GetUsername()).isNull())
        m_pending = info;
}

void HistoryManagerVtryc::DeleteHistory(const Json::Value &entry)
{
    const BorvLoginInfo info(entry);
    for (int i = 0; i < m_history.size(); ++i) {
        if (IsSameEntry(info, m_history.at(i))) {
            m_history.removeAt(i);
            return;
        }
    }
}

void HistoryManagerVtryc::DeleteAllHistory()
{
    m_history.clear();
}

BorvLoginInfo HistoryManagerVtryc::GetLastLoginHistory()
{
    return m_history.isEmpty() ? BorvLoginInfo() : BorvLoginInfo(m_history.first());
}

QSslCertificate HistoryManagerVtryc::GetCert(QString farlinkId, QString host, int port, QString user)
{
    if (!farlinkId.isEmpty() && farlinkId == m_pending.GetFarlinkId())
        return m_pending.GetCertificate();
    if (!m_pending.GetHost().isEmpty() && m_pending.GetHost() == host && m_pending.GetPort() == port)
        return m_pending.GetCertificate();
    for (const Json::Value &entry : qAsConst(m_history)) {
        if (IsSameConnection(farlinkId, host, port, user, entry))
            return BorvLoginInfo::ConvertBase64StrToCert(
                QString::fromStdString(JsonIn(entry, "SslCert", "")));
    }
    return QSslCertificate();
}

QString HistoryManagerVtryc::GetDeviceId(const BorvLoginInfo &info)
{
    for (const Json::Value &entry : qAsConst(m_history)) {
        if (IsSameEntry(info, entry))
            return QString::fromStdString(JsonIn(entry, "DeviceId", ""));
    }
    return QString();
}

QString HistoryManagerVtryc::GetPasswd(bool &pwdSaved, QString farlinkId, QString host, int port,
                                       QString user)
{
    for (const Json::Value &entry : qAsConst(m_history)) {
        if (IsSameConnection(farlinkId, host, port, user, entry)) {
            pwdSaved = JsonIn(entry, "PwdSaved", false);
            return QString::fromStdString(JsonIn(entry, "Password", ""));
        }
    }
    pwdSaved = false;
    return QString();
}
