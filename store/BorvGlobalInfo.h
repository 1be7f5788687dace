#pragma once
// Process-wide store of what belongs to the current login as a whole: the signed-in user and
// privilege class, the login connection record with its session strings, the certificate the
// user accepted, the versions the server reported, per-module sort settings, a per-server
// cache of two e-map settings and a few client-mode flags. Reached through
// GlobalStore::GetGlobalInfo(); lives on the GUI thread except for the certificate pack,
// which the request workers read under its lock.

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <json/json.h>

#include "store/BorvSortInfo.h"
#include "webapi/BorvConnectionInfo.h"
#include "webapi/SslCertificatePack.h"

class Destructible;

// App type of the app registry; -1 when none.
enum BORV_APP : int;
// Privilege class of the signed-in user: 0 none, 1 administrator, 2 manager, 4 viewer.
typedef int PRIV_AUTH_FLAG;
// Position of an operation's digit in the session string "INA_OPER".
typedef int PRIV_OPER_SETTING;

class BorvGlobalInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned kNoUid = 4294967295u;
    static constexpr int kVntTimePollMs = 1800000;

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
    PRIV_AUTH_FLAG GetUserPriv() const { return m_userPriv; }
    void SetUserPriv(PRIV_AUTH_FLAG priv) { m_userPriv = priv; }
    void ResetPriv() { m_userPriv = 0; }
    bool NeedRemindFarlink() const { return m_needRemindFarlink; }
    QString GetReportUrl() const { return m_reportUrl; }

    BORV_APP GetStandaloneAppType() const { return m_standaloneAppType; }
    void SetStandaloneAppType(BORV_APP type) { m_standaloneAppType = type; }
    bool IsStandaloneAppMode() const { return static_cast<int>(m_standaloneAppType) != -1; }
    QString GetStandaloneAppLaunchParam() const { return m_standaloneAppLaunchParam; }
    void SetStandaloneAppLaunchParam(const QString &param) { m_standaloneAppLaunchParam = param; }

    bool IsEmapTraverse() const { return m_emapTraverse; }
    void SetEmapTraverse(bool v) { m_emapTraverse = v; }
    bool IsOpenInNewWinMode() const { return m_openInNewWinMode; }
    void SetOpenInNewWinMode(bool v) { m_openInNewWinMode = v; }
    bool GetIsLmxStandaloneMode() const { return m_lmxStandaloneMode; }
    void SetLmxStandaloneMode(bool v) { m_lmxStandaloneMode = v; }

    // True exactly when the session string "INA_OPER" is longer than oper and holds the digit
    // zero at position oper.
    bool IsOperAllow(PRIV_OPER_SETTING oper) const;

    // Fills user id, privilege class, host name, versions and the reminder flag from the data
    // of the user-info reply; emits SigLoadInfoDone().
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

    // Sort settings by module name, as the preload delivers them ({module: "field,order"}).
    void LoadSortInfo(const Json::Value &sortInfo);
    BorvSortInfo GetSortInfo(const QString &moduleName) const;
    // Keeps the setting and saves it on the server ("BORV.Vantory.Sort" "Set"), unanswered.
    void SetSortInfo(int serverId, const QString &moduleName, const BorvSortInfo &sortInfo);

    // E-map settings of a server: queried with QueryEmapSetting (SigQueryEmapSettingBack()
    // follows), cached per server id.
    int QueryEmapSetting(int serverId);
    int GetSubEmapOpenType(int serverId) const { return m_subEmapOpenType.value(serverId, 0); }
    bool GetEmapFixedAspectRatio(int serverId) const { return m_emapFixedAspectRatio.value(serverId, false); }
    void SetSubEmapOpenType(int serverId, int type) { m_subEmapOpenType[serverId] = type; }
    void SetEmapFixedAspectRatio(int serverId, bool fixed) { m_emapFixedAspectRatio[serverId] = fixed; }

    // Sign-out: aborts this store's requests and clears what belongs to the signed-in server
    // and user; emits SigConnectionInfoChanged().
    void Reset();

signals:
    void SigLoadInfoDone();
    void SigConnectionInfoChanged();
    void SigQueryEmapSettingBack();

public slots:
    // Asks the host for its network list and keeps the address of the first entry.
    void SlotLoadNetwork();
    // Polls the server time on the decoder-device target only; nothing on this client.
    void SlotLoadVntTime();

private:
    void SyncLocalhost();
    void QueryEmapSettingBack(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void LoadNetworkBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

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
    PRIV_AUTH_FLAG m_userPriv;
    SslCertificatePack m_certPack;
    mutable QReadWriteLock m_certLock;
    QTimer m_lmxTimeTimer;
    bool m_needRemindFarlink;
    QVariantMap m_vntVerMap;
    QString m_reportUrl;
    BORV_APP m_standaloneAppType;
    QString m_standaloneAppLaunchParam;
    BorvConnectionInfo m_connection;
    Json::Value m_sortInfo;
    int m_emapQueryReqId;
    QMap<int, int> m_subEmapOpenType;
    QMap<int, bool> m_emapFixedAspectRatio;
    bool m_emapTraverse;
    bool m_openInNewWinMode;
    bool m_lmxStandaloneMode;
    int m_networkReqId;
};
