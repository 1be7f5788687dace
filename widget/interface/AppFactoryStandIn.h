#pragma once
// Stand-in for the app registry of the desktop layer (BorvAppFactory with its per-type window
// factories AppFactory<T>), which replaces it by installing itself through
// AppFactoryIf::Install(). It knows only the app types registered with it; every other type is
// unknown (no icon, no window).
// GUI thread.

#include <QHash>

#include <functional>

#include "widget/interface/AppFactoryIf.h"

class AppFactoryStandIn : public AppFactoryIf
{
public:
    using Creator = std::function<BorvAppWindow *(int serverId, ScreenBaseIf *screen)>;

    // Registers an app type made by creator; iconPath may hold "%1" for the icon type and "%x"
    // for the pixel-ratio folder.
    void Register(BORV_APP app, Creator creator, int maxInstance, bool closeLast, const QString &iconPath);
    // Registers window class T (constructor T(serverId, screen)) with its own limits, as the
    // per-type factories do.
    template <typename T>
    void RegisterApp(BORV_APP app, const QString &iconPath)
    {
        Register(
            app, [](int serverId, ScreenBaseIf *screen) -> BorvAppWindow * { return new T(serverId, screen); },
            T::GetMaxInstance(), T::CloseLastApp(), iconPath);
    }
    void Unregister(BORV_APP app);

    QString GetAppIconPath(BORV_APP app, int iconType) override;
    BorvAppWindow *CreateAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen) override;
    int GetMaxInstance(BORV_APP app) override;
    bool CloseLastApp(BORV_APP app) override;

private:
    struct Entry
    {
        Creator creator;
        int maxInstance = 1;
        bool closeLast = false;
        QString iconPath;
    };
    QHash<int, Entry> m_apps;
};
