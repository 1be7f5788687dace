#include "desktop/ClientSettingsUtils.h"

#include "core/JournalConfigurer.h"
#include "desktop/ClientSettings.h"

void ClientSettingsUtils::RunUpgrader()
{
    // No stored format has needed a migration yet; the migration state is left untouched so
    // that the steps run once they exist.
}

JournalConfigurer *ClientSettingsUtils::CreateFirstJournalConfig()
{
    return new JournalConfigurer(nullptr, QStringLiteral("displayd"));
}

float ClientSettingsUtils::GetDisplayZoom()
{
    return ClientSettings().GetDisplayZoom();
}
