#pragma once
// Where the update service is: local store values beside the client settings (like "Upgrader"),
// all empty by default, so that a client without them asks no one. "Update/ServerUrl" is the
// production endpoint, "Update/TestServerUrl" the one "UseTestUpdateServer" chooses, and
// "Update/CaBundle" an optional certificate file trusted for the service in addition to the
// system's store. Only https addresses are ever asked. Stateless; any thread.

#include <QString>
#include <QUrl>

class QNetworkRequest;

class UpdateSettings
{
public:
    static const char *const kServerUrlKey;
    static const char *const kTestServerUrlKey;
    static const char *const kCaBundleKey;

    static QString GetServerUrl();
    static QString GetTestServerUrl();
    static QString GetCaBundlePath();
    static void SetServerUrl(const QString &url);
    static void SetTestServerUrl(const QString &url);
    static void SetCaBundlePath(const QString &path);

    // Whether the update service may be asked at this address: https with a host.
    static bool IsAllowedUrl(const QUrl &url);
    // Adds the certificates of the CA bundle (when set and readable) to the request's TLS
    // configuration; the system's store stays trusted.
    static void ApplyTrust(QNetworkRequest &request);
};
