#pragma once
// The preview windows' patrol timers for tests: they fire only when the test advances the clock
// (PreviewPlayerWidget::SetPatrolClock installs one). Header-only; the test links the player.
#include <QCoreApplication>
#include <QMap>
#include <QTimerEvent>

#include "player/preview/PreviewPatrolClock.h"

// Patrol timers that fire only when the test advances the clock.
class ManualPatrolClock : public PreviewPatrolClock
{
public:
    int Start(QObject *target, int intervalMs) override
    {
        timers.insert(++lastId, {target, intervalMs, now + intervalMs});
        return lastId;
    }
    void Kill(QObject *, int timerId) override { timers.remove(timerId); }
    // Moves the clock on by ms, delivering every tick that falls due on the way, in order.
    void Advance(qint64 ms)
    {
        const qint64 end = now + ms;
        for (;;) {
            int due = 0;
            for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
                if (it->due <= end && (due == 0 || it->due < timers[due].due)) {
                    due = it.key();
                }
            }
            if (due == 0) {
                break;
            }
            now = timers[due].due;
            timers[due].due += timers[due].interval;
            QTimerEvent tick(due);
            QCoreApplication::sendEvent(timers[due].target, &tick);
        }
        now = end;
    }
    struct Timer
    {
        QObject *target;
        int interval;
        qint64 due;
    };
    QMap<int, Timer> timers;
    qint64 now = 0;
    int lastId = 0;
};
