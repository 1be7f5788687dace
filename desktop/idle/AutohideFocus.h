#pragma once
// Hides the focus frame of a video window's views after the user's hide-mouse delay and shows it
// again on the next mouse input. The connections to the window die with it. GUI thread only.

#include <QWidget>

#include "desktop/idle/IdleTask.h"

class AutohideFocus : public IdleTask
{
    Q_OBJECT
public:
    AutohideFocus(IdleTaskScheduler *scheduler, QWidget *target);

signals:
    void SigHideFocus();
    void SigRestoreFocus();

protected:
    void SetupIdleSchedule() override;
};
