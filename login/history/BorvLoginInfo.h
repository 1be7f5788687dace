#pragma once
// One server login: where the client connects (host and port, or the Farlink ID it was
// reached by), with which account and scheme, under which device identity, which server
// certificate the user accepted, and after sign-in the session id. A plain value; the
// password and session id are held in clear in memory only and never logged.
//
// No certificate object is made until GetCertificate() asks for one (a QSslCertificate, even a
// null one, sets up the TLS library, and the sign-in window reads the login history before
// anything connects): a certificate read from an entry is kept as its text and read from it on
// each GetCertificate().

#include <QSslCertificate>
#include <QString>

#include <json/json.h>

#include <optional>

class BorvLoginInfo
{
public:
    BorvLoginInfo() { Reset(); }
    // Reads "Host", "Port", "User", "Password", "Https", "DeviceName", "DeviceId", "SslCert"
    // and "FarlinkId" of a login-history entry; a missing or mistyped member gives its default.
    explicit BorvLoginInfo(const Json::Value &entry);

    // Empties host, user, password and session id, port 0, HTTPS off, no certificate; the
    // device name, device id and Farlink ID stay.
    void Reset();
    void SetDataByJson(const Json::Value &entry);

    void SetUserPasswd(const QString &user, const QString &password)
    {
        m_username = user;
        m_password = password;
    }
    void SetHost(const QString &host) { m_host = host; }
    void SetPortNumber(int port) { m_port = port; }
    void SetSid(const QString &sid) { m_sid = sid; }
    void SetHttps(bool https) { m_https = https; }
    void SetDeviceId(const QString &deviceId) { m_deviceId = deviceId; }
    void SetCertificate(const QSslCertificate &certificate)
    {
        m_certificate = certificate;
        m_certificateText.clear();
    }
    void SetFarlinkId(const QString &farlinkId) { m_farlinkId = farlinkId; }

    QString GetHost() const { return m_host; }
    int GetPort() const { return m_port; }
    QString GetUsername() const { return m_username; }
    QString GetPassword() const { return m_password; }
    bool IsHttps() const { return m_https; }
    QString GetSid() const { return m_sid; }
    // The stored device name, or the computer's host name when none is stored.
    QString GetDeviceName() const;
    QString GetDeviceId() const { return m_deviceId; }
    // The certificate set, or else the one of the entry's "SslCert" text; null when neither.
    QSslCertificate GetCertificate() const;
    QString GetFarlinkId() const { return m_farlinkId; }
    QString GetUrlScheme() const { return m_https ? QStringLiteral("https") : QStringLiteral("http"); }
    bool IsInfoValid() const { return !m_host.isEmpty() && m_port != 0; }

    // The certificate of a "SslCert" text (Base64 of the PEM form); null for an empty text.
    static QSslCertificate ConvertBase64StrToCert(const QString &text);
    // The "SslCert" text of a certificate valid now; empty when it is not yet valid, has
    // expired or is blacklisted.
    static QString ConvertCertToBase64Str(const QSslCertificate &certificate);

private:
    QString m_host;
    int m_port = 0;
    QString m_username;
    QString m_password;
    bool m_https = false;
    QString m_sid;
    QString m_deviceName;
    QString m_deviceId;
    std::optional<QSslCertificate> m_certificate;
    QString m_certificateText;
    QString m_farlinkId;
};
