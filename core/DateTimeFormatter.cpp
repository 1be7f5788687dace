/*
 * Turns dates and times into display text, following the date and time formats held in the session
 * settings. The server's date format is mapped to a Qt pattern through a table, while times are
 * first written in 24-hour form and then, if the server uses 12-hour time, rewritten as text by
 * Parse24HrTo12tHr. The Utc2 methods get a QDateTime from UtilsStoreBridge and pass it to the
 * matching DateTime2 method. Nothing is cached here, so a changed setting shows at the next call.
 */
#include "core/DateTimeFormatter.h"

#include <QHash>

#include "core/JournalSender.h"
#include "core/UtilsStoreBridge.h"

namespace DateTimeFormatterFile {
const QString kDefDateFormat = QStringLiteral("yyyy/MM/dd");

// The keys must match the server's format string exactly; any other format falls back to
// kDefDateFormat in GetQtDateFotmat.
const QHash<QString, QString> g_Crvm2QtFormat = {
    {"Y-m-d", "yyyy-MM-dd"}, {"Y/m/d", "yyyy/MM/dd"}, {"Y.m.d", "yyyy.MM.dd"},
    {"d-m-Y", "dd-MM-yyyy"}, {"d/m/Y", "dd/MM/yyyy"}, {"d.m.Y", "dd.MM.yyyy"},
    {"m-d-Y", "MM-dd-yyyy"}, {"m/d/Y", "MM/dd/yyyy"}, {"m.d.Y", "MM.dd.yyyy"},
};

// Any time format not listed here, an empty one included, counts as 24-hour in IsCrvm24HrTime.
const QHash<QString, bool> g_IsCrvm24HrTime = {{"H:i", true}, {"h:i a", false}};
}  // namespace DateTimeFormatterFile

QString DateTimeFormatter::GetCrvmDateFotmat()
{
    return UtilsStoreBridge::Get()->GetSessionStr(QStringLiteral("DATE_FORMAT"), QString());
}

QString DateTimeFormatter::GetCrvmTimeFotmat()
{
    return UtilsStoreBridge::Get()->GetSessionStr(QStringLiteral("TIME_FORMAT"), QString());
}

QString DateTimeFormatter::GetCrvmTimeSecFotmat()
{
    QString format = GetCrvmTimeFotmat();
    if (format.size() >= 3) {
        // Position 3 is right after the minutes in both known formats: "H:i" becomes "H:i:s" and
        // "h:i a" becomes "h:i:s a".
        format.insert(3, QStringLiteral(":s"));
    }
    return format;
}

bool DateTimeFormatter::IsCrvm24HrTime()
{
    return DateTimeFormatterFile::g_IsCrvm24HrTime.value(GetCrvmTimeFotmat(), true);
}

bool DateTimeFormatter::HasCrvmSetting()
{
    // Only the date format is looked at; the time format plays no part in the answer.
    return !GetCrvmDateFotmat().isEmpty();
}

QString DateTimeFormatter::GetQtDateFotmat()
{
    return DateTimeFormatterFile::g_Crvm2QtFormat.value(GetCrvmDateFotmat(),
                                                        DateTimeFormatterFile::kDefDateFormat);
}

QString DateTimeFormatter::GetQtDateTimeFotmat()
{
    return QStringLiteral("%1 %2").arg(GetQtDateFotmat(), GetQtTimeFotmat());
}

QString DateTimeFormatter::GetQtDateTimeSecFotmat()
{
    return QStringLiteral("%1 %2").arg(GetQtDateFotmat(), GetQtTimeSecFotmat());
}

QString DateTimeFormatter::Apply12Hr(const QString &text, bool keep24Hour)
{
    // With keep24Hour set, the session setting is not even read. The text must still be in 24-hour
    // form here, as a second pass would add another am or pm.
    return (keep24Hour || IsCrvm24HrTime()) ? text : Parse24HrTo12tHr(text);
}

QDateTime DateTimeFormatter::String2DateTime(const QString &text)
{
    // The pattern has no time part, so a match gives midnight of that day; a text that does not
    // fit gives an invalid QDateTime.
    return QDateTime::fromString(text, GetQtDateFotmat());
}

QString DateTimeFormatter::DateTime2DateStr(const QDateTime &dateTime)
{
    return dateTime.date().toString(GetQtDateFotmat());
}

QString DateTimeFormatter::Date2String(const QDate &date)
{
    return date.toString(GetQtDateFotmat());
}

QString DateTimeFormatter::Utc2DateStr(qint64 utcSeconds)
{
    return DateTime2DateStr(UtilsStoreBridge::Get()->GetDateTimeFromUtc(utcSeconds, true));
}

QString DateTimeFormatter::ApplyDateStrFotmatFromDef(const QString &text)
{
    // The input is expected in the fixed yyyy/MM/dd form, not the server's; a text that does not
    // parse gives an empty string.
    const QDateTime dt = QDateTime::fromString(text, DateTimeFormatterFile::kDefDateFormat);
    return dt.isValid() ? DateTime2DateStr(dt) : QString();
}

QString DateTimeFormatter::DateTime2DateTimeStr(const QDateTime &dateTime, bool keep24Hour)
{
    return Apply12Hr(dateTime.toString(GetQtDateTimeFotmat()), keep24Hour);
}

QString DateTimeFormatter::Utc2DateTimeStr(qint64 utcSeconds, bool applyOffset)
{
    // The caller chooses applyOffset here, whereas the other Utc2 methods pass true.
    return DateTime2DateTimeStr(UtilsStoreBridge::Get()->GetDateTimeFromUtc(utcSeconds, applyOffset), false);
}

QString DateTimeFormatter::DateTime2DateTimeSecStr(const QDateTime &dateTime, bool keep24Hour)
{
    return Apply12Hr(dateTime.toString(GetQtDateTimeSecFotmat()), keep24Hour);
}

QString DateTimeFormatter::Utc2DateTimeSecStr(qint64 utcSeconds)
{
    return DateTime2DateTimeSecStr(UtilsStoreBridge::Get()->GetDateTimeFromUtc(utcSeconds, true), false);
}

QString DateTimeFormatter::DateTime2TimeStr(const QDateTime &dateTime, bool keep24Hour)
{
    return Apply12Hr(dateTime.toString(GetQtTimeFotmat()), keep24Hour);
}

QString DateTimeFormatter::DateTime2TimeSecStr(const QDateTime &dateTime, bool keep24Hour)
{
    return Apply12Hr(dateTime.toString(GetQtTimeSecFotmat()), keep24Hour);
}

QString DateTimeFormatter::Utc2TimeSecStr(qint64 utcSeconds)
{
    return DateTime2TimeSecStr(UtilsStoreBridge::Get()->GetDateTimeFromUtc(utcSeconds, true), false);
}

QString DateTimeFormatter::ApplyTimeStrFormat(const QString &text)
{
    // Rewrites a ready-made 24-hour text, for callers that have no QDateTime.
    return IsCrvm24HrTime() ? text : Parse24HrTo12tHr(text);
}

QString DateTimeFormatter::Parse24HrTo12tHr(const QString &text)
{
    // The first colon marks the hour, so a date may stand in front as long as it holds no colon.
    const int p = text.indexOf(QLatin1Char(':'));
    // Two characters are needed before the colon, so "9:05" (p = 1) is logged and returned
    // unchanged, while "09:05" (p = 2) is accepted.
    if (p <= 1) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to parse time [%s] [%d] [%d]",
                 text.toUtf8().constData(), p - 2, p);
        return text;
    }
    bool ok = false;
    int h = text.mid(p - 2, 2).toInt(&ok, 10);
    if (!ok) {
        h = 0;
    }
    // Midnight and noon both show as 12: hour 0 gives 12 am, 12 gives 12 pm and 15 gives 03 pm.
    const int h12 = (h == 0 || h == 12) ? 12 : h % 12;
    QString out = text;
    // Two characters replace two, so the rest keeps its place: "2024/01/05 15:04" becomes
    // "2024/01/05 03:04", and " pm" then goes to the very end, after any seconds.
    out.replace(p - 2, 2, QStringLiteral("%1").arg(h12, 2, 10, QLatin1Char('0')));
    out += (h >= 12) ? QStringLiteral(" pm") : QStringLiteral(" am");
    return out;
}
