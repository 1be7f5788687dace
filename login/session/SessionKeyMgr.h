#pragma once
// Holds the session with one server. Given an address, an account, a password and maybe a
// one-time code it signs in through "/webapi/auth.cgi" with the credentials encrypted under
// the key the server hands out just before; or it checks a session id it was given. Then it
// checks that the recording-server package is ready and keeps the session alive every
// 30000 ms, pinging the web server every 5000 ms while the keep-alive gets no answer, and
// raises SigLogoutRequired when the server says the session is gone or the server is booting.
// KillSession tells the server to end the session once the session's pending requests have
// answered (never later than the request path lets a request run).
// Every sign-in attempt ends with exactly one SigFinished(). The password is kept in memory for
// the session (silent re-sign-in); neither it nor the session id is ever logged. GUI thread only.

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <json/json.h>

#include "webapi/CrvConnectionInfo.h"
#include "webapi/CrvSessionInfo.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

class LoginHelperBase;
class BorvWebApiCallback;

class SessionKeyMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int KEEP_ALIVE_MS = 30000;
    static constexpr int FAST_POLLING_MS = 5000;
    static constexpr int PASS_PHRASE_LENGTH = 501;

    SessionKeyMgr(QObject *parent, bool local);
    ~SessionKeyMgr() override;

    void Configure(const CrvConnectionInfo &conn, const QString &user, const QString &password,
                   const QString &oneTimeCode, const QString &deviceId, bool enableDeviceToken);
    void SetSessionkey(const QString &sid, const QString &dualAuthCookie, bool doLoginIfSessionInvalid);
    void SetDoLoginIfSessionInvalid() { m_blDoLoginIfSessionInvalid = true; }
    void SetLoginHelper(LoginHelperBase *helper) { m_loginHelper = helper; }
    void SetDualAuthkey(const QString &cookie);

    bool IsRunning() const { return m_sessionReqId != 0; }
    QString GetUsername() const { return m_user; }
    QString GetPassword() const { return m_password; }
    QString GetSession() const { return m_session.sid; }
    QString GetDualAuthCookie() const { return m_session.dualAuthCookie; }
    QString GetDeviceId() const { return m_session.deviceId; }
    VTRY_WEBAPI_ERR_CODE GetError() const { return m_error; }
    int GetAuthError() const { return m_authError; }
    bool IsSessionValid() const { return !m_session.sid.isEmpty(); }
    // The session was opened by this manager's own sign-in with the account (not a session id
    // handed over by another client process or kept from an earlier run).
    bool IsOwnSession() const { return m_ownSession && IsSessionValid(); }
    bool IsVntReady() const { return m_blVntReady; }
    const CrvConnectionInfo &GetConnection() const { return m_conn; }
    bool IsFastPolling() const { return m_keepAliveTimer.interval() == FAST_POLLING_MS; }
    bool IsKeepAliveActive() const { return m_keepAliveTimer.isActive(); }

    void DoLogin();
    void TestKeepAlive();
    // While the server is lost the link monitor makes the attempts: the periodic keep-alive
    // (and its fast polling) pauses, and resumes at its normal interval.
    void PauseKeepAlive();
    void ResumeKeepAlive();
    void FastPolling();
    void StopFastPolling();
    void UpdateCookie();
    // Ends the session after the pending requests of this manager's request slot.
    void KillSession(QObject *receiver, const char *slot);
    void KillSession(QObject *receiver, const char *slot, QList<int> pendingIds);
    void SignOut(QObject *receiver, const char *slot, QList<int> pendingIds);

signals:
    void SigFinished();
    void SigLogoutRequired(VTRY_WEBAPI_ERR_CODE code);
    // A keep-alive ended: answered is false when no JSON reply came (no server, a time-out or
    // a gateway's error page); ok when the server confirmed the session.
    void SigKeepAliveDone(bool answered, bool ok);

public slots:
    void SlotKeepAlive();
    void SlotSendPingPong();

protected:
    // The handlers of the server's replies, in the order a sign-in meets them (protected: the
    // fuzz program of the sign-in replies feeds them what a hostile server could answer).
    void ValidateSessionIdBack(bool ok, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible>);
    void EncryptCgiBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>);
    void LoginCrvmBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>);
    void CheckVntReadyBack(bool ok, const Json::Value &data, const Json::Value &,
                           QSharedPointer<Destructible>);
    void KeepAliveDone(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>);
    void PingpongBack(QByteArray body, QNetworkReply::NetworkError error,
                      QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>);

private:
    typedef void (SessionKeyMgr::*ReplyMember)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>);

    QString RootUrl() const;
    int Send(const QString &url, bool withSession, ReplyMember member);
    void AbortId(int &reqId);
    void ValidateSessionId();
    void SendAuthCgiAndLogin();
    void SendAuthCgi();
    void CheckVntReady();

    int m_keepAliveReqId = 0;
    int m_sessionReqId = 0;
    int m_pingReqId = 0;
    Json::Value m_encryptInfo;
    QString m_user;
    QString m_password;
    QString m_oneTimeCode;
    bool m_blEnableDeviceToken = false;
    QTimer m_keepAliveTimer;
    VTRY_WEBAPI_ERR_CODE m_error = WEBAPI_ERR_NONE;
    int m_authError = 0;
    CrvConnectionInfo m_conn;
    CrvSessionInfo m_session;
    bool m_blDoLoginIfSessionInvalid = false;
    bool m_blVntReady = false;
    bool m_ownSession = false;
    bool m_blLocal;
    LoginHelperBase *m_loginHelper = nullptr;
};
