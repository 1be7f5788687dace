#include "apps/system/SysInfoReader.h"

#include <QMap>

#include "core/VTRYJson.h"

namespace SysInfoReaderFile {

QString Text(const Json::Value &record, const char *key)
{
    std::string text = JsonIn(record, key, "");
    if (text.size() > size_t(SysInfoReader::kMaxTextBytes)) {
        size_t end = SysInfoReader::kMaxTextBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return QString::fromStdString(text);
}

// The elements of an array member that are objects, at most limit of them.
template <class Fn>
void ForEachObject(const Json::Value &data, const char *key, int limit, Fn fn)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, key);
    if (!list.isArray()) {
        return;
    }
    int taken = 0;
    for (const Json::Value &record : list) {
        if (taken >= limit) {
            break;
        }
        if (!record.isObject()) {
            continue;
        }
        ++taken;
        fn(record);
    }
}

// The number after the first "_" of a volume id, by which the volumes are ordered.
int VolumeOrder(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('_'), QString::KeepEmptyParts);
    return parts.size() > 1 ? parts.at(1).toInt() : 0;
}

void ReadTimeAndDevices(const Json::Value &data, qint64 now, SysInfoState &state)
{
    state.ntpServer = Text(data, "ntp_server");
    state.ntpEnabled = JsonIn(data, "enabled_ntp", false);
    state.uptimeSecs = SysInfoReader::ParseUptime(Text(data, "up_time"));
    state.uptimeReadAt = now;
    state.timeZoneDesc = Text(data, "time_zone_desc");
    state.timeZone = Text(data, "time_zone");
    state.usb.clear();
    state.esata.clear();
    state.sd.clear();
    ForEachObject(data, "usb_dev", SysInfoReader::kMaxDevices, [&state](const Json::Value &record) {
        UsbData usb;
        usb.cls = SysInfoReader::UsbClassCode(Text(record, "cls"));
        usb.producer = Text(record, "producer");
        usb.product = Text(record, "product");
        usb.level = qBound(0, JsonIn(record, "level", 0), 16);
        state.usb.append(usb);
    });
    ForEachObject(data, "sata_dev", SysInfoReader::kMaxDevices, [&state](const Json::Value &record) {
        EsataData esata;
        esata.isEUnit = JsonIn(record, "isEUnit", false);
        esata.id = JsonIn(record, "id", -1);
        esata.status = Text(record, "status");
        esata.model = Text(record, "model");
        state.esata.append(esata);
    });
    ForEachObject(data, "sd_dev", SysInfoReader::kMaxDevices, [&state](const Json::Value &record) {
        SdData sd;
        sd.producer = Text(record, "producer");
        state.sd.append(sd);
    });
}

}  // namespace SysInfoReaderFile

SysStorageReply SysInfoReader::ReadStorage(const Json::Value &data)
{
    using namespace SysInfoReaderFile;
    SysStorageReply reply;
    QMap<int, SysVolume> ordered;
    ForEachObject(data, "vol_info", kMaxVolumes, [&](const Json::Value &record) {
        SysVolume volume;
        volume.name = Text(record, "name");
        volume.status = Text(record, "status");
        volume.desc = Text(record, "desc");
        volume.usedSize = Text(record, "used_size");
        volume.totalSize = Text(record, "total_size");
        volume.statusTime = Text(record, "status_time");
        ++reply.volumeCount;
        // A missing name orders as "0_0".
        ordered.insert(VolumeOrder(HasJsonMember(record, "name") ? volume.name : QStringLiteral("0_0")),
                       volume);
    });
    reply.volumes = ordered.values();
    ForEachObject(data, "hdd_info", kMaxDrives, [&](const Json::Value &record) {
        SysDrive drive;
        drive.diskNo = Text(record, "diskno");
        drive.model = Text(record, "model");
        drive.temp = qBound(-1000, JsonIn(record, "temp", 0), 1000);
        drive.capacity = Text(record, "capacity");
        drive.status = Text(record, "status");
        drive.volume = Text(record, "volume");
        reply.drives.append(drive);
    });
    return reply;
}

void SysInfoReader::ReadOverview(const Json::Value &data, qint64 now, SysInfoState &state)
{
    using namespace SysInfoReaderFile;
    state = SysInfoState();
    state.serial = Text(data, "serial");
    state.model = Text(data, "model");
    state.cpuVendor = Text(data, "cpu_vendor");
    state.cpuFamily = Text(data, "cpu_family");
    state.cpuSeries = Text(data, "cpu_series");
    state.cpuInfoComplete = HasJsonMember(data, "cpu_vendor") && HasJsonMember(data, "cpu_family") &&
                            HasJsonMember(data, "cpu_series");
    state.cpuClock = float(JsonIn(data, "cpu_clock_speed", 0));
    state.cpuNum = JsonIn(data, "cpu_num", 0);
    state.cpuCores = Text(data, "cpu_cores");
    state.cpu1Cores = Text(data, "cpu1_core");
    state.cpu2Cores = Text(data, "cpu2_core");
    state.memorySize = float(JsonIn(data, "ram_size", 0));
    state.powerSupported = JsonIn(data, "support_rp", false);
    state.rp1Normal = JsonIn(data, "rp1", 0) == 1;
    state.rp2Normal = JsonIn(data, "rp2", 0) == 1;
    ForEachObject(data, "eunit", kMaxDevices, [&state](const Json::Value &record) {
        EunitData unit;
        unit.model = Text(record, "model");
        unit.rp1Normal = JsonIn(record, "rp1", 0) == 1;
        unit.rp2Normal = JsonIn(record, "rp2", 0) == 1;
        state.eunits.append(unit);
    });
    state.sysTemp = float(JsonIn(data, "sys_temp", -1000));
    state.overTemp = JsonIn(data, "sys_tempwarn", false);
    state.crvmVersion = Text(data, "firmware_ver").remove(QStringLiteral("CRVM "), Qt::CaseSensitive);
    state.vantoryVersion = Text(data, "vtry_version");
    state.localDisplayVersion = Text(data, "ld_version");
    state.devicePackVersion = Text(data, "dp_version");
    ReadTimeAndDevices(data, now, state);
}

void SysInfoReader::ReadPeriodic(const Json::Value &data, qint64 now, SysInfoState &state)
{
    SysInfoReaderFile::ReadTimeAndDevices(data, now, state);
}

int SysInfoReader::ParseUptime(const QString &text)
{
    if (text.isEmpty()) {
        return 0;
    }
    const QStringList parts = text.split(QLatin1Char(':'), QString::KeepEmptyParts);
    const qint64 weights[] = {3600, 60, 1};
    qint64 seconds = 0;
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        // A part beyond the bound counts as the bound, so that the sum cannot overflow.
        const qint64 part = qBound<qint64>(-qint64(kMaxUptimeSecs), parts.at(i).toLongLong(), kMaxUptimeSecs);
        seconds += part * weights[i];
    }
    return int(qBound<qint64>(0, seconds, kMaxUptimeSecs));
}

int SysInfoReader::UsbClassCode(const QString &cls)
{
    static const char *const kClasses[] = {"printer", "audio", "disk", "hub",
                                           "remote",  "scard", "ups",  "other"};
    for (int i = 0; i < 8; ++i) {
        if (cls == QLatin1String(kClasses[i])) {
            return i + 1;
        }
    }
    return 0;
}
