/*
 * Wraps the blocking finder so that its callers get the outcome by signal. FindConnection stores
 * the typed text and fills m_result; over HTTPS the certificate checker then runs, and its answer
 * ends the operation. FillInfo derives the host and port for later requests from the typed text
 * and the result together, and the display text and certificate lookup build on it.
 * UpdateCertification comes last, once a certificate is accepted.
 */
#include "login/connect/ConnectionMgr.h"

#include <QTimer>

#include "core/JournalSender.h"
#include "login/HolePunchingMgr.h"
#include "login/connect/ConnectionFinder.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/CrvConnectionInfo.h"
#include "webapi/HttpsConnChecker.h"
#include "webapi/NetUtils.h"
#include "webapi/TlsDefaults.h"

ConnectionMgr::ConnectionMgr(QObject *parent) : QObject(parent)
{
    ClearConnection();
    m_finder = new ConnectionFinder(this);
    m_httpsChecker = new HttpsConnChecker(this);
    connect(m_httpsChecker, &HttpsConnChecker::SigCheckDone, this,
            [this](HttpsConnChecker::CHECK_RESULT result) {
                // Stored before the signal, so that slots of SigFinished can already read the
                // probe's result.
                m_sslValidateResult = result;
                emit SigFinished();
            });
}

ConnectionMgr::~ConnectionMgr()
{
    // The finder and checker are child objects and still exist here. A SigAborted queued by this
    // call is never delivered, since its timer is dropped with this object.
    Abort();
    ClearConnection();
}

// The zero timer fires from the event loop, after FindConnection or Abort has returned to its
// caller.
void ConnectionMgr::EmitLater(void (ConnectionMgr::*signal)())
{
    QTimer::singleShot(0, this, signal);
}

void ConnectionMgr::FindConnection(const QString &address, bool https, const QString &user)
{
    // A sign-in may start before the sign-in window's first frame (an automatic one).
    TlsDefaults::Wait();
    m_address = address;
    m_https = https;
    m_userName = user;
    m_aborted = false;
    // The search's own requests follow the proxy as the settings name it now.
    if (ClientSettingManager *settings = ClientSettingManager::GetInstance())
        settings->GetProxySettings();
    m_result.Clear();
    if (m_finder->FindConnection(address, https, m_result)) {
        UpdateDisplayUrl();
        if (m_https)
            CheckHttpsCert();
        else
            EmitLater(&ConnectionMgr::SigFinished);
        return;
    }
    // Saved before the result is cleared, because the retry decision below depends on it.
    const bool farlinkIdResolved = m_result.farlinkIdResolved;
    m_result.Clear();
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    const bool httpsAllowed = !settings || settings->GetLoginSettings().IsHttpsAllowed;
    // Retries at most once: for "nas" over HTTP the inner call has https true and cannot get here
    // again. The inner call also emits the signal, so this one returns without its own. Missing
    // settings count as HTTPS allowed.
    if (!m_aborted && !farlinkIdResolved && httpsAllowed && !https) {
        FindConnection(address, true, user);
        return;
    }
    if (m_finder->GetError() == ConnectionFinder::FIND_ERR_ABORTED) {
        EmitLater(&ConnectionMgr::SigAborted);
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Find host fail");
    // Nothing found is also reported as SigFinished; HasConnection() being false tells it from
    // success.
    EmitLater(&ConnectionMgr::SigFinished);
}

void ConnectionMgr::CheckHttpsCert()
{
    CrvConnectionInfo info;
    FillInfo(info);
    QSslCertificate previous;
    // Without a history object the previous certificate stays null, which means that none was
    // saved for this login.
    if (HistoryManager *history = HistoryManager::GetInstance())
        previous = history->GetCert(info.farlinkId, info.host, info.port, m_userName);
    m_httpsChecker->SetPrevCertificate(previous);
    m_httpsChecker->CheckSslConnection(info.host, info.port);
}

void ConnectionMgr::Abort()
{
    // Keeps FindConnection from starting the HTTPS retry. A running finder needs no signal here,
    // since FindConnection emits SigAborted when the search returns with error 300; the checker
    // has no such path, so its signal is queued below.
    m_aborted = true;
    if (m_finder->IsRunning())
        m_finder->Abort();
    if (m_httpsChecker->IsRunning()) {
        m_httpsChecker->Abort();
        EmitLater(&ConnectionMgr::SigAborted);
    }
}

bool ConnectionMgr::IsRunning() const
{
    return m_finder->IsRunning() || m_httpsChecker->IsRunning();
}

int ConnectionMgr::GetError() const
{
    return m_finder->GetError();
}

QSslCertificate ConnectionMgr::GetPeerCertification() const
{
    return m_httpsChecker->GetPeerCertification();
}

bool ConnectionMgr::IsCertificateChanged() const
{
    return m_sslValidateResult == HttpsConnChecker::CR_SSL_ERROR && !m_httpsChecker->GetPrevCertificate().isNull();
}

// For a Farlink connection the typed text is the ID and the host is the address found. The port is
// the one found in either case, even if another was typed.
bool ConnectionMgr::FillInfo(CrvConnectionInfo &info) const
{
    if (!HasConnection())
        return false;
    info.port = m_result.port;
    info.https = m_https;
    if (AutoConnectResult::IsFarlink(m_result.method)) {
        info.farlinkId = m_address;
        info.host = m_result.ip;
        return true;
    }
    info.farlinkId.clear();
    const QByteArray typed = m_address.toUtf8();
    // Tested before the cut at the colon, which would shorten an IPv6 text such as "fe80::1" to
    // "fe80".
    if (NetUtils::IsIPv4(typed.constData()) || NetUtils::IsIPv6(typed.constData())) {
        info.host = m_result.ip;
    } else {
        // Keep the name the user typed, not the address it resolved to.
        const int colon = m_address.indexOf(QLatin1Char(':'));
        info.host = colon < 0 ? m_address : m_address.left(colon);
    }
    return true;
}

void ConnectionMgr::UpdateConnectResult(AutoConnectResult &result)
{
    m_result = result;
    UpdateDisplayUrl();
}

// Shows the typed name with the port that worked: "nas" found on port 5001 becomes "nas:5001". A
// Farlink ID is shown alone.
void ConnectionMgr::UpdateDisplayUrl()
{
    if (AutoConnectResult::IsFarlink(m_result.method)) {
        m_displayUrl = m_address;
        return;
    }
    CrvConnectionInfo info;
    FillInfo(info);
    m_displayUrl = QStringLiteral("%1:%2").arg(info.host).arg(info.port);
}

void ConnectionMgr::UpdateCertification()
{
    CrvConnectionInfo info;
    FillInfo(info);
    BorvLoginInfo login;
    login.SetHost(info.host);
    login.SetPortNumber(info.port);
    login.SetHttps(info.https);
    login.SetFarlinkId(info.farlinkId);
    login.SetUserPasswd(m_userName, QString());
    SslCertificatePack pack;
    pack.host = info.host;
    if (m_https) {
        pack.SetCertificate(m_httpsChecker->GetPeerCertification());
        login.SetCertificate(pack.Certificate());
        if (HistoryManager *history = HistoryManager::GetInstance())
            history->CommitTmpCertificate(login);
        // The certificate is now accepted, so IsCertificateChanged() must no longer report it.
        m_sslValidateResult = 0;
    }
    if (BorvGlobalInfo *global = GlobalStore::GetGlobalInfo())
        global->SetCertificate(pack);
}

void ConnectionMgr::ClearConnection()
{
    // Checked before the result is cleared, since the method is the only sign here that a tunnel
    // is open.
    if (m_result.method == AutoConnectResult::CONNECT_HOLE_PUNCHING) {
        if (HolePunchingMgr *punching = HolePunchingMgr::GetInstance())
            punching->Disconnect();
    }
    m_result.Clear();
    m_userName.clear();
    m_address.clear();
    m_displayUrl.clear();
    m_sslValidateResult = 0;
    m_https = false;
}
