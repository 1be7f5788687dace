#include "apps/system/StorageCapUtils.h"

#include <QMutex>
#include <QSet>

#include <cmath>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace StorageCapUtilsFile {

struct StatusRow
{
    const char *key;
    // The other spelling of the same status some servers send; null for none.
    const char *alias;
    StrTable::StringID text;
    STORAGE_STATUS_TYPE type;
};

constexpr STORAGE_STATUS_TYPE P = STORAGE_STATUS_PROCESSING;
constexpr STORAGE_STATUS_TYPE N = STORAGE_STATUS_NORMAL;
constexpr STORAGE_STATUS_TYPE W = STORAGE_STATUS_WARNING;
constexpr STORAGE_STATUS_TYPE E = STORAGE_STATUS_ERROR;

// The volume status table (volumes, disk groups, caches and their background tasks), in the
// order it is searched.
const StatusRow kVolRows[] = {
    {"normal", nullptr, StrTable::sysinfo_volume_status_normal, N},
    {"warning", nullptr, StrTable::sysinfo_disk_status_warning, W},
    {"degrade", nullptr, StrTable::disk_info_disk_smart_status_degraded, E},
    {"error", nullptr, StrTable::sysinfo_pool_status_error, E},
    {"crashed", nullptr, StrTable::sysinfo_volume_status_crashed, E},
    {"detected", nullptr, StrTable::sysinfo_pool_status_pool_detected, W},
    {"assemble_fail", nullptr, StrTable::sysinfo_pool_status_assemble_fail, E},
    {"moving", nullptr, StrTable::sysinfo_iscsitrg_status_moving, P},
    {"creating", nullptr, StrTable::sysinfo_volume_status_create, P},
    {"repairing", nullptr, StrTable::sysinfo_volume_status_repair, P},
    {"replacing", nullptr, StrTable::sysinfo_volume_status_replace, P},
    {"expanding", nullptr, StrTable::sysinfo_volume_status_expand, P},
    {"migrating", nullptr, StrTable::sysinfo_volume_status_upgrade, P},
    {"assembling", nullptr, StrTable::sysinfo_pool_status_assembling, P},
    {"migrate_to_plx2", "migrate_to_bhr2", StrTable::sysinfo_volume_status_upgrade, P},
    {"convert_plx_to_pool", "convert_bhr_to_pool", StrTable::sysinfo_volume_status_upgrade, P},
    {"adding_disk", nullptr, StrTable::sysinfo_volume_status_add_disk, P},
    {"deleting", nullptr, StrTable::sysinfo_volume_status_delete, P},
    {"raid_syncing", nullptr, StrTable::sysinfo_volume_status_resync, P},
    {"raid_reshaping", nullptr, StrTable::sysinfo_volume_adddisk_progress_reshape, P},
    {"raid_parity_checking", nullptr, StrTable::sysinfo_volume_status_paritycount, P},
    {"background", nullptr, StrTable::sysinfo_volume_status_background, P},
    {"processing", nullptr, StrTable::sysinfo_volume_status_delayed, P},
    {"offline", nullptr, StrTable::sysinfo_iscsitrg_status_offline, E},
    {"online", nullptr, StrTable::sysinfo_iscsitrg_status_online, N},
    {"connected", nullptr, StrTable::sysinfo_iscsitrg_status_connected, P},
    {"waiting", nullptr, StrTable::sysinfo_volume_status_waiting, P},
    {"mount_ssd", nullptr, StrTable::sysinfo_volume_ssd_mounting, P},
    {"umount_ssd", nullptr, StrTable::sysinfo_volume_ssd_unmounting, P},
    {"mounting_cache", nullptr, StrTable::sysinfo_volume_mounting_cache, P},
    {"unmounting_cache", nullptr, StrTable::sysinfo_volume_unmounting_cache, P},
    {"unavailabling", nullptr, StrTable::sysinfo_iscsilun_vaai_lun_bad, E},
    {"Healthy", nullptr, StrTable::sysinfo_healthy, N},
    {"Unhealthy", nullptr, StrTable::sysinfo_unhealthy, E},
    {"restoring", nullptr, StrTable::sysinfo_restoring, P},
    {"cloning", nullptr, StrTable::sysinfo_cloning, P},
    {"be_cloning", nullptr, StrTable::sysinfo_using, P},
    {"using", nullptr, StrTable::sysinfo_using, P},
    {"snapshotting", nullptr, StrTable::sysinfo_using, P},
    {"snapshot_deleting", nullptr, StrTable::sysinfo_snapshot_deleting, P},
    {"expand_unfinished_plx", "expand_unfinished_bhr", StrTable::sysinfo_volume_status_expand, P},
    {"disk_check", nullptr, StrTable::sysinfo_volume_status_check_disk, P},
    {"data_scrubbing", nullptr, StrTable::sysinfo_do_data_scrubbing, P},
    {"fs_scrubbing", nullptr, StrTable::sysinfo_do_fs_scrubbing, P},
    {"defrag", nullptr, StrTable::sysinfo_do_fs_defrag, P},
    {"ssd_trimming", nullptr, StrTable::sysinfo_volume_ssd_trimming, P},
    {"space_missing", nullptr, StrTable::sysinfo_space_missing, E},
    {"cache_missing", nullptr, StrTable::sysinfo_cache_missing, E},
    {"no_action", nullptr, StrTable::sysinfo_no_action, N},
    {"has_not_run_yet", nullptr, StrTable::sysinfo_has_not_run_yet, N},
    {"done", nullptr, StrTable::sysinfo_done, N},
    {"pending", nullptr, StrTable::sysinfo_pending, P},
    {"wait_for_another_task", nullptr, StrTable::sysinfo_wait_for_another_task, N},
    {"paused", nullptr, StrTable::sysinfo_paused, W},
    {"schedule_on", nullptr, StrTable::sysinfo_schedule_on, N},
    {"last_run_on", nullptr, StrTable::sysinfo_last_run_on, N},
    {"abnormal", nullptr, StrTable::sysinfo_abnormal, E},
    {"wait_for_another_operation", nullptr, StrTable::sysinfo_wait_for_another_operation, P},
    {"schedule_paused", nullptr, StrTable::sysinfo_schedule_paused, W},
    {"schedule_disabled", nullptr, StrTable::sysinfo_schedule_disabled, W},
    {"schedule_running", nullptr, StrTable::sysinfo_schedule_running, P},
    {"manual_running", nullptr, StrTable::sysinfo_manual_running, P},
    {"not_support_scrubbing", nullptr, StrTable::sysinfo_not_support_scrubbing, W},
    {"cache_degrade", nullptr, StrTable::disk_info_disk_smart_status_degraded, E},
    {"cache_unsafe_crashed", nullptr, StrTable::sysinfo_volume_status_crashed, E},
    {"cache_repairing", nullptr, StrTable::sysinfo_volume_status_repair, P},
    {"cache_deleting", nullptr, StrTable::sysinfo_volume_unmounting_cache, P},
    {"enable_btrfs_free_space_tree", nullptr, StrTable::sysinfo_volume_enable_btrfs_free_space_tree, P},
};

const StatusRow kDiskRows[] = {
    {"normal", nullptr, StrTable::vtry_common_status_normal, N},
    {"sys_partition_normal", nullptr, StrTable::system_volume_disksysuse, N},
    {"crashed", nullptr, StrTable::system_volume_diskfailed, E},
    {"system_crashed", nullptr, StrTable::system_volume_diskfailedsys, E},
    {"not_use", nullptr, StrTable::system_volume_disknotuse, N},
    {"hotspare", nullptr, StrTable::system_volume_hot_spare, N},
    {"unc_warning", nullptr, StrTable::system_disk_bad_sector_thr_warn, W},
    {"life_warning", nullptr, StrTable::system_disk_remain_life_thr_warn, W},
    {"perf_testing", nullptr, StrTable::system_disk_perf_is_testing, P},
    {"repairing", nullptr, StrTable::system_volume_status_repair, N},
    {"degrade", nullptr, StrTable::sysinfo_status_degraded, E},
};

template <size_t Count>
const StatusRow *Find(const StatusRow (&rows)[Count], const QString &status)
{
    for (const StatusRow &row : rows) {
        if (status == QLatin1String(row.key) || (row.alias && status == QLatin1String(row.alias))) {
            return &row;
        }
    }
    return nullptr;
}

// An unknown key is journaled the first time it is met, whatever page meets it.
void JournalUnknown(const char *table, const QString &status)
{
    static QMutex mutex;
    static QSet<QString> seen;
    {
        QMutexLocker lock(&mutex);
        if (seen.size() >= 256 || seen.contains(status)) {
            return;
        }
        seen.insert(status);
    }
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_WARNING, "Unknown %s status [%s]", table,
             status.left(64).toUtf8().constData());
}

QString ColorName(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key).name().toUpper();
}

QString TypeColor(STORAGE_STATUS_TYPE type, bool orange)
{
    switch (type) {
        case STORAGE_STATUS_PROCESSING:
            return ColorName(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::STORAGE_CAP_BLUE_TEXT);
        case STORAGE_STATUS_NORMAL:
            return ColorName(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::STORAGE_CAP_STATUS_TEXT);
        case STORAGE_STATUS_WARNING:
            if (orange) {
                return ColorName(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::STORAGE_CAP_ORANGE_TEXT);
            }
            break;
        case STORAGE_STATUS_ERROR:
            break;
    }
    return ColorName(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
}

double ParseCount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace StorageCapUtilsFile

QString StorageCapUtils::GetVolStatusStr(const QString &status, const QString &when)
{
    using namespace StorageCapUtilsFile;
    const StatusRow *row = Find(kVolRows, status);
    if (!row) {
        JournalUnknown("volume", status);
        return QStringLiteral("--");
    }
    QString text = StrTable::LoadStr(row->text);
    const QString moment = when.trimmed();
    text.replace(QLatin1String("{0}"), moment.isEmpty() ? QStringLiteral("--") : moment);
    return text;
}

STORAGE_STATUS_TYPE StorageCapUtils::GetVolStatusType(const QString &status)
{
    using namespace StorageCapUtilsFile;
    const StatusRow *row = Find(kVolRows, status);
    return row ? row->type : STORAGE_STATUS_ERROR;
}

QString StorageCapUtils::GetVolTextColor(const QString &status)
{
    return StorageCapUtilsFile::TypeColor(GetVolStatusType(status), true);
}

STORAGE_STATUS_TYPE StorageCapUtils::GetDiskStatusType(const QString &status)
{
    using namespace StorageCapUtilsFile;
    const StatusRow *row = Find(kDiskRows, status);
    return row ? row->type : STORAGE_STATUS_ERROR;
}

QString StorageCapUtils::GetDiskStatusText(const QString &status)
{
    using namespace StorageCapUtilsFile;
    const StatusRow *row = Find(kDiskRows, status);
    if (!row) {
        JournalUnknown("drive", status);
        return QStringLiteral("--");
    }
    return StrTable::LoadStr(row->text);
}

QString StorageCapUtils::GetDiskTextColor(const QString &status)
{
    return StorageCapUtilsFile::TypeColor(GetDiskStatusType(status), false);
}

QString StorageCapUtils::GenCapText(const QString &bytes, int decimals)
{
    static const StrTable::StringID kUnits[] = {StrTable::vtry_common_size_byte,
                                                StrTable::vtry_common_size_kb, StrTable::vtry_common_size_mb,
                                                StrTable::vtry_common_size_gb, StrTable::vtry_common_size_tb};
    constexpr int kLastUnit = int(sizeof(kUnits) / sizeof(kUnits[0])) - 1;
    double value = StorageCapUtilsFile::ParseCount(bytes);
    int unit = 0;
    while (unit < kLastUnit && value / 1024.0 >= 1.0) {
        value /= 1024.0;
        ++unit;
    }
    // Both steps push a borderline value down: 1.2355 shows as 1.23, 1.2356 as 1.24.
    const double thousandths = std::round(value * 1000.0 - 0.1);
    double shown = std::round(thousandths / 1000.0 * 100.0 - 0.1) / 100.0;
    if (shown == 0.0) {
        shown = 0.0;  // no "-0.00" for an empty or unreadable count
    }
    return QStringLiteral("%1 %2").arg(QString::number(shown, 'f', qBound(0, decimals, 6)),
                                       StrTable::LoadStr(kUnits[unit]));
}

QString StorageCapUtils::GenTempText(int celsius)
{
    const long fahrenheit = std::lround(celsius * 1.8 + 32.0);
    return QStringLiteral("%1 \u00B0C / %2 \u00B0F").arg(celsius).arg(fahrenheit);
}

QString StorageCapUtils::GetCapTextColor(int percentage, int index, bool forceBlue)
{
    struct ColorTable
    {
        QString names[3][4];
    };
    // Filled from the skin once; a function-local static is initialised once, behind a guard.
    static const ColorTable table = [] {
        using StorageCapUtilsFile::ColorName;
        const int s = SKIN_MODULE::SYSTEM;
        ColorTable t;
        t.names[0][0] = ColorName(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        t.names[0][1] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_RED_START);
        t.names[0][2] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_RED_MID);
        t.names[0][3] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_RED_END);
        t.names[1][0] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_ORANGE_TEXT);
        t.names[1][1] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_ORANGE_START);
        t.names[1][2] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_ORANGE_MID);
        t.names[1][3] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_ORANGE_END);
        t.names[2][0] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_BLUE_TEXT);
        t.names[2][1] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_BLUE_START);
        t.names[2][2] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_BLUE_MID);
        t.names[2][3] = ColorName(s, SKIN_SYSTEM::STORAGE_CAP_BLUE_END);
        return t;
    }();
    int level = 2;
    if (!forceBlue) {
        if (percentage > 89) {
            level = 0;
        } else if (percentage >= 80) {
            level = 1;
        }
    }
    return table.names[level][index >= 0 && index <= 3 ? index : 0];
}

QString StorageCapUtils::GenVolName(const QString &id)
{
    if (!id.contains(QLatin1Char('_'))) {
        return QString();
    }
    const QStringList parts = id.split(QLatin1Char('_'), QString::KeepEmptyParts, Qt::CaseSensitive);
    const QString prefix = parts.at(0) == QLatin1String("pool")
                               ? StrTable::LoadStr(StrTable::system_volume_group)
                               : StrTable::LoadStr(StrTable::localdisplay_volume);
    return prefix + QLatin1Char(' ') + parts.at(1);
}

int StorageCapUtils::UsedPercentage(const QString &used, const QString &total)
{
    const double totalBytes = StorageCapUtilsFile::ParseCount(total);
    if (totalBytes == 0.0) {
        return 0;
    }
    const double percent = std::ceil(StorageCapUtilsFile::ParseCount(used) / totalBytes * 100.0);
    if (!std::isfinite(percent)) {
        return 0;
    }
    return int(qBound(0.0, percent, 100.0));
}

int StorageCapUtils::VolStatusRowCount()
{
    return int(sizeof(StorageCapUtilsFile::kVolRows) / sizeof(StorageCapUtilsFile::kVolRows[0]));
}
