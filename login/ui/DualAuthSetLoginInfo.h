#pragma once
// What the dual-authentication panel hands the login controller once the server has accepted
// the second factor: the new dual-authentication cookie (a secret: never logged), the
// supervisor account that authorised the sign-in (may be empty) and the authorisation
// time-out in seconds (-1 when none). A plain value.

#include <QString>

struct DualAuthSetLoginInfo
{
    QString dualAuthCookie;
    QString supervisor;
    int timeout = -1;
};
