/*
 * Turns a record's groupingId into the text of its group heading.
 */
#include "apps/notification/NotifyBatchEditInfo.h"

#include "storeutil/NotifyUtils.h"

QString NotifyBatchEditInfo::GetGroupTitle() const
{
    return NotifyUtils::GetRecServerName(groupingId);
}
