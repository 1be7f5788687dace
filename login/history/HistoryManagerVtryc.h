#pragma once
// The desktop client's login history, kept in the local client settings.
//
// "LoginHistory" holds the compact text of a JSON array (newest first; the literal null when
// empty) of one object per successful login: "ServerName", "Host", "Port", "User",
// "DeviceName", "DeviceId", "FarlinkId", "Https", "SslCert" and, only when the user chose to
// save it, "Password" in the protected form of ClientSettingsUtils::EncryptString. Members
// this class does not know survive a load and a write.
//
// In memory (GetHistory) an entry's "PwdSaved" tells whether a password is saved and
// "Password" holds it in clear (empty when none is). Neither is ever stored that way: Flush
// drops "PwdSaved" and protects or drops "Password". A password that cannot be protected or
// unprotected counts as not saved (logged), so no later sign-in tries an empty one.
//
// A stored password is unprotected when its entry is first read, not at the load: the sign-in
// window shows the newest entry without it (PeekLastLoginHistory) and reads it once its first
// frame is up (GetPasswd of its connection), GetHistory reads them all. Until then the entry
// keeps its stored form, and Flush writes that back unchanged. A stored text that is no
// protected form needs no libcrypto to prove unreadable: it is read at once.
//
// The history also carries the download manager's history ("DownloadHistory"): Init loads it
// into the manager's history (which must exist by then) and installs SaveDownloadHistory as the
// history's saver, which the history calls when it flushes a change. Writes rewrite the whole
// setting and happen only on commits, deletions and download-history flushes. GUI thread only.

#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"

class HistoryManagerVtryc : public HistoryManager
{
    Q_OBJECT
public:
    HistoryManagerVtryc() = default;
    ~HistoryManagerVtryc() override;

    void Init() override;
    void CommitLoginInfo(QString serverName, BorvLoginInfo &info, bool savePassword) override;
    void CommitTmpCertificate(const BorvLoginInfo &info) override;
    void DeleteHistory(const Json::Value &entry) override;
    void DeleteAllHistory() override;
    void Flush() override;
    void SaveDownloadHistory() override;
    QList<Json::Value> &GetHistory() override;
    BorvLoginInfo GetLastLoginHistory() override;
    BorvLoginInfo PeekLastLoginHistory(int &unreadLength) override;
    bool IsLastPasswordSaved() override;
    QSslCertificate GetCert(QString farlinkId, QString host, int port, QString user) override;
    QString GetDeviceId(const BorvLoginInfo &info) override;
    QString GetPasswd(bool &pwdSaved, QString farlinkId, QString host, int port, QString user) override;

    // The stored text of a history list (what Flush writes), and the in-memory list of a
    // stored text (what Init loads). Exposed for the history's tools and measurements.
    static std::string ToStoredText(const QList<Json::Value> &history);
    static QList<Json::Value> FromStoredText(const std::string &text);

private:
    // The stored entries of a text, each marked in `unread` when its password is left in the
    // stored form.
    static QList<Json::Value> Load(const std::string &text, QList<bool> &unread);
    static std::string Write(const QList<Json::Value> &history, const QList<bool> &unread);
    // The entry at `index`, its password read.
    const Json::Value &Read(int index);

    bool m_dirty = false;
    QList<Json::Value> m_history;
    // Per entry of m_history, whether its password is still in the stored form; empty once
    // every entry was read.
    QList<bool> m_unread;
    // A login whose certificate the user accepted during a sign-in still under way.
    BorvLoginInfo m_pending;
};
