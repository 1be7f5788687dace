#include "login/history/HistoryManagerVtryc.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"

void HistoryManagerVtryc::Init()
{
    ClientSettings settings;
    m_history = FromStoredText(settings.GetLoginHistory().toStdString());
    DownloadHistoryMgr *downloads = FileDownloadMgr::GetHistoryMgr();
    if (!downloads)
        return;
    // A first start has no histories yet; a damaged text reads as an empty history.
    const QJsonDocument stored = QJsonDocument::fromJson(settings.GetDownloadHistory().toUtf8());
    downloads->InitHistoryFromJson(stored.isObject() ? stored.object() : QJsonObject());
    DownloadHistoryMgr::SetSaver([this] { SaveDownloadHistory(); });
}

HistoryManagerVtryc::~HistoryManagerVtryc()
{
    DownloadHistoryMgr::SetSaver({});
}

QList<Json::Value> HistoryManagerVtryc::FromStoredText(const std::string &text)
{
    // A damaged text loads as whatever the reader made of it; the next write replaces it.
    Json::Value stored;
    if (!text.empty())
        VTRYJson::Parse(text, stored);
    QList<Json::Value> history;
    if (!stored.isArray())
        return history;
    history.reserve(int(stored.size()));
    for (Json::Value &entry : stored) {
        if (!entry.isObject())
            continue;
        bool saved = false;
        QString password;
        if (const Json::Value *protectedForm = VTRYJson::FindMember(entry, "Password")) {
            bool ok = false;
            if (protectedForm->isString())
                password = ClientSettingsUtils::DecryptString(
                    QString::fromStdString(protectedForm->asString()), false, &ok);
            saved = ok;
            if (!ok)
                VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
                         "Saved password of a login history entry is unreadable; treated as not saved");
        }
        entry["PwdSaved"] = saved;
        entry["Password"] = password.toStdString();
        history.append(std::move(entry));
    }
    return history;
}

std::string HistoryManagerVtryc::ToStoredText(const QList<Json::Value> &history)
{
    Json::Value stored;
    for (const Json::Value &entry : history) {
        Json::Value copy = entry;
        const bool saved = JsonIn(copy, "PwdSaved", false);
        copy.removeMember("PwdSaved");
        QString protectedForm;
        if (saved) {
            protectedForm =
                ClientSettingsUtils::EncryptString(QString::fromStdString(JsonIn(copy, "Password", "")));
            if (protectedForm.isEmpty())
                VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
                         "Password of a login history entry could not be protected; stored as not saved");
        }
        if (protectedForm.isEmpty())
            copy.removeMember("Password");
        else
            copy["Password"] = protectedForm.toStdString();
        stored.append(std::move(copy));
    }
    return VTRYJson::Write(stored, true);
}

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
    m_dirty = true;
    int found = -1;
    for (int i = 0; i < m_history.size() && found < 0; ++i) {
        if (IsSameEntry(info, m_history.at(i)))
            found = i;
    }
    if (found == 0 && m_history.at(0) == entry) {
        m_dirty = false;
    } else {
        if (found >= 0)
            m_history.removeAt(found);
        m_history.prepend(entry);
    }
    m_pending = BorvLoginInfo();
    Flush();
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
            m_dirty = true;
            return;
        }
    }
}

void HistoryManagerVtryc::DeleteAllHistory()
{
    m_history.clear();
    m_dirty = true;
    Flush();
}

void HistoryManagerVtryc::Flush()
{
    if (!m_dirty)
        return;
    ClientSettings settings;
    settings.SetLoginHistory(QString::fromStdString(ToStoredText(m_history)));
    settings.Save();
    m_dirty = false;
}

void HistoryManagerVtryc::SaveDownloadHistory()
{
    DownloadHistoryMgr *downloads = FileDownloadMgr::GetHistoryMgr();
    if (!downloads)
        return;
    ClientSettings settings;
    settings.SetDownloadHistory(
        QString::fromUtf8(QJsonDocument(downloads->CreateHistoryRecord()).toJson(QJsonDocument::Compact)));
    settings.Save();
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
