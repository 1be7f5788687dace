/*
 * Runs one TLS handshake at a time against a host and port and reports the outcome through
 * SigCheckDone. CheckSslConnection arms a timer and connects; success, socket error or timeout
 * then ends the probe, whichever comes first. m_blRunning is the shared gate: the handler that
 * ends the probe clears it, and later handlers return at once, so a probe reports no more than one
 * result. An aborted probe reports none.
 */
#include "webapi/HttpsConnChecker.h"

#include <QSslConfiguration>

#include "core/JournalSender.h"
#include "webapi/TlsDefaults.h"

namespace HttpsConnCheckerFile {
// The authorities a probe trusts: the default configuration's and the system store's, which
// become the process's default too. Parsing the system store costs a large share of a start-up,
// so it is read once per process, by the first probe, not by every checker as it is made.
const QList<QSslCertificate> &TrustedAuthorities()
{
    // A function-local static runs its initialiser once even when threads race for it, so the
    // process default is rewritten a single time.
    static const QList<QSslCertificate> s_authorities = [] {
        QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> cas = defaults.caCertificates();
        for (const QSslCertificate &cert : QSslConfiguration::systemCaCertificates()) {
            // Skips duplicates: 3 default authorities and 5 system ones with 2 in common give a
            // list of 6.
            if (!cas.contains(cert)) {
                cas.append(cert);
            }
        }
        defaults.setCaCertificates(cas);
        QSslConfiguration::setDefaultConfiguration(defaults);
        return cas;
    }();
    return s_authorities;
}
}  // namespace HttpsConnCheckerFile

HttpsConnChecker::HttpsConnChecker(QObject *parent) : QObject(parent)
{
    // Lets the result type travel through queued signal connections, which look it up by its
    // registered name.
    qRegisterMetaType<HttpsConnChecker::CHECK_RESULT>("HttpsConnChecker::CHECK_RESULT");
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &HttpsConnChecker::SlotTimeout);
}

QSslSocket *HttpsConnChecker::Socket()
{
    if (!m_socket) {
        TlsDefaults::Wait();
        m_socket = new QSslSocket(this);
        connect(m_socket, &QSslSocket::encrypted, this, &HttpsConnChecker::SlotConnSuccess);
        connect(m_socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                &HttpsConnChecker::SlotDebugSslErrors);
        connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpsConnChecker::SlotConnError);
    }
    return m_socket;
}

void HttpsConnChecker::CheckSslConnection(const QString &host, int port)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Checking ssl connection...strHost=[%s] Port=[%d]",
             host.toUtf8().constData(), port);
    // Creates the socket on first use, which makes the direct uses of m_socket below valid, and
    // drops whatever an earlier probe left open.
    Socket()->abort();
    if (!m_blConfigured) {
        QSslConfiguration config = m_socket->sslConfiguration();
        config.setProtocol(QSsl::TlsV1_2OrLater);
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Set on the socket itself because it already exists when the first call here changes the
        // process default.
        config.setCaCertificates(HttpsConnCheckerFile::TrustedAuthorities());
        m_socket->setSslConfiguration(config);
        m_blConfigured = true;
    }
    // Forgets the last probe's certificate, so a connection that fails before the handshake leaves
    // a null one rather than a stale one.
    m_peerCert.reset();
    m_blRunning = true;
    m_timer.start();
    m_socket->connectToHostEncrypted(host, static_cast<quint16>(port), QIODevice::ReadWrite,
                                     QAbstractSocket::AnyIPProtocol);
}

bool HttpsConnChecker::IsRunning() const
{
    // An encrypted socket no longer counts as running, since its handshake is over.
    return m_blRunning && m_socket && m_socket->state() != QAbstractSocket::UnconnectedState &&
           !m_socket->isEncrypted();
}

void HttpsConnChecker::Abort()
{
    // Cleared before the socket is aborted, so a signal arising from the abort finds no probe to
    // report on.
    m_blRunning = false;
    m_timer.stop();
    if (m_socket)
        m_socket->abort();
}

void HttpsConnChecker::Reset()
{
    Abort();
    // This is what Reset adds to Abort: an accepted certificate no longer counts for the next
    // probe.
    m_prevCert.reset();
}

void HttpsConnChecker::SlotConnSuccess()
{
    if (!m_blRunning) {
        return;
    }
    m_blRunning = false;
    m_timer.stop();
    // Read before the abort, as closing the connection discards the socket's copy.
    m_peerCert = m_socket->peerCertificate();
    m_socket->abort();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "SSL connection is verified!");
    // Emitted last, when flag, timer and socket are settled, so a receiver may start the next
    // probe from its slot.
    emit SigCheckDone(CR_NORMAL);
}

void HttpsConnChecker::SlotDebugSslErrors(const QList<QSslError> &SslErrors)
{
    // Logs only and ignores no error, so verification still fails the handshake and SlotConnError
    // decides the result.
    for (const QSslError &error : SslErrors) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "SSL error! error=[%d] str=[%s]",
                 static_cast<int>(error.error()), error.errorString().toUtf8().constData());
    }
}

void HttpsConnChecker::SlotConnError(QAbstractSocket::SocketError SockError)
{
    if (!m_blRunning) {
        return;
    }
    m_blRunning = false;
    m_timer.stop();
    const QString errorText = m_socket->errorString();
    const QSslCertificate presented = m_socket->peerCertificate();
    m_peerCert = presented;
    m_socket->abort();
    CHECK_RESULT result = CR_NON_SSL_ERROR;
    if (SockError == QAbstractSocket::SslHandshakeFailedError) {
        // An unverifiable certificate passes only if it equals the one set by SetPrevCertificate.
        // For a self-signed server the first probe gives CR_SSL_ERROR; once that certificate is
        // set, the same one gives CR_NORMAL. The null check matters because two null certificates
        // compare equal, so a handshake that failed before any certificate arrived would otherwise
        // pass when none was set.
        if (!presented.isNull() && presented == GetPrevCertificate()) {
            result = CR_NORMAL;
        } else {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
                     "SSL certificate has been changed! \nOrg=[%s] \nNew=[%s]",
                     GetPrevCertificate().toPem().constData(), presented.toPem().constData());
            result = CR_SSL_ERROR;
        }
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
             "SSL connection error occured: ConnResult=[%d] SockError=[%d] ErrorStr=[%s]",
             static_cast<int>(result), static_cast<int>(SockError), errorText.toUtf8().constData());
    emit SigCheckDone(result);
}

void HttpsConnChecker::SlotTimeout()
{
    if (!m_blRunning) {
        return;
    }
    m_blRunning = false;
    // The socket exists here, since m_blRunning is set only after it is made; the certificate may
    // be null if the server never sent one.
    m_peerCert = m_socket->peerCertificate();
    m_socket->abort();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
             "SSL connection error occured: ConnResult=[%d] SockError=[%d] ErrorStr=[%s]",
             static_cast<int>(CR_NON_SSL_ERROR), static_cast<int>(QAbstractSocket::SocketTimeoutError),
             "probe timed out");
    emit SigCheckDone(CR_NON_SSL_ERROR);
}
