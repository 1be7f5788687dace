#pragma once
// The one repaint timer of all video-out widgets. A widget with a new result to show registers;
// 15 ms after the first registration (single shot) the timer makes every registered widget take
// its newest result, schedules its repaint and its GPU renderer's, and forgets the registrations.
// However many results a widget gets between two ticks, it is repainted once, with the newest,
// and all cells that changed repaint in the same pass of the event loop. A widget unregisters
// when it goes; the timer stops when nothing is registered. While a tick is due, the frames of
// cells that paint their pictures as they come wait for it in the FrameMailbox, and the tick
// hands them over before it paints: a picture that arrives meanwhile costs no wake-up of its own.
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
    static BorvVideoOutTimer *s_instance;
    QSet<BorvVideoOutIf *> m_widgets;
};
