#include "apps/AppRegistrar.h"

#include "desktop/BorvAppFactory.h"

void AppRegistrar::RegisterAll()
{
    // One line per app: BorvAppFactory::RegisterFactory(<type>, <maker>).
}
