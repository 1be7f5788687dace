#include "player/osd/processor/BorvOsdPtzProcessor.h"

BorvOsdPtzProcessor::BorvOsdPtzProcessor(BorvOsdPanel *panel, const LensPtzCap *cap, bool live)
    : BorvOsdProcessorBase(panel, QStringLiteral("Ptz")), m_cap(cap), m_live(live)
{
}

void BorvOsdPtzProcessor::HandleEvent(QEvent *) {}

void BorvOsdPtzProcessor::Activate()
{
    UpdateCursor(CURSOR_ARROW);
}

void BorvOsdPtzProcessor::Deactivate() {}

void BorvOsdPtzProcessor::SlotResetPanel() {}
