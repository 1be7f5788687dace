#pragma once
// The client's own local settings (organisation "Borvath", application "Vantory Client").
//
// Stand-in that grows key by key until the client-settings subsystem (settings dialog,
// migrations, every key of the store) replaces it. Nothing is cached: each user builds a
// fresh object (which reads the store), reads or changes members, and calls Save(), which
// writes the members held here back. The proxy password is plain in memory and stored only
// in its protected form (ClientSettingsUtils::EncryptString).

#include <QString>

class ClientSettings
{
public:
    // Resets every value to its default, then loads the stored settings.
    ClientSettings();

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

    // Writes the members held here to the store.
    void Save();

private:
    void LoadClientSettingsFromSys();

    bool m_autoLogin = false;
    bool m_rememberPassword = true;
    float m_displayZoom = 0.0f;
    int m_proxyType = 0;
    QString m_proxyIp = QStringLiteral("0.0.0.0");
    int m_proxyPort = 0;
    bool m_proxyAuthEnabled = false;
    QString m_proxyAuthUserName;
    QString m_proxyAuthPasswd;
};
