/*
 * Formats moments and durations as text, taking the zone, the clock correction and the current day
 * from UtilsStoreBridge. GetFormatedDateTime asks the bridge for each moment, while DateTimeTexts
 * reads these values when it is built and then caches zone offsets. Both must follow the same
 * rules, or one moment would read differently in different places.
 */
#include "storeutil/TimeStrUtils.h"

#include <QMutex>
#include <QMutexLocker>

#include "core/DateTimeFormatter.h"
#include "core/UtilsStoreBridge.h"
#include "strings/StrTable.h"

namespace TimeStrUtilsFile {
QMutex g_localtimeLock;

QString Pad2(unsigned v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}
}  // namespace TimeStrUtilsFile

QString GetFormatedDateTime(qint64 utcSeconds, bool timeOnly, bool withSeconds, bool keep24Hour,
                            bool alwaysDate)
{
    const UtilsStoreBridge *bridge = UtilsStoreBridge::Get();
    // Corrected by the clock difference as the players, the timeline, the download dialog and the
    // download file names are (TimeInfo::GetDateTimeFromUtc with the difference applied): one
    // recording reads the same moment wherever it is shown or named.
    const QDateTime dt = bridge->GetDateTimeFromUtc(utcSeconds, true);
    const QString time = withSeconds ? DateTimeFormatter::DateTime2TimeSecStr(dt, keep24Hour)
                                     : DateTimeFormatter::DateTime2TimeStr(dt, keep24Hour);
    if (timeOnly) {
        return time;
    }
    const QDate today = bridge->CurrentDateTime().date();
    const QDate yesterday = today.addDays(-1);
    QString date;
    if (alwaysDate) {
        date = DateTimeFormatter::DateTime2DateStr(dt);
    } else if (dt.date() == today) {
        date = StrTable::LoadStr(StrTable::common_today);
    } else if (dt.date() == yesterday) {
        date = StrTable::LoadStr(StrTable::common_yesterday);
    } else {
        date = DateTimeFormatter::DateTime2DateStr(dt);
    }
    return QStringLiteral("%1 %2").arg(date, time);
}

// The clock difference is obtained by converting moment 0 with the correction on: the seconds of
// the result are the correction itself. Yesterday is computed from m_today, which must stay
// declared before it because members are initialised in declaration order.
DateTimeTexts::DateTimeTexts()
    : m_today(UtilsStoreBridge::Get()->CurrentDateTime().date())
    , m_yesterday(m_today.addDays(-1))
    , m_todayText(StrTable::LoadStr(StrTable::common_today))
    , m_yesterdayText(StrTable::LoadStr(StrTable::common_yesterday))
    , m_clockDiff(UtilsStoreBridge::Get()->GetDateTimeFromUtc(0, true).toSecsSinceEpoch())
{
}

QDateTime DateTimeTexts::InZone(qint64 utcSeconds)
{
    constexpr qint64 kQuarter = 15 * 60;
    // The clock difference applied as GetFormatedDateTime applies it, then the zone's offset of
    // that moment's quarter hour.
    const qint64 seconds = utcSeconds + m_clockDiff;
    // Plain division rounds towards zero, which would put moments just before 1970 in the wrong
    // quarter. The adjusted form rounds down: -1 and -900 both give -1, and -901 gives -2.
    const qint64 quarter = seconds >= 0 ? seconds / kQuarter : (seconds - kQuarter + 1) / kQuarter;
    auto found = m_offsets.constFind(quarter);
    if (found == m_offsets.constEnd()) {
        // The correction is off here because it is already part of the seconds; applying it again
        // would shift the quarter being looked up.
        const QDateTime start = UtilsStoreBridge::Get()->GetDateTimeFromUtc(quarter * kQuarter, false);
        found = m_offsets.insert(quarter, start.offsetFromUtc());
    }
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, found.value());
}

QString DateTimeTexts::Format(qint64 utcSeconds, bool timeOnly, bool withSeconds, bool keep24Hour,
                              bool alwaysDate)
{
    const QDateTime dt = InZone(utcSeconds);
    const QString time = withSeconds ? DateTimeFormatter::DateTime2TimeSecStr(dt, keep24Hour)
                                     : DateTimeFormatter::DateTime2TimeStr(dt, keep24Hour);
    if (timeOnly) {
        return time;
    }
    const QDate day = dt.date();
    const QString date = alwaysDate || (day != m_today && day != m_yesterday) ? DateTimeFormatter::DateTime2DateStr(dt)
                         : day == m_today                                     ? m_todayText
                                                                              : m_yesterdayText;
    // Both texts go in with one arg call, so a percent sign in the date cannot be taken for the
    // place of the time.
    return QStringLiteral("%1 %2").arg(date, time);
}

// Zero shows dashes instead of a time. For 3725 seconds the result is "01:02:05", "1:02:05"
// without hour padding, and "62:05" with minutesOnly, where the minutes run past 59.
QString GetTimeString(unsigned seconds, bool minutesOnly, bool noHourPadding)
{
    using TimeStrUtilsFile::Pad2;
    if (seconds == 0) {
        return QStringLiteral("--:--:--");
    }
    const unsigned s = seconds % 60;
    const unsigned m = seconds / 60;
    if (minutesOnly) {
        return Pad2(m) + QLatin1Char(':') + Pad2(s);
    }
    const unsigned h = m / 60;
    const QString hours = noHourPadding ? QString::number(h) : Pad2(h);
    return hours + QLatin1Char(':') + Pad2(m % 60) + QLatin1Char(':') + Pad2(s);
}

// Unlike GetTimeString, zero gives "00:00:00". The input should not be negative, since each field
// would carry its own sign.
QString SecToDurationStr(int seconds)
{
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

int GetTimezoneOffset(bool withClockOffset)
{
    const UtilsStoreBridge *bridge = UtilsStoreBridge::Get();
    return bridge->GetTimezoneOffsetMinutes(bridge->CurrentDateTime(), withClockOffset);
}

tm *localtime_s(const time_t *when, tm *out)
{
    if (!when || !out) {
        return nullptr;
    }
    // std::localtime returns a record shared by the whole process, so the lock must be held until
    // the copy into the caller's record is done.
    QMutexLocker locker(&TimeStrUtilsFile::g_localtimeLock);
    const tm *shared = std::localtime(when);
    if (!shared) {
        return nullptr;
    }
    *out = *shared;
    return out;
}
