#pragma once
// The dual-authentication choice made at sign-in: the privilege profile ("default" or
// "dual-auth"), for "dual-auth" the supervisor's account and password and the authorisation
// time in minutes (-1: until sign-out), and, once the server accepted the choice, the
// dual-authentication cookie. The password and the cookie are secrets: never logged.
// A plain value that travels in signals and QVariants ("DualAuthSetLoginInfo").

#include <QMetaType>
#include <QString>

struct DualAuthSetLoginInfo
{
    QString profile = QStringLiteral("default");
    QString supervisor;
    QString supervisorPassword;
    int timeout = -1;
    QString dualAuthCookie;

    bool IsDualAuthProfile() const { return profile == QLatin1String("dual-auth"); }
};

Q_DECLARE_METATYPE(DualAuthSetLoginInfo)
