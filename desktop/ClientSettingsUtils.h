#pragma once
// Helpers around the client settings store (ClientSettings): the login history kept in
// "LoginHistory", the session cookie, the display zoom, the portable-client test, clearing the
// store, the protection of stored passwords, the settings migration that the program entry
// runs first (RunUpgrader, state in UpgraderSettings) and the journal configuration kept in
// "LoggingConfig".
//
// The history, cookie and zoom helpers read a fresh ClientSettings; the history edits and
// SaveDebugSetting save one (which writes the whole store and keeps the autostart entry). The
// migration steps and ClearClientSettings work on single values of the store. Text that is no
// JSON, or JSON of another kind, reads as an empty or null value; no password, cookie or
// history text is ever logged. Any thread (the program entry calls RunUpgrader and
// CreateFirstJournalConfig before the application object exists).

#include <QString>

#include <json/json.h>

class JournalConfigurer;

// One login history element as the login windows read it: port 0, flags false and texts
// empty for members that are missing or of another type. password is the stored protected
// form, not unprotected.
struct LoginHistoryEntry
{
    int port = 0;
    bool hasPassword = false;
    bool https = false;
    QString serverName;
    QString host;
    QString user;
    QString password;
    QString sslCert;
};

class ClientSettingsUtils
{
public:
    // ---- login history and cookie -------------------------------------------------------
    // The "LoginHistory" array; an empty array when the text is empty, no JSON or no array.
    static Json::Value GetHistoryJson();
    // The first element that matches (IsSameHistoryEntry), or a null value.
    static Json::Value GetMatchingHistoryJson(const QString &host, int port, const QString &user);
    // Removes every matching element and stores the history as compact JSON (also when
    // nothing matched).
    static void DeleteHistoryEntry(const QString &host, int port, const QString &user);
    // "LoginHistory" becomes the empty text.
    static void DeleteAllHistory();
    static LoginHistoryEntry GetLoginHistoryEntry(const Json::Value &entry);
    // The "SessionCookie" setting as a JSON object; an empty object when it holds none.
    static Json::Value GetCookieJson();

    // ---- store --------------------------------------------------------------------------
    static float GetDisplayZoom();
    // Installed when the running executable is the one the Debian package installs
    // (InstalledExecutablePath), compared exactly; portable otherwise.
    static bool IsRunningPortableClient();
    static bool IsPortableExecutable(const QString &executablePath);
    static QString InstalledExecutablePath();
    // Removes every value of the store, "InstallerLang" and "Upgrader" included.
    static void ClearClientSettings();

    // ---- password protection ------------------------------------------------------------
    // The protected, Base64-encoded form of a password (its UTF-8 bytes up to the first zero
    // byte), bound to the current user and the program's entropy value; empty on failure.
    static QString EncryptString(const QString &text);
    // The plain text of a protected form, or empty: for an empty text, and whenever the form
    // cannot be unprotected (another user's key, a changed byte, other entropy).
    // withoutEntropy reads forms made without the entropy value. ok (when given) tells a form
    // that could not be unprotected from a protected empty text.
    static QString DecryptString(const QString &text, bool withoutEntropy, bool *ok = nullptr);
    // The number of UTF-8 bytes DecryptString gives for a protected form when it unprotects (the
    // characters of an ASCII text), told by the form's size without unprotecting it (no key, no
    // libcrypto); -1 for a text that is no protected form.
    static int DecryptedSize(const QString &text);

    // ---- migration ----------------------------------------------------------------------
    // Runs the steps from the stored state up to the last (RemoveStatusFile,
    // HistoryPasswordEncryptWithKey, ProxyPasswordEncryptWithKey), then stores the state 3,
    // also when none ran. A negative state counts as 0.
    static void RunUpgrader();

    // ---- journal configuration ----------------------------------------------------------
    // "LoggingConfig" / "DebugConfig" parsed; null when empty or no JSON.
    static Json::Value GetLoggingConfigJson();
    static Json::Value GetDebugConfigJson();
    // A new accessor of the journal configuration shared under "displayd", owned by the
    // caller, with "LoggingConfig" applied (ApplyLoggingConfig). Never null.
    static JournalConfigurer *CreateFirstJournalConfig();
    // Applies "LoggingConfig" to a configurer: "Enable" and "Path" (the configurer's own
    // values when missing), "LogMs" (seconds when missing), then each "Levels" member whose
    // category and level names are both known; unknown names are skipped.
    static void ApplyLoggingConfig(JournalConfigurer *configurer);
    // Stores the configurer's configuration in "LoggingConfig" (compact JSON): enable, path,
    // time unit and the level of every category that has a name, except USB, LUMENBOX and
    // DEBUGTOOL.
    static void SaveDebugSetting(JournalConfigurer *configurer);
};

// Members of a history element: "Host", "Port" (0 when missing or no integer), "User".
QString GetHostFromHistory(const Json::Value &entry);
int GetPortFromHistory(const Json::Value &entry);
QString GetUserFromHistory(const Json::Value &entry);
// Host equal ignoring case, then port equal, then user equal ignoring case.
bool IsSameHistoryEntry(const Json::Value &entry, const QString &host, int port, const QString &user);

// The migration steps, in their order.
// Removes the local-display sign-in status file (UserSettingMgr::RemoveSigninStatus).
void RemoveStatusFile();
// Every history password not yet bound to the entropy value is unprotected without it and
// protected again with it (one that cannot be unprotected becomes a protected empty text).
// Passwords already bound stay as they are. The history is written back as jsoncpp's compact
// text with its line feed ("null\n" when it held no JSON).
void HistoryPasswordEncryptWithKey();
// Protects the proxy password that older versions stored in plain; one that already
// unprotects stays as it is.
void ProxyPasswordEncryptWithKey();
