/*
 * Loads one fixed string-table entry, whatever reason code is passed.
 */
#include "desktop/standin/CMSAppUtil.h"

#include "strings/StrTable.h"

QString CMSAppUtil::FailoverReason2String(int)
{
    return StrTable::LoadStr(StrTable::failover_op_not_allow);
}
