#include "login/connect/AutoConnAborter.h"

#include "core/JournalSender.h"

void AutoConnAborter::SetAbort(bool abort)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Set abort! [%d]", abort);
    m_shouldAbort = abort;
    emit SigAbort();
}
