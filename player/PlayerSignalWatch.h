#pragma once
// The watch for pictures of a playing live stream: a cell whose stream brings no picture for
// the watch's window (3 s, or four frame times of a slower stream) says "No signal". Every
// picture renews the watch, which only notes the time: the timer, once running, is not started
// again for every picture (that re-registered it with the event loop, a search of all its
// timers, many hundred times a second in a full grid). When the timer runs out it runs on for
// the rest of the window from the last renewal, or reports the silence (SigSilent).
// The clock is the steady clock in ms; tests put theirs in (SetClock). GUI thread only.

#include <QObject>

#include <functional>

class QTimer;

class PlayerSignalWatch : public QObject
{
    Q_OBJECT
public:
    // A stream of no known rate, or a faster one, is silent after this long.
    static constexpr int kNoSignalMs = 3000;

    // Null restores the steady clock.
    static void SetClock(std::function<qint64()> clock);
    // The window of a stream of `fps` frames per second (0 or less: not known).
    static int WindowMs(int fps);

    // `windowMs` gives the window as it is at each renewal and when the timer runs out.
    PlayerSignalWatch(QObject *parent, std::function<int()> windowMs);

    // A picture must come within the window from now.
    void Renew();
    void Stop();
    bool IsActive() const;
    // The timer ran out: runs on when the watch was renewed meanwhile, else says SigSilent.
    void Due();

signals:
    void SigSilent();

private:
    static qint64 NowMs();

    QTimer *m_timer = nullptr;
    std::function<int()> m_windowMs;
    // When the watch was last renewed (the clock).
    qint64 m_fromMs = 0;
};
