/*
 * Drives one server session as a chain of asynchronous requests in which each reply handler sends
 * the next. DoLogin first validates a session id it holds; without one it fetches the encryption
 * key and then logs in. Both ways lead to CheckVntReady, whose good reply starts the keep-alive
 * timer. These steps share m_sessionReqId, so one is in flight at a time, and a step that ends the
 * chain emits SigFinished. The keep-alive and the ping have request ids of their own. Configure
 * must come before DoLogin.
 */
#include "login/session/SessionKeyMgr.h"

#include <QNetworkCookie>
#include <QUrl>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/connect/AutoConnectWorker.h"
#include "login/session/SignOutManager.h"
#include "login/ui/LoginHelperBase.h"
#include "webapi/BorvCrypto.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebApiUtils.h"

namespace SessionKeyMgrFile {

const char kEncryptPath[] =
    "/webapi/encryption.cgi?format=module&api=BORV.API.Encryption&method=getinfo&version=1";
// Ends in an ampersand because SendAuthCgi appends the encoded parameters directly.
const char kLoginPath[] = "/webapi/auth.cgi?api=BORV.API.Auth&method=Login&version=6&";
const char kLogoutPath[] = "/webapi/auth.cgi?api=BORV.API.Auth&method=Logout&version=6";
// Serves twice: as the readiness check that ends a sign-in and as the periodic keep-alive.
const char kKeepAlivePath[] = "/webapi/entry.cgi?api=BORV.Vantory.Recording&method=Keepalive&version=5";

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

}  // namespace SessionKeyMgrFile

using namespace SessionKeyMgrFile;

SessionKeyMgr::SessionKeyMgr(QObject *parent, bool local) : QObject(parent), m_blLocal(local)
{
    // The interval also serves as the mode flag: FastPolling and StopFastPolling compare it to
    // tell which mode is on. The timer itself starts in CheckVntReadyBack or ResumeKeepAlive.
    m_keepAliveTimer.setInterval(KEEP_ALIVE_MS);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &SessionKeyMgr::SlotKeepAlive);
    // Any logout demand ends the keep-alive.
    connect(this, &SessionKeyMgr::SigLogoutRequired, &m_keepAliveTimer, &QTimer::stop);
}

SessionKeyMgr::~SessionKeyMgr()
{
    // Replies of requests still in flight must not reach a destroyed manager's state; the
    // callbacks hold it weakly, aborting also frees the request slots at once.
    AbortId(m_sessionReqId);
    AbortId(m_keepAliveReqId);
    AbortId(m_pingReqId);
}

// Stores the values and sends nothing. The session id stays as it was, so if one is still held,
// the next DoLogin validates it before using the account.
void SessionKeyMgr::Configure(const CrvConnectionInfo &conn, const QString &user, const QString &password,
                              const QString &oneTimeCode, const QString &deviceId, bool enableDeviceToken)
{
    m_conn = conn;
    m_user = user;
    m_password = password;
    m_oneTimeCode = oneTimeCode;
    m_session.deviceId = deviceId;
    m_blEnableDeviceToken = enableDeviceToken;
}

void SessionKeyMgr::SetSessionkey(const QString &sid, const QString &dualAuthCookie,
                                  bool doLoginIfSessionInvalid)
{
    m_session.sid = sid;
    m_session.dualAuthCookie = dualAuthCookie;
    m_blDoLoginIfSessionInvalid = doLoginIfSessionInvalid;
    m_ownSession = false;
}

void SessionKeyMgr::SetDualAuthkey(const QString &cookie)
{
    m_session.dualAuthCookie = cookie;
    UpdateCookie();
}

QString SessionKeyMgr::RootUrl() const
{
    return WebApiUtils::GetSchemeIpRootPath(m_conn.https, m_conn.host, m_conn.port);
}

// Returns the request id, which the caller keeps for AbortId. withSession is false for the
// encryption and login calls, which come before a session exists.
int SessionKeyMgr::Send(const QString &url, bool withSession, ReplyMember member)
{
    QNetworkRequest request{QUrl(url)};
    if (withSession) {
        BorvWebApi::ConfigureRequest(request, m_session);
    }
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<SessionKeyMgr>(this, member));
    return ::SendGetRequest(request, QSharedPointer<Destructible>(), callback, m_blLocal, true);
}

// Takes the id by reference and zeroes it before aborting, so the owner already counts as idle
// during the abort. An id of 0 means nothing was sent and is ignored.
void SessionKeyMgr::AbortId(int &reqId)
{
    if (reqId != 0) {
        const int id = reqId;
        reqId = 0;
        if (BorvWebApiMgr::GetInstance()) {
            ::AbortReq(id);
        }
    }
}

// ---- sign-in ---------------------------------------------------------------------------

void SessionKeyMgr::DoLogin()
{
    // A failed login call is stored in m_authError and the failures of the other steps in m_error,
    // so after SigFinished both have to be looked at. Clearing them here keeps an earlier
    // attempt's code from showing.
    m_error = WEBAPI_ERR_NONE;
    m_authError = 0;
    if (!m_session.sid.isEmpty()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "validating sid");
        ValidateSessionId();
    } else {
        SendAuthCgiAndLogin();
    }
}

void SessionKeyMgr::ValidateSessionId()
{
    Json::Value call(Json::objectValue);
    call["api"] = "BORV.Core.Desktop.Timeout";
    call["method"] = "check";
    call["version"] = 1;
    const QString query = QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(call)));
    const QString url =
        BorvWebApi::GetSchemeAuthorityPath(m_conn.https, m_conn.host, m_conn.port) + "?" + query;
    AbortId(m_sessionReqId);
    m_sessionReqId = Send(url, true, &SessionKeyMgr::ValidateSessionIdBack);
}

void SessionKeyMgr::ValidateSessionIdBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_sessionReqId = 0;
    if (ok) {
        CheckVntReady();
        return;
    }
    m_session.Reset();
    if (m_blDoLoginIfSessionInvalid) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Session invalid, re-login");
        // Good for one fallback: cleared before the new sign-in, so a later invalid session halts
        // unless the flag is set again.
        m_blDoLoginIfSessionInvalid = false;
        SendAuthCgiAndLogin();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Session invalid, halt");
    // Null data means that no JSON reply came, so there is no code to read and 400 is used
    // instead.
    m_error = data.isNull() ? static_cast<VTRY_WEBAPI_ERR_CODE>(400) : GetErrorCode(data);
    emit SigFinished();
}

void SessionKeyMgr::SendAuthCgiAndLogin()
{
    AbortId(m_sessionReqId);
    m_sessionReqId = Send(RootUrl() + kEncryptPath, false, &SessionKeyMgr::EncryptCgiBack);
}

void SessionKeyMgr::EncryptCgiBack(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_sessionReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "fail to get encrypt info");
        m_error = data.isNull() ? static_cast<VTRY_WEBAPI_ERR_CODE>(400) : GetErrorCode(data);
        emit SigFinished();
        return;
    }
    // Kept for SendAuthCgi, which takes the public key and the names of two parameters from it.
    m_encryptInfo = data;
    SendAuthCgi();
}

// Splits the login parameters in two. The plain ones go into the query as they are; the secret
// ones are encrypted with AES under a fresh random pass phrase, and that pass phrase is encrypted
// with the server's RSA key, so only the server can recover it.
void SessionKeyMgr::SendAuthCgi()
{
    Json::Value plain(Json::objectValue);
    plain["session"] = "Vantory";
    plain["format"] = "sid";
    if (!m_session.deviceId.isEmpty()) {
        plain["device_id"] = Utf8(m_session.deviceId);
    }
    Json::Value secret(Json::objectValue);
    secret["account"] = Utf8(m_user);
    secret["passwd"] = Utf8(m_password);
    // The device token choice is sent only together with a one-time code.
    if (!m_oneTimeCode.isEmpty()) {
        secret["otp_code"] = Utf8(m_oneTimeCode);
        plain["enable_device_token"] = m_blEnableDeviceToken ? "yes" : "no";
    }
    // The reply gives the name of a parameter here, not its value: ciphertoken "t" with
    // server_time 1700 adds t = 1700 to the secret part. Without a name nothing is added.
    const std::string cipherToken = JsonIn(m_encryptInfo, "ciphertoken", "");
    if (!cipherToken.empty()) {
        secret[cipherToken] = JsonIn(m_encryptInfo, "server_time", 0);
    }

    const QString passPhrase = GenerateRandomKey(PASS_PHRASE_LENGTH);
    const QByteArray rsa =
        BorvRsaPublicEncrypt(passPhrase, QString::fromUtf8(JsonIn(m_encryptInfo, "public_key", "").c_str()));
    const QByteArray aes = BorvAesEncrypt(BorvWebApi::JsonValueToPostData(secret), passPhrase);
    Json::Value bundle(Json::objectValue);
    // The server names this parameter too. inner refers into bundle, so with cipherkey "k" the two
    // Base64 texts become bundle["k"]["rsa"] and bundle["k"]["aes"]. Base64 is needed because JSON
    // text cannot hold raw cipher bytes.
    Json::Value &inner = bundle[JsonIn(m_encryptInfo, "cipherkey", "")];
    inner["rsa"] = rsa.toBase64().toStdString();
    inner["aes"] = aes.toBase64().toStdString();
    VTRYJson::ApplyTo(plain, BorvWebApi::EncodeParams(bundle), true);

    const QString url = RootUrl() + kLoginPath + QString::fromUtf8(BorvWebApi::JsonValueToPostData(plain));
    // The query carries the encrypted credentials and the device id.
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Login Url: %s",
             QUrl(url).toString(QUrl::RemoveQuery).toUtf8().constData());
    m_sessionReqId = Send(url, false, &SessionKeyMgr::LoginCrvmBack);
}

void SessionKeyMgr::LoginCrvmBack(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_sessionReqId = 0;
    if (!ok) {
        m_authError = data.isNull() ? 400 : GetErrorCodeInt(data);
        emit SigFinished();
        return;
    }
    m_session.sid = QString::fromUtf8(JsonIn(data, "sid", "").c_str());
    m_ownSession = true;
    const QString did = QString::fromUtf8(JsonIn(data, "did", "").c_str());
    // A reply without a device id leaves the known one in place for the next sign-in.
    if (!did.isEmpty()) {
        m_session.deviceId = did;
    }
    // Done before the readiness check, so the login helper gets the new session id even when the
    // package turns out not to be ready.
    UpdateCookie();
    CheckVntReady();
}

void SessionKeyMgr::CheckVntReady()
{
    AbortId(m_sessionReqId);
    m_sessionReqId = Send(RootUrl() + kKeepAlivePath, true, &SessionKeyMgr::CheckVntReadyBack);
}

void SessionKeyMgr::CheckVntReadyBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // Cleared before SigFinished, so that a receiver sees IsRunning() as false.
    m_sessionReqId = 0;
    m_blVntReady = ok;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "VntReady = %d", ok ? 1 : 0);
    // A failure here leaves the session id in place: IsSessionValid() can be true while
    // IsVntReady() is false, which is why LocalSessionMgr tests both.
    if (ok) {
        m_keepAliveTimer.start();
    } else {
        m_error = data.isNull() ? static_cast<VTRY_WEBAPI_ERR_CODE>(400) : GetErrorCode(data);
    }
    emit SigFinished();
}

// ---- keep-alive ------------------------------------------------------------------------

void SessionKeyMgr::TestKeepAlive()
{
    // Leaves a keep-alive in flight alone, whereas SlotKeepAlive would abort it and send another.
    if (m_blVntReady && m_keepAliveReqId == 0) {
        SlotKeepAlive();
    }
}

void SessionKeyMgr::SlotKeepAlive()
{
    // A request still unanswered at the next tick is replaced, after 30000 ms normally and 5000 ms
    // in fast polling.
    AbortId(m_keepAliveReqId);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "do keep alive, blLocal = %d", m_blLocal ? 1 : 0);
    m_keepAliveReqId = Send(RootUrl() + kKeepAlivePath, true, &SessionKeyMgr::KeepAliveDone);
}

void SessionKeyMgr::KeepAliveDone(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_keepAliveReqId = 0;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "keep alive done, blLocal = %d", m_blLocal ? 1 : 0);
    if (data.isNull()) {
        // While the timer is paused, the link monitor's own keep-alive also ends here. Without
        // this test its failure would switch on the fast polling that PauseKeepAlive had stopped.
        if (m_keepAliveTimer.isActive()) {
            FastPolling();
        }
        emit SigKeepAliveDone(false, false);
        return;
    }
    // Any JSON reply, even a refusal, shows that the server can be reached, so the normal interval
    // returns.
    StopFastPolling();
    if (ok) {
        emit SigKeepAliveDone(true, true);
        return;
    }
    const VTRY_WEBAPI_ERR_CODE code = GetErrorCode(data);
    if (IsVNTNotReady(code)) {
        m_blVntReady = false;
    }
    // The id is dropped before SigLogoutRequired goes out, so a KillSession made in response finds
    // it empty and sends no logout for a session the server has already ended.
    if (IsUserSessionError(code)) {
        m_blVntReady = false;
        m_session.Reset();
        UpdateCookie();
    }
    if (IsLogoutRequiredError(code)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "SigLogoutRequired (%d)", static_cast<int>(code));
        emit SigLogoutRequired(code);
    }
    emit SigKeepAliveDone(true, false);
}

void SessionKeyMgr::PauseKeepAlive()
{
    StopFastPolling();
    m_keepAliveTimer.stop();
    // A keep-alive in flight is not aborted; its answer is still handled and reported.
    AbortId(m_pingReqId);
}

void SessionKeyMgr::ResumeKeepAlive()
{
    StopFastPolling();
    // A refused keep-alive may have cleared either condition, and then there is no session to keep
    // alive.
    if (m_blVntReady && IsSessionValid()) {
        m_keepAliveTimer.start();
    }
}

void SessionKeyMgr::FastPolling()
{
    if (m_keepAliveTimer.interval() == FAST_POLLING_MS) {
        return;
    }
    m_keepAliveTimer.setInterval(FAST_POLLING_MS);
    // One timer now drives both slots, so each 5000 ms tick sends a keep-alive and a ping. The
    // unique connection keeps a tick from sending two pings.
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &SessionKeyMgr::SlotSendPingPong,
            Qt::UniqueConnection);
    // The first ping goes out from the event loop at once instead of after a full interval.
    QTimer::singleShot(0, this, &SessionKeyMgr::SlotSendPingPong);
}

void SessionKeyMgr::StopFastPolling()
{
    if (m_keepAliveTimer.interval() == KEEP_ALIVE_MS) {
        return;
    }
    m_keepAliveTimer.setInterval(KEEP_ALIVE_MS);
    // Removes only the ping; SlotKeepAlive stays connected to the timer.
    disconnect(&m_keepAliveTimer, &QTimer::timeout, this, &SessionKeyMgr::SlotSendPingPong);
}

void SessionKeyMgr::SlotSendPingPong()
{
    AbortId(m_pingReqId);
    QNetworkRequest request{
        QUrl(AutoConnectWorker::CreatePingpongUrl(m_conn.host, m_conn.port, m_conn.https))};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<SessionKeyMgr>(this, &SessionKeyMgr::PingpongBack));
    m_pingReqId = ::SendGetRequest(request, QSharedPointer<Destructible>(), callback, m_blLocal, true);
}

void SessionKeyMgr::PingpongBack(QByteArray body, QNetworkReply::NetworkError error,
                                 QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    m_pingReqId = 0;
    // A failed ping is only logged, because the unanswered keep-alive already reports the trouble.
    if (error != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Failed to test connection");
        return;
    }
    Json::Value reply;
    if (VTRYJson::Parse(body.toStdString(), reply, true) != 0 || !reply.isObject()) {
        return;
    }
    // A missing boot_done counts as true, so only a server that says it is still booting causes
    // the logout demand. That signal also stops the timer, through the connection made in the
    // constructor.
    if (!JsonIn(reply, "boot_done", true)) {
        emit SigLogoutRequired(WEBAPI_ERR_SERVICE_DISABLED);
    }
}

// ---- cookie and sign-out ------------------------------------------------------------------

void SessionKeyMgr::UpdateCookie()
{
    // A manager without a login helper, such as the one LocalSessionMgr creates, has no stored
    // cookie to update.
    if (!m_loginHelper) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "update the stored session cookie");
    m_loginHelper->UpdateCookie(m_session.sid, m_session.dualAuthCookie);
}

void SessionKeyMgr::KillSession(QObject *receiver, const char *slot)
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    KillSession(receiver, slot, mgr ? mgr->GetReqIdList(m_blLocal) : QList<int>());
}

void SessionKeyMgr::KillSession(QObject *receiver, const char *slot, QList<int> pendingIds)
{
    // Everything of this manager is stopped before the live ids are read below, so the sign-out
    // does not wait for its own keep-alive or ping.
    m_keepAliveTimer.stop();
    AbortId(m_sessionReqId);
    AbortId(m_keepAliveReqId);
    AbortId(m_pingReqId);
    // Wait only for requests still in flight: an id that has already left (such as the
    // keep-alive just aborted) would never report to the request group.
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        // Both request slots are read, since a caller may pass ids from either. With pending ids
        // 4, 7, 9 and live ids 7, 9, 12 the wait is for 7 and 9.
        const QList<int> live = mgr->GetReqIdList(false) + mgr->GetReqIdList(true);
        QList<int> stillPending;
        for (int id : pendingIds) {
            if (live.contains(id)) {
                stillPending << id;
            }
        }
        pendingIds = stillPending;
    }
    // Remembered now because Reset() below empties the id before the last test.
    const bool signedIn = !m_session.sid.isEmpty();
    if (!signedIn) {
        // With nothing to sign out the receiver is still told, but from the event loop, so its
        // slot does not run inside this call.
        if (receiver && slot && *slot) {
            QTimer::singleShot(0, receiver, slot);
        }
    } else {
        // Must come before Reset(): SignOut copies the session id into the logout request, which
        // may be sent much later.
        SignOut(receiver, slot, pendingIds);
    }
    m_session.Reset();
    m_user.clear();
    m_password.clear();
    if (signedIn) {
        // Only now is the session gone: the login helper must not keep the signed-out id.
        UpdateCookie();
    }
}

void SessionKeyMgr::SignOut(QObject *receiver, const char *slot, QList<int> pendingIds)
{
    QNetworkRequest request{QUrl(RootUrl() + kLogoutPath)};
    QList<QNetworkCookie> cookies;
    cookies.append(QNetworkCookie(QByteArrayLiteral("id"), m_session.sid.toUtf8()));
    request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    // Keeps Qt from adding cookies out of its cookie jar, so the request carries just the session
    // id set above.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    SignOutManager *signOut =
        new SignOutManager(this, WebApiContext::GetCertificate(), request, receiver, slot);
    if (pendingIds.isEmpty()) {
        // With nothing to wait for, the logout starts at once; otherwise the group below starts it
        // when the pending requests have ended.
        signOut->SlotSignOut();
        return;
    }
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(signOut, SLOT(SlotSignOut()), true);
    group->AddReq(pendingIds);
    // A pending request ends no later than the request path's transfer time-out lets it
    // stall; a hung one must not keep the session open beyond that.
    signOut->ArmFallback(BorvWebApi::GetTransferTimeout(false));
}
