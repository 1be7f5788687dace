#include "widget/datetime/ServerClock.h"

#include "store/GlobalStore.h"
#include "store/TimeInfo.h"

namespace ServerClock {

QDateTime Now()
{
    return GlobalStore::GetTimeInfo()->CurrentDateTime();
}

QDate Today()
{
    return Now().date();
}

QTimeZone Zone()
{
    return GlobalStore::GetTimeInfo()->GetZoneInUse();
}

QDateTime MakeDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid()) {
        return QDateTime();
    }
    // Built from the wall-clock parts in the zone, so that a day with a daylight-saving change
    // does not shift the time by an hour as midnight plus seconds would.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Zone());
}

}  // namespace ServerClock
