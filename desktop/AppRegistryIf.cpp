/*
 * Answers per-type window questions by forwarding them to a factory that FactoryOf() makes on
 * first request and keeps in a hash owned by this object.
 */
#include "desktop/AppRegistryIf.h"

#include "desktop/AppFactoryBase.h"
#include "desktop/BorvAppFactory.h"

AppRegistryIf::~AppRegistryIf()
{
    qDeleteAll(m_factories);
}

void AppRegistryIf::Forget(BORV_APP app)
{
    // take() yields null for a type with no kept factory, and deleting null does nothing. The next
    // request makes a new factory.
    delete m_factories.take(app);
}

AppFactoryBase *AppRegistryIf::FactoryOf(BORV_APP app)
{
    AppFactoryBase *factory = m_factories.value(app);
    if (!factory) {
        factory = BorvAppFactory::MakeFactory(app);
        // A null result is not stored, so a later call tries again.
        if (factory) {
            m_factories.insert(app, factory);
        }
    }
    return factory;
}

QString AppRegistryIf::GetAppIconPath(BORV_APP app, int iconType)
{
    return BorvAppFactory::GetAppIconPath(app, iconType);
}

BorvAppWindow *AppRegistryIf::CreateAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen)
{
    AppFactoryBase *factory = FactoryOf(app);
    return factory ? factory->PrepareInstance(serverId, screen) : nullptr;
}

int AppRegistryIf::GetMaxInstance(BORV_APP app)
{
    AppFactoryBase *factory = FactoryOf(app);
    // Without a factory the limit falls back to one window.
    return factory ? factory->GetMaxInstance() : 1;
}

bool AppRegistryIf::CloseLastApp(BORV_APP app)
{
    AppFactoryBase *factory = FactoryOf(app);
    return factory ? factory->CloseLastApp() : false;
}
