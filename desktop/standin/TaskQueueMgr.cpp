#include "desktop/standin/TaskQueueMgr.h"

#include "desktop/standin/StandInTrace.h"

void TaskQueueMgr::SlotStop()
{
    StandInTrace::Add(QStringLiteral("TaskQueueMgr::SlotStop"));
}

void TaskQueueMgr::SlotForceQuery()
{
    StandInTrace::Add(QStringLiteral("TaskQueueMgr::SlotForceQuery"));
}
