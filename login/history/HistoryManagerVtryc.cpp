#include "login/history/HistoryManagerVtryc.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "platform/DataProtection.h"

void HistoryManagerVtryc::Init()
{
    ClientSettings settings;
    m_history = Load(settings.GetLoginHistory().toStdString(), m_unread);
    // The sign-in form shows the newest entry's saved password unread, and reads it once its
    // first frame is up; with the auto-login option it signs in at once and reads it before that
    // frame: the cipher is set up meanwhile (libcrypto is loaded for it).
    if (m_unread.value(0, false) && settings.IsAutoLogin())
        DataProtection::PrepareCipherInBackground();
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

namespace HistoryManagerVtrycFile {

// Whether an entry's stored password needs libcrypto to be read (a protected form is a
// non-empty text).
bool IsProtected(const Json::Value &entry)
{
    const Json::Value *stored = VTRYJson::FindMember(entry, "Password");
    return stored && stored->isString() && !stored->asString().empty();
}

// Turns an entry's stored password into its in-memory form.
void ReadPassword(Json::Value &entry)
{
    bool saved = false;
    QString password;
    if (const Json::Value *protectedForm = VTRYJson::FindMember(entry, "Password")) {
        bool ok = false;
        if (protectedForm->isString())
            password = ClientSettingsUtils::DecryptString(QString::fromStdString(protectedForm->asString()),
                                                          false, &ok);
        saved = ok;
        if (!ok)
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
                     "Saved password of a login history entry is unreadable; treated as not saved");
    }
    entry["PwdSaved"] = saved;
    entry["Password"] = password.toStdString();
}

}  // namespace HistoryManagerVtrycFile

QList<Json::Value> HistoryManagerVtryc::Load(const std::string &text, QList<bool> &unread)
{
    // A damaged text loads as whatever the reader made of it; the next write replaces it.
    unread.clear();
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
        const bool later = HistoryManagerVtrycFile::IsProtected(entry);
        if (!later)
            HistoryManagerVtrycFile::ReadPassword(entry);
        history.append(std::move(entry));
        unread.append(later);
    }
    if (!unread.contains(true))
        unread.clear();
    return history;
}

QList<Json::Value> HistoryManagerVtryc::FromStoredText(const std::string &text)
{
    QList<bool> unread;
    QList<Json::Value> history = Load(text, unread);
    for (int i = 0; i < unread.size(); ++i) {
        if (unread.at(i))
            HistoryManagerVtrycFile::ReadPassword(history[i]);
    }
    return history;
}

std::string HistoryManagerVtryc::ToStoredText(const QList<Json::Value> &history)
{
    return Write(history, QList<bool>());
}

std::string HistoryManagerVtryc::Write(const QList<Json::Value> &history, const QList<bool> &unread)
{
    Json::Value stored;
    for (int i = 0; i < history.size(); ++i) {
        if (i < unread.size() && unread.at(i)) {
            stored.append(history.at(i));
            continue;
        }
        Json::Value copy = history.at(i);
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

const Json::Value &HistoryManagerVtryc::Read(int index)
{
    if (index < m_unread.size() && m_unread.at(index)) {
        HistoryManagerVtrycFile::ReadPassword(m_history[index]);
        m_unread[index] = false;
        if (!m_unread.contains(true))
            m_unread.clear();
    }
    return m_history.at(index);
}

QList<Json::Value> &HistoryManagerVtryc::GetHistory()
{
    // The caller may change the list: every entry is read first, so nothing is left to track.
    for (int i = 0; i < m_unread.size(); ++i)
        Read(i);
    m_unread.clear();
    return m_history;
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
    if (found == 0 && Read(0) == entry) {
        m_dirty = false;
    } else {
        if (found >= 0) {
            m_history.removeAt(found);
            if (found < m_unread.size())
                m_unread.removeAt(found);
        }
        m_history.prepend(entry);
        if (!m_unread.isEmpty())
            m_unread.prepend(false);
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
            if (i < m_unread.size())
                m_unread.removeAt(i);
            if (!m_unread.contains(true))
                m_unread.clear();
            m_dirty = true;
            return;
        }
    }
}

void HistoryManagerVtryc::DeleteAllHistory()
{
    m_history.clear();
    m_unread.clear();
    m_dirty = true;
    Flush();
}

void HistoryManagerVtryc::Flush()
{
    if (!m_dirty)
        return;
    ClientSettings settings;
    settings.SetLoginHistory(QString::fromStdString(Write(m_history, m_unread)));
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
    return m_history.isEmpty() ? BorvLoginInfo() : BorvLoginInfo(Read(0));
}

BorvLoginInfo HistoryManagerVtryc::PeekLastLoginHistory(int &unreadLength)
{
    unreadLength = -1;
    if (m_history.isEmpty())
        return BorvLoginInfo();
    if (m_unread.value(0, false)) {
        const Json::Value &entry = m_history.at(0);
        const int length =
            ClientSettingsUtils::DecryptedSize(QString::fromStdString(JsonIn(entry, "Password", "")));
        if (length >= 0) {
            Json::Value shown = entry;
            shown.removeMember("Password");
            unreadLength = length;
            return BorvLoginInfo(shown);
        }
    }
    return BorvLoginInfo(Read(0));
}

bool HistoryManagerVtryc::IsLastPasswordSaved()
{
    return !m_history.isEmpty() && JsonIn(Read(0), "PwdSaved", false);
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
    for (int i = 0; i < m_history.size(); ++i) {
        if (IsSameConnection(farlinkId, host, port, user, m_history.at(i))) {
            const Json::Value &entry = Read(i);
            pwdSaved = JsonIn(entry, "PwdSaved", false);
            return QString::fromStdString(JsonIn(entry, "Password", ""));
        }
    }
    pwdSaved = false;
    return QString();
}
