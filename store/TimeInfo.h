#pragma once
// The server's time zone, the difference between this computer's clock and the server's, and
// the user's choice of time source; every shown or sent date and time goes through these
// conversions. Reached through GlobalStore::GetTimeInfo(); GUI thread only.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariant>

#include <json/json.h>

#include "store/StorePushLink.h"

// One entry of the server's zone table.
struct CustomTzInfo
{
    QByteArray id;      // the server's zone name (UTF-8)
    int offsetSec = 0;  // standard offset from UTC in seconds
    QString name;       // display text
};

class TimeInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned kInvalidUtc = 4294967295u;

    explicit TimeInfo(QObject *parent = nullptr);
    ~TimeInfo() override;

    // The moment utcSec (plus the clock difference when asked and on the client's clock) in
    // the zone in use: the system zone on the client's clock, else the server's zone.
    QDateTime GetDateTimeFromUtc(qint64 utcSec, bool applyTimeDiff) const;
    // UTC seconds of a date-time read in the zone in use (or the given zone); 4294967295 when
    // the result lies outside 0..4294967294.
    unsigned GetUtcInSecFromDateTime(const QDateTime &dt, bool applyTimeDiff) const;
    unsigned GetUtcInSecFromDateTime(const QDateTime &dt, bool applyTimeDiff, const QTimeZone &zone) const;
    QString GetDateTimeString(unsigned utcSec, const QString &format) const;
    int GetTimezoneOffsetMinutes(const QDateTime &dt, bool applyTimeDiff) const;
    // Now on the chosen time source, in the zone in use.
    QDateTime CurrentDateTime() const;
    // Now on the server's clock, in the zone in use.
    QDateTime CurrentServerDateTime() const;

    bool IsUseClientTime() const { return m_useClientTime; }
    int GetTimeDiff() const { return m_timeDiff; }
    // The server's zone; the system zone (as it was at the first call since the last reset)
    // until a server gives its own.
    QTimeZone GetServerZone() const;
    QTimeZone GetZoneInUse() const;

    void SetTimeSource(bool useClientTime) { m_useClientTime = useClientTime; }
    // The wall clock, in milliseconds since the epoch, that "now" and the server's clock
    // difference are read against: the system's unless another is installed (a fixed moment, so
    // that what shows the time looks the same at every run); null puts the system's back.
    static qint64 ClockMs();
    static void SetClock(qint64 (*clock)());
    // Sign-out: client time, no difference, the system zone, and no zone table.
    void ResetToDefault();
    // Server time "yyyy/MM/dd hh:mm:ss" in the server's zone; an empty or unparsable text
    // keeps the previous difference and logs an error.
    void ParseTimeDiff(const QString &serverTime);
    // The session's "ZONE_DATA": lists of (zone name, offset in minutes, display text).
    void ParseTzOffsetMap(const QList<QVariant> &zoneData);
    // The server's zone by table name, one hour later with daylight saving; an unknown name
    // keeps the previous zone and logs an error.
    void ParseCrvTimeZone(const QString &zoneName, bool daylightSaving);

public slots:
    void SlotUpdateTimeFromSession();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    bool ApplyDiff(bool applyTimeDiff) const { return m_useClientTime && applyTimeDiff; }

    bool m_useClientTime;
    int m_timeDiff;
    mutable QTimeZone m_serverZone;  // invalid: the system zone, not looked up yet
    QHash<QByteArray, CustomTzInfo> m_zoneTable;
};
