#pragma once
// What the time tab reads from and sends to the server's time settings ("BORV.Vantory.System"
// "TimeGet", "TimeSet", "SyncNtp"), without widgets: the "TimeGet" reply (an array of exactly two
// elements: the zone list, then the settings) read typed and bounded, the "TimeSetting" object
// of a save in each mode, the server value sent, the clock text without the server's date
// format, and whether a failed call had an answer at all. Pure functions; any thread.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <json/json.h>

struct SysTimeZone
{
    QString display;
    QString value;
};

struct SysTimeSettings
{
    QList<SysTimeZone> zones;
    QString date;  // "yyyy/M/d" as sent
    int hour = 0;
    int minute = 0;
    int second = 0;
    QString server;
    bool manual = false;
    QString timezone;
};

// The tab's fields as a save sends them.
struct SysTimeForm
{
    QString timezone;  // the chosen zone's value; empty when none is chosen
    bool manual = false;
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool changeTime = false;  // the date or a time field was changed
    QString server;
};

class SysTimeReader
{
public:
    SysTimeReader() = delete;

    // Zones kept from one reply, and the length kept of each text.
    static constexpr int kMaxZones = 1000;
    static constexpr int kMaxText = 256;

    // False (out untouched) unless data is an array of exactly two elements. A member of
    // another type reads as missing; a time part outside its range reads as 0.
    static bool Read(const Json::Value &data, SysTimeSettings &out);
    static QDate ParseDate(const QString &text);
    static QString DateText(const QDate &date);
    static Json::Value TimeSetting(const SysTimeForm &form);
    // The text shown; the selected entry's data instead when the text is exactly "Vantory".
    static QString ServerValue(const QString &text, const QVariant &selectedData);
    // "Mon, Jan 5 2026 13:45:07" (through the string table's month, weekday and date texts).
    static QString PlainClockText(const QDateTime &time);
    // A failed call answered by the server (its reply has "success"), not a dropped one.
    static bool Answered(const Json::Value &data);
};
