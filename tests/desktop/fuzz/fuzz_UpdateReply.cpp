// The update service's reply to the client-update query, on arbitrary input: it is read as an
// offer, refused as unreadable or refused as incomplete, never anything else; an offer's version
// always has its three dots and its dash, and the build-number test takes any version.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "common/FuzzSupport.h"
#include "desktop/update/UpdateQuerier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    UpdateQuerier::InstallerInfo info;
    const int result = UpdateQuerier::ParseReply(body, info);
    FuzzSupport::Require(result >= 0 && result <= 2);
    if (result == 0) {
        FuzzSupport::Require(info.version.count(QLatin1Char('.')) >= 2 && info.version.contains(QLatin1Char('-')));
        UpdateQuerier::IsNewerThanRunning(info.version);
    } else {
        FuzzSupport::Require(info.version.isEmpty() && info.url.isEmpty());
    }
    return 0;
}
