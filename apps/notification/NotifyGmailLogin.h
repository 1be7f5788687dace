#pragma once
// The window in which the user signs the server's Gmail sender in: the maker's OAuth service's
// pages in a web view, from the sign-in start page to the redirect page, where the window hides
// itself, reads the page's "data" and hands the account's address and the tokens on through
// SigLoggedIn (NotifyEmailWidget saves them). The window stores and sends nothing itself.
//
// The web view lives in a module of its own (NotifyGmailWebLogin, libvantory_apps_gmaillogin.so)
// that Create loads on the first sign-in, so that no start-up of the client maps the web engine.
// This class holds what does not need the view: the redirect test (NotifyGmailAuth::
// IsRedirectPage: the configured page's scheme, host, port and path, loaded without a certificate
// error), the reading of "data" (NotifyGmailAuth::ReadAuthInfo, as hostile JSON text) and the
// expiry on an injectable clock. The tokens pass only through the signal: never logged or shown.
//
// Closing the window destroys it; hiding it on the redirect page does not (the page's load goes
// on and is read when it finishes). GUI thread only.

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class NotifyGmailLogin : public QWidget
{
    Q_OBJECT
public:
    // A new top-level window (deleted when closed), or nullptr when the web view module cannot be
    // loaded (the journal says why).
    static NotifyGmailLogin *Create(QWidget *parent = nullptr);
    static bool IsAvailable();

    ~NotifyGmailLogin() override;

    // Loads the sign-in start page; the caller shows the window.
    virtual void Login() = 0;
    // Reads the result, the value of "data" as JSON text; true when SigLoggedIn was emitted.
    bool ExtractAndSendAuthInfo(const QVariant &result);
    // Seconds since 1970-01-01 UTC (for tests; the system clock by default).
    void SetClock(std::function<qint64()> nowSecs);

signals:
    // strExpiresIn: the access token's expiry in seconds since 1970-01-01 UTC, 30 minutes early.
    void SigLoggedIn(QString strEmail, QString strAccessToken, qint64 strExpiresIn, QString strRefreshToken);

public slots:
    // After every finished load: on the redirect page, reads "data" (the load's success flag is
    // not looked at).
    void SlotGetAuthInfo();
    // On every change of the address: the redirect page is never shown.
    void SlotHideRedirectPage(const QUrl &Url);

protected:
    explicit NotifyGmailLogin(QWidget *parent);

    virtual QUrl CurrentUrl() const = 0;
    // No certificate error was seen for the address's host and port.
    virtual bool IsCertificateOk(const QUrl &url) const = 0;
    // Evaluates "data" in the current page as JSON text; `done` runs later on the GUI thread, and
    // only while the window lives.
    virtual void EvaluateData(std::function<void(const QVariant &)> done) = 0;

private:
    bool IsRedirect(const QUrl &url) const;

    std::function<qint64()> m_nowSecs;
};
