#include "player/BorvVideoOutTimer.h"

#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"

BorvVideoOutTimer *BorvVideoOutTimer::s_instance = nullptr;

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

BorvVideoOutTimer::~BorvVideoOutTimer() = default;

void BorvVideoOutTimer::RegVideoOut(BorvVideoOutIf *widget)
{
    if (m_widgets.isEmpty()) {
        start();
    }
    m_widgets.insert(widget);
}

void BorvVideoOutTimer::UnregVideoOut(BorvVideoOutIf *widget)
{
    m_widgets.remove(widget);
    if (m_widgets.isEmpty()) {
        stop();
    }
}

void BorvVideoOutTimer::SlotPaintVideoOut()
{
    const QSet<BorvVideoOutIf *> widgets = m_widgets;
    for (BorvVideoOutIf *widget : widgets) {
        widget->UpdateBackupVideoFrame();
        widget->RepaintVideoOut();
        if (BorvVideoOutBase *renderer = widget->GetGpuRenderer()) {
            renderer->UpdateWidget();
        }
    }
    m_widgets.clear();
}
