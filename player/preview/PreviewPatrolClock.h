#pragma once
// The timer source of the preview patrol tour: a preview window starts and kills its patrol
// timer through it, and the timer's ticks arrive as QTimerEvent in the window's timerEvent with
// the id Start returned. The default source is QObject::startTimer on the window; a test installs
// a source it advances by hand (PreviewPlayerWidget::SetPatrolClock). GUI thread only.

class QObject;

class PreviewPatrolClock
{
public:
    virtual ~PreviewPatrolClock() = default;

    // The process-wide default: QObject's own timers.
    static PreviewPatrolClock *GetDefault();

    // Starts a repeating timer of intervalMs for target; its id (above 0), 0 when none started.
    virtual int Start(QObject *target, int intervalMs) = 0;
    // Stops a timer Start gave target.
    virtual void Kill(QObject *target, int timerId) = 0;
};
