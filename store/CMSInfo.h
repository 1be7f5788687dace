#pragma once
// The signed-in server's role and pairing state in central management: host, paired recording
// server or failover server, masking and failover state, video relay. Filled at sign-in from
// the session map "cmsSetting", refreshed by the central-management app and by the task
// queue's periodic query, cleared at sign-out.
//
// It reaches the main dialog by signals only: SigShowBlockRecServMode(on) when the
// blocked-recording-server mode must be shown or hidden, SigRoleChanged when the role, the
// masking or the failover state changed while signed in (the task queue's re-sign-in guard
// decides whether every app is rebuilt by a silent re-sign-in, which it asks for with
// SigFakeReSignIn(false), so that a server whose answers never agree is not signed in to again
// and again). A
// failed refresh keeps the previous information, so a network hiccup never signs anyone in
// again. Created on the first GetInstance() (GlobalStore::InitGlobalStore, on the GUI thread);
// GUI thread only.

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <json/json.h>

class Destructible;

class CMSInfo : public QObject
{
    Q_OBJECT
public:
    static CMSInfo *GetInstance();

    // Null information, every flag and number 0; emits SigCmsStatusChanged().
    void Reset();
    bool IsCmsInfoReady() const { return !m_info.isNull(); }
    // "BORV.Vantory.CMS" "GetInfo" v1; a running refresh is aborted.
    int Refresh();
    void RefreshCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    // Takes new information; emits SigRoleChanged when the masking, the mode or the failover
    // state changed (never for the first information after a reset), unless the caller decides
    // that itself (reSignInOnChange false).
    void UpdateCmsInfo(const Json::Value &info, bool reSignInOnChange = true);
    // The session map "cmsSetting", converted to the information members.
    void ImportFromSession(const QMap<QString, QVariant> &session);
    // Turns the blocked-recording-server mode on or off; without force only while signed in.
    void UpdateCmsRecMask(bool force);

    Json::Value GetInfo() const { return m_info; }
    QString GetHostName() const { return m_hostName; }
    QString GetHostNameModel() const;
    QString GetHostIp() const;
    int GetHostPort() const;
    bool IsLocked() const;
    int GetCmsMode() const { return m_mode; }
    int GetRecStatus() const { return m_recStatus; }
    int GetFailoverStatus() const { return m_failoverStatus; }
    int GetFailoverReason() const { return m_failoverReason; }
    bool IsEnableCms() const { return m_enabled; }
    bool IsCmsPaired() const { return m_paired; }
    bool IsCmsNormal() const { return m_normal; }
    bool IsShowRecServerModeWidget() const { return m_showRecServerMode; }
    bool IsCmsHost() const { return m_enabled && m_mode == 1; }
    bool IsCmsRecServer() const { return m_enabled && m_mode == 2; }
    bool IsCmsFailoverServer() const { return m_enabled && m_mode == 3; }
    bool IsCmsSlaveServer() const { return m_enabled && (m_mode == 2 || m_mode == 3); }
    bool IsRecMaskMode() const { return IsCmsSlaveServer() && m_recMask; }
    bool IsVideoRelayEnabled() const { return m_videoRelayType != 2; }

signals:
    void SigCmsStatusChanged();
    void SigRefeshDone();
    // For the main dialog: show (true) or hide the blocked-recording-server mode.
    void SigShowBlockRecServMode(bool blShow);
    // For the main dialog: sign out locally and in again with the same session.
    void SigFakeReSignIn(bool blFlag);
    // The information taken names another role than the one held before (given here).
    void SigRoleChanged(int oldMode, bool wasMasked, int oldFailover);

private:
    CMSInfo();
    void ParseCMSInfo();

    int m_reqId = 0;
    Json::Value m_info;
    QString m_hostName;
    bool m_showRecServerMode = false;
    bool m_paired = false;
    bool m_enabled = false;
    bool m_normal = false;
    int m_mode = 0;
    int m_videoRelayType = 0;
    bool m_recMask = false;
    int m_recStatus = 0;
    int m_failoverStatus = 0;
    int m_failoverReason = 0;
};
