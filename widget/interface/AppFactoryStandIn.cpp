#include "widget/interface/AppFactoryStandIn.h"

#include "core/DpiUtils.h"
#include "widget/interface/InstalledIf.h"

AppFactoryIf *AppFactoryIf::GetInstance()
{
    return InstalledIf<AppFactoryIf, AppFactoryStandIn>::Get();
}

void AppFactoryIf::Install(AppFactoryIf *factory)
{
    InstalledIf<AppFactoryIf, AppFactoryStandIn>::Set(factory);
}

void AppFactoryStandIn::Register(BORV_APP app, Creator creator, int maxInstance, bool closeLast,
                                 const QString &iconPath)
{
    m_apps.insert(static_cast<int>(app), Entry{std::move(creator), maxInstance, closeLast, iconPath});
}

void AppFactoryStandIn::Unregister(BORV_APP app)
{
    m_apps.remove(static_cast<int>(app));
}

QString AppFactoryStandIn::GetAppIconPath(BORV_APP app, int iconType)
{
    const auto it = m_apps.constFind(static_cast<int>(app));
    if (it == m_apps.constEnd() || it->iconPath.isEmpty()) {
        return QString();
    }
    QString path = it->iconPath;
    path.replace(QStringLiteral("%1"), QString::number(iconType));
    return DpiUtils::GetImageDprReplacedPath(path, 0);
}

BorvAppWindow *AppFactoryStandIn::CreateAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen)
{
    const auto it = m_apps.constFind(static_cast<int>(app));
    return it == m_apps.constEnd() || !it->creator ? nullptr : it->creator(serverId, screen);
}

int AppFactoryStandIn::GetMaxInstance(BORV_APP app)
{
    return m_apps.value(static_cast<int>(app)).maxInstance;
}

bool AppFactoryStandIn::CloseLastApp(BORV_APP app)
{
    return m_apps.value(static_cast<int>(app)).closeLast;
}
