#pragma once
// The one repaint timer of all video-out widgets. A widget with a new result to show registers;
// at the tick (single shot) the timer makes every registered widget take its newest result,
// schedules its repaint and its GPU renderer's, and forgets the registrations. Ticks are at least
// 15 ms apart and come no later than that: the first registration after a tick sets the next for
// 15 ms after that tick, or for the next pass of the event loop when that moment has passed (a
// picture that comes after a quiet spell is painted at once, not 15 ms later). A tick that took
// frames that had waited for it sets the next one itself, as the first of the frames on their
// way would: they wait for it without a wake-up of their own; a tick that finds nothing to
// take or paint sets none.
// However many results a widget gets between two ticks, it is repainted once, with the newest,
// and all cells that changed repaint in the same pass of the event loop. A widget unregisters
// when it goes; the timer stops when one going leaves none registered. While a tick is due, the
// frames of cells that paint their pictures as they come wait for it in the FrameMailbox, and
// the tick hands them over before it paints: a picture that arrives meanwhile costs no wake-up
// of its own.
//
// Start-up creates the process-wide instance before the image-processing pool and frees it after
// the pool. GUI thread only.

#include <QSet>
#include <QTimer>

class BorvVideoOutIf;

class BorvVideoOutTimer : public QTimer
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 15;
    // The clock of the ticks' spacing in microseconds (steady; tests inject their own), nullptr:
    // the steady clock.
    using NowFn = qint64 (*)();
    static void SetNowSource(NowFn fn);

    static void CreateInstance();
    static BorvVideoOutTimer *GetInstance();
    static void FreeInstance();

    BorvVideoOutTimer();
    ~BorvVideoOutTimer() override;

    void RegVideoOut(BorvVideoOutIf *widget);
    void UnregVideoOut(BorvVideoOutIf *widget);
    bool IsRegistered(BorvVideoOutIf *widget) const { return m_widgets.contains(widget); }

public slots:
    void SlotPaintVideoOut();

private:
    static qint64 Now();
    // Sets the next tick kIntervalMs after the last one (at once when that has passed, or
    // before the first) and holds the frames that may wait for it.
    void StartNextTick();

    static BorvVideoOutTimer *s_instance;
    static NowFn s_now;
    QSet<BorvVideoOutIf *> m_widgets;
    // When the last tick began (Now); none yet: a whole interval ago.
    qint64 m_lastTickUs = 0;
    bool m_ticked = false;
};
