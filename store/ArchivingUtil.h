#pragma once
// The tests and texts of an archiving task that the archiving store, the source tree and the
// archiving app share: the status category of a task (from its record or from its list row),
// the type tests, the abnormal tests, whether a task is a completed one-time task, and the text
// of a speed in KB/s. Also the item data roles of the archiving task list, which the row form of
// GetStsCateg reads. Static functions only; IsOneTimeCompleted reads the global archiving store
// and so runs on the GUI thread, the others anywhere.
//
// Task statuses: 0 pending due to schedule, 1 archiving, 2 up to date, 3 to 7 abnormal (3 and 4
// disconnected, 5 unauthorized, 6 incompatible, 7 source server changed). Types: 1 and 2 run
// once, 3 and 4 by schedule.

#include <QString>
#include <Qt>

#include <json/json.h>

class QModelIndex;

// Status categories of the task list ("archiving_status" entries).
enum ARCHIVING_STS_CATEG : int
{
    ARCHIVING_CATEG_ENABLED = 0,
    ARCHIVING_CATEG_DISABLED = 1,
    ARCHIVING_CATEG_COMPLETED = 2,
    ARCHIVING_CATEG_DELETED = 3,
    ARCHIVING_CATEG_ABNORMAL = 4,
};

// Item data roles of a task row, each named by the record key it holds.
enum ARCHIVING_ROLE : int
{
    ARCHIVING_ROLE_ID = Qt::UserRole + 300,
    ARCHIVING_ROLE_NAME,
    ARCHIVING_ROLE_HOSTNAME,
    ARCHIVING_ROLE_PORT,
    ARCHIVING_ROLE_TYPE,
    ARCHIVING_ROLE_STATUS,
    ARCHIVING_ROLE_ENABLED,
    ARCHIVING_ROLE_DELETED,
    ARCHIVING_ROLE_MIGRATING,
    ARCHIVING_ROLE_CONFIGURING,
    ARCHIVING_ROLE_STORAGE_AVAILABLE,
    ARCHIVING_ROLE_PROGRESS_PERCENT,
    ARCHIVING_ROLE_TRANSMISSION_SPEED,
    ARCHIVING_ROLE_BANDWIDTH_LIMIT1,
    ARCHIVING_ROLE_BANDWIDTH_LIMIT2,
    ARCHIVING_ROLE_BW_SCHEDULE,
    // The speed limit in force now, as text (computed by the list).
    ARCHIVING_ROLE_CUR_SPEED_LIMIT,
    // The number of elements of "cameras" (unsigned), only when "cameras" is an array.
    ARCHIVING_ROLE_CAMERA_COUNT,
    ARCHIVING_ROLE_STORAGE_PATH,
    ARCHIVING_ROLE_OCCUPIED_SIZE,
    ARCHIVING_ROLE_LIMIT_BY_SIZE,
    ARCHIVING_ROLE_SIZE_LIMIT_GB,
    ARCHIVING_ROLE_DAY_LIMIT,
    ARCHIVING_ROLE_REC_START_TM,
    ARCHIVING_ROLE_REC_END_TM,
};

class ArchivingUtil
{
public:
    ArchivingUtil() = delete;

    // Status category of a record: deleted 3; else disabled 1; else (not migrating and storage
    // unavailable) or status 3 to 7 gives 4; else status 2 of a one-time type 2; else 0.
    // Missing members read type 1, status 0 and false.
    static int GetStsCateg(const Json::Value &task);
    // The same over a row's roles; a missing role reads 0 or false (so a row without a type is
    // never a completed one-time task).
    static int GetStsCateg(const QModelIndex &index);
    // Task types 1 and 2 run once.
    static bool IsOneTimeType(int type);
    // Task types 3 and 4 run by schedule.
    static bool IsScheduleType(int type);
    // False for a disabled task; otherwise true when the storage is not available or the
    // status is abnormal (IsTaskAbnormalSts). Deleted and migrating are not looked at.
    static bool IsAbnormal(bool enabled, int status, bool storageAvailable);
    // The task statuses 3 to 7 are abnormal (the source tree's error icon).
    static bool IsTaskAbnormalSts(int status);
    // The global store's task of that id has a one-time type and status 2; false for id 0 and
    // for an id the store does not know.
    static bool IsOneTimeCompleted(int taskId);
    // "500.00 KB/s", "1.50 MB/s", "2.00 GB/s": KB/s below 1024, GB/s above 1048575, else MB/s.
    static QString GetSpeedStringFromKb(int speedKb);
};
