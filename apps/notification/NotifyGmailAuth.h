#pragma once
// The sign-in result of a Gmail sender, as the maker's OAuth service hands it over on its
// redirect page in the page's JavaScript variable "data": the account's address and the tokens.
// The addresses of the sign-in start page and the redirect page are client settings
// ("Notification/GmailLoginPage", "Notification/GmailRedirectPage").
//
// Only a page loaded over HTTPS without a certificate error whose scheme, host, port and path
// equal the configured redirect address is the redirect page (a page that merely carries the
// address in its query is not). "data" is read as JSON text and treated as hostile: at most
// kMaxDataBytes, an object, the four texts all present; the expiry handed on is the current time
// plus the token's lifetime less 30 minutes, computed without overflow. The tokens are never
// logged. Any thread (no UI).
//
// The sign-in window itself needs a web view; this client carries none, so the Email tab points
// the user to the web client (NotifyEmailWidget).

#include <QString>
#include <QUrl>

struct NotifyGmailAuthInfo
{
    QString strEmail;
    QString strAccessToken;
    QString strRefreshToken;
    // Seconds since 1970-01-01 UTC.
    qint64 expiresAt = 0;
};

class NotifyGmailAuth
{
public:
    NotifyGmailAuth() = delete;

    static constexpr int kMaxDataBytes = 64 * 1024;
    static constexpr qint64 kExpiryMarginSecs = 1800;

    static QUrl LoginPageUrl();
    static QUrl RedirectPageUrl();
    static QString DefaultLoginPage();
    static QString DefaultRedirectPage();

    static bool IsRedirectPage(const QUrl &url, const QUrl &redirect, bool certificateOk);
    // The result out of "data" as JSON text; false (and out untouched) when any part is missing.
    static bool ReadAuthInfo(const QByteArray &dataJson, qint64 nowSecs, NotifyGmailAuthInfo *out);
};
