#include "player/osd/processor/BorvOsdAbsPosProcessor.h"

BorvOsdAbsPosProcessor::BorvOsdAbsPosProcessor(BorvOsdPanel *panel, bool live)
    : BorvOsdProcessorBase(panel, QStringLiteral("Abs")), m_live(live)
{
    SetPriority(OSD_CTRL_PRIO_LOW);
}

void BorvOsdAbsPosProcessor::HandleEvent(QEvent *) {}

void BorvOsdAbsPosProcessor::Activate()
{
    UpdateCursor(CURSOR_PTZ_ABSOLUTE);
}

void BorvOsdAbsPosProcessor::Deactivate() {}

void BorvOsdAbsPosProcessor::SlotSetAbsMode(bool on)
{
    m_absMode = on;
    if (on) {
        TakeControlRight(true);
    } else if (HasControlRight()) {
        LoseControlRight();
    }
}
