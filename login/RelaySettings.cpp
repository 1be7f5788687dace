#include "login/RelaySettings.h"

#include <QSettings>

const char *const RelaySettings::kGlobalFrontEndKey = "Relay/GlobalFrontEndHost";
const char *const RelaySettings::kRegionalFrontEndKey = "Relay/RegionalFrontEndHost";
const char *const RelaySettings::kCaBundleKey = "Relay/CaBundle";
const char *const RelaySettings::kLanDestinationKey = "LanSearch/Destination";
const char *const RelaySettings::kLanPortKey = "LanSearch/Port";

namespace RelaySettingsFile {
QString Read(const char *key, const char *fallback)
{
    return ClientSettingsStore::Open()
        ->value(QString::fromLatin1(key), QString::fromLatin1(fallback))
        .toString()
        .trimmed();
}
}  // namespace RelaySettingsFile

QString RelaySettings::GlobalFrontEndHost()
{
    return RelaySettingsFile::Read(kGlobalFrontEndKey, "global.farlink.borvath.com");
}

QString RelaySettings::RegionalFrontEndHost()
{
    return RelaySettingsFile::Read(kRegionalFrontEndKey, "cn.farlink.borvath.com");
}

QString RelaySettings::CaBundlePath()
{
    return RelaySettingsFile::Read(kCaBundleKey, "");
}

QString RelaySettings::LanSearchDestination()
{
    const QString value = RelaySettingsFile::Read(kLanDestinationKey, "255.255.255.255");
    return value.isEmpty() ? QStringLiteral("255.255.255.255") : value;
}

uint16_t RelaySettings::LanSearchPort(uint16_t fallback)
{
    bool isNumber = false;
    const int port = RelaySettingsFile::Read(kLanPortKey, "").toInt(&isNumber);
    return isNumber && port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : fallback;
}
