/*
 * Stateless static helpers in three layers: the server's raw formats, the Qt patterns derived from
 * them, and conversions that apply those patterns. Time patterns stay 24-hour throughout, and the
 * 12-hour form is produced afterwards on the finished text.
 */
#pragma once
// Dates and times in the format that the signed-in server's administrator chose, read from
// the session settings at each call; 12-hour rewriting for servers that use it.

#include <QDate>
#include <QDateTime>
#include <QString>

class DateTimeFormatter
{
public:
    static QString GetCrvmDateFotmat();
    static QString GetCrvmTimeFotmat();
    static QString GetCrvmTimeSecFotmat();
    static bool IsCrvm24HrTime();
    static bool HasCrvmSetting();

    static QString GetQtDateFotmat();
    // Without an AP marker Qt writes hh as 00 to 23 in two digits, which is the shape
    // Parse24HrTo12tHr relies on.
    static QString GetQtTimeFotmat() { return QStringLiteral("hh:mm"); }
    static QString GetQtTimeSecFotmat() { return QStringLiteral("hh:mm:ss"); }
    static QString GetQtDateTimeFotmat();
    static QString GetQtDateTimeSecFotmat();

    static QDateTime String2DateTime(const QString &text);
    static QString DateTime2DateStr(const QDateTime &dateTime);
    static QString Date2String(const QDate &date);
    static QString Utc2DateStr(qint64 utcSeconds);
    static QString ApplyDateStrFotmatFromDef(const QString &text);
    // keep24Hour set to true leaves the 24-hour text as it is, whatever the server's setting.
    static QString DateTime2DateTimeStr(const QDateTime &dateTime, bool keep24Hour);
    static QString Utc2DateTimeStr(qint64 utcSeconds, bool applyOffset);
    static QString DateTime2DateTimeSecStr(const QDateTime &dateTime, bool keep24Hour);
    static QString Utc2DateTimeSecStr(qint64 utcSeconds);
    static QString DateTime2TimeStr(const QDateTime &dateTime, bool keep24Hour);
    static QString DateTime2TimeSecStr(const QDateTime &dateTime, bool keep24Hour);
    static QString Utc2TimeSecStr(qint64 utcSeconds);
    static QString ApplyTimeStrFormat(const QString &text);
    static QString Parse24HrTo12tHr(const QString &text);

private:
    static QString Apply12Hr(const QString &text, bool keep24Hour);
};
