/*
 * Keeps the actions of a task as method names under the idle times at which they are due, and
 * calls them through Qt's meta-object system. Setting up fills the table, Trigger runs what has
 * come due and marks those times, and Reset wipes the marks before running the reset actions. The
 * scheduler's generation number tells Trigger when the period it serves has ended.
 */
#include "desktop/idle/IdleTask.h"

#include <QMetaObject>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/idle/IdleTaskScheduler.h"

IdleTask::IdleTask(IdleTaskScheduler *scheduler) : QObject(scheduler), m_scheduler(scheduler)
{
}

qint64 IdleTask::GetIdleTime() const
{
    return m_scheduler ? m_scheduler->GetIdleTime() : 0;
}

QList<qint64> IdleTask::GetTimeList() const
{
    return m_idleActions.keys();
}

void IdleTask::AddIdleAction(qint64 time, const char *member, int relation)
{
    if (time < 0) {
        m_resetActions.append(QByteArray(member));
        return;
    }
    switch (relation) {
        case IDLE_TIME_RELATIVE:
            // A delay of 3000 added at idle time 500 is stored under 3500; rebuilt right after a
            // restart of the clock it is stored under 3000.
            m_idleActions[time + GetIdleTime()].append(QByteArray(member));
            break;
        case IDLE_TIME_ABSOLUTE:
            m_idleActions[time].append(QByteArray(member));
            break;
        default:
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Unhandled idle time relation [%s]",
                     qPrintable(QString::number(relation)));
            break;
    }
}

void IdleTask::ClearIdleAction()
{
    m_idleActions.clear();
    m_resetActions.clear();
}

void IdleTask::RefreshIdleSchedule()
{
    // Cleared first, since adding only appends: a second setup would otherwise double the actions.
    ClearIdleAction();
    SetupIdleSchedule();
    emit SigIdleScheduleChanged();
}

void IdleTask::Trigger(qint64 idleTime)
{
    // Copy first: an action may rebuild this task's schedule. An action that restarts the idle
    // clock ends the old period: nothing more of it runs.
    const QHash<qint64, QList<QByteArray>> actions = m_idleActions;
    const quint64 generation = m_scheduler ? m_scheduler->Generation() : 0;
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it.key() > idleTime || m_triggered.value(it.key())) {
            continue;
        }
        // Marked before the calls, so a nested Trigger does not run the same time again.
        m_triggered.insert(it.key(), true);
        for (const QByteArray &member : it.value()) {
            Invoke(member);
            if (m_scheduler && m_scheduler->Generation() != generation) {
                return;
            }
        }
    }
}

void IdleTask::Reset()
{
    m_triggered.clear();
    const QList<QByteArray> actions = m_resetActions;
    for (const QByteArray &member : actions) {
        Invoke(member);
    }
}

void IdleTask::IdleClockRestarted()
{
    RefreshIdleSchedule();
}

void IdleTask::KeyActivity()
{
}

void IdleTask::Invoke(const QByteArray &member)
{
    // A name the task does not have does nothing.
    QMetaObject::invokeMethod(this, member.constData(), Qt::DirectConnection);
}
