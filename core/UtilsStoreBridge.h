#pragma once
// What the common helpers of this layer (date and time formatting) read from the global stores
// above it: the session settings and the server clock and zone. The session data and time
// stores answer through the bridge they install at start-up (store/StoreUtilsBridge, from
// GlobalStore::InitGlobalStore()); until then the default answers are those of empty stores: no
// session settings, this computer's clock and zone. Install() once at start-up; the answers are
// read on the GUI thread.

#include <QDateTime>
#include <QString>

class UtilsStoreBridge
{
public:
    virtual ~UtilsStoreBridge() = default;

    static UtilsStoreBridge *Get();
    // Installs a bridge (not owned); null restores the default one.
    static void Install(UtilsStoreBridge *bridge);

    // Session data: a text value, or def when the key is absent.
    virtual QString GetSessionStr(const QString &key, const QString &def) const;
    // Server time zone and clock.
    virtual QDateTime GetDateTimeFromUtc(qint64 utcSeconds, bool applyTimeDiff) const;
    virtual QDateTime CurrentDateTime() const;
    virtual int GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool applyTimeDiff) const;
};
