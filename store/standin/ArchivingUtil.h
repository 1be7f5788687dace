#pragma once
// Stand-in for the archiving app's task helpers: the tests the archiving task store and the source
// tree need. Replaced by the archiving app's ArchivingUtil (task texts, schedules, storage
// helpers), which keeps these functions unchanged.

class ArchivingUtil
{
public:
    ArchivingUtil() = delete;

    // False for a disabled task; otherwise true when the storage is not available or the
    // status is abnormal (IsTaskAbnormalSts).
    static bool IsAbnormal(bool enabled, int status, bool storageAvailable);
    // Task types 1 and 2 run once.
    static bool IsOneTimeType(int type);
    // The task statuses 3 to 7 are abnormal (the source tree's error icon).
    static bool IsTaskAbnormalSts(int status);
};
