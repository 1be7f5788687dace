#include "desktop/ClientSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "desktop/ClientSettingsUtils.h"
#include "platform/ClientSettingsStore.h"
#include "platform/DataProtection.h"
#include "platform/KnownFolders.h"

namespace ClientSettingsFile {

// Windows language ids the installer writes, to the client's language codes; empty when the
// id is not one of them.
QString ConvertInstallerLangToVtrycLang(const QString &installerLang)
{
    static const QHash<QString, QString> table{
        {"1033", "enu"}, {"2052", "chs"}, {"1028", "cht"}, {"1054", "tha"}, {"1029", "csy"}, {"1030", "dan"},
        {"1031", "ger"}, {"1034", "spn"}, {"1036", "fre"}, {"1038", "hun"}, {"1040", "ita"}, {"1041", "jpn"},
        {"1042", "krn"}, {"1043", "nld"}, {"1044", "nor"}, {"1045", "plk"}, {"1046", "ptb"}, {"2070", "ptg"},
        {"1049", "rus"}, {"1053", "sve"}, {"1055", "trk"}};
    return table.value(installerLang);
}

// "LoginLang", else the language the installer's "InstallerLang" names, else "enu"; a
// missing "LoginLang" reads as the given current code.
QString LanguageIn(const QSettings &store, const QString &current)
{
    QString language = store.value(QStringLiteral("LoginLang"), current).toString();
    if (language.isEmpty()) {
        language = ConvertInstallerLangToVtrycLang(
            store.value(QStringLiteral("InstallerLang"), QString()).toString());
        if (language.isEmpty())
            language = QStringLiteral("enu");
    }
    return language;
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

// One argument of a Desktop Entry's Exec key: quoted, with the characters that quoting
// reserves escaped, then escaped as a string value, field codes disarmed.
QByteArray QuotedExecArgument(const QString &argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    QString value;
    value.reserve(quoted.size() * 2);
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else
            value += c;
    }
    return value.toUtf8();
}

}  // namespace ClientSettingsFile

ClientSettings::ClientSettings()
{
    LoadClientSettingsFromSys();
}

void ClientSettings::Reset()
{
    ClientSettings defaults{Unread()};
    defaults.m_name = std::move(m_name);
    *this = std::move(defaults);
}

QString ClientSettings::DefaultDownloadLocation()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        VTRY_LOG(LOG_CATEG_VTRYC_FEATURES, LOG_LEVEL_NOTICE, "Download path is empty, use desktop path instead [%s]",
                 folder.toUtf8().constData());
    }
    return QDir::toNativeSeparators(folder);
}

QString ClientSettings::GetStringFromRect(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

QString ClientSettings::GetStartupLinkPath()
{
    return KnownFolders::Startup() + QStringLiteral("/Borvath Vantory Client.desktop");
}

QByteArray ClientSettings::MakeStartupEntry(const QString &executable)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Borvath Vantory Client\n"
                             "Exec=") +
           ClientSettingsFile::QuotedExecArgument(executable) +
           QByteArrayLiteral("\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n");
}

QString ClientSettings::StoredLanguage()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    return ClientSettingsFile::LanguageIn(*store, QString());
}

void ClientSettings::LoadClientSettingsFromSys()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    const bool firstRun = !store->contains(QStringLiteral("LoginLang"));

    m_autoLogin = store->value(QStringLiteral("AutoLogin"), m_autoLogin).toBool();
    m_rememberPassword = store->value(QStringLiteral("RememberPassword"), m_rememberPassword).toBool();
    m_runOnStartup = store->value(QStringLiteral("RunOnStartup"), m_runOnStartup).toBool();
    bool ok = false;
    const float zoom = store->value(QStringLiteral("DisplayZoom"), m_displayZoom).toFloat(&ok);
    m_displayZoom = ok ? zoom : 0.0f;
    m_name = store->value(QStringLiteral("Name"), m_name).toString();
    m_language = ClientSettingsFile::LanguageIn(*store, m_language);
    m_hideVntIcon = store->value(QStringLiteral("HideVntIcon"), m_hideVntIcon).toBool();

    m_alwaysAskDownloadLocation =
        store->value(QStringLiteral("AlwaysAskDownloadLocation"), m_alwaysAskDownloadLocation).toBool();
    m_clearDownload = store->value(QStringLiteral("ClearDownload"), m_clearDownload).toBool();
    m_downloadLocation = store->value(QStringLiteral("DownloadLocation"), m_downloadLocation).toString();
    m_downloadHistory = store->value(QStringLiteral("DownloadHistory"), m_downloadHistory).toString();
    m_shortLinkBase = store->value(QStringLiteral("ShortLinkBase"), m_shortLinkBase).toString();
    m_loginHistory = store->value(QStringLiteral("LoginHistory"), m_loginHistory).toString();
    m_sessionCookie = store->value(QStringLiteral("SessionCookie"), m_sessionCookie).toString();
    m_loggingConfig = store->value(QStringLiteral("LoggingConfig"), m_loggingConfig).toString();
    m_debugConfig = store->value(QStringLiteral("DebugConfig"), m_debugConfig).toString();
    m_useTestUpdateServer = store->value(QStringLiteral("UseTestUpdateServer"), m_useTestUpdateServer).toBool();

    m_geometry = ClientSettingsFile::ParseRect(
        store->value(QStringLiteral("WinGeometry"), GetStringFromRect(m_geometry)).toString());
    m_windowState = store->value(QStringLiteral("WinStates"), m_windowState).toInt();
    if (m_geometry.left() == 0 && m_geometry.top() == 0) {
        // Moved, not cut: the size stays what was saved (setLeft/setTop would take a pixel off
        // the width and the height at every start).
        m_geometry.moveTo(1, 1);
    }

    m_proxyType = store->value(QStringLiteral("ProxyType"), m_proxyType).toInt();
    m_proxyIp = store->value(QStringLiteral("ProxyIP"), m_proxyIp).toString();
    m_proxyPort = store->value(QStringLiteral("ProxyPort"), m_proxyPort).toInt();
    m_proxyAuthEnabled = store->value(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled).toBool();
    m_proxyAuthUserName = store->value(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName).toString();
    // A stored password that cannot be unprotected (another user's, damaged) reads as empty.
    // A missing one keeps the plain member, which DecryptString does not take for a
    // protected form (it reads as empty too), and is no stored form to keep.
    const QString passwordKey = QStringLiteral("ProxyAuthPasswd");
    const bool passwordStored = store->contains(passwordKey);
    const QString protectedPassword =
        passwordStored ? store->value(passwordKey).toString() : m_proxyAuthPasswd.Get();
    m_proxyAuthPasswdStored = passwordStored ? protectedPassword : QString();
    m_proxyAuthPasswd =
        protectedPassword.isEmpty() ? DeferredText() : DeferredText::Later([protectedPassword] {
            return ClientSettingsUtils::DecryptString(protectedPassword, false);
        });

    m_enableGpuDecoder = store->value(QStringLiteral("EnableGpuDecoder"), m_enableGpuDecoder).toBool();
    m_autoBalance = store->value(QStringLiteral("AutoBalance"), m_autoBalance).toBool();
    m_maxGpuDecoderNum = store->value(QStringLiteral("MaxGpuDecoderNum"), m_maxGpuDecoderNum).toInt();
    m_lowestResolution = store->value(QStringLiteral("LowestResolution"), m_lowestResolution).toInt();
    m_showHwLabel = store->value(QStringLiteral("ShowHwLabel"), m_showHwLabel).toBool();
    SetVideoRenderMode(store->value(QString::fromLatin1(VideoRoad::kModeKey), m_videoRenderMode).toInt());

    if (firstRun) {
        SaveClientSettingsToSys();
    }
}

void ClientSettings::SaveClientSettingsToSys()
{
    {
        const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
        store->setValue(QStringLiteral("Name"), m_name);
        store->setValue(QStringLiteral("LoginLang"), m_language);
        store->setValue(QStringLiteral("DisplayZoom"), QVariant(m_displayZoom).toString());
        store->setValue(QStringLiteral("AutoLogin"), m_autoLogin);
        store->setValue(QStringLiteral("RememberPassword"), m_rememberPassword);
        store->setValue(QStringLiteral("RunOnStartup"), m_runOnStartup);
        store->setValue(QStringLiteral("HideVntIcon"), m_hideVntIcon);
        store->setValue(QStringLiteral("AlwaysAskDownloadLocation"), m_alwaysAskDownloadLocation);
        store->setValue(QStringLiteral("ClearDownload"), m_clearDownload);
        store->setValue(QStringLiteral("DownloadLocation"), m_downloadLocation);
        store->setValue(QStringLiteral("DownloadHistory"), m_downloadHistory);
        store->setValue(QStringLiteral("ShortLinkBase"), m_shortLinkBase);
        store->setValue(QStringLiteral("LoginHistory"), m_loginHistory);
        store->setValue(QStringLiteral("SessionCookie"), m_sessionCookie);
        store->setValue(QStringLiteral("LoggingConfig"), m_loggingConfig);
        store->setValue(QStringLiteral("DebugConfig"), m_debugConfig);
        store->setValue(QStringLiteral("UseTestUpdateServer"), m_useTestUpdateServer);
        store->setValue(QStringLiteral("WinGeometry"), GetStringFromRect(m_geometry));
        store->setValue(QStringLiteral("WinStates"), m_windowState);
        store->setValue(QStringLiteral("ProxyType"), m_proxyType);
        store->setValue(QStringLiteral("ProxyIP"), m_proxyIp);
        store->setValue(QStringLiteral("ProxyPort"), m_proxyPort);
        store->setValue(QStringLiteral("ProxyAuthEnabled"), m_proxyAuthEnabled);
        store->setValue(QStringLiteral("ProxyAuthUserName"), m_proxyAuthUserName);
        store->setValue(QStringLiteral("ProxyAuthPasswd"), ProtectedProxyAuthPasswd());
        store->setValue(QStringLiteral("EnableGpuDecoder"), m_enableGpuDecoder);
        store->setValue(QStringLiteral("AutoBalance"), m_autoBalance);
        store->setValue(QStringLiteral("MaxGpuDecoderNum"), m_maxGpuDecoderNum);
        store->setValue(QStringLiteral("LowestResolution"), m_lowestResolution);
        store->setValue(QStringLiteral("ShowHwLabel"), m_showHwLabel);
        store->setValue(QString::fromLatin1(VideoRoad::kModeKey), m_videoRenderMode);
    }
    KeepStartupEntry();
}

QString ClientSettings::ProtectedProxyAuthPasswd() const
{
    // The stored form unprotects to the password while that is unchanged, so it is kept,
    // unread or not, and nothing needs libcrypto. A text of another form (a plain password left
    // by someone else) reads as empty and is replaced, as is one that a read found empty
    // (damaged, or another user's): by the protected form of the empty text, as a set password
    // is.
    const bool keepStored =
        !m_proxyAuthPasswdStored.isEmpty() &&
        DataProtection::HasBlobForm(QByteArray::fromBase64(m_proxyAuthPasswdStored.toUtf8())) &&
        !(m_proxyAuthPasswd.IsMade() && m_proxyAuthPasswd.Get().isEmpty());
    return keepStored ? m_proxyAuthPasswdStored : ClientSettingsUtils::EncryptString(m_proxyAuthPasswd.Get());
}

bool ClientSettings::SameProxyAuthPasswd(const ClientSettings &other) const
{
    // One stored form unprotects to one password: the two need not be unprotected.
    if (!m_proxyAuthPasswdStored.isEmpty() && m_proxyAuthPasswdStored == other.m_proxyAuthPasswdStored)
        return true;
    return m_proxyAuthPasswd.Get() == other.m_proxyAuthPasswd.Get();
}

void ClientSettings::KeepStartupEntry() const
{
    const QString path = GetStartupLinkPath();
    if (!m_runOnStartup) {
        QFile::remove(path);
        return;
    }
    // The program's path is known only once the application object exists (the program
    // entry reads and writes settings before it); the entry waits for a later save then.
    const QString executable =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (executable.isEmpty() || QFileInfo::exists(path) || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return;
    }
    QSaveFile entry(path);
    if (entry.open(QIODevice::WriteOnly)) {
        entry.write(MakeStartupEntry(executable));
        entry.commit();
    }
}

bool ClientSettings::operator==(const ClientSettings &other) const
{
    return m_autoLogin == other.m_autoLogin && m_rememberPassword == other.m_rememberPassword &&
           m_runOnStartup == other.m_runOnStartup &&
           m_alwaysAskDownloadLocation == other.m_alwaysAskDownloadLocation &&
           m_clearDownload == other.m_clearDownload && m_useTestUpdateServer == other.m_useTestUpdateServer &&
           m_displayZoom == other.m_displayZoom && m_name == other.m_name && m_language == other.m_language &&
           m_downloadLocation == other.m_downloadLocation && m_loginHistory == other.m_loginHistory &&
           m_sessionCookie == other.m_sessionCookie && m_loggingConfig == other.m_loggingConfig &&
           m_debugConfig == other.m_debugConfig && m_downloadHistory == other.m_downloadHistory &&
           m_shortLinkBase == other.m_shortLinkBase &&
           m_geometry == other.m_geometry && m_windowState == other.m_windowState &&
           m_proxyType == other.m_proxyType && m_proxyIp == other.m_proxyIp &&
           m_proxyPort == other.m_proxyPort && m_proxyAuthEnabled == other.m_proxyAuthEnabled &&
           m_proxyAuthUserName == other.m_proxyAuthUserName && SameProxyAuthPasswd(other) &&
           m_hideVntIcon == other.m_hideVntIcon && m_enableGpuDecoder == other.m_enableGpuDecoder &&
           m_autoBalance == other.m_autoBalance && m_maxGpuDecoderNum == other.m_maxGpuDecoderNum &&
           m_lowestResolution == other.m_lowestResolution && m_showHwLabel == other.m_showHwLabel &&
           m_videoRenderMode == other.m_videoRenderMode;
}
