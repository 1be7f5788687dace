/*
 * Sends SigZoom as starts and stops, from wheel notches through Zoom and from the joystick through
 * ZoomJoystick. Nothing is connected to m_zoomTimer here: Zoom starts it, and HandleEvent only
 * asks whether it still runs.
 */
#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"

#include <QWheelEvent>

#include <cstdlib>

#include "player/osd/BorvOsdPanel.h"

BorvOsdOpticalZoomProcessor::BorvOsdOpticalZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("Optical"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
    m_zoomTimer.setSingleShot(true);
    m_zoomTimer.setInterval(kWheelPauseMs);
}

void BorvOsdOpticalZoomProcessor::HandleEvent(QEvent *event)
{
    if (event->type() != QEvent::Wheel) {
        return;
    }
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int delta = wheel->angleDelta().y();
    // A delta of 240 is still one move, and ignored notches do not prolong the pause.
    if (!m_zoomTimer.isActive() && std::abs(delta) >= 120) {
        Zoom(delta >= 0, true);
    }
    wheel->accept();
}

void BorvOsdOpticalZoomProcessor::Activate() {}

void BorvOsdOpticalZoomProcessor::Deactivate() {}

void BorvOsdOpticalZoomProcessor::Zoom(bool zoomIn, bool fromWheel)
{
    emit SigZoom(zoomIn, true);
    emit SigZoom(zoomIn, false);
    m_zoomTimer.start();
    if (BorvOsdPanel *panel = GetOsdPanel()) {
        panel->SetWaitZoomReqDone();
    }
    if (fromWheel) {
        UpdateCursor(CURSOR_WAIT);
    }
}

void BorvOsdOpticalZoomProcessor::ZoomJoystick(bool zoomIn, bool start)
{
    // Repeats of the same state are dropped, so starts and stops alternate, beginning with a
    // start.
    if (start == m_joystickZoom) {
        return;
    }
    m_joystickZoom = start;
    emit SigZoom(zoomIn, start);
}

void BorvOsdOpticalZoomProcessor::SlotResetPanel()
{
    // Ends the pause early, so that the next notch is taken at once.
    m_zoomTimer.stop();
}
