#include "apps/notification/NotifyGmailAuth.h"

#include <QSettings>

#include <json/json.h>

#include <limits>

#include "core/VTRYJson.h"
#include "platform/ClientSettingsStore.h"

namespace NotifyGmailAuthFile {

const char kService[] = "https://oauth.vantory.example/gmail_notification/";

QString Text(const Json::Value &object, const char *key)
{
    const std::string text = JsonIn(object, key, "");
    return QString::fromUtf8(text.data(), int(text.size()));
}

const Json::Value &Member(const Json::Value &object, const char *key)
{
    static const Json::Value kNull;
    return object.isObject() && object.isMember(key) ? object[key] : kNull;
}

// The lifetime as the page gives it: decimal text, or a number the page left unquoted.
QString LifetimeText(const Json::Value &resp)
{
    const Json::Value &value = Member(resp, "expires_in");
    if (value.isString()) {
        return QString::fromUtf8(value.asCString());
    }
    if (value.isInt64()) {
        return QString::number(value.asInt64());
    }
    return QString();
}

}  // namespace NotifyGmailAuthFile

QString NotifyGmailAuth::DefaultLoginPage()
{
    return QLatin1String(NotifyGmailAuthFile::kService) + QStringLiteral("login.php?version=2");
}

QString NotifyGmailAuth::DefaultRedirectPage()
{
    return QLatin1String(NotifyGmailAuthFile::kService) + QStringLiteral("redirect.php");
}

QUrl NotifyGmailAuth::LoginPageUrl()
{
    return QUrl(ClientSettingsStore::Open()
                    ->value(QStringLiteral("Notification/GmailLoginPage"), DefaultLoginPage())
                    .toString());
}

QUrl NotifyGmailAuth::RedirectPageUrl()
{
    return QUrl(ClientSettingsStore::Open()
                    ->value(QStringLiteral("Notification/GmailRedirectPage"), DefaultRedirectPage())
                    .toString());
}

bool NotifyGmailAuth::IsRedirectPage(const QUrl &url, const QUrl &redirect, bool certificateOk)
{
    if (!certificateOk || !url.isValid() || !redirect.isValid()) {
        return false;
    }
    if (url.scheme() != QLatin1String("https") || redirect.scheme() != QLatin1String("https")) {
        return false;
    }
    return url.host().compare(redirect.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == redirect.port(443) &&
           url.path(QUrl::FullyDecoded) == redirect.path(QUrl::FullyDecoded);
}

bool NotifyGmailAuth::ReadAuthInfo(const QByteArray &dataJson, qint64 nowSecs, NotifyGmailAuthInfo *out)
{
    using namespace NotifyGmailAuthFile;
    if (!out || dataJson.size() > kMaxDataBytes) {
        return false;
    }
    Json::Value data;
    if (VTRYJson::Parse(dataJson.toStdString(), data) != 0 || !data.isObject()) {
        return false;
    }
    const Json::Value &emails = Member(Member(data, "info"), "emails");
    if (!emails.isArray() || emails.empty()) {
        return false;
    }
    const Json::Value &resp = Member(data, "resp");
    NotifyGmailAuthInfo info;
    info.strEmail = Text(emails[0], "value");
    info.strAccessToken = Text(resp, "access_token");
    info.strRefreshToken = Text(resp, "refresh_token");
    const QString lifetime = LifetimeText(resp);
    if (info.strEmail.isEmpty() || info.strAccessToken.isEmpty() || info.strRefreshToken.isEmpty() ||
        lifetime.isEmpty()) {
        return false;
    }
    bool ok = false;
    qint64 seconds = lifetime.toLongLong(&ok, 10);
    if (!ok) {
        seconds = 0;
    }
    // Bounded so that the sum cannot overflow: a lifetime beyond a century is a century.
    constexpr qint64 kCentury = 100LL * 366 * 24 * 3600;
    seconds = qBound<qint64>(-kCentury, seconds, kCentury);
    info.expiresAt = qBound<qint64>(-kCentury, nowSecs, kCentury * 100) + seconds - kExpiryMarginSecs;
    *out = info;
    return true;
}
