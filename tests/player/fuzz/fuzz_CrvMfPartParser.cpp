// Parts of a recording server's status stream through the part reader: any bytes as the text of
// one part, for the host and for a recording server the table of server statuses knows. Checks
// that a rejected part fills nothing and that every record of an accepted part carries a key of
// its server and of a kind the stream sends.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "player/camera/CrvMfPartParser.h"
#include "storeutil/ServerLookupUtils.h"

using FuzzSupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const QByteArray part(reinterpret_cast<const char *>(data), static_cast<int>(size));
    for (int crvId : {0, 3}) {
        SetRecCrvStatus(QStringLiteral("3"), 0);
        CrvMfPartParser parser;
        const bool ok = parser.Parse(crvId, part);
        if (!ok) {
            Require(parser.cameras.isEmpty() && parser.ioModules.isEmpty() && !parser.hasAlertTime);
            continue;
        }
        for (auto it = parser.cameras.constBegin(); it != parser.cameras.constEnd(); ++it) {
            Require(it.key() == it.value().key);
            Require(it.key().GetCrvId() == crvId);
            const LAYOUT_ITEM_TYPE type = it.key().GetType();
            Require(type == LAYOUT_ITEM_CAMERA || type == LAYOUT_ITEM_POS || type == LAYOUT_ITEM_IPSPEAKER);
        }
        for (const IoModuleStatusInfo &module : parser.ioModules) {
            Require(module.key.GetType() == LAYOUT_ITEM_IOMODULE && module.key.GetCrvId() == crvId);
            Require(!(module.alertBits & (1 << 13)));
        }
    }
    return 0;
}
