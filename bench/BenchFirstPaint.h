#pragma once
// Waiting for a widget's first paint in a benchmark: a filter that notes the first paint event,
// and a loop that runs the event loop until a condition holds, timing each GUI-thread step
// alone (the idle turns and the sleeps between them are not work). GUI thread only.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>

// Notes the first paint of the widgets it is installed on.
class FirstPaintFilter : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until `done`; each processEvents call is one step. Returns false on a
// 10 s time-out.
template <typename Done>
bool RunSteps(Done done, double *longestMs, double *totalMs)
{
    QElapsedTimer limit;
    limit.start();
    *longestMs = 0;
    *totalMs = 0;
    while (!done()) {
        if (limit.elapsed() > 10000)
            return false;
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double ms = step.nsecsElapsed() / 1e6;
        if (ms > 0.05) {
            *longestMs = std::max(*longestMs, ms);
            *totalMs += ms;
        }
        QThread::usleep(200);
    }
    return true;
}
