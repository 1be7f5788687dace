// The reports of a camera's own analytics applications: the input is a region text (records in
// any order and number, stray points, numbers of any length and form) and, after its first
// line feed, an alert event-type text whose part from position 64 is the trigger mask.
// Promises: only indexes 0 to 63 are kept, at most the bounded number of points per
// application, every coordinate a finite number, a false result leaves the map empty, and the
// trigger map marks only indexes 0 to 15, all true.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "storeutil/AcapUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    const QString input = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    const int cut = input.indexOf(QLatin1Char('\n'));
    const QString region = cut < 0 ? input : input.left(cut);
    const QString alert = cut < 0 ? QString() : input.mid(cut + 1);

    AcapPositionMap positions;
    const bool found = AcapUtils::ParseAppDetectRegionPos(region, positions);
    Require(found || positions.isEmpty());
    Require(positions.size() <= AcapUtils::kMaxAppIndex + 1);
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it) {
        Require(it.key() >= 0 && it.key() <= AcapUtils::kMaxAppIndex);
        Require(it.value().points.size() <= AcapUtils::kMaxPointsPerApp);
        for (const QPointF &point : it.value().points)
            Require(std::isfinite(point.x()) && std::isfinite(point.y()));
    }

    AcapTriggerMap triggers;
    AcapUtils::ParseAppTrigger(AcapUtils::AlertEventTypeToAppIndexFlags(alert), triggers);
    for (auto it = triggers.constBegin(); it != triggers.constEnd(); ++it)
        Require(it.key() >= 0 && it.key() <= AcapUtils::kMaxTriggerIndex && it.value());
    return 0;
}
