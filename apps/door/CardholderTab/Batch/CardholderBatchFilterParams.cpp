/*
 * Decides whether any condition is in use and whether two sets of conditions would filter alike,
 * with the use flags overruling whatever the other fields still hold.
 */
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"

bool CardholderBatchFilterParams::IsNoFilter() const
{
    return !blUseDepartment && !blUseTitle && !blUseAccessRule && !blUseKeyword;
}

void CardholderBatchFilterParams::ResetUseFlags()
{
    blUseDepartment = false;
    blUseTitle = false;
    blUseAccessRule = false;
    blUseKeyword = false;
}

// With blUseTitle false on both sides, TitleModes of {0} and {2} still compare equal. For a
// condition in use the order counts too: {0, 1} differs from {1, 0}.
bool CardholderBatchFilterParams::operator==(const CardholderBatchFilterParams &other) const
{
    if (blUseDepartment != other.blUseDepartment || blUseTitle != other.blUseTitle ||
        blUseAccessRule != other.blUseAccessRule || blUseKeyword != other.blUseKeyword) {
        return false;
    }
    if (blUseDepartment && DepartmentModes != other.DepartmentModes) {
        return false;
    }
    if (blUseTitle && TitleModes != other.TitleModes) {
        return false;
    }
    if (blUseAccessRule && AccessRuleModes != other.AccessRuleModes) {
        return false;
    }
    return !blUseKeyword || strKeyword == other.strKeyword;
}
