/*
 * Supplies the default patrol timer source by forwarding to the target's own QObject timers; one
 * stateless instance, created on first use, serves the whole process.
 */
#include "player/preview/PreviewPatrolClock.h"

#include <QObject>

namespace PreviewPatrolClockFile {

class ObjectTimers : public PreviewPatrolClock
{
public:
    int Start(QObject *target, int intervalMs) override { return target->startTimer(intervalMs); }
    void Kill(QObject *target, int timerId) override { target->killTimer(timerId); }
};

}  // namespace PreviewPatrolClockFile

PreviewPatrolClock *PreviewPatrolClock::GetDefault()
{
    static PreviewPatrolClockFile::ObjectTimers timers;
    return &timers;
}
