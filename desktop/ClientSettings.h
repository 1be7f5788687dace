#pragma once
// The client's own local settings (organisation "Borvath", application "Vantory Client", the
// per-user store of platform/ClientSettingsStore) as one value object with a member per key.
//
// Nothing is cached: each user builds a fresh object (every member at its default, then the
// whole store read), reads or changes members, and calls Save(), which writes every key back and
// then creates or removes the autostart entry. The last save wins for every key. A missing key
// reads as the member's default; a value that does not convert as the type's zero. No value is
// range-checked on reading. The proxy password is stored only in its protected form
// (ClientSettingsUtils::EncryptString) and is plain in memory once read. Reading the store keeps
// the protected form, unprotected on the password's first read (GetProxyAuthPasswd, or a holder
// of GetDeferredProxyAuthPasswd): unprotecting loads libcrypto, which nothing else needs before
// the sign-in window. One that cannot be unprotected reads as empty. While the password is not
// set, a save writes the stored form back as it was, read or not, so that it unprotects to the
// same text; a text of another form, and one that a read found empty, are replaced by the
// protected empty text (a set password is protected anew). Comparisons compare the plain
// passwords. Passwords, cookies and history texts are never logged.
//
// A store without "LoginLang" (a first run) derives the language from the installer's
// "InstallerLang" (a Windows language id; "enu" when unknown) and is written whole at once.
// Any thread; each object belongs to the thread that built it.

#include <QRect>
#include <QString>

#include "core/DeferredText.h"

class ClientSettings
{
public:
    // Every member at its default, then the store read (LoadClientSettingsFromSys).
    ClientSettings();

    // Every member to its default (the initialisers below, the one table of defaults), except
    // the display name, which stays.
    void Reset();
    // Reads every key, the member's current value standing in for a missing one; a first run
    // then writes the whole store.
    void LoadClientSettingsFromSys();
    // Writes every key, then keeps the autostart entry: created (when missing) while
    // "RunOnStartup" is set, removed otherwise. Failures of the entry are ignored.
    void SaveClientSettingsToSys();
    void Save() { SaveClientSettingsToSys(); }

    bool operator==(const ClientSettings &other) const;
    bool operator!=(const ClientSettings &other) const { return !(*this == other); }

    // "left,top,width,height" in decimal.
    static QString GetStringFromRect(const QRect &rect);
    // The autostart entry that "RunOnStartup" keeps: "Borvath Vantory Client.desktop" in the
    // user's autostart folder (KnownFolders::Startup).
    static QString GetStartupLinkPath();
    // The text of that entry for an executable: a Desktop Entry whose Exec is the executable's
    // path as one quoted argument (quotes, backquotes, dollars and backslashes escaped, then
    // backslashes escaped again as a string value, "%" doubled).
    static QByteArray MakeStartupEntry(const QString &executable);

    // "AutoLogin" (default false), "RememberPassword" (true), "RunOnStartup" (false).
    bool IsAutoLogin() const { return m_autoLogin; }
    void SetAutoLogin(bool on) { m_autoLogin = on; }
    bool IsRememberPassword() const { return m_rememberPassword; }
    void SetRememberPassword(bool on) { m_rememberPassword = on; }
    bool IsRunOnStartup() const { return m_runOnStartup; }
    void SetRunOnStartup(bool on) { m_runOnStartup = on; }
    // "AlwaysAskDownloadLocation", "ClearDownload", "UseTestUpdateServer" (all default false).
    bool IsAlwaysAskDownloadLocation() const { return m_alwaysAskDownloadLocation; }
    void SetAlwaysAskDownloadLocation(bool on) { m_alwaysAskDownloadLocation = on; }
    bool IsClearDownload() const { return m_clearDownload; }
    void SetClearDownload(bool on) { m_clearDownload = on; }
    bool IsUseTestUpdateServer() const { return m_useTestUpdateServer; }
    void SetUseTestUpdateServer(bool on) { m_useTestUpdateServer = on; }

    // "DisplayZoom", stored as the text of the float; 0 stands for the system default.
    float GetDisplayZoom() const { return m_displayZoom; }
    void SetDisplayZoom(float zoom) { m_displayZoom = zoom; }
    // "Name": this client's display name, reported to the server.
    QString GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // UI language code under "LoginLang" ("enu", "cht", ...).
    QString GetLanguage() const { return m_language; }
    // The code a fresh object's GetLanguage() gives, read alone and without writing the store
    // (which a first run's object does).
    static QString StoredLanguage();
    void SetLanguage(const QString &code) { m_language = code; }
    // "DownloadLocation": the download folder in native separators (default: the user's
    // download folder, else the desktop folder).
    QString GetDownloadLocation() const { return m_downloadLocation; }
    void SetDownloadLocation(const QString &folder) { m_downloadLocation = folder; }

    // JSON texts: the login history ("LoginHistory"), the session cookie ("SessionCookie",
    // members protected), the journal configuration ("LoggingConfig"), a debug configuration
    // ("DebugConfig") and the download history ("DownloadHistory"); empty when none is stored.
    QString GetLoginHistory() const { return m_loginHistory; }
    void SetLoginHistory(const QString &text) { m_loginHistory = text; }
    QString GetSessionCookie() const { return m_sessionCookie; }
    void SetSessionCookie(const QString &text) { m_sessionCookie = text; }
    QString GetLoggingConfig() const { return m_loggingConfig; }
    void SetLoggingConfig(const QString &text) { m_loggingConfig = text; }
    QString GetDebugConfig() const { return m_debugConfig; }
    void SetDebugConfig(const QString &text) { m_debugConfig = text; }
    QString GetDownloadHistory() const { return m_downloadHistory; }
    void SetDownloadHistory(const QString &text) { m_downloadHistory = text; }
    // "ShortLinkBase": the base address of the short-link service the application centre's
    // barcode-reader downloads and their tutorial link are resolved on.
    QString GetShortLinkBase() const { return m_shortLinkBase; }
    void SetShortLinkBase(const QString &base) { m_shortLinkBase = base; }

    // The main window's last geometry under "WinGeometry" (GetStringFromRect); a text that is
    // no such rectangle reads as the null rectangle. A rectangle read at (0, 0), the null one
    // included, has its left and top edges moved to 1.
    QRect GetGeometry() const { return m_geometry; }
    void SetGeometry(const QRect &rect) { m_geometry = rect; }
    // The main window's last Qt::WindowStates under "WinStates".
    int GetWindowState() const { return m_windowState; }
    void SetWindowState(int state) { m_windowState = state; }

    // "ProxyType" (0 none, 1 system proxy, 2 manual), "ProxyIP" (default "0.0.0.0"),
    // "ProxyPort", "ProxyAuthEnabled", "ProxyAuthUserName", "ProxyAuthPasswd".
    int GetProxyType() const { return m_proxyType; }
    void SetProxyType(int type) { m_proxyType = type; }
    QString GetProxyIp() const { return m_proxyIp; }
    void SetProxyIp(const QString &ip) { m_proxyIp = ip; }
    int GetProxyPort() const { return m_proxyPort; }
    void SetProxyPort(int port) { m_proxyPort = port; }
    bool IsProxyAuthEnabled() const { return m_proxyAuthEnabled; }
    void SetProxyAuthEnabled(bool on) { m_proxyAuthEnabled = on; }
    QString GetProxyAuthUserName() const { return m_proxyAuthUserName; }
    void SetProxyAuthUserName(const QString &name) { m_proxyAuthUserName = name; }
    // The plain password, unprotected now if still unread.
    QString GetProxyAuthPasswd() const { return m_proxyAuthPasswd.Get(); }
    // The same password for a holder that may never read it: unprotected on its first read by
    // any holder, once for this object and every copy of it.
    DeferredText GetDeferredProxyAuthPasswd() const { return m_proxyAuthPasswd; }
    void SetProxyAuthPasswd(const QString &password)
    {
        m_proxyAuthPasswd = password;
        m_proxyAuthPasswdStored.clear();
    }

    // "HideVntIcon" (default false): the login panel leaves out the maker logo.
    bool IsHideVntIcon() const { return m_hideVntIcon; }
    void SetHideVntIcon(bool on) { m_hideVntIcon = on; }

    // GPU decoding: "EnableGpuDecoder", "AutoBalance", "ShowHwLabel" (default false),
    // "MaxGpuDecoderNum" (16), "LowestResolution" (0: every size, else width times height).
    bool IsEnableGpuDecoder() const { return m_enableGpuDecoder; }
    void SetEnableGpuDecoder(bool on) { m_enableGpuDecoder = on; }
    bool IsAutoBalance() const { return m_autoBalance; }
    void SetAutoBalance(bool on) { m_autoBalance = on; }
    int GetMaxGpuDecoderNum() const { return m_maxGpuDecoderNum; }
    void SetMaxGpuDecoderNum(int count) { m_maxGpuDecoderNum = count; }
    int GetLowestResolution() const { return m_lowestResolution; }
    void SetLowestResolution(int pixels) { m_lowestResolution = pixels; }
    bool IsShowHwLabel() const { return m_showHwLabel; }
    void SetShowHwLabel(bool on) { m_showHwLabel = on; }
    // "VideoRenderMode": how video is drawn, 0 automatic (OpenGL on a graphics device, else the
    // CPU), 1 OpenGL, 2 the CPU (VideoRoad); anything else reads as 0.
    int GetVideoRenderMode() const { return m_videoRenderMode; }
    void SetVideoRenderMode(int mode) { m_videoRenderMode = mode >= 0 && mode <= 2 ? mode : 0; }

private:
    // Every member at its default, the store not read.
    struct Unread
    {
    };
    explicit ClientSettings(Unread) {}
    // The user's download folder, else the desktop folder, in native separators.
    static QString DefaultDownloadLocation();
    void KeepStartupEntry() const;
    // The form of the proxy password that a save writes.
    QString ProtectedProxyAuthPasswd() const;
    bool SameProxyAuthPasswd(const ClientSettings &other) const;

    bool m_autoLogin = false;
    bool m_rememberPassword = true;
    bool m_runOnStartup = false;
    bool m_alwaysAskDownloadLocation = false;
    bool m_clearDownload = false;
    bool m_useTestUpdateServer = false;
    float m_displayZoom = 0.0f;
    QString m_name;
    QString m_language;
    QString m_downloadLocation = DefaultDownloadLocation();
    QString m_loginHistory;
    QString m_sessionCookie;
    QString m_loggingConfig;
    QString m_debugConfig;
    QString m_downloadHistory;
    QString m_shortLinkBase = QStringLiteral("https://go.borvath.com/");
    QRect m_geometry;
    int m_windowState = 0;
    int m_proxyType = 0;
    QString m_proxyIp = QStringLiteral("0.0.0.0");
    int m_proxyPort = 0;
    bool m_proxyAuthEnabled = false;
    QString m_proxyAuthUserName;
    DeferredText m_proxyAuthPasswd;
    // The protected form read from the store while the password is still that one; empty once
    // set, and when the store held none.
    QString m_proxyAuthPasswdStored;
    bool m_hideVntIcon = false;
    bool m_enableGpuDecoder = false;
    bool m_autoBalance = false;
    int m_maxGpuDecoderNum = 16;
    int m_lowestResolution = 0;
    bool m_showHwLabel = false;
    int m_videoRenderMode = 0;
};
