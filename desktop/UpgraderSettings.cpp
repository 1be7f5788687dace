/*
 * Reads and writes one integer, calling Open for each access and keeping no copy here.
 */
#include "desktop/UpgraderSettings.h"

#include <QSettings>

#include "platform/ClientSettingsStore.h"

int UpgraderSettings::GetState()
{
    return ClientSettingsStore::Open()->value(QStringLiteral("Upgrader"), 0).toInt();
}

void UpgraderSettings::SetState(int state)
{
    ClientSettingsStore::Open()->setValue(QStringLiteral("Upgrader"), state);
}
