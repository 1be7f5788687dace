#include "player/BorvVideoOutTimer.h"

#include "media/FrameMailbox.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"

#include <chrono>

BorvVideoOutTimer *BorvVideoOutTimer::s_instance = nullptr;
BorvVideoOutTimer::NowFn BorvVideoOutTimer::s_now = nullptr;

void BorvVideoOutTimer::SetNowSource(NowFn fn)
{
    s_now = fn;
}

qint64 BorvVideoOutTimer::Now()
{
    if (s_now) {
        return s_now();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BorvVideoOutTimer::CreateInstance()
{
    if (!s_instance) {
        s_instance = new BorvVideoOutTimer();
    }
}

BorvVideoOutTimer *BorvVideoOutTimer::GetInstance()
{
    return s_instance;
}

void BorvVideoOutTimer::FreeInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

BorvVideoOutTimer::BorvVideoOutTimer()
{
    setInterval(kIntervalMs);
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &BorvVideoOutTimer::SlotPaintVideoOut);
}

BorvVideoOutTimer::~BorvVideoOutTimer()
{
    FrameMailbox::Hold(false);
}

void BorvVideoOutTimer::StartNextTick()
{
    const qint64 intervalUs = kIntervalMs * 1000;
    const qint64 leftUs = m_ticked ? intervalUs - (Now() - m_lastTickUs) : 0;
    // Rounded up: the timer counts whole ms, and a tick never comes sooner than the interval.
    start(int((qBound<qint64>(0, leftUs, intervalUs) + 999) / 1000));
    // Until the tick, frames painted as they come wait for it on their way here.
    FrameMailbox::Hold(true);
}

void BorvVideoOutTimer::RegVideoOut(BorvVideoOutIf *widget)
{
    // A tick already due (set by the last one) is kept.
    if (m_widgets.isEmpty() && !isActive()) {
        StartNextTick();
    }
    m_widgets.insert(widget);
}

void BorvVideoOutTimer::UnregVideoOut(BorvVideoOutIf *widget)
{
    m_widgets.remove(widget);
    if (m_widgets.isEmpty()) {
        stop();
        FrameMailbox::Hold(false);
    }
}

void BorvVideoOutTimer::SlotPaintVideoOut()
{
    m_lastTickUs = Now();
    m_ticked = true;
    // The frames that waited for this tick first: their widgets register and paint with it.
    const bool tookWaiting = FrameMailbox::Deliver() > 0;
    const QSet<BorvVideoOutIf *> widgets = m_widgets;
    for (BorvVideoOutIf *widget : widgets) {
        widget->UpdateBackupVideoFrame();
        widget->RepaintVideoOut();
        if (BorvVideoOutBase *renderer = widget->GetGpuRenderer()) {
            renderer->UpdateWidget();
        }
    }
    m_widgets.clear();
    if (tookWaiting && !isActive()) {
        // Frames came while this tick was due: more are on their way, and the next tick is set
        // now, with the frames waiting for it, rather than by the first of them, which would
        // wake this thread on its own to set the same tick. A tick that finds none waiting and
        // no registration ends the run.
        StartNextTick();
        return;
    }
    // No tick is due: frames come as they are posted again, any that came during this one now.
    FrameMailbox::Hold(isActive());
}
