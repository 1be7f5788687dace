#include "login/settings/ClientSettingManager.h"

#include "desktop/ClientSettings.h"
#include "webapi/WanHttpRequestSender.h"

ClientSettingManager *ClientSettingManager::m_pInstance = nullptr;

void ClientSettingManager::CreateInstance()
{
    if (m_pInstance)
        return;
    m_pInstance = new ClientSettingManager();
    m_pInstance->GetProxySettings();
}

ClientSettingManager *ClientSettingManager::GetInstance()
{
    return m_pInstance;
}

void ClientSettingManager::FreeInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

LoginSettings ClientSettingManager::GetLoginSettings()
{
    const ClientSettings settings;
    m_loginSettings.IsSavingPwd = settings.IsRememberPassword();
    m_loginSettings.IsAutoLogin = settings.IsAutoLogin();
    m_loginSettings.IsHttpsAllowed = IsHttpsAllowed();
    return m_loginSettings;
}

ProxySettings ClientSettingManager::GetProxySettings()
{
    QMutexLocker locker(&m_proxyMutex);
    const ClientSettings settings;
    m_proxySettings.type = settings.GetProxyType();
    m_proxySettings.address = settings.GetProxyIp();
    m_proxySettings.port = settings.GetProxyPort();
    m_proxySettings.authEnabled = settings.IsProxyAuthEnabled();
    m_proxySettings.userName = settings.GetProxyAuthUserName();
    // Unprotected only when a holder reads it (a proxy with authentication is made of it).
    m_proxySettings.password = settings.GetDeferredProxyAuthPasswd();
    WanProxySettings wan;
    wan.type = m_proxySettings.type;
    wan.ip = m_proxySettings.address;
    wan.port = m_proxySettings.port;
    wan.authEnabled = m_proxySettings.authEnabled;
    wan.userName = m_proxySettings.userName;
    wan.password = m_proxySettings.password;
    WanHttpRequestSender::SetProxySettings(wan);
    return m_proxySettings;
}
