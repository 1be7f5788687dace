#include "desktop/ClientSettings.h"

#include <QHash>
#include <QSettings>
#include <QStringList>

#include "desktop/ClientSettingsUtils.h"
#include "platform/ClientSettingsStore.h"

namespace ClientSettingsFile {
QSettings *OpenStore()
{
    return ClientSettingsStore::Open().release();
}

// Windows language ids the installer writes, to the client's language codes.
QString ConvertInstallerLangToVtrycLang(const QString &installerLang)
{
    static const QHash<QString, QString> table{
        {"1033", "enu"}, {"2052", "chs"}, {"1028", "cht"}, {"1054", "tha"}, {"1029", "csy"}, {"1030", "dan"},
        {"1031", "ger"}, {"1034", "spn"}, {"1036", "fre"}, {"1038", "hun"}, {"1040", "ita"}, {"1041", "jpn"},
        {"1042", "krn"}, {"1043", "nld"}, {"1044", "nor"}, {"1045", "plk"}, {"1046", "ptb"}, {"2070", "ptg"},
        {"1049", "rus"}, {"1053", "sve"}, {"1055", "trk"}};
    return table.value(installerLang, QStringLiteral("enu"));
}

QRect ParseRect(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 4) {
        return QRect();
    }
    const int left = parts.at(0).toInt();
    const int top = parts.at(1).toInt();
    const int width = parts.at(2).toInt();
    const int height = parts.at(3).toInt();
    return width > 0 && height > 0 ? QRect(left, top, width, height) : QRect();
}
}  // namespace ClientSettingsFile

ClientSettings::ClientSettings()
{
    LoadClientSettingsFromSys();
}

QString ClientSettings::GetStringFromRect(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

void ClientSettings::LoadClientSettingsFromSys()
{
    QScopedPointer<QSettings> store(ClientSettingsFile::OpenStore());
    const bool firstRun = !store->contains(QStringLiteral("LoginLang"));
    m_autoLogin = store->value(QStringLiteral("AutoLogin"), m_autoLogin).toBool();
    m_rememberPassword = store->value(QStringLiteral("RememberPassword"), m_rememberPassword).toBool();
    bool ok = false;
    const float zoom = store->value(QStringLiteral("DisplayZoom"), m_displayZoom).toFloat(&ok);
    m_displayZoom = ok ? zoom : 0.0f;
    m_language = store->value(QStringLiteral("LoginLang"), m_language).toString();
    if (m_language.isEmpty()) {
        m_language = ClientSettingsFile::ConvertInstallerLangToVtrycLang(
            store->value(QStringLiteral("InstallerLang"), QString()).toString());
    }
    m_geometry = ClientSettingsFile::ParseRect(
        store->value(QStringLiteral("WinGeometry"), GetStringFromRect(m_geometry)).toString());
    m_windowState = store->value(QStringLiteral("WinStates"), m_windowState).toInt();
    if (m_geometry.left() == 0 && m_geometry.top() == 0) {
        m_geometry.setLeft(1);
        m_geometry.setTop(1);
    }
    m_proxyType = store->value(QStringLiteral("ProxyType"), m_proxyType).toInt();
    m_proxyIp = store->value(QStringLiteral("ProxyIP"), m_proxyIp).toString();
    m_proxyPort = store->value(QStringLiteral("ProxyPort"), m_proxyPort).toInt();
    m_proxyAuthEnabled = store->value(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled).toBool();
    m_proxyAuthUserName = store->value(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName).toString();
    // A stored password that cannot be unprotected (another user's, damaged) reads as empty.
    m_proxyAuthPasswd = ClientSettingsUtils::DecryptString(
        store->value(QStringLiteral("ProxyAuthPasswd"), m_proxyAuthPasswd).toString(), false);
    m_loginHistory = store->value(QStringLiteral("LoginHistory"), m_loginHistory).toString();
    m_downloadHistory = store->value(QStringLiteral("DownloadHistory"), m_downloadHistory).toString();
    m_sessionCookie = store->value(QStringLiteral("SessionCookie"), m_sessionCookie).toString();
    m_hideVntIcon = store->value(QStringLiteral("HideVntIcon"), m_hideVntIcon).toBool();
    store.reset();
    if (firstRun) {
        Save();
    }
}

void ClientSettings::Save()
{
    QScopedPointer<QSettings> store(ClientSettingsFile::OpenStore());
    store->setValue(QStringLiteral("LoginLang"), m_language);
    store->setValue(QStringLiteral("AutoLogin"), m_autoLogin);
    store->setValue(QStringLiteral("RememberPassword"), m_rememberPassword);
    store->setValue(QStringLiteral("WinGeometry"), GetStringFromRect(m_geometry));
    store->setValue(QStringLiteral("WinStates"), m_windowState);
    store->setValue(QStringLiteral("ProxyType"), m_proxyType);
    store->setValue(QStringLiteral("ProxyIP"), m_proxyIp);
    store->setValue(QStringLiteral("ProxyPort"), m_proxyPort);
    store->setValue(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled);
    store->setValue(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName);
    store->setValue(QStringLiteral("ProxyAuthPasswd"), ClientSettingsUtils::EncryptString(m_proxyAuthPasswd));
    store->setValue(QStringLiteral("LoginHistory"), m_loginHistory);
    store->setValue(QStringLiteral("DownloadHistory"), m_downloadHistory);
    store->setValue(QStringLiteral("SessionCookie"), m_sessionCookie);
    store->setValue(QStringLiteral("HideVntIcon"), m_hideVntIcon);
}
