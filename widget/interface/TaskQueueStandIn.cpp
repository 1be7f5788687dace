#include "widget/interface/TaskQueueStandIn.h"

#include "widget/interface/InstalledIf.h"

TaskQueueIf *TaskQueueIf::GetInstance()
{
    return InstalledIf<TaskQueueIf, TaskQueueStandIn>::Get();
}

void TaskQueueIf::Install(TaskQueueIf *queue)
{
    InstalledIf<TaskQueueIf, TaskQueueStandIn>::Set(queue);
}

void TaskQueueStandIn::SetDependentWidget(QWidget *) {}

void TaskQueueStandIn::SetScreen(ScreenBaseIf *) {}

QMetaObject::Connection TaskQueueStandIn::ConnectBadge(QObject *, std::function<void(int)>)
{
    return QMetaObject::Connection();
}
