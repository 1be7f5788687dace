/*
 * Works out a task's status category, answers the smaller tests behind it and formats speeds. Both
 * forms of GetStsCateg only fetch the same six values and hand them to Categ, where the first
 * matching test wins.
 */
#include "store/ArchivingUtil.h"

#include <QModelIndex>

#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"

namespace ArchivingUtilFile {

int Categ(int type, int status, bool migrating, bool storageAvailable, bool enabled, bool deleted)
{
    if (deleted) {
        return ARCHIVING_CATEG_DELETED;
    }
    if (!enabled) {
        return ARCHIVING_CATEG_DISABLED;
    }
    // Migrating excuses missing storage only: a migrating task with status 5 is still abnormal.
    if ((!migrating && !storageAvailable) || ArchivingUtil::IsTaskAbnormalSts(status)) {
        return ARCHIVING_CATEG_ABNORMAL;
    }
    // Status 2 completes a one-time task only; a type 3 task with status 2 stays enabled.
    if (status == 2 && ArchivingUtil::IsOneTimeType(type)) {
        return ARCHIVING_CATEG_COMPLETED;
    }
    return ARCHIVING_CATEG_ENABLED;
}

}  // namespace ArchivingUtilFile

int ArchivingUtil::GetStsCateg(const Json::Value &task)
{
    return ArchivingUtilFile::Categ(JsonIn(task, "type", 1), JsonIn(task, "status", 0),
                                    JsonIn(task, "migrating", false), JsonIn(task, "storageAvailable", false),
                                    JsonIn(task, "enabled", false), JsonIn(task, "deleted", false));
}

int ArchivingUtil::GetStsCateg(const QModelIndex &index)
{
    return ArchivingUtilFile::Categ(
        index.data(ARCHIVING_ROLE_TYPE).toInt(), index.data(ARCHIVING_ROLE_STATUS).toInt(),
        index.data(ARCHIVING_ROLE_MIGRATING).toBool(), index.data(ARCHIVING_ROLE_STORAGE_AVAILABLE).toBool(),
        index.data(ARCHIVING_ROLE_ENABLED).toBool(), index.data(ARCHIVING_ROLE_DELETED).toBool());
}

bool ArchivingUtil::IsOneTimeType(int type)
{
    return type == 1 || type == 2;
}

bool ArchivingUtil::IsScheduleType(int type)
{
    return type == 3 || type == 4;
}

// Stricter than Categ: an enabled task that is migrating without storage counts as abnormal here.
bool ArchivingUtil::IsAbnormal(bool enabled, int status, bool storageAvailable)
{
    if (!enabled) {
        return false;
    }
    return !storageAvailable || IsTaskAbnormalSts(status);
}

bool ArchivingUtil::IsTaskAbnormalSts(int status)
{
    return status >= 3 && status <= 7;
}

bool ArchivingUtil::IsOneTimeCompleted(int taskId)
{
    if (taskId == 0) {
        return false;
    }
    const BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // An unknown id reads as type 0, which is not a one-time type.
    return store && IsOneTimeType(store->GetTaskType(taskId)) && store->GetTaskSts(taskId) == 2;
}

QString ArchivingUtil::GetSpeedStringFromKb(int speedKb)
{
    double value = speedKb;
    QString unit = QStringLiteral("MB/s");
    // Each range picks divisor and unit together: 512 gives "512.00 KB/s", 1536 gives "1.50 MB/s"
    // and 1048576 gives "1.00 GB/s". Rounding can show the top of a range as 1024, as 1048575
    // gives "1024.00 MB/s".
    if (speedKb > 1048575) {
        value = speedKb / 1048576.0;
        unit = QStringLiteral("GB/s");
    } else if (speedKb < 1024) {
        unit = QStringLiteral("KB/s");
    } else {
        value = speedKb / 1024.0;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(unit);
}
