/*
 * Converts between the server's loosely typed access-rule data and the plain values the pages
 * edit. The read functions accept any input: a value of the wrong type becomes a default such as
 * 0, false or an empty list. The write functions build maps under the same role keys, starting
 * from or copying out of the loaded object so that members the pages do not edit survive. Times
 * are seconds since the epoch and are handled in UTC throughout.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"

#include <QStringList>
#include <QTime>

#include <limits>

#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorJsonReader.h"
#include "core/VTRYJson.h"

namespace DoorAccessRuleEditRulesFile {

constexpr qint64 kDaySeconds = 86400;
// 9999-12-31 23:59:59 UTC: the last second a date field shows; anything further (or as far
// before the epoch) reads as the epoch.
constexpr qint64 kLastSecond = 253402300799;

QString ScheduleKey(int index)
{
    return DoorAccessRule::Schedule::RoleKeyMap().value(index);
}

QString EventKey(int index)
{
    return DoorAccessRule::Schedule::Event::RoleKeyMap().value(index);
}

// Rounds towards minus infinity for a positive step, where plain division rounds towards zero: -1
// by 900 gives -1, not 0. Times before 1970 need this to round down.
qint64 FloorDiv(qint64 value, qint64 step)
{
    const qint64 quotient = value / step;
    return (value % step != 0 && value < 0) ? quotient - 1 : quotient;
}

// The lower limit, -253402300800, is exactly -2932897 days, so rounding a time just above it down
// cannot leave the range.
bool IsShown(qint64 seconds)
{
    // Down to 00:00 of the day as far before the epoch, which a quarter-hour rounding keeps.
    return seconds <= kLastSecond && seconds >= -kLastSecond - 1;
}

// A whole number of seconds a date field can show, else the epoch.
qint64 TimeOf(const QVariant &value)
{
    const qint64 seconds = DoorAccessRuleEditRules::Whole(value);
    return IsShown(seconds) ? seconds : 0;
}

QVariantList AsList(const QVariant &value)
{
    return value.type() == QVariant::List ? value.toList() : QVariantList();
}

QVariantMap AsMap(const QVariant &value)
{
    return value.type() == QVariant::Map ? value.toMap() : QVariantMap();
}

}  // namespace DoorAccessRuleEditRulesFile

QList<DoorAccessRuleEditRules::Door> DoorAccessRuleEditRules::Doors(const Json::Value &reply)
{
    const Json::Value *list = &reply;
    if (reply.isObject()) {
        // The list is either the reply itself or its "data" member; a missing member leaves a null
        // pointer, which gives an empty list below.
        list = VTRYJson::FindMember(reply, "data");
    }
    QList<Door> out;
    if (!list || !list->isArray()) {
        return out;
    }
    for (const Json::Value &record : *list) {
        // The limit counts the doors kept, not the records read, so skipped records use up none of
        // it.
        if (out.size() >= kMaxDoors) {
            break;
        }
        if (!record.isObject()) {
            continue;
        }
        const QVariant id = DoorJsonReader::Read(record, "id", DoorJsonReader::KIND_INT);
        // Ids start at 1, which leaves 0 free as the mark DoorIdsOfText uses for unreadable parts.
        if (!id.isValid() || id.toInt() <= 0) {
            continue;
        }
        out.append({id.toInt(), DoorJsonReader::Read(record, "name", DoorJsonReader::KIND_TEXT).toString()});
    }
    return out;
}

// A part that is no number becomes 0, so "3,x,7" gives {3, 0, 7}, and empty text gives {0}. No
// door from Doors has id 0.
QSet<int> DoorAccessRuleEditRules::DoorIdsOfText(const QString &text)
{
    QSet<int> ids;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        ids.insert(ok ? id : 0);
    }
    return ids;
}

// Follows the order of the list, writes a repeated id once and drops ticked ids that are not
// listed: doors 5, 2, 5, 9 with {2, 5, 8} ticked give "5,2".
QString DoorAccessRuleEditRules::DoorIdsText(const QList<Door> &listed, const QSet<int> &checked)
{
    QStringList parts;
    QSet<int> written;
    for (const Door &door : listed) {
        if (checked.contains(door.id) && !written.contains(door.id)) {
            written.insert(door.id);
            parts << QString::number(door.id);
        }
    }
    return parts.join(QLatin1Char(','));
}

// Goes by the stored type and converts nothing: a double 12.0 or the text "12" gives 0.
qint64 DoorAccessRuleEditRules::Whole(const QVariant &value)
{
    switch (static_cast<int>(value.type())) {
        case QVariant::Int:
            return value.toInt();
        case QVariant::LongLong:
            return value.toLongLong();
        case QVariant::UInt:
            return value.toUInt();
        case QVariant::ULongLong: {
            const qulonglong whole = value.toULongLong();
            // A larger value would not fit the signed result, so it becomes 0 as well.
            return whole <= qulonglong(std::numeric_limits<qint64>::max()) ? qint64(whole) : 0;
        }
        default:
            return 0;
    }
}

// Needs a real boolean; the number 1 or the text "true", which toBool alone would accept, counts
// as false.
bool DoorAccessRuleEditRules::IsTrue(const QVariant &value)
{
    return value.type() == QVariant::Bool && value.toBool();
}

QDateTime DoorAccessRuleEditRules::UtcOfSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(DoorAccessRuleEditRulesFile::IsShown(seconds) ? seconds : 0,
                                         Qt::UTC);
}

// Counts from midnight UTC, so no daylight-saving shift comes in: 2 January 1970 with 3600 gives
// 90000.
qint64 DoorAccessRuleEditRules::SecondsOf(const QDate &day, int secondsOfDay)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + secondsOfDay;
}

// Splits off the day first, then rounds within it. With a step of 900, 1000 becomes 900, and -1 is
// second 85500 of the day before after rounding, which is -900.
qint64 DoorAccessRuleEditRules::QuarterDown(qint64 seconds)
{
    using namespace DoorAccessRuleEditRulesFile;
    const qint64 day = FloorDiv(seconds, kDaySeconds);
    const qint64 ofDay = seconds - day * kDaySeconds;
    return day * kDaySeconds + FloorDiv(ofDay, kTimeStep) * kTimeStep;
}

DoorAccessRuleEditRules::OneTime DoorAccessRuleEditRules::ReadOneTime(const QVariant &schedule)
{
    using namespace DoorAccessRuleEditRulesFile;
    const QVariantMap map = AsMap(schedule);
    OneTime out;
    out.enabled = IsTrue(map.value(ScheduleKey(0)));
    const QVariantList events = AsList(map.value(ScheduleKey(2)));
    // Taken from the full count before the rows are cut, as the rows alone cannot show that some
    // were left out.
    out.overLimit = events.size() > kMaxIntervals;
    for (const QVariant &event : events) {
        if (out.rows.size() >= kMaxIntervals) {
            break;
        }
        // An event that is no map still gives a row, with both times at the epoch.
        const QVariantMap times = AsMap(event);
        out.rows.append(
            {QuarterDown(TimeOf(times.value(EventKey(0)))), QuarterDown(TimeOf(times.value(EventKey(2))))});
    }
    return out;
}

QVariantMap DoorAccessRuleEditRules::OneTimeSchedule(bool enabled, const QList<Interval> &rows)
{
    using namespace DoorAccessRuleEditRulesFile;
    QVariantList events;
    for (const Interval &row : rows) {
        events.append(QVariantMap{{EventKey(0), QVariant(qint64(row.start))},
                                  {EventKey(2), QVariant(qint64(row.end))}});
    }
    return {{ScheduleKey(0), enabled}, {ScheduleKey(2), events}};
}

QVariantMap DoorAccessRuleEditRules::OneTimeData(const QVariant &loaded, bool enabled,
                                                 const QList<Interval> &rows)
{
    QVariantMap out = DoorAccessRuleEditRulesFile::AsMap(loaded);
    // The page's two members go over a copy of the loaded map, so they win and all others stay as
    // loaded.
    const QVariantMap own = OneTimeSchedule(enabled, rows);
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

QString DoorAccessRuleEditRules::AllActivePattern()
{
    return QString(kPatternLength, QLatin1Char('1'));
}

// The result has kPatternLength values whatever the text: "1x2" gives 1, 0, 2 and then zeros, and
// surplus characters are ignored.
QVector<int> DoorAccessRuleEditRules::ReadPattern(const QString &text)
{
    QVector<int> week(kPatternLength, 0);
    const int length = qMin(text.size(), kPatternLength);
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        week[i] = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
    }
    return week;
}

QString DoorAccessRuleEditRules::PatternText(const QVector<int> &week)
{
    QString text;
    text.reserve(kPatternLength);
    for (int i = 0; i < kPatternLength; ++i) {
        const int value = i < week.size() ? week.at(i) : 0;
        // Held to one digit, so that character i stays slot i: 12 is written as 9, and -3 as 0.
        text.append(QLatin1Char(char('0' + qBound(0, value, 9))));
    }
    return text;
}

DoorAccessRuleEditRules::Recurrence DoorAccessRuleEditRules::ReadRecurrence(const QVariant &schedule,
                                                                            const QDate &today)
{
    using namespace DoorAccessRuleEditRulesFile;
    const QVariantMap map = AsMap(schedule);
    Recurrence out;
    out.fromOn = IsTrue(map.value(ScheduleKey(0)));
    out.untilOn = IsTrue(map.value(ScheduleKey(1)));
    // A missing pattern means active all week, while one that is present but not text reads as all
    // zeros.
    if (!map.contains(ScheduleKey(3))) {
        out.week = ReadPattern(AllActivePattern());
    } else {
        const QVariant pattern = map.value(ScheduleKey(3));
        out.week = ReadPattern(pattern.type() == QVariant::String ? pattern.toString() : QString());
    }
    const QVariantList events = AsList(map.value(ScheduleKey(2)));
    // The first event gives the dates; without events they are looked up in the schedule itself,
    // where RecurrenceData writes them.
    const QVariantMap days = events.isEmpty() ? map : AsMap(events.first());
    if (days.contains(EventKey(0)) && days.contains(EventKey(1))) {
        out.from = UtcOfSeconds(TimeOf(days.value(EventKey(0)))).date();
        out.until = UtcOfSeconds(TimeOf(days.value(EventKey(1)))).date();
    } else {
        // Used unless both dates are there; a single one is ignored, so the pair stays in order
        // and a day apart.
        out.from = today;
        out.until = today.addDays(1);
    }
    return out;
}

// Writes each date as midnight UTC, which ReadRecurrence turns back into the same date in any
// local time zone. Unlike OneTimeData it starts from a new map, so a loaded member outside the
// list below is dropped.
QVariantMap DoorAccessRuleEditRules::RecurrenceData(const QVariant &loaded, const Recurrence &recurrence)
{
    using namespace DoorAccessRuleEditRulesFile;
    const QVariantMap map = AsMap(loaded);
    QVariantMap out{{ScheduleKey(0), recurrence.fromOn},
                    {EventKey(0), QVariant(SecondsOf(recurrence.from, 0))},
                    {ScheduleKey(1), recurrence.untilOn},
                    {EventKey(1), QVariant(SecondsOf(recurrence.until, 0))},
                    {ScheduleKey(3), PatternText(recurrence.week)}};
    // Passed through as the server gave them: a member the loaded object did not have is not
    // made up (it would go to the server as a null).
    for (const char *key : {"name", "id", "evt_array", "token", "type"}) {
        const QString name = QString::fromLatin1(key);
        if (map.contains(name)) {
            out.insert(name, map.value(name));
        }
    }
    return out;
}
