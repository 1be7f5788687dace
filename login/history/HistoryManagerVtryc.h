#pragma once
// Stand-in for the desktop client's login history, kept in memory for the run only.
//
// Replaced by the login windows' history manager, which loads and flushes "LoginHistory" of
// the local client settings (saved passwords protected there) and keeps the download
// history's text. Until then Init, Flush and SaveDownloadHistory store nothing; the entries,
// their matching, the certificate accepted during a sign-in and the newest-first order behave
// as the real history does. In memory an entry's "PwdSaved" tells whether a password is
// saved and "Password" holds it in clear; GUI thread only.

#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"

class HistoryManagerVtryc : public HistoryManager
{
    Q_OBJECT
public:
    HistoryManagerVtryc() = default;

    void Init() override {}
    void CommitLoginInfo(QString serverName, BorvLoginInfo &info, bool savePassword) override;
    void CommitTmpCertificate(const BorvLoginInfo &info) override;
    void DeleteHistory(const Json::Value &entry) override;
    void DeleteAllHistory() override;
    void Flush() override {}
    void SaveDownloadHistory() override {}
    QList<Json::Value> &GetHistory() override { return m_history; }
    BorvLoginInfo GetLastLoginHistory() override;
    QSslCertificate GetCert(QString farlinkId, QString host, int port, QString user) override;
    QString GetDeviceId(const BorvLoginInfo &info) override;
    QString GetPasswd(bool &pwdSaved, QString farlinkId, QString host, int port, QString user) override;

private:
    QList<Json::Value> m_history;
    // A login whose certificate the user accepted during a sign-in still under way.
    BorvLoginInfo m_pending;
};
