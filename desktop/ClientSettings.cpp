#include "desktop/ClientSettings.h"

#include <QSettings>

#include "desktop/ClientSettingsUtils.h"

namespace ClientSettingsFile {
QSettings *OpenStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}
}  // namespace ClientSettingsFile

ClientSettings::ClientSettings()
{
    LoadClientSettingsFromSys();
}

void ClientSettings::LoadClientSettingsFromSys()
{
    QScopedPointer<QSettings> store(ClientSettingsFile::OpenStore());
    m_autoLogin = store->value(QStringLiteral("AutoLogin"), m_autoLogin).toBool();
    m_rememberPassword = store->value(QStringLiteral("RememberPassword"), m_rememberPassword).toBool();
    bool ok = false;
    const float zoom = store->value(QStringLiteral("DisplayZoom"), m_displayZoom).toFloat(&ok);
    m_displayZoom = ok ? zoom : 0.0f;
    m_proxyType = store->value(QStringLiteral("ProxyType"), m_proxyType).toInt();
    m_proxyIp = store->value(QStringLiteral("ProxyIP"), m_proxyIp).toString();
    m_proxyPort = store->value(QStringLiteral("ProxyPort"), m_proxyPort).toInt();
    m_proxyAuthEnabled = store->value(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled).toBool();
    m_proxyAuthUserName = store->value(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName).toString();
    // A stored password that cannot be unprotected (another user's, damaged) reads as empty.
    m_proxyAuthPasswd = ClientSettingsUtils::DecryptString(
        store->value(QStringLiteral("ProxyAuthPasswd"), m_proxyAuthPasswd).toString(), false);
}

void ClientSettings::Save()
{
    QScopedPointer<QSettings> store(ClientSettingsFile::OpenStore());
    store->setValue(QStringLiteral("AutoLogin"), m_autoLogin);
    store->setValue(QStringLiteral("RememberPassword"), m_rememberPassword);
    store->setValue(QStringLiteral("ProxyType"), m_proxyType);
    store->setValue(QStringLiteral("ProxyIP"), m_proxyIp);
    store->setValue(QStringLiteral("ProxyPort"), m_proxyPort);
    store->setValue(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled);
    store->setValue(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName);
    store->setValue(QStringLiteral("ProxyAuthPasswd"), ClientSettingsUtils::EncryptString(m_proxyAuthPasswd));
}
