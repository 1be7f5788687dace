#pragma once
// One SMTP server preset of the e-mail channel: host, port and its two security switches
// ("Authentication required", "Secure connection (SSL/TLS) is required"). The empty preset is
// host "", port 25, both switches on.

#include <QString>

class NotifySmtpInfo
{
public:
    NotifySmtpInfo(QString server = QString(), int port = 25, bool auth = true, bool ssl = true)
        : server(std::move(server)), port(port), blAuth(auth), blSsl(ssl)
    {
    }

    bool operator==(const NotifySmtpInfo &other) const
    {
        return server == other.server && port == other.port && blAuth == other.blAuth && blSsl == other.blSsl;
    }

    QString server;
    int port = 25;
    bool blAuth = true;
    bool blSsl = true;
};
