#pragma once
// What the login helpers share: a login form filled from the current session (for a silent
// re-sign-in), and the two version tests between this client and the connected server. Both
// tests read the global info of the signed-in server; a failing test logs both versions and
// fills message with the text to show (the minimum version's build number in place of "{0}");
// a passing one leaves message untouched. GUI thread only.

#include <QString>

class LoginFormData;

class LoginHelperUtils
{
public:
    LoginHelperUtils() = delete;

    // Address: the connection's Farlink ID, else "host:port"; the signed-in user, password and
    // HTTPS flag.
    static void StoreLoginPanelLoginInfo(LoginFormData &form);
    // False when this client is older than the minimum client version the server demands.
    static bool CheckDeviceMinVersionSatisfy(QString &message);
    // False when the server package is older than the minimum this client needs.
    static bool CheckVntMinVersionSatisfy(QString &message);
};
