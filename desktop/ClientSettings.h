#pragma once
// The client's own local settings (organisation "Borvath", application "Vantory Client").
//
// Stand-in that grows key by key until the client-settings subsystem (settings dialog,
// migrations, every key of the store) replaces it. Nothing is cached: each user builds a
// fresh object (which reads the store), reads or changes members, and calls Save(), which
// writes the members held here back. The proxy password is plain in memory and stored only
// in its protected form (ClientSettingsUtils::EncryptString).

#include <QRect>
#include <QString>

class ClientSettings
{
public:
    // Resets every value to its default, then loads the stored settings.
    ClientSettings();

    // UI language code under "LoginLang" ("enu", "cht", ...). A store without one derives it
    // from the installer's "InstallerLang" (a Windows language id), else "enu".
    QString GetLanguage() const { return m_language; }
    void SetLanguage(const QString &code) { m_language = code; }

    // The main window's last geometry, stored as "left,top,width,height" under "WinGeometry"
    // (GetStringFromRect); a text that is no such rectangle reads as the null rectangle. A
    // rectangle read at (0, 0) (the null one included) has its left and top edges moved to 1.
    QRect GetGeometry() const { return m_geometry; }
    void SetGeometry(const QRect &rect) { m_geometry = rect; }
    // The main window's last Qt::WindowStates under "WinStates".
    int GetWindowState() const { return m_windowState; }
    void SetWindowState(int state) { m_windowState = state; }

    static QString GetStringFromRect(const QRect &rect);

    // Display zoom stored under "DisplayZoom"; 0 stands for the system default.
    float GetDisplayZoom() const { return m_displayZoom; }

    // "AutoLogin" (default false) and "RememberPassword" (default true).
    bool IsAutoLogin() const { return m_autoLogin; }
    void SetAutoLogin(bool on) { m_autoLogin = on; }
    bool IsRememberPassword() const { return m_rememberPassword; }
    void SetRememberPassword(bool on) { m_rememberPassword = on; }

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
    QString GetProxyAuthPasswd() const { return m_proxyAuthPasswd; }
    void SetProxyAuthPasswd(const QString &password) { m_proxyAuthPasswd = password; }

    // The login history ("LoginHistory") and the download history ("DownloadHistory"), each
    // the text of a JSON document, and the session cookie ("SessionCookie", the text of a JSON
    // object whose members are protected); empty when none is stored.
    QString GetLoginHistory() const { return m_loginHistory; }
    void SetLoginHistory(const QString &text) { m_loginHistory = text; }
    QString GetDownloadHistory() const { return m_downloadHistory; }
    void SetDownloadHistory(const QString &text) { m_downloadHistory = text; }
    QString GetSessionCookie() const { return m_sessionCookie; }
    void SetSessionCookie(const QString &text) { m_sessionCookie = text; }
    // "HideVntIcon" (default false): the login panel leaves out the maker logo.
    bool IsHideVntIcon() const { return m_hideVntIcon; }
    void SetHideVntIcon(bool on) { m_hideVntIcon = on; }

    // Writes the members held here to the store. A first run (no "LoginLang" stored yet)
    // writes them at once, so that the derived language is kept.
    void Save();

private:
    void LoadClientSettingsFromSys();

    QString m_language;
    QRect m_geometry;
    int m_windowState = 0;
    bool m_autoLogin = false;
    bool m_rememberPassword = true;
    float m_displayZoom = 0.0f;
    int m_proxyType = 0;
    QString m_proxyIp = QStringLiteral("0.0.0.0");
    int m_proxyPort = 0;
    bool m_proxyAuthEnabled = false;
    QString m_proxyAuthUserName;
    QString m_proxyAuthPasswd;
    QString m_loginHistory;
    QString m_downloadHistory;
    QString m_sessionCookie;
    bool m_hideVntIcon = false;
};
