#include "platform/ClientSettingsStore.h"

std::unique_ptr<QSettings> ClientSettingsStore::Open()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
}
