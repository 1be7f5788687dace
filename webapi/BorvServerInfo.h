#pragma once
// One recording server as the central-management host reports it; server id 0 is the
// connected host itself.

#include <QMetaType>
#include <QString>

// Connection status of a recording server as the host sees it. The full list of values
// and their texts belongs to central management; the store interprets 0 (normal),
// 14 (running without recording storage), 17 (online) and 22 (reset record).
enum CMS_CRV_STATUS : int;

class BorvServerInfo
{
public:
    static constexpr int STATUS_NORMAL = 0;
    static constexpr int STATUS_NON_REC = 14;
    static constexpr int STATUS_RESET = 22;

    BorvServerInfo() { Reset(); }

    void Reset();
    // Reset, then the values of the connected host's own entry.
    void ResetLocalHost();

    int GetCrvId() const { return m_crvId; }
    void SetCrvId(int v) { m_crvId = v; }
    QString GetName() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    QString GetIp() const { return m_ip; }
    void SetIp(const QString &v) { m_ip = v; }
    int GetPort() const { return m_port; }
    void SetPort(int v) { m_port = v; }
    QString GetModel() const { return m_model; }
    void SetModel(const QString &v) { m_model = v; }
    bool IsCrossSite() const { return m_crossSite; }
    void SetCrossSite(bool v) { m_crossSite = v; }
    CMS_CRV_STATUS GetStatus() const { return m_status; }
    void SetStatus(CMS_CRV_STATUS v) { m_status = v; }
    QString GetSid() const { return m_sid; }
    void SetSid(const QString &v) { m_sid = v; }
    QString GetCookie() const { return m_cookie; }
    void SetCookie(const QString &v) { m_cookie = v; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool v) { m_enabled = v; }
    double GetVolSize() const { return m_volSize; }
    void SetVolSize(double v) { m_volSize = v; }
    int GetSlaveMode() const { return m_slaveMode; }
    void SetSlaveMode(int v) { m_slaveMode = v; }
    bool IsHttps() const { return m_https; }
    void SetHttps(bool v) { m_https = v; }
    QString GetFailoverServ() const { return m_failoverServ; }
    void SetFailoverServ(const QString &v) { m_failoverServ = v; }
    int GetFailoverStatus() const { return m_failoverStatus; }
    void SetFailoverStatus(int v) { m_failoverStatus = v; }
    int GetFailoverPairId() const { return m_failoverPairId; }
    void SetFailoverPairId(int v) { m_failoverPairId = v; }
    int GetCurDevCnt() const { return m_curDevCnt; }
    void SetCurDevCnt(int v) { m_curDevCnt = v; }
    int GetMaxDevCnt() const { return m_maxDevCnt; }
    void SetMaxDevCnt(int v) { m_maxDevCnt = v; }
    int GetRamSize() const { return m_ramSize; }
    void SetRamSize(int v) { m_ramSize = v; }

    bool IsNonRecMode() const { return static_cast<int>(m_status) == STATUS_NON_REC; }
    QString GetUrlScheme() const { return m_https ? QStringLiteral("https") : QStringLiteral("http"); }

private:
    int m_crvId;
    QString m_name;
    QString m_ip;
    int m_port;
    QString m_model;
    bool m_crossSite;
    CMS_CRV_STATUS m_status;
    QString m_sid;
    QString m_cookie;
    bool m_enabled;
    double m_volSize;
    int m_slaveMode;
    bool m_https;
    QString m_failoverServ;
    int m_failoverStatus;
    int m_failoverPairId;
    int m_curDevCnt;
    int m_maxDevCnt;
    int m_ramSize;
};

Q_DECLARE_METATYPE(BorvServerInfo)
