/*
 * Compares two filter settings by what is in use, and switches both filters off.
 */
#include "player/camera/CamBatchFilterParams.h"

bool CamBatchFilterParams::operator==(const CamBatchFilterParams &other) const
{
    if (useModelFilter != other.useModelFilter || useNameFilter != other.useNameFilter) {
        return false;
    }
    // The flags are known to be equal here, so testing this side's is enough.
    if (useModelFilter && (vendor != other.vendor || model != other.model)) {
        return false;
    }
    return !useNameFilter || keyword == other.keyword;
}

void CamBatchFilterParams::ResetUseFlags()
{
    useModelFilter = false;
    useNameFilter = false;
}
