#pragma once
// The one reader of the server's "BORV.Vantory.System" "Info" replies: the full information (the
// information tab's overview and its periodic reply) and the storage form ({"type": "storage"}).
// Every member typed: a member of another type reads as its default, a list that is no array
// as empty, list elements that are no objects are skipped; lists are cut at their bounds and
// texts at kMaxTextBytes. No state; any thread.

#include <QList>
#include <QString>

#include <json/json.h>

struct SysVolume
{
    QString name;  // volume_1, pool_2, ...
    QString status;
    QString desc;
    QString usedSize;   // bytes, decimal text
    QString totalSize;  // bytes, decimal text
    // The moment a status that names one refers to ("schedule_on", "last_run_on"), as the
    // server writes it; empty when the record gives none.
    QString statusTime;
};

struct SysDrive
{
    QString diskNo;
    QString model;
    int temp = 0;      // °C
    QString capacity;  // bytes, decimal text
    QString status;
    QString volume;  // id of the volume or disk group
};

struct SysStorageReply
{
    // In the order of the number after the first "_" of their ids; of two volumes with the same
    // number only the one listed later is kept.
    QList<SysVolume> volumes;
    // The number of volumes the reply listed, before that merging.
    int volumeCount = 0;
    QList<SysDrive> drives;
};

struct EunitData
{
    QString model;
    bool rp1Normal = false;
    bool rp2Normal = false;
};

struct UsbData
{
    int cls = 0;  // 1 printer … 8 other; 0 a class no row is shown for
    QString producer;
    QString product;
    int level = 0;  // depth in the USB tree
};

struct EsataData
{
    bool isEUnit = false;
    int id = -1;
    QString status;
    QString model;
};

struct SdData
{
    QString producer;
};

// What the information tab shows, as the replies left it.
struct SysInfoState
{
    QString serial;
    QString model;
    QString cpuVendor;
    QString cpuFamily;
    QString cpuSeries;
    bool cpuInfoComplete = false;
    float cpuClock = 0;  // MHz
    int cpuNum = 0;
    QString cpuCores;
    QString cpu1Cores;
    QString cpu2Cores;
    float memorySize = 0;  // MB
    bool powerSupported = false;
    bool rp1Normal = false;
    bool rp2Normal = false;
    QList<EunitData> eunits;
    float sysTemp = -1000;  // °C; -1000 unknown
    bool overTemp = false;
    QString crvmVersion;
    QString vantoryVersion;
    QString localDisplayVersion;
    QString devicePackVersion;
    QString firmwareVersion;
    int uptimeSecs = 0;
    qint64 uptimeReadAt = 0;  // wall-clock second the uptime was read
    bool ntpEnabled = false;
    QString ntpServer;
    QString timeZoneDesc;
    QString timeZone;
    QList<UsbData> usb;
    QList<EsataData> esata;
    QList<SdData> sd;
};

class SysInfoReader
{
public:
    static constexpr int kMaxVolumes = 512;
    static constexpr int kMaxDrives = 512;
    static constexpr int kMaxDevices = 256;
    static constexpr int kMaxTextBytes = 1024;
    static constexpr int kMaxUptimeSecs = 1500000000;

    SysInfoReader() = delete;

    static SysStorageReply ReadStorage(const Json::Value &data);
    // The whole state of an overview reply (the state is reset first); now is the wall-clock
    // second the reply arrived.
    static void ReadOverview(const Json::Value &data, qint64 now, SysInfoState &state);
    // What the periodic reply changes: the time settings, the uptime and the device lists.
    static void ReadPeriodic(const Json::Value &data, qint64 now, SysInfoState &state);
    // "26:03:04" gives 93784; an empty text 0; a part that does not convert, or is missing,
    // counts 0. The result is clamped to 0 … kMaxUptimeSecs (about 47 years).
    static int ParseUptime(const QString &text);
    // The USB class code of a "cls" text (case-sensitive); 0 for an unknown class.
    static int UsbClassCode(const QString &cls);
};
