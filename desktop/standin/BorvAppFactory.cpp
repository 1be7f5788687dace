#include "desktop/standin/BorvAppFactory.h"

#include <QMap>

namespace BorvAppFactoryFile {
const QMap<int, QString> &AppNames()
{
    static const QMap<int, QString> names{
        {0, "Liveview"},   {1, "Timeline"}, {2, "Camera"},       {3, "Event"},        {6, "Snapshot"},
        {15, "AppCenter"}, {16, "CMS"},     {42, "SmartSearch"}, {43, "HelpBrowser"}, {45, "VideoAnalytics"}};
    return names;
}
}  // namespace BorvAppFactoryFile

QString BorvAppFactory::GetAppNameByType(int appType)
{
    return BorvAppFactoryFile::AppNames().value(appType);
}

QString BorvAppFactory::GetAppJsNameByAppName(const QString &appName)
{
    return QStringLiteral("%1.%2.%3")
        .arg(QStringLiteral("BORV.VTRY.App"), appName, QStringLiteral("Instance"));
}

int BorvAppFactory::GetTypeByAppName(const QString &appName)
{
    const QString scriptName = GetAppJsNameByAppName(appName);
    const QMap<int, QString> &names = BorvAppFactoryFile::AppNames();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (GetAppJsNameByAppName(it.value()) == scriptName) {
            return it.key();
        }
    }
    return -1;
}

QString BorvAppFactory::GetAppIconPath(int, int)
{
    return QString();
}
