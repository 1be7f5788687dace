#pragma once
// The rules of the information tab without widgets: the rows of its four panels (basic
// information, versions, time, external devices) from the state the replies left, and the texts
// they are made of (uptime, clock rate, memory, temperature, power supply, NTP server). A row
// whose value is empty is left out unless its kind is OVERVIEW_FORCE_SHOW. Stateless; GUI thread
// (the texts are translated).

#include <QDateTime>
#include <QList>
#include <QString>

struct SysInfoState;

enum OVERVIEW_TYPE : int
{
    OVERVIEW_NORMAL = 0,
    OVERVIEW_POWER = 1,    // value coloured by the normal/abnormal flag
    OVERVIEW_THERMAL = 2,  // value with a thermal icon
    OVERVIEW_FORCE_SHOW = 3,
};

struct SysInfoRow
{
    QString label;
    QString value;
    OVERVIEW_TYPE type = OVERVIEW_NORMAL;
    bool flag = true;
    QString tooltip;
};

class SysInfoUtils
{
public:
    SysInfoUtils() = delete;

    // "1 day(s) 2 hour(s) 3 minute(s) 4 second(s)"; the days only when there are any.
    static QString GetUpTime(qint64 seconds);
    // Empty when not supported, else "Normal" or "Abnormal".
    static QString GetPowerSupply(bool normal, bool supported);
    // The server, followed by " (Not enabled)" when NTP is off.
    static QString GetNtpServer(bool enabled, const QString &server);
    // "800 MHz", "2.4 GHz"; empty for 0 or less.
    static QString CpuClockText(float mhz);
    // "4096 MB", from 10240 MB on "16.0 GB"; empty for 0 or less.
    static QString MemoryText(float mb);
    // "45 °C / 113 °F"; empty for the unknown temperature (-1000).
    static QString TemperatureText(float celsius);
    // The row label of a USB class code (SysInfoReader::UsbClassCode); empty for 0.
    static QString UsbRowLabel(int cls);
    // The clock of the system-time row.
    static QString ClockText(const QDateTime &time);
    // The uptime at wall-clock second now, counted on from when it was read.
    static qint64 UptimeAt(const SysInfoState &state, qint64 now);

    static QList<SysInfoRow> BasicRows(const SysInfoState &state, const QDateTime &systemTime, qint64 now);
    static QList<SysInfoRow> VersionRows(const SysInfoState &state);
    static QList<SysInfoRow> TimeRows(const SysInfoState &state);
    static QList<SysInfoRow> ExtDevRows(const SysInfoState &state);

    // The labels the live rows are found by.
    static QString SystemTimeLabel();
    static QString UptimeLabel();
    static QString NtpServerLabel();
    static QString TimeZoneLabel();
    static QString TimeZoneText(const SysInfoState &state);
};
