#pragma once
// Process-wide store of what belongs to the current login as a whole: the signed-in user,
// the login connection record with its session strings, the certificate the user
// accepted, and the versions the server reported. Reached through
// GlobalStore::GetGlobalInfo(); lives on the GUI thread except for the certificate pack,
// which the request workers read under its lock.

#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QVariantMap>

#include <json/json.h>

#include "store/BorvConnectionInfo.h"
#include "store/SslCertificatePack.h"

class BorvGlobalInfo : public QObject
{
    Q_OBJECT
public:
    explicit BorvGlobalInfo(QObject *parent = nullptr);
    ~BorvGlobalInfo() override;

    unsigned GetUid() const { return m_uid; }
    void SetUid(unsigned uid) { m_uid = uid; }
    QString GetIp() const { return m_ip; }
    QString GetServName() const { return m_servName; }
    void SetServName(const QString &name) { m_servName = name; }
    QString GetUserName() const { return m_userName; }
    void SetUserName(const QString &name) { m_userName = name; }
    QString GetPassword() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }

    // Package version of the connected server and the minimum versions it requires.
    QString GetVntVersion() const { return m_vntVersion; }
    void SetVntVersion(const QString &v) { m_vntVersion = v; }
    QString GetLMX300MinVersion() const { return m_lmx300MinVersion; }
    void SetLMX300MinVersion(const QString &v) { m_lmx300MinVersion = v; }
    QString GetLMX100MinVersion() const { return m_lmx100MinVersion; }
    void SetLMX100MinVersion(const QString &v) { m_lmx100MinVersion = v; }
    QString GetLMX200MinVersion() const { return m_lmx200MinVersion; }
    void SetLMX200MinVersion(const QString &v) { m_lmx200MinVersion = v; }
    QString GetLMXApp100MinVersion() const { return m_lmxApp100MinVersion; }
    void SetLMXApp100MinVersion(const QString &v) { m_lmxApp100MinVersion = v; }
    QString GetClientMinVersion() const { return m_clientMinVersion; }
    // The server's "version" object as a map ("major", "minor", "small", "build").
    QVariantMap GetVntVerMap() const { return m_vntVerMap; }

    bool IsStaySignedIn() const { return m_staySignedIn; }
    void SetStaySignedIn(bool v) { m_staySignedIn = v; }
    int GetDefWallpaperCnt() const { return m_defWallpaperCnt; }
    bool NeedRemindFarlink() const { return m_needRemindFarlink; }
    QString GetReportUrl() const { return m_reportUrl; }
    bool IsOpenInNewWinMode() const { return m_openInNewWinMode; }
    void SetOpenInNewWinMode(bool v) { m_openInNewWinMode = v; }
    bool GetIsLmxStandaloneMode() const { return m_lmxStandaloneMode; }
    void SetLmxStandaloneMode(bool v) { m_lmxStandaloneMode = v; }

    // Fills user id, host name, versions and the reminder flag from the data of the
    // user-info reply; emits SigLoadInfoDone().
    void SetUserInfo(const Json::Value &data);

    // Login connection. Every setter emits SigConnectionInfoChanged() as its last step.
    BorvConnectionInfo GetConnectionInfo() const { return m_connection; }
    void SetConnectionInfo(const QString &host, int port, const QString &sid, bool https,
                           const QString &farlinkId, const QString &deviceId);
    void SetConnectionInfo(const BorvConnectionInfo &info);
    void SetBorvToken(const QString &token);
    void SetDualAuthCookie(const QString &cookie);

    // Accepted certificate of the signed-in host; safe on any thread.
    SslCertificatePack GetCertificate() const;
    void SetCertificate(const SslCertificatePack &pack);
    static QString ConvertCertToBase64Str(const QSslCertificate &cert);
    static QSslCertificate ConvertBase64StrToCert(const QString &text);

    // Sign-out: clears the session part of the store and emits SigConnectionInfoChanged().
    void Reset();

signals:
    void SigLoadInfoDone();
    void SigConnectionInfoChanged();

private:
    void SyncLocalhost();

    unsigned m_uid;
    QString m_ip;
    QString m_servName;
    QString m_userName;
    QString m_password;
    QString m_vntVersion;
    QString m_lmx300MinVersion;
    QString m_lmx100MinVersion;
    QString m_lmx200MinVersion;
    QString m_clientMinVersion;
    QString m_lmxApp100MinVersion;
    bool m_staySignedIn;
    int m_defWallpaperCnt;
    SslCertificatePack m_certPack;
    mutable QReadWriteLock m_certLock;
    bool m_needRemindFarlink;
    QVariantMap m_vntVerMap;
    QString m_reportUrl;
    BorvConnectionInfo m_connection;
    bool m_openInNewWinMode;
    bool m_lmxStandaloneMode;
};
