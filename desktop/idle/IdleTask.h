#pragma once
// One named job of the idle-task scheduler: actions (names of the task's own slots or signals)
// keyed by idle time, run once per idle period when the idle clock reaches them, and reset
// actions run when the user becomes active again. A derived task adds its actions in
// SetupIdleSchedule(), which RefreshIdleSchedule() calls (every constructor ends with it).
//
// Times are milliseconds on the scheduler's idle clock. A relative action keeps its delay: its
// time is the idle time when it was added plus the delay, and every restart of the idle clock
// re-bases it (the task's schedule is rebuilt at idle time 0), so each idle period waits the full
// delay. GUI thread only.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

class IdleTaskScheduler;

class IdleTask : public QObject
{
    Q_OBJECT
public:
    enum IDLE_TIME_RELATION
    {
        IDLE_TIME_RELATIVE = 0,
        IDLE_TIME_ABSOLUTE = 1,
    };

    explicit IdleTask(IdleTaskScheduler *scheduler);

    qint64 GetIdleTime() const;
    // The action times, in no particular order.
    QList<qint64> GetTimeList() const;
    // A negative time makes member a reset action. Several members may share a time; they run in
    // the order added.
    void AddIdleAction(qint64 time, const char *member, int relation);
    void ClearIdleAction();
    void RefreshIdleSchedule();
    // Runs, in list order, the members of every action time not above idleTime that has not run
    // in this idle period.
    void Trigger(qint64 idleTime);
    // Forgets what ran in this idle period, then runs the reset actions.
    void Reset();
    // Forgets what ran in this idle period (the idle clock restarted).
    void ClearTriggered() { m_triggered.clear(); }

    // The scheduler restarted its idle clock; the default rebuilds the schedule so relative
    // actions count from the restart.
    virtual void IdleClockRestarted();
    // A key press reached the application; the default ignores it.
    virtual void KeyActivity();

signals:
    void SigIdleScheduleChanged();

protected:
    virtual void SetupIdleSchedule() = 0;
    IdleTaskScheduler *Scheduler() const { return m_scheduler; }

private:
    void Invoke(const QByteArray &member);

    IdleTaskScheduler *m_scheduler;
    QHash<qint64, QList<QByteArray>> m_idleActions;
    QHash<qint64, bool> m_triggered;
    QList<QByteArray> m_resetActions;
};
