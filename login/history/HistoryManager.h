#pragma once
// The process-wide access point to the login history: remembered server logins (newest
// first), the certificate accepted for a connection, the trusted-device id and the saved
// password of an account. An interface with a singleton created in the start-up sequence;
// the desktop client's implementation is HistoryManagerVtryc. GUI thread only.
//
// An entry belongs to the same connection as a login when, with a Farlink ID given, the
// Farlink IDs match ignoring letter case and the user names match exactly; without one, the
// hosts, ports and user names match exactly.

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <json/json.h>

class BorvLoginInfo;

class HistoryManager : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static HistoryManager *GetInstance();
    static void FreeInstance();

    // Loads the history from the local client settings.
    virtual void Init() = 0;
    // Records a successful login as the newest entry, replacing the entry of the same
    // connection; the password only when savePassword.
    virtual void CommitLoginInfo(QString serverName, BorvLoginInfo &info, bool savePassword) = 0;
    // Remembers the login and its certificate for this run when no certificate is known for
    // that connection.
    virtual void CommitTmpCertificate(const BorvLoginInfo &info) = 0;
    virtual void DeleteHistory(const Json::Value &entry) = 0;
    virtual void DeleteAllHistory() = 0;
    virtual void Flush() = 0;
    virtual void SaveDownloadHistory() = 0;
    virtual QList<Json::Value> &GetHistory() = 0;
    virtual BorvLoginInfo GetLastLoginHistory() = 0;
    // The newest entry as GetLastLoginHistory gives it, except that a saved password still in
    // its protected form is left so (unprotecting needs libcrypto): the login's password is then
    // empty and unreadLength the number of characters it shows as until it is read (the bytes of
    // its UTF-8 form, which the protected form's size tells); -1 when the password was read or
    // none is saved. GetLastLoginHistory, IsLastPasswordSaved or GetPasswd read it later.
    virtual BorvLoginInfo PeekLastLoginHistory(int &unreadLength) = 0;
    // Whether the newest entry has a saved password (false when the history is empty).
    virtual bool IsLastPasswordSaved() = 0;
    virtual QSslCertificate GetCert(QString farlinkId, QString host, int port, QString user) = 0;
    virtual QString GetDeviceId(const BorvLoginInfo &info) = 0;
    virtual QString GetPasswd(bool &pwdSaved, QString farlinkId, QString host, int port, QString user) = 0;

    static bool IsSameConnection(const QString &farlinkId, const QString &host, int port, const QString &user,
                                 const Json::Value &entry);
    static bool IsSameEntry(const BorvLoginInfo &info, const Json::Value &entry);

protected:
    HistoryManager() = default;
    ~HistoryManager() override = default;

private:
    static HistoryManager *m_pInstance;
};
