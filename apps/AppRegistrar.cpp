#include "apps/AppRegistrar.h"

#include "apps/downloads/DownloadHistoryApp.h"
#include "desktop/AppFactory.h"
#include "desktop/BorvAppFactory.h"

void AppRegistrar::RegisterAll()
{
    // One line per app: BorvAppFactory::RegisterFactory(<type>, <maker>).
    BorvAppFactory::RegisterFactory(APP_DOWNLOAD_HISTORY, [] { return new AppFactory<DownloadHistoryApp>(); });
}
