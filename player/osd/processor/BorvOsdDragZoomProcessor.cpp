#include "player/osd/processor/BorvOsdDragZoomProcessor.h"

BorvOsdDragZoomProcessor::BorvOsdDragZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("DragZoom"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
}

void BorvOsdDragZoomProcessor::HandleEvent(QEvent *) {}

void BorvOsdDragZoomProcessor::Activate()
{
    if (m_dragMode) {
        UpdateCursor(CURSOR_CROSS);
    }
}

void BorvOsdDragZoomProcessor::Deactivate() {}

void BorvOsdDragZoomProcessor::SlotSetDragZoom(bool on)
{
    m_dragMode = on;
    if (on) {
        TakeControlRight(true);
    } else if (HasControlRight()) {
        LoseControlRight();
    }
}
