#pragma once
// Times and durations as the texts that lists, players and history views show.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <ctime>

// A moment the server stored (UTC seconds) in the zone in use, with the clock correction applied.
QString GetFormatedDateTime(qint64 utcSeconds, bool timeOnly, bool withSeconds, bool keep24Hour,
                            bool alwaysDate);

// GetFormatedDateTime for the many moments of one list: today and yesterday read once, and the
// zone's offset looked up once per quarter of an hour of UTC (a zone changes its offset only at
// such a boundary) instead of a local-time conversion per moment, which reads the zone file
// again each time. For one list's texts made in one go; a later list makes its own.
class DateTimeTexts
{
public:
    DateTimeTexts();
    QString Format(qint64 utcSeconds, bool timeOnly, bool withSeconds, bool keep24Hour, bool alwaysDate);

private:
    QDateTime InZone(qint64 utcSeconds);

    QDate m_today;
    QDate m_yesterday;
    QString m_todayText;
    QString m_yesterdayText;
    // The server clock's difference in seconds, as GetFormatedDateTime applies it.
    qint64 m_clockDiff;
    // Offset from UTC in seconds by the quarter hour of UTC it holds for.
    QHash<qint64, int> m_offsets;
};

QString GetTimeString(unsigned seconds, bool minutesOnly, bool noHourPadding);
QString SecToDurationStr(int seconds);
int GetTimezoneOffset(bool withClockOffset);
// Thread-safe local-time conversion into the caller's record.
tm *localtime_s(const time_t *when, tm *out);
