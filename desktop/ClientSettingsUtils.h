#pragma once
// Helpers around the client settings: what the program entry needs before the application
// object exists, and the protection of stored passwords and cookies.

#include <QString>

#include <json/json.h>

class JournalConfigurer;

class ClientSettingsUtils
{
public:
    // Runs the pending migrations of the stored settings.
    static void RunUpgrader();
    // The first accessor of the journal configuration shared under "displayd"; owned by the
    // caller, never null.
    static JournalConfigurer *CreateFirstJournalConfig();
    static float GetDisplayZoom();

    // The protected, Base64-encoded form of a password (its UTF-8 bytes up to the first zero
    // byte), bound to the current user and the program's entropy value; empty on failure.
    static QString EncryptString(const QString &text);
    // The plain text of a protected form, or empty: for an empty text, and whenever the form
    // cannot be unprotected (another user's key, a changed byte, other entropy).
    // withoutEntropy reads forms made without the entropy value. ok (when given) tells a form
    // that could not be unprotected from a protected empty text.
    static QString DecryptString(const QString &text, bool withoutEntropy, bool *ok = nullptr);
    // The "SessionCookie" setting as a JSON object; an empty object when it holds none.
    static Json::Value GetCookieJson();
};
