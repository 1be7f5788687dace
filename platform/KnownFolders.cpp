/*
 * Turns XDG variables, the home folder and Qt's desktop location into clean paths; only the
 * client's own data folder is made on disk, the others are returned whether or not they exist.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace KnownFoldersImpl {
QString FromEnvOrHome(const char *variable, const QString &homeRelative)
{
    const QString fromEnv = qEnvironmentVariable(variable);
    // The XDG specification has relative values ignored, so XDG_DATA_HOME=data gives
    // ~/.local/share, just as an unset or empty variable does.
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + homeRelative);
}
}  // namespace KnownFoldersImpl

QString KnownFolders::LocalAppData()
{
    return KnownFoldersImpl::FromEnvOrHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString KnownFolders::Desktop()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString KnownFolders::Startup()
{
    return Config() + QStringLiteral("/autostart");
}

QString KnownFolders::Config()
{
    return KnownFoldersImpl::FromEnvOrHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString KnownFolders::ClientDataFolder()
{
    const QString folder = LocalAppData() + QStringLiteral("/BorvathVantoryClient");
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}
