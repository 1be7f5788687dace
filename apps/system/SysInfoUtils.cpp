/*
 * Turns a SysInfoState into ordered lists of label and value rows and formats the single values
 * those rows hold. The row builders pass each pair to Add, which drops pairs without a value, so a
 * formatter hides its row by returning an empty string. Nothing is kept between calls: the state
 * and the current time come in as arguments. The label functions also serve to find rows later by
 * their text, so builder and search compare the same string.
 */
#include "apps/system/SysInfoUtils.h"

#include <QStringList>

#include <cmath>

#include "apps/system/SysInfoReader.h"
#include "core/DateTimeFormatter.h"
#include "strings/StrTable.h"

namespace SysInfoUtilsFile {

QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// The one place where rows are made. An empty value means there is nothing to report, so the row
// is dropped rather than shown blank; a caller whose row is only a label has to pass
// OVERVIEW_FORCE_SHOW. Row positions therefore vary with the data.
void Add(QList<SysInfoRow> &rows, const QString &label, const QString &value,
         OVERVIEW_TYPE type = OVERVIEW_NORMAL, bool flag = true, const QString &tooltip = QString())
{
    if (value.isEmpty() && type != OVERVIEW_FORCE_SHOW) {
        return;
    }
    SysInfoRow row;
    row.label = label;
    row.value = value;
    row.type = type;
    row.flag = flag;
    row.tooltip = tooltip;
    rows.append(row);
}

QString OrUnknown(const QString &text)
{
    return text.isEmpty() ? Str(StrTable::vtry_common_status_unknown) : text;
}

}  // namespace SysInfoUtilsFile

// Splits the count by remainders: 93784 seconds give 93784 / 86400 = 1 day, 7384 / 3600 = 2 hours,
// 184 / 60 = 3 minutes and 4 seconds.
QString SysInfoUtils::GetUpTime(qint64 seconds)
{
    using SysInfoUtilsFile::Str;
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds % 86400) / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 rest = seconds % 60;
    QStringList words;
    if (days > 0) {
        words << QString::number(days) << Str(StrTable::lumenbox_status_day);
    }
    const QPair<qint64, StrTable::StringID> parts[] = {{hours, StrTable::system_status_hour},
                                                       {minutes, StrTable::system_status_minute},
                                                       {rest, StrTable::system_status_second}};
    for (const auto &part : parts) {
        // Zero passes, so 60 seconds read as 0 hours, 1 minute and 0 seconds; only the days are
        // left out at zero. The negative parts that a negative count would give are skipped.
        if (part.first >= 0) {
            words << QString::number(part.first) << Str(part.second);
        }
    }
    return words.join(QLatin1Char(' '));
}

QString SysInfoUtils::GetPowerSupply(bool normal, bool supported)
{
    if (!supported) {
        return QString();
    }
    return SysInfoUtilsFile::Str(normal ? StrTable::vtry_common_status_normal
                                        : StrTable::vtry_common_status_abnormal);
}

QString SysInfoUtils::GetNtpServer(bool enabled, const QString &server)
{
    if (enabled) {
        return server;
    }
    return server + QLatin1Char(' ') + SysInfoUtilsFile::Str(StrTable::system_info_ntp_not_enabled);
}

QString SysInfoUtils::CpuClockText(float mhz)
{
    if (mhz > 0 && mhz < 1000) {
        return QString::number(double(mhz), 'g', 6) + QStringLiteral(" MHz");
    }
    if (mhz >= 1000) {
        // Dividing by 10, rounding and dividing by 100 keeps two decimals of the GHz value: 2394
        // MHz becomes 239.4, then 239, then 2.39. Format 'g' drops trailing zeros, so 2400 gives
        // 2.4.
        return QString::number(std::round(double(mhz) / 10.0) / 100.0, 'g', 6) + QStringLiteral(" GHz");
    }
    return QString();
}

QString SysInfoUtils::MemoryText(float mb)
{
    if (mb >= 10240) {
        // Multiplying by 10 before rounding keeps one decimal: 15900 MB gives 155.27, rounded to
        // 155, so 15.5 GB. Format 'f' keeps a zero decimal, as in 16.0.
        const double gb = std::round(double(mb) * 10.0 / 1024.0) / 10.0;
        return QString::number(gb, 'f', 1) + QLatin1Char(' ') +
               SysInfoUtilsFile::Str(StrTable::vtry_common_size_gb);
    }
    if (mb > 0) {
        return QString::number(double(mb), 'f', 0) + QLatin1Char(' ') +
               SysInfoUtilsFile::Str(StrTable::vtry_common_size_mb);
    }
    return QString();
}

QString SysInfoUtils::TemperatureText(float celsius)
{
    if (celsius == -1000) {
        return QString();
    }
    // The scaled value is rounded before 32 is added: 37 gives 66.6, then 67, then 99.
    const double fahrenheit = std::round(double(celsius) * 1.8) + 32.0;
    return QStringLiteral("%1 %2 / %3 %4")
        .arg(QString::number(double(celsius), 'f', 0), QStringLiteral("\u00B0C"),
             QString::number(fahrenheit, 'f', 0), QStringLiteral("\u00B0F"));
}

QString SysInfoUtils::UsbRowLabel(int cls)
{
    static const StrTable::StringID kLabels[] = {
        StrTable::system_info_usb_printer, StrTable::system_info_usb_audio,
        StrTable::system_info_usb_disk,    StrTable::system_info_usb_hub,
        StrTable::system_info_usb_remote,  StrTable::system_info_usb_card_reader,
        StrTable::system_info_ups_device,  StrTable::system_info_usb_other};
    // Codes start at 1 and the array at 0: code 1 takes the first entry, code 8 the last. The
    // bound and the array length must change together, or the lookup runs past the end.
    if (cls < 1 || cls > 8) {
        return QString();
    }
    return SysInfoUtilsFile::Str(kLabels[cls - 1]);
}

QString SysInfoUtils::ClockText(const QDateTime &time)
{
    return DateTimeFormatter::DateTime2DateTimeSecStr(time, false);
}

qint64 SysInfoUtils::UptimeAt(const SysInfoState &state, qint64 now)
{
    // An uptime of 500 s read at second 1000 is 510 at second 1010. If the clock is set back to
    // 400, the sum is -100 and becomes 0, which keeps negative counts away from GetUpTime.
    return qMax<qint64>(0, state.uptimeSecs + now - state.uptimeReadAt);
}

QString SysInfoUtils::SystemTimeLabel()
{
    return SysInfoUtilsFile::Str(StrTable::system_info_system_time);
}

QString SysInfoUtils::UptimeLabel()
{
    return SysInfoUtilsFile::Str(StrTable::system_info_uptime);
}

QString SysInfoUtils::NtpServerLabel()
{
    return SysInfoUtilsFile::Str(StrTable::system_ntpdate_server);
}

QString SysInfoUtils::TimeZoneLabel()
{
    return SysInfoUtilsFile::Str(StrTable::vtry_common_time_zone);
}

QString SysInfoUtils::TimeZoneText(const SysInfoState &state)
{
    return state.timeZoneDesc.isEmpty() ? state.timeZone : state.timeZoneDesc;
}

QList<SysInfoRow> SysInfoUtils::BasicRows(const SysInfoState &state, const QDateTime &systemTime, qint64 now)
{
    using SysInfoUtilsFile::Add;
    using SysInfoUtilsFile::Str;
    QList<SysInfoRow> rows;
    Add(rows, Str(StrTable::cms_serial_number), state.serial);
    Add(rows, Str(StrTable::system_info_model_name), state.model);
    // The three CPU parts are joined only when cpuInfoComplete is set; otherwise the empty string
    // drops the row instead of showing half a name.
    Add(rows, Str(StrTable::vtry_client_setting_gpu_render_cpu),
        state.cpuInfoComplete
            ? QStringList{state.cpuVendor, state.cpuFamily, state.cpuSeries}.join(QLatin1Char(' '))
            : QString());
    Add(rows, Str(StrTable::system_info_cpu_clock), CpuClockText(state.cpuClock));
    Add(rows, Str(StrTable::system_info_cpu_number),
        state.cpuNum >= 1 ? QString::number(state.cpuNum) : QString());
    Add(rows, Str(StrTable::system_info_cpu_cores), state.cpuCores);
    Add(rows, Str(StrTable::system_info_cpu1_cores), state.cpu1Cores);
    Add(rows, Str(StrTable::system_info_cpu2_cores), state.cpu2Cores);
    Add(rows, Str(StrTable::system_info_memory), MemoryText(state.memorySize));
    Add(rows, SystemTimeLabel(), ClockText(systemTime));
    Add(rows, UptimeLabel(), GetUpTime(UptimeAt(state, now)));
    const QString abnormal = Str(StrTable::vtry_common_status_abnormal);
    const QString power = Str(StrTable::notification_crvm_power);
    // Both supplies carry the same label, so a search by label finds just the first. Without power
    // support both values are empty and neither row appears.
    Add(rows, power, GetPowerSupply(state.rp1Normal, state.powerSupported), OVERVIEW_POWER, state.rp1Normal,
        abnormal);
    Add(rows, power, GetPowerSupply(state.rp2Normal, state.powerSupported), OVERVIEW_POWER, state.rp2Normal,
        abnormal);
    for (const EunitData &unit : state.eunits) {
        const QString label = unit.model.isEmpty() ? Str(StrTable::system_info_expansion_unit) : unit.model;
        Add(rows, label, GetPowerSupply(unit.rp1Normal, true), OVERVIEW_POWER, unit.rp1Normal, abnormal);
        Add(rows, label, GetPowerSupply(unit.rp2Normal, true), OVERVIEW_POWER, unit.rp2Normal, abnormal);
    }
    // The value is only the status; the temperature goes into the tooltip. The flag is true for
    // the normal state, hence the negation.
    Add(rows, Str(StrTable::system_info_thermal_status),
        Str(state.overTemp ? StrTable::system_info_over_temperature : StrTable::vtry_common_status_normal),
        OVERVIEW_THERMAL, !state.overTemp, TemperatureText(state.sysTemp));
    return rows;
}

QList<SysInfoRow> SysInfoUtils::VersionRows(const SysInfoState &state)
{
    using SysInfoUtilsFile::Add;
    using SysInfoUtilsFile::Str;
    QList<SysInfoRow> rows;
    Add(rows, Str(StrTable::system_info_crvm_version), state.crvmVersion);
    Add(rows, Str(StrTable::system_info_vantory_version), state.vantoryVersion);
    Add(rows, Str(StrTable::system_info_local_display_version), state.localDisplayVersion);
    Add(rows, Str(StrTable::system_info_lensmod_version), state.devicePackVersion);
    Add(rows, Str(StrTable::firmware_ver), state.firmwareVersion);
    return rows;
}

QList<SysInfoRow> SysInfoUtils::TimeRows(const SysInfoState &state)
{
    QList<SysInfoRow> rows;
    SysInfoUtilsFile::Add(rows, NtpServerLabel(), GetNtpServer(state.ntpEnabled, state.ntpServer));
    SysInfoUtilsFile::Add(rows, TimeZoneLabel(), TimeZoneText(state));
    return rows;
}

QList<SysInfoRow> SysInfoUtils::ExtDevRows(const SysInfoState &state)
{
    using SysInfoUtilsFile::Add;
    using SysInfoUtilsFile::OrUnknown;
    using SysInfoUtilsFile::Str;
    QList<SysInfoRow> rows;
    for (const UsbData &usb : state.usb) {
        if (usb.cls == 0) {
            continue;
        }
        // Three spaces per level show the nesting: level 2 indents by six. The separator keeps the
        // value from being empty, so Add keeps the row.
        Add(rows, QString(usb.level * 3, QLatin1Char(' ')) + UsbRowLabel(usb.cls),
            OrUnknown(usb.product) + QStringLiteral(" - ") + OrUnknown(usb.producer));
    }
    for (const EsataData &esata : state.esata) {
        QString label;
        if (esata.isEUnit) {
            label = Str(StrTable::system_info_expansion_unit);
            if (esata.id != -1) {
                label += QLatin1Char(' ') + QString::number(esata.id);
            }
        } else {
            label = Str(StrTable::system_info_esata_device);
        }
        // Any status other than exactly "normal", an empty one included, shows the crashed text in
        // place of the model.
        const QString value = esata.status != QLatin1String("normal")
                                  ? Str(StrTable::sysinfo_volume_status_crashed)
                                  : OrUnknown(esata.model);
        Add(rows, label, value);
    }
    for (const SdData &sd : state.sd) {
        Add(rows, Str(StrTable::system_info_sd_card), OrUnknown(sd.producer));
    }
    if (state.usb.isEmpty() && state.esata.isEmpty() && state.sd.isEmpty()) {
        // The message is the label and there is no value, so without OVERVIEW_FORCE_SHOW Add would
        // discard it.
        Add(rows, Str(StrTable::system_info_no_usb_device), QString(), OVERVIEW_FORCE_SHOW);
    }
    return rows;
}
