#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"

#include <QWheelEvent>

BorvOsdDigitalZoomProcessor::BorvOsdDigitalZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("DigitalZoom"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
}

void BorvOsdDigitalZoomProcessor::HandleEvent(QEvent *event)
{
    if (event->type() != QEvent::Wheel) {
        return;
    }
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int delta = wheel->angleDelta().y();
    if (delta == 0) {
        return;
    }
    emit SigZoomRequest(delta > 0);
    wheel->accept();
}

void BorvOsdDigitalZoomProcessor::Activate() {}

void BorvOsdDigitalZoomProcessor::Deactivate() {}

void BorvOsdDigitalZoomProcessor::SlotAfterDigitalZoom(int level)
{
    m_zoomLevel = level;
}
