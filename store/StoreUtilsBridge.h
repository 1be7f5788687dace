#pragma once
// The common helpers' view of the global stores: session settings from the session data and
// the server clock and zone from the time store. GlobalStore::InitGlobalStore() installs it.

#include "core/UtilsStoreBridge.h"

class StoreUtilsBridge : public UtilsStoreBridge
{
public:
    QString GetSessionStr(const QString &key, const QString &def) const override;
    QDateTime GetDateTimeFromUtc(qint64 utcSeconds, bool applyTimeDiff) const override;
    QDateTime CurrentDateTime() const override;
    int GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool applyTimeDiff) const override;
};
