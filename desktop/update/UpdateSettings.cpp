/*
 * Keeps three text values in the client settings store and turns the optional certificate path
 * into extra TLS trust for a request. Getters and setters share one pair of helpers that open the
 * store on each call, so nothing is cached here. The setters store an address as given; whether it
 * may be asked is a separate question for IsAllowedUrl.
 */
#include "desktop/update/UpdateSettings.h"

#include <QNetworkRequest>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "platform/ClientSettingsStore.h"

const char *const UpdateSettings::kServerUrlKey = "Update/ServerUrl";
const char *const UpdateSettings::kTestServerUrlKey = "Update/TestServerUrl";
const char *const UpdateSettings::kCaBundleKey = "Update/CaBundle";

namespace UpdateSettingsFile {
QString Read(const char *key)
{
    // Trimming makes a value of blanks count as unset; a missing key reads as an empty string as
    // well.
    return ClientSettingsStore::Open()->value(QString::fromLatin1(key)).toString().trimmed();
}

void Write(const char *key, const QString &value)
{
    ClientSettingsStore::Open()->setValue(QString::fromLatin1(key), value);
}
}  // namespace UpdateSettingsFile

QString UpdateSettings::GetServerUrl()
{
    return UpdateSettingsFile::Read(kServerUrlKey);
}

QString UpdateSettings::GetTestServerUrl()
{
    return UpdateSettingsFile::Read(kTestServerUrlKey);
}

QString UpdateSettings::GetCaBundlePath()
{
    return UpdateSettingsFile::Read(kCaBundleKey);
}

void UpdateSettings::SetServerUrl(const QString &url)
{
    UpdateSettingsFile::Write(kServerUrlKey, url);
}

void UpdateSettings::SetTestServerUrl(const QString &url)
{
    UpdateSettingsFile::Write(kTestServerUrlKey, url);
}

void UpdateSettings::SetCaBundlePath(const QString &path)
{
    UpdateSettingsFile::Write(kCaBundleKey, path);
}

bool UpdateSettings::IsAllowedUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void UpdateSettings::ApplyTrust(QNetworkRequest &request)
{
    const QString bundle = GetCaBundlePath();
    if (bundle.isEmpty()) {
        return;
    }
    // A path without a readable PEM certificate gives an empty list, and the request keeps the
    // configuration it came with.
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(bundle, QSsl::Pem);
    if (extra.isEmpty()) {
        return;
    }
    QSslConfiguration config = request.sslConfiguration();
    config.addCaCertificates(extra);
    request.setSslConfiguration(config);
}
