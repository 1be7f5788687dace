#pragma once
// Runs the named idle tasks of the client (automatic sign-out, hiding the cursor and the focus
// frame of video views) when the user has left the mouse alone long enough. The main dialog makes
// the single scheduler and feeds it every event delivered to a widget; mouse input restarts the
// idle clock (at most once a second: the input guard), resets every task and re-bases their
// schedules; a key press only counts for the tasks that care (the automatic sign-out). One
// single-shot timer is kept pending for the next due action; nothing polls.
//
// Contract: each action runs once per idle period; after a restart of the idle clock every action
// counts again from zero. Actions run synchronously inside the wake-up or the event that reset
// them, and may restart the clock or add and remove tasks. GUI thread only.

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "desktop/idle/IdleClock.h"

class IdleTask;
class QTimer;

class IdleTaskScheduler : public QObject
{
    Q_OBJECT
public:
    // The input guard: counted input restarts the clock at most this often.
    static constexpr qint64 kGuardMs = 1000;

    // clock null: the steady clock of the process. The idle clock starts at construction.
    explicit IdleTaskScheduler(QObject *parent, std::unique_ptr<IdleClock> clock = nullptr);
    ~IdleTaskScheduler() override;
    // The scheduler of the main dialog; null before it is made and after it is gone.
    static IdleTaskScheduler *GetInstance();

    // Every event delivered to a widget: a type test in the caller (no call for the paints,
    // moves and timers that are most events), then a guard check for input.
    void HandleEvent(QEvent *event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::KeyPress) {
            HandleInput(type);
        }
    }
    void RestartIdleTimer();
    // Replaces a task of that name; the scheduler owns the task.
    void UpdateTask(const QString &name, IdleTask *task);
    // Resets the task (its reset actions run), then deletes it later.
    void RemoveTask(const QString &name);
    IdleTask *GetTask(const QString &name) const;
    QStringList GetTaskNames() const;

    qint64 GetIdleTime() const;
    // The first action time after the last one triggered in this idle period; -1 for none.
    qint64 GetNextUntriggeredTime() const;
    // The delay of the pending wake-up, -1 when none is pending (diagnostics and tests).
    int PendingWakeUpMs() const;
    // Changes at every restart of the idle clock.
    quint64 Generation() const { return m_generation; }

public slots:
    void SlotScheduleWakeUp();
    void SlotWakeUp();

private:
    // A mouse press, release, double click or move, or a key press.
    void HandleInput(QEvent::Type type);
    QList<QPointer<IdleTask>> Tasks() const;
    bool IsLive(const QPointer<IdleTask> &task) const;

    static IdleTaskScheduler *s_instance;
    std::unique_ptr<IdleClock> m_clock;
    qint64 m_idleStart = 0;
    // Clock times of the last counted mouse and key input; far in the past at start.
    qint64 m_lastMouseCount;
    qint64 m_lastKeyCount;
    // Bumped on each restart so a wake-up loop stops when an action restarted the clock.
    quint64 m_generation = 0;
    // While tasks are re-based, their schedule changes are gathered into one scheduling pass.
    bool m_rebasing = false;
    QHash<QString, IdleTask *> m_tasks;
    QList<qint64> m_triggered;
    QTimer *m_wakeUpTimer;
};
