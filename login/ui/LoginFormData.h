#pragma once
// What a login form holds: the typed address (address or host name with an optional
// ":port", or a Farlink ID), account, password (clear, in memory only), HTTPS, the one-time
// code and the two options of the code form. A plain value; all empty and false when new.

#include <QString>

class LoginFormData
{
public:
    // True exactly when every text is empty and every flag false.
    bool IsDefault() const
    {
        return address.isEmpty() && user.isEmpty() && password.isEmpty() && otpCode.isEmpty() && !https &&
               !enableDeviceToken && !staySignedIn;
    }

    QString address;
    QString user;
    QString password;
    bool https = false;
    QString otpCode;
    bool enableDeviceToken = false;  // trust this device: later sign-ins need no code
    bool staySignedIn = false;
};
