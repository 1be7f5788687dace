/*
 * Turns mouse, wheel and joystick input into zoom and pan requests and leaves the picture to
 * whoever answers the signals. m_lastPoint is the state the handlers share: a press or the first
 * joystick vector sets it, each pan step moves it on, and kNoPoint means that no pan runs. The
 * resulting level comes back through SlotAfterDigitalZoom, which takes or gives up the control
 * right.
 */
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

#include "player/osd/BorvOsdPanel.h"

namespace BorvOsdDigitalZoomProcessorFile {
const QPoint kNoPoint(-1, -1);
}  // namespace BorvOsdDigitalZoomProcessorFile

BorvOsdDigitalZoomProcessor::BorvOsdDigitalZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("DigitalZoom"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
}

void BorvOsdDigitalZoomProcessor::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        ChangeCursorType(true);
        m_lastPoint = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        ChangeCursorType(false);
        m_lastPoint = BorvOsdDigitalZoomProcessorFile::kNoPoint;
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::MouseMove:
        // Without a held point this is mere hovering, which brings the buttons up; a drag sends
        // them away.
        if (m_lastPoint == BorvOsdDigitalZoomProcessorFile::kNoPoint) {
            emit SigShowOsdBtnPanel();
        } else {
            emit SigHideOsdBtnPanel();
            SendZoomDragRequest(static_cast<QMouseEvent *>(event)->localPos().toPoint());
        }
        break;
    case QEvent::Enter:
        Activate();
        break;
    case QEvent::Wheel:
        SendZoomInOutRequest(static_cast<QWheelEvent *>(event)->angleDelta().y());
        event->accept();
        break;
    default:
        break;
    }
}

void BorvOsdDigitalZoomProcessor::Activate()
{
    UpdateCursor(CURSOR_OPEN_HAND);
}

void BorvOsdDigitalZoomProcessor::Deactivate() {}

void BorvOsdDigitalZoomProcessor::Zoom(bool zoomIn)
{
    emit SigZoomRequest(zoomIn);
}

void BorvOsdDigitalZoomProcessor::SendZoomInOutRequest(int delta)
{
    // Anything beyond one notch is not counted: 240 still asks for one level more, and -120 for
    // one less.
    if (std::abs(delta) >= 120) {
        emit SigZoomRequest(delta > 0);
    }
}

void BorvOsdDigitalZoomProcessor::SendZoomDragRequest(QPoint point)
{
    if (m_lastPoint == BorvOsdDigitalZoomProcessorFile::kNoPoint) {
        return;
    }
    // From (100, 50) to (110, 50) this sends (-10, 0). The point must move on afterwards, or the
    // next step would count this distance again.
    emit SigMoveZoomRect(m_lastPoint - point);
    m_lastPoint = point;
}

void BorvOsdDigitalZoomProcessor::JoystickMoveRequest(QPoint vector)
{
    if (vector.isNull()) {
        m_lastPoint = BorvOsdDigitalZoomProcessorFile::kNoPoint;
        return;
    }
    if (m_lastPoint == BorvOsdDigitalZoomProcessorFile::kNoPoint) {
        const BorvOsdPanel *panel = GetOsdPanel();
        m_lastPoint = panel ? QPoint((panel->width() - 1) / 2, (panel->height() - 1) / 2) : QPoint(0, 0);
    }
    // The centre cancels out in the difference: a vector of (5, 0) is sent as (-5, 0).
    SendZoomDragRequest(m_lastPoint + vector);
}

void BorvOsdDigitalZoomProcessor::ChangeCursorType(bool pressed)
{
    UpdateCursor(pressed ? CURSOR_CLOSED_HAND : CURSOR_OPEN_HAND);
}

void BorvOsdDigitalZoomProcessor::SlotAfterDigitalZoom(int level)
{
    m_zoomLevel = level;
    BorvOsdPanel *panel = GetOsdPanel();
    if (level > 4) {
        if (panel) {
            panel->SetBtnVisible(OSD_BTN_ZOOM_RESET, true);
        }
        TakeControlRight(false);
        return;
    }
    // Ends a pan that is still held, so that later moves count as hovering until the next press.
    m_lastPoint = BorvOsdDigitalZoomProcessorFile::kNoPoint;
    if (panel) {
        panel->SetBtnVisible(OSD_BTN_ZOOM_RESET, false);
    }
    // Also when it only waits in the list: it goes to the tail, so that it never gets the
    // right back for an unzoomed picture.
    LoseControlRight();
}
