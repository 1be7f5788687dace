/*
 * Classifies archiving tasks from the plain values passed in, without any state; the overall check
 * builds on the status check.
 */
#include "store/standin/ArchivingUtil.h"

bool ArchivingUtil::IsAbnormal(bool enabled, int status, bool storageAvailable)
{
    if (!enabled) {
        return false;
    }
    return !storageAvailable || IsTaskAbnormalSts(status);
}

bool ArchivingUtil::IsOneTimeType(int type)
{
    return type == 1 || type == 2;
}

bool ArchivingUtil::IsTaskAbnormalSts(int status)
{
    return status >= 3 && status <= 7;
}
