#include "player/camera/CamVerifyData.h"

#include "player/camera/CamSearchData.h"

CamVerifyData::CamVerifyData(const CamSearchData &found)
    : model(found.model),
      vendor(found.vendor),
      ip(found.ip),
      port(found.port),
      name(found.model),
      nativeIntegrated(found.nativeIntegrated)
{
    tmpId = GenIdHash();
}

QString CamVerifyData::GenIdHash() const
{
    // One arg() call: an address holding "%2" must not take the port's place.
    return QStringLiteral("%1_%2").arg(ip, QString::number(port));
}

bool CamVerifyData::IsValid() const
{
    return !vendor.isEmpty() && !model.isEmpty() && !ip.isEmpty() && !name.isEmpty() && port >= 1 &&
           port <= 65535;
}
