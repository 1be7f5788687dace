/*
 * Hides the mouse pointer over a target widget after a configured idle time by setting a blank
 * override cursor for the whole application. SetupIdleSchedule plans SlotHideCursor and
 * SlotRestoreCursor as idle actions. Qt stacks override cursors, so m_hidden pairs each one set
 * here with exactly one restore, by the slot or by the destructor.
 */
#include "desktop/idle/AutohideCursor.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/idle/FocusHideSupport.h"

AutohideCursor::AutohideCursor(IdleTaskScheduler *scheduler, QWidget *target)
    : IdleTask(scheduler), m_target(target)
{
    RefreshIdleSchedule();
}

AutohideCursor::~AutohideCursor()
{
    // A task destroyed while the pointer is hidden would otherwise leave the application with the
    // blank cursor.
    if (m_hidden) {
        QApplication::restoreOverrideCursor();
    }
}

int AutohideCursor::HideDelayMs()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Without a settings manager, the default of a fresh AdvancedParam applies.
    const int seconds =
        settings ? settings->GetAdvancedParam().hideMouseDuration : AdvancedParam().hideMouseDuration;
    return seconds * 1000;
}

void AutohideCursor::SetupIdleSchedule()
{
    const int delay = HideDelayMs();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide cursor schedule hide action at time [%d]", delay);
    AddIdleAction(delay, "SlotHideCursor", IDLE_TIME_RELATIVE);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide cursor schedule restore action at time [%d]", -1);
    AddIdleAction(-1, "SlotRestoreCursor", IDLE_TIME_RELATIVE);
}

void AutohideCursor::SlotHideCursor()
{
    // The cast gives null for a null target as well as for one without the interface, so both
    // leave by the same exit.
    auto *support = dynamic_cast<FocusHideSupport *>(m_target.data());
    // QCursor::pos() is in global coordinates, so the region has to be given in them too.
    if (!support || !support->MouseHideRegion().contains(QCursor::pos())) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "out of range or target widget is destroyed");
        return;
    }
    // A second hide would push another override cursor, and the single restore would then uncover
    // the first blank one.
    if (m_hidden) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide cursor hide cursor");
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    QApplication::setOverrideCursor(QCursor(blank, 16, 16));
    m_hidden = true;
}

void AutohideCursor::SlotRestoreCursor()
{
    if (!m_hidden) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Autohide cursor restore cursor");
    QApplication::restoreOverrideCursor();
    m_hidden = false;
}
