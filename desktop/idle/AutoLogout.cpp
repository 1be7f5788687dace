/*
 * Plans one sign-out at a fixed point of the idle clock, namely m_baseline plus the configured
 * minutes. The handlers for mouse, keyboard and player changes first update m_baseline or
 * m_playing and then call RefreshIdleSchedule, an order that matters because SetupIdleSchedule
 * reads both. When the planned time comes, SlotAutoLogout emits the signal that the constructor
 * connected to the main dialog.
 */
#include "desktop/idle/AutoLogout.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingParams.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

namespace AutoLogoutFile {
// Apply updates and removes the task under this one name, so both must use the same string.
const char kTaskName[] = "AutoLogout";
}

AutoLogout::AutoLogout(IdleTaskScheduler *scheduler, const int &minutes, const bool &exceptWhilePlaying)
    : IdleTask(scheduler), m_minutes(minutes), m_exceptWhilePlaying(exceptWhilePlaying)
{
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        connect(this, &AutoLogout::SigAutoLogout, dialog, &MainDialogBase::AutoLogout);
    }
    if (m_exceptWhilePlaying) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            connect(signaler, &AppSignaler::SigPlayerCountChanged, this, &AutoLogout::SlotPlayerCountChanged);
            // Players may already be open at this point, and the signal reports only later
            // changes.
            m_playing = signaler->GetPlayerCount() > 0;
        }
        // With the flag set, the wait counts from now; without it the baseline stays 0 and idle
        // time already passed counts too.
        m_baseline = GetIdleTime();
    }
    RefreshIdleSchedule();
}

void AutoLogout::Apply(IdleTaskScheduler *scheduler, const AdvancedParam &param)
{
    if (!scheduler) {
        return;
    }
    const QString name = QString::fromLatin1(AutoLogoutFile::kTaskName);
    if (param.autoLogoutEnable) {
        scheduler->UpdateTask(
            name, new AutoLogout(scheduler, param.autoLogoutIdleDuration, param.autoLogoutRefreshTimer));
    } else {
        scheduler->RemoveTask(name);
    }
}

qint64 AutoLogout::PlannedTime() const
{
    const QList<qint64> times = GetTimeList();
    return times.isEmpty() ? -1 : times.first();
}

void AutoLogout::IdleClockRestarted()
{
    m_baseline = 0;
    RefreshIdleSchedule();
}

void AutoLogout::KeyActivity()
{
    // The idle clock runs on after a key press, so the baseline moves instead. A key at 180000 ms
    // with 10 minutes configured plans the sign-out at 180000 + 600000 = 780000.
    m_baseline = GetIdleTime();
    RefreshIdleSchedule();
}

void AutoLogout::SetupIdleSchedule()
{
    if (m_exceptWhilePlaying && m_playing) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG,
                 "Auto logout prevent logout action due to video playing");
        return;
    }
    // Widened before the multiplication, so a large number of minutes cannot overflow an int.
    const qint64 time = m_baseline + qint64(m_minutes) * 60000;
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Auto logout schedule logout action at time [%s]",
             QByteArray::number(time).constData());
    // The slot is named by a string, so renaming it means changing this too.
    AddIdleAction(time, "SlotAutoLogout", IDLE_TIME_ABSOLUTE);
}

void AutoLogout::SlotAutoLogout()
{
    emit SigAutoLogout(StrTable::LoadStr(StrTable::options_auto_logout_msg));
}

void AutoLogout::SlotPlayerCountChanged(int PlayerCount)
{
    const bool playing = PlayerCount > 0;
    // Only the step between none and some counts: going from one player to two changes nothing.
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    if (!playing) {
        m_baseline = GetIdleTime();
    }
    RefreshIdleSchedule();
}
