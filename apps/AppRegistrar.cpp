#include "apps/AppRegistrar.h"

#include "apps/recording/RecordingLoader.h"
#include "desktop/BorvAppFactory.h"

void AppRegistrar::RegisterAll()
{
    // One line per app: BorvAppFactory::RegisterFactory(<type>, <maker>).
    RecordingLoader::Install();
}
