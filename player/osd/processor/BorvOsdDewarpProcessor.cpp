#include "player/osd/processor/BorvOsdDewarpProcessor.h"

BorvOsdDewarpProcessor::BorvOsdDewarpProcessor(BorvOsdPanel *panel, FisheyeRegionInfo *region)
    : BorvOsdProcessorBase(panel, QStringLiteral("Dewarp")), m_region(region)
{
}

void BorvOsdDewarpProcessor::HandleEvent(QEvent *) {}

void BorvOsdDewarpProcessor::Activate()
{
    UpdateCursor(CURSOR_OPEN_HAND);
}

void BorvOsdDewarpProcessor::Deactivate() {}

void BorvOsdDewarpProcessor::SlotResetRegion()
{
    if (m_region) {
        emit SigRegionInfoChanged(*m_region);
    }
}

void BorvOsdDewarpProcessor::SlotResetPanel() {}
