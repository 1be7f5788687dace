#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"

BorvOsdOpticalZoomProcessor::BorvOsdOpticalZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("Optical"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
}

void BorvOsdOpticalZoomProcessor::HandleEvent(QEvent *) {}

void BorvOsdOpticalZoomProcessor::Activate() {}

void BorvOsdOpticalZoomProcessor::Deactivate() {}

void BorvOsdOpticalZoomProcessor::SlotResetPanel() {}
