/*
 * Turns two scheduled signals into calls on the target window: the idle action and the reset
 * action emit them by name, and the connected lambdas switch the focus frame.
 */
#include "desktop/idle/AutohideFocus.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/idle/AutohideCursor.h"
#include "desktop/idle/FocusHideSupport.h"

AutohideFocus::AutohideFocus(IdleTaskScheduler *scheduler, QWidget *target) : IdleTask(scheduler)
{
    // A window without this interface leaves both signals unconnected, and the actions then do
    // nothing.
    if (auto *support = dynamic_cast<FocusHideSupport *>(target)) {
        connect(this, &AutohideFocus::SigHideFocus, target, [support]() { support->SetFocusVisible(false); });
        connect(this, &AutohideFocus::SigRestoreFocus, target,
                [support]() { support->SetFocusVisible(true); });
    }
    // The virtual SetupIdleSchedule needs the derived object, so the base constructor cannot do
    // this.
    RefreshIdleSchedule();
}

void AutohideFocus::SetupIdleSchedule()
{
    const int delay = AutohideCursor::HideDelayMs();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide focus schedule hide action at time [%d]", delay);
    AddIdleAction(delay, "SigHideFocus", IDLE_TIME_RELATIVE);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide focus schedule restore action at time [%d]", -1);
    AddIdleAction(-1, "SigRestoreFocus", IDLE_TIME_RELATIVE);
}
