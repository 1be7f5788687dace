#pragma once
// The access-rule pages' records, window-free: the doors of a "ListDoor" reply, a rule's
// "door_ids" text into ids and the checked doors still listed back into text; the one-time
// schedules ("incl_sch", "excl_sch": an enable flag and 1 to kMaxIntervals intervals, every
// other member of the loaded object kept) and the recurrence schedule ("recurr_sch": a first
// and a last day, each with its flag, and the week's kPatternLength half-hour slots, written
// as its ten members). Times carry no zone: seconds since 1970-01-01 00:00:00 read as a UTC
// date and time of day, whatever the client's zone. A member of another kind than it should
// have reads as missing (a number that is no whole one as 0, anything but a boolean as
// false). Statics, any thread.

#include <json/json.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

class DoorAccessRuleEditRules
{
public:
    static constexpr int kNameMaxLength = 32;
    static constexpr int kDescriptionMaxLength = 64;
    // The most rows a one-time schedule holds.
    static constexpr int kMaxIntervals = 50;
    static constexpr int kDays = 7;
    static constexpr int kSlotsPerDay = 48;
    static constexpr int kPatternLength = kDays * kSlotsPerDay;
    // The time fields offer quarter hours only.
    static constexpr qint64 kTimeStep = 900;
    // The most doors listed from one reply.
    static constexpr int kMaxDoors = 10000;

    struct Door
    {
        int id = 0;
        QString name;
    };
    // The doors of the reply's array (or of its "data"), in order: objects with a positive
    // whole "id"; a "name" of another kind is the empty name. At most kMaxDoors.
    static QList<Door> Doors(const Json::Value &reply);
    // "3,7" into its ids; a part that is no decimal number (the empty part too) is 0, which
    // is no door.
    static QSet<int> DoorIdsOfText(const QString &text);
    // The ids of the listed doors that are checked, in list order, joined by ",".
    static QString DoorIdsText(const QList<Door> &listed, const QSet<int> &checked);

    // A whole number (of any integer kind that fits 64 bits) or 0.
    static qint64 Whole(const QVariant &value);
    static bool IsTrue(const QVariant &value);
    // The UTC date and time of seconds since the epoch (beyond year 9999 either way: the
    // epoch), and back.
    static QDateTime UtcOfSeconds(qint64 seconds);
    static qint64 SecondsOf(const QDate &day, int secondsOfDay);
    // The seconds with their time of day rounded down to the quarter hour.
    static qint64 QuarterDown(qint64 seconds);

    struct Interval
    {
        qint64 start = 0;
        qint64 end = 0;
        bool operator==(const Interval &other) const { return start == other.start && end == other.end; }
    };
    struct OneTime
    {
        bool enabled = false;
        // As the rows show them: each time of day rounded down to the quarter hour.
        QList<Interval> rows;
        // The loaded list held more than kMaxIntervals intervals: only the first are shown.
        bool overLimit = false;
    };
    static OneTime ReadOneTime(const QVariant &schedule);
    // Exactly "enable_start_time" and "evt_array".
    static QVariantMap OneTimeSchedule(bool enabled, const QList<Interval> &rows);
    // The loaded object with the two members written over it.
    static QVariantMap OneTimeData(const QVariant &loaded, bool enabled, const QList<Interval> &rows);

    // kPatternLength times "1": active all week.
    static QString AllActivePattern();
    // The slots, Sunday first, 48 a day; a missing or non-digit character is 0.
    static QVector<int> ReadPattern(const QString &text);
    static QString PatternText(const QVector<int> &week);

    struct Recurrence
    {
        bool fromOn = false;
        bool untilOn = false;
        QDate from;
        QDate until;
        QVector<int> week;
    };
    // The days come from the first event of "evt_array" when it has one, else from the object;
    // without both "start_time" and "until_day" there they are today and the day after. No
    // "recurr_str" is active all week; one of another kind is no active slot.
    static Recurrence ReadRecurrence(const QVariant &schedule, const QDate &today);
    // Both flags, both days at 00:00 UTC, the pattern, and of "name", "id", "evt_array", "token"
    // and "type" those the loaded object has, as loaded. Nothing else.
    static QVariantMap RecurrenceData(const QVariant &loaded, const Recurrence &recurrence);
};
