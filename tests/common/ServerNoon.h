#pragma once
// A server clock for tests that read "today" on it: the clock difference that puts the server's
// wall clock at noon when the test sets it, so that a run shorter than half a day never meets the
// server's midnight, whatever hour or date the test starts at. Header-only.
#include <QDateTime>

namespace ServerNoon {
// Seconds the server's clock runs ahead of this computer's (negative: behind), within half a day
// of roughSec, that put its wall clock, in a zone zoneOffsetSec east of UTC, at 12:00 now.
inline qint64 AheadSec(qint64 roughSec, int zoneOffsetSec)
{
    const QDateTime rough = QDateTime::currentDateTimeUtc().addSecs(roughSec).toOffsetFromUtc(zoneOffsetSec);
    return roughSec + 12 * 3600 - rough.time().msecsSinceStartOfDay() / 1000;
}
}  // namespace ServerNoon
