/*
 * Converts between the server's JSON and the typed values the time tab works with, keeping no
 * state between calls. Read turns a "TimeGet" reply into SysTimeSettings through two small helpers
 * that bound each text and number, so the tab can use the result without checking it again.
 * TimeSetting goes the other way and writes just the members that belong to the chosen mode.
 * ParseDate and DateText share one format, so a date read from the server goes back in the same
 * form.
 */
#include "apps/system/SysTimeReader.h"

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace SysTimeReaderFile {

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, "")).left(SysTimeReader::kMaxText);
}

// The result can index the tab's time fields directly. An out-of-range part becomes 0, not the
// nearest limit: hour 24 with max 23 gives 0.
int Part(const Json::Value &object, const char *key, int max)
{
    const int value = JsonIn(object, key, 0);
    return value >= 0 && value <= max ? value : 0;
}

const StrTable::StringID kMonths[] = {
    StrTable::system_mon_1, StrTable::system_mon_2,  StrTable::system_mon_3,  StrTable::system_mon_4,
    StrTable::system_mon_5, StrTable::system_mon_6,  StrTable::system_mon_7,  StrTable::system_mon_8,
    StrTable::system_mon_9, StrTable::system_mon_10, StrTable::system_mon_11, StrTable::system_mon_12,
};
const StrTable::StringID kWeekdays[] = {
    StrTable::system_weekday_1, StrTable::system_weekday_2, StrTable::system_weekday_3, StrTable::system_weekday_4,
    StrTable::system_weekday_5, StrTable::system_weekday_6, StrTable::system_weekday_7,
};

}  // namespace SysTimeReaderFile

bool SysTimeReader::Read(const Json::Value &data, SysTimeSettings &out)
{
    using namespace SysTimeReaderFile;
    if (!data.isArray() || data.size() != 2) {
        return false;
    }
    SysTimeSettings read;
    const Json::Value &zones = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(data[0], "data"), "zonedata");
    if (zones.isArray()) {
        for (const Json::Value &zone : zones) {
            // Counts the zones kept, so entries that are not objects are skipped without using up
            // the limit.
            if (read.zones.size() >= kMaxZones) {
                break;
            }
            if (zone.isObject()) {
                read.zones.append({Text(zone, "display"), Text(zone, "value")});
            }
        }
    }
    const Json::Value &settings = VTRYJson::MemberOrNull(data[1], "data");
    read.date = Text(settings, "date");
    read.hour = Part(settings, "hour", 23);
    read.minute = Part(settings, "minute", 59);
    read.second = Part(settings, "second", 59);
    read.server = Text(settings, "server");
    // Anything but "manual", a missing member included, means time-server mode.
    read.manual = Text(settings, "enable_ntp") == QLatin1String("manual");
    read.timezone = Text(settings, "timezone");
    out = read;
    return true;
}

QDate SysTimeReader::ParseDate(const QString &text)
{
    // Text that does not fit the format gives an invalid QDate, so callers test isValid().
    return QDate::fromString(text, QStringLiteral("yyyy/M/d"));
}

QString SysTimeReader::DateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/M/d"));
}

Json::Value SysTimeReader::TimeSetting(const SysTimeForm &form)
{
    Json::Value setting(Json::objectValue);
    setting["timezone"] = form.timezone.toStdString();
    setting["country_code"] = 0;
    setting["enable_ntp"] = form.manual ? "manual" : "ntp";
    if (form.manual) {
        setting["date"] = DateText(form.date).toStdString();
        setting["hour"] = form.hour;
        setting["minute"] = form.minute;
        setting["second"] = form.second;
        setting["change_time"] = form.changeTime;
    } else {
        setting["server"] = form.server.toStdString();
    }
    return setting;
}

QString SysTimeReader::ServerValue(const QString &text, const QVariant &selectedData)
{
    return text == QLatin1String("Vantory") ? selectedData.toString() : text;
}

QString SysTimeReader::PlainClockText(const QDateTime &time)
{
    using namespace SysTimeReaderFile;
    const QDate date = time.date();
    if (!date.isValid()) {
        return QString();
    }
    // Qt counts months and weekdays from 1, with Monday as 1, hence the minus one: 2026/1/5, a
    // Monday, uses index 0 in both tables. An invalid date has month 0 and would index -1, which
    // the check above prevents.
    const QString month = StrTable::LoadStr(kMonths[date.month() - 1]);
    const QString weekday = StrTable::LoadStr(kWeekdays[date.dayOfWeek() - 1]);
    QString text = StrTable::LoadStr(StrTable::system_date_format_with_year);
    text.replace(QLatin1String("{0}"), month)
        .replace(QLatin1String("{1}"), QString::number(date.day()))
        .replace(QLatin1String("{2}"), weekday)
        .replace(QLatin1String("{3}"), QString::number(date.year()));
    return text + QLatin1Char(' ') + time.time().toString(QStringLiteral("hh:mm:ss"));
}

bool SysTimeReader::Answered(const Json::Value &data)
{
    // isObject() goes first because isMember() may be called on an object or null value only.
    return data.isObject() && data.isMember("success");
}
