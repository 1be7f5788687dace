#pragma once
// What the widget kit needs of the task queue (the notification panel of the desktop layer): a
// standalone app's header gives the panel its message button and its screen and shows the
// "new" images while the panel reports new notifications. The task queue installs itself at
// start-up; until then GetInstance() answers with a marked stand-in (TaskQueueStandIn) whose
// badge stays 0.
// GUI thread.

#include <QMetaObject>

#include <functional>

class QObject;
class QWidget;
class ScreenBaseIf;

class TaskQueueIf
{
public:
    virtual ~TaskQueueIf() = default;

    // The installed task queue, or the stand-in while none is installed.
    static TaskQueueIf *GetInstance();
    // Installs the task queue; null returns to the stand-in. The caller keeps ownership.
    static void Install(TaskQueueIf *queue);

    // The panel opens from, and is placed at, that widget.
    virtual void SetDependentWidget(QWidget *widget) = 0;
    // Moves the panel to that screen.
    virtual void SetScreen(ScreenBaseIf *screen) = 0;
    // Calls onBadge(count) with the number of new notifications whenever it changes, until the
    // context object goes; the returned connection may be empty (nothing will ever be reported).
    virtual QMetaObject::Connection ConnectBadge(QObject *context, std::function<void(int)> onBadge) = 0;
};
