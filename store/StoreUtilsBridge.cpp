#include "store/StoreUtilsBridge.h"

#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"

QString StoreUtilsBridge::GetSessionStr(const QString &key, const QString &def) const
{
    return GlobalStore::GetSession()->GetStrData(key, def);
}

QDateTime StoreUtilsBridge::GetDateTimeFromUtc(qint64 utcSeconds, bool applyTimeDiff) const
{
    return GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(utcSeconds, applyTimeDiff);
}

QDateTime StoreUtilsBridge::CurrentDateTime() const
{
    return GlobalStore::GetTimeInfo()->CurrentDateTime();
}

int StoreUtilsBridge::GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool applyTimeDiff) const
{
    return GlobalStore::GetTimeInfo()->GetTimezoneOffsetMinutes(dateTime, applyTimeDiff);
}
