#pragma once
// The app registry as the widget kit sees it (AppFactoryIf): icons, window creation and the
// instance limits, through one factory per app type kept for the life of the object.
// BorvAppFactory::Install() makes and installs the process-wide one. GUI thread only.

#include <QHash>

#include "desktop/BorvAppDefs.h"
#include "widget/interface/AppFactoryIf.h"

class AppFactoryBase;

class AppRegistryIf : public AppFactoryIf
{
public:
    AppRegistryIf() = default;
    ~AppRegistryIf() override;
    AppRegistryIf(const AppRegistryIf &) = delete;
    AppRegistryIf &operator=(const AppRegistryIf &) = delete;

    QString GetAppIconPath(BORV_APP app, int iconType) override;
    BorvAppWindow *CreateAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen) override;
    int GetMaxInstance(BORV_APP app) override;
    bool CloseLastApp(BORV_APP app) override;

    // Drops the kept factory of a type (its maker changed).
    void Forget(BORV_APP app);

private:
    AppFactoryBase *FactoryOf(BORV_APP app);

    QHash<BORV_APP, AppFactoryBase *> m_factories;
};
