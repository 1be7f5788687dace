/*
 * Measures how long the mouse has been left alone and wakes the tasks when their action times
 * come. Counted mouse input restarts the clock, has the tasks rebuild their schedules and then
 * resets them; a schedule change leads back to SlotScheduleWakeUp, which arms the timer for the
 * nearest time not yet triggered. SlotWakeUp runs what is due and schedules again. The list of
 * triggered times, the generation number and the rebasing flag tie these steps together, because
 * an action may call back into the scheduler while a step is still running.
 */
#include "desktop/idle/IdleTaskScheduler.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/idle/IdleTask.h"

namespace {
class SteadyClock : public IdleClock
{
public:
    SteadyClock() { m_timer.start(); }
    qint64 NowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

bool IsMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

QByteArray Number(qint64 value)
{
    return QByteArray::number(value);
}
}  // namespace

IdleTaskScheduler *IdleTaskScheduler::s_instance = nullptr;

IdleTaskScheduler::IdleTaskScheduler(QObject *parent, std::unique_ptr<IdleClock> clock)
    : QObject(parent),
      m_clock(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      m_wakeUpTimer(new QTimer(this))
{
    m_idleStart = m_clock->NowMs();
    // One guard length back, so the very first input counts: the difference is then at least 1000,
    // and the guard drops only smaller ones.
    m_lastMouseCount = m_idleStart - kGuardMs;
    m_lastKeyCount = m_idleStart - kGuardMs;
    m_wakeUpTimer->setSingleShot(true);
    // A coarse timer may fire a little early, which would only cost one more pass.
    m_wakeUpTimer->setTimerType(Qt::PreciseTimer);
    connect(m_wakeUpTimer, &QTimer::timeout, this, &IdleTaskScheduler::SlotWakeUp);
    s_instance = this;
}

IdleTaskScheduler::~IdleTaskScheduler()
{
    // A scheduler made later has taken over the pointer and keeps it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

IdleTaskScheduler *IdleTaskScheduler::GetInstance()
{
    return s_instance;
}

void IdleTaskScheduler::HandleInput(QEvent::Type type)
{
    if (IsMouseEvent(type)) {
        const qint64 now = m_clock->NowMs();
        // After input counted at 5000, a move at 5999 is dropped and one at 6000 counts. Dropped
        // input does not move the guard, so steady movement still counts about once a second.
        if (now - m_lastMouseCount < kGuardMs) {
            return;
        }
        m_lastMouseCount = now;
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG2, "Reset idle timer");
        // Restarted first, so that the reset actions run with an idle time near 0 and a rebuilt
        // schedule.
        RestartIdleTimer();
        for (const QPointer<IdleTask> &task : Tasks()) {
            if (IsLive(task)) {
                task->Reset();
            }
        }
    } else if (type == QEvent::KeyPress) {
        const qint64 now = m_clock->NowMs();
        if (now - m_lastKeyCount < kGuardMs) {
            return;
        }
        m_lastKeyCount = now;
        m_rebasing = true;
        for (const QPointer<IdleTask> &task : Tasks()) {
            if (IsLive(task)) {
                task->KeyActivity();
            }
        }
        m_rebasing = false;
        SlotScheduleWakeUp();
    }
}

void IdleTaskScheduler::RestartIdleTimer()
{
    m_idleStart = m_clock->NowMs();
    m_triggered.clear();
    ++m_generation;
    m_rebasing = true;
    for (const QPointer<IdleTask> &task : Tasks()) {
        if (IsLive(task)) {
            task->ClearTriggered();
            task->IdleClockRestarted();
        }
    }
    m_rebasing = false;
    SlotScheduleWakeUp();
}

void IdleTaskScheduler::UpdateTask(const QString &name, IdleTask *task)
{
    if (!task) {
        return;
    }
    if (m_tasks.contains(name)) {
        RemoveTask(name);
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Updating idle task [%s] with object [%p]", qPrintable(name),
             static_cast<void *>(task));
    task->setParent(this);
    m_tasks.insert(name, task);
    connect(task, &IdleTask::SigIdleScheduleChanged, this, &IdleTaskScheduler::SlotScheduleWakeUp);
    SlotScheduleWakeUp();
}

void IdleTaskScheduler::RemoveTask(const QString &name)
{
    // Taken out of the map before its reset actions run, so IsLive no longer accepts it and no new
    // wake-up is planned for it.
    IdleTask *task = m_tasks.take(name);
    if (!task) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Removing idle task [%s]", qPrintable(name));
    disconnect(task, nullptr, this, nullptr);
    task->Reset();
    // Not deleted at once, because the call may come from one of the task's own actions.
    task->deleteLater();
    SlotScheduleWakeUp();
}

IdleTask *IdleTaskScheduler::GetTask(const QString &name) const
{
    return m_tasks.value(name);
}

QStringList IdleTaskScheduler::GetTaskNames() const
{
    return m_tasks.keys();
}

qint64 IdleTaskScheduler::GetIdleTime() const
{
    return m_clock->NowMs() - m_idleStart;
}

qint64 IdleTaskScheduler::GetNextUntriggeredTime() const
{
    // With 3000 as the last triggered time and actions at 3000, 5000 and 60000 the answer is 5000.
    // The -1 for an empty list lets an action at time 0 be found.
    const qint64 last = m_triggered.isEmpty() ? -1 : m_triggered.last();
    qint64 next = -1;
    for (auto it = m_tasks.cbegin(); it != m_tasks.cend(); ++it) {
        for (qint64 time : it.value()->GetTimeList()) {
            if (time > last && (next < 0 || time < next)) {
                next = time;
            }
        }
    }
    return next;
}

int IdleTaskScheduler::PendingWakeUpMs() const
{
    return m_wakeUpTimer->isActive() ? m_wakeUpTimer->interval() : -1;
}

void IdleTaskScheduler::SlotScheduleWakeUp()
{
    if (m_rebasing) {
        return;
    }
    const qint64 now = GetIdleTime();
    const qint64 next = GetNextUntriggeredTime();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG2, "Slot schedule wake up, idle time = [%s], next = [%s]",
             Number(now).constData(), Number(next).constData());
    if (next < 0) {
        m_wakeUpTimer->stop();
        return;
    }
    if (next < now) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Something untriggered when schedule next wake up");
        SlotWakeUp();
        return;
    }
    // QTimer takes an int here. A longer wait is cut to the largest int, and the early wake-up
    // finds nothing due and schedules the rest.
    const qint64 delay = std::min<qint64>(next - now, std::numeric_limits<int>::max());
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG2, "Set timer time = [%s] to trigger next wakeup",
             Number(delay).constData());
    m_wakeUpTimer->start(int(delay));
}

void IdleTaskScheduler::SlotWakeUp()
{
    m_wakeUpTimer->stop();
    const quint64 generation = m_generation;
    const qint64 now = GetIdleTime();
    qint64 next = GetNextUntriggeredTime();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG3, "Slot wake up, idle time = [%s], untriggered = [%lld]",
             Number(now).constData(), static_cast<long long>(next));
    // A time of 0 is due at once; taking it as triggered keeps it from being found overdue again.
    while (next >= 0 && next <= now) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Triggering task at idle time = [%lld]",
                 static_cast<long long>(next));
        // Recorded before the actions run, since an action that changes its schedule makes
        // SlotScheduleWakeUp look for the next time from inside this loop.
        m_triggered.append(next);
        std::sort(m_triggered.begin(), m_triggered.end());
        for (const QPointer<IdleTask> &task : Tasks()) {
            if (!IsLive(task)) {
                continue;
            }
            // Passing now rather than next runs everything due in one go: for times 3000 and 3200
            // and a wake-up at 3300 the first pass runs both, and the second finds 3200 already
            // marked in the task.
            task->Trigger(now);
            if (generation != m_generation) {
                // An action restarted the idle clock, which scheduled anew from zero.
                return;
            }
        }
        next = GetNextUntriggeredTime();
    }
    SlotScheduleWakeUp();
}

QList<QPointer<IdleTask>> IdleTaskScheduler::Tasks() const
{
    // A guarded snapshot: actions may add and remove tasks while the list is walked.
    QList<QPointer<IdleTask>> tasks;
    for (IdleTask *task : m_tasks) {
        tasks.append(task);
    }
    return tasks;
}

bool IdleTaskScheduler::IsLive(const QPointer<IdleTask> &task) const
{
    // deleteLater keeps a removed task alive for a while, so a non-null pointer is not enough and
    // the map is searched too.
    return task && std::find(m_tasks.cbegin(), m_tasks.cend(), task.data()) != m_tasks.cend();
}
