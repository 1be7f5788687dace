#include "player/osd/processor/BorvOsdDefaultProcessor.h"

#include <QMouseEvent>

BorvOsdDefaultProcessor::BorvOsdDefaultProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("Default"))
{
    SetPriority(OSD_CTRL_PRIO_HIGH);
}

void BorvOsdDefaultProcessor::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::MouseButtonPress:
        if (m_childPanelVisible && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            emit SigHideChildBtnPanel();
        }
        emit SigShowOsdBtnPanel();
        break;
    default:
        break;
    }
}

void BorvOsdDefaultProcessor::Activate()
{
    UpdateCursor(CURSOR_ARROW);
}

void BorvOsdDefaultProcessor::Deactivate() {}

void BorvOsdDefaultProcessor::SlotSetChildBtnPanelVisible(bool visible)
{
    m_childPanelVisible = visible;
}
