#pragma once
// Owns one connection search: turns what the user typed (address or host name with an
// optional port, or a Farlink ID) into a working connection through the connection finder,
// keeps the result and the text to show in the address field afterwards, and, for HTTPS,
// probes the server's certificate against the one saved for this login.
//
// FindConnection always answers asynchronously: SigFinished() (found, or nothing found) or
// SigAborted() (cancelled). A search over HTTP that finds nothing for a text that the relay
// service did not know is run again over HTTPS. A relay-found HTTPS connection passes the
// same certificate probe as any other: the relay's "ezid" check proves no identity.
// GUI thread only; the search itself runs nested event loops (see ConnectionFinder).

#include <QObject>
#include <QSslCertificate>
#include <QString>

#include "login/connect/AutoConnectResult.h"

class ConnectionFinder;
class CrvConnectionInfo;
class HttpsConnChecker;

class ConnectionMgr : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionMgr(QObject *parent = nullptr);
    ~ConnectionMgr() override;

    void FindConnection(const QString &address, bool https, const QString &user);
    void Abort();
    bool IsRunning() const;
    // The finder's error (300 after a cancelled search).
    int GetError() const;

    bool HasConnection() const { return !m_result.IsEmpty(); }
    const AutoConnectResult &GetConnectResult() const { return m_result; }
    QString GetUiDisplayUrl() const { return m_displayUrl; }
    // The last certificate probe (HttpsConnChecker::CHECK_RESULT): 0 none, verified or equal to
    // the saved certificate; 1 no TLS connection; 2 a certificate the user must confirm.
    int GetSslValidateResult() const { return m_sslValidateResult; }
    QSslCertificate GetPeerCertification() const;
    // The last probe found a certificate to confirm although this login had accepted another
    // one before (a changed certificate, not a new one).
    bool IsCertificateChanged() const;

    // False (info untouched) without a connection.
    bool FillInfo(CrvConnectionInfo &info) const;
    void UpdateConnectResult(AutoConnectResult &result);
    // Publishes the accepted certificate for the connection's host (before the session
    // request) and lets the history remember it for this run.
    void UpdateCertification();
    // Forgets the connection; a hole-punched one closes its tunnel.
    void ClearConnection();

signals:
    void SigFinished();
    void SigAborted();

private:
    void CheckHttpsCert();
    void UpdateDisplayUrl();
    void EmitLater(void (ConnectionMgr::*signal)());

    ConnectionFinder *m_finder = nullptr;
    HttpsConnChecker *m_httpsChecker = nullptr;
    AutoConnectResult m_result;
    QString m_userName;
    QString m_address;
    QString m_displayUrl;
    int m_sslValidateResult = 0;
    bool m_https = false;
    bool m_aborted = false;
};
