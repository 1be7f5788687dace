#pragma once
// The process-wide access point to the user's login preferences and proxy, read afresh from
// the local client settings at every call (the proxy password unprotected by its first reader,
// which start-up is not: see ClientSettings). Whatever
// proxy it reads is also what the WAN request sender installs for the client's own
// connections (the connection search, the relay service), from creation on.
//
// A singleton created and freed by the start-up sequence. The login settings are read on the
// GUI thread; the proxy settings may be asked for from any thread (serialised by a mutex).

#include <QMutex>
#include <QObject>

#include "login/settings/LoginSettings.h"
#include "login/settings/ProxySettings.h"

class ClientSettingManager : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static ClientSettingManager *GetInstance();
    static void FreeInstance();

    // IsSavingPwd from "RememberPassword", IsAutoLogin from "AutoLogin"; HTTPS as
    // IsHttpsAllowed says.
    LoginSettings GetLoginSettings();
    // Whether a sign-in may ask for HTTPS: always in the desktop client. Reads no settings (the
    // sign-in form asks while it is built, where the rest of GetLoginSettings is not needed).
    bool IsHttpsAllowed() const { return true; }
    ProxySettings GetProxySettings();

signals:
    // A changed HTTPS option (only the local-display targets change it).
    void SigHttpsOptionModified();

private:
    ClientSettingManager() = default;
    ~ClientSettingManager() override = default;

    static ClientSettingManager *m_pInstance;
    LoginSettings m_loginSettings;
    ProxySettings m_proxySettings;
    QMutex m_proxyMutex;
};
