#pragma once
// Stand-in for the task queue (the notification panel of the desktop layer), which replaces it
// by installing itself through TaskQueueIf::Install(). There is no panel: a header's message
// button opens nothing and the badge stays 0.
// GUI thread.

#include "widget/interface/TaskQueueIf.h"

class TaskQueueStandIn : public TaskQueueIf
{
public:
    void SetDependentWidget(QWidget *widget) override;
    void SetScreen(ScreenBaseIf *screen) override;
    QMetaObject::Connection ConnectBadge(QObject *context, std::function<void(int)> onBadge) override;
};
