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
        // The panel closes at the press already, so the release does not land on a bar that
        // has just moved.
        if (m_childPanelVisible && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            emit SigHideChildBtnPanel();
        }
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::MouseButtonRelease:
        emit SigHideChildBtnPanel();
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
    if (visible == m_childPanelVisible) {
        return;
    }
    m_childPanelVisible = visible;
    if (visible) {
        TakeControlRight(true);
    } else {
        LoseControlRight();
    }
}
