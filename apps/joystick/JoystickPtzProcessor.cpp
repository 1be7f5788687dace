/*
 * Thins out stick and twist readings with two single-shot timers and passes on what remains. A
 * pan/tilt reading is stored as the wanted direction and speed, then compared with the last
 * request sent; while the move timer runs, the stored pair waits, and the timeout sends whatever
 * is newest. The zoom timer has no slot and only gates zoom starts. SetView supplies the helper
 * and the capability both paths work with, and Reset needs them still in place to stop what is
 * running.
 */
#include "apps/joystick/JoystickPtzProcessor.h"

#include <cmath>

#include "apps/joystick/JoystickSetting.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "storeutil/PtzGeometryUtils.h"

JoystickPtzProcessor::JoystickPtzProcessor(QObject *parent) : QObject(parent)
{
    m_moveTimer.setSingleShot(true);
    m_moveTimer.setInterval(kPaceMs);
    m_zoomTimer.setSingleShot(true);
    m_zoomTimer.setInterval(kPaceMs);
    connect(&m_moveTimer, &QTimer::timeout, this, &JoystickPtzProcessor::SlotStartNewDirContPtz);
}

JoystickPtzProcessor::~JoystickPtzProcessor() = default;

void JoystickPtzProcessor::SetView(std::unique_ptr<View> view)
{
    if (!view) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Should not set NULL to m_pView");
        return;
    }
    // Compared before the move below replaces the old view. A new View object can stand for the
    // same cell, so Key decides, not the pointer.
    const bool changed = !m_view || m_view->Key() != view->Key();
    m_view = std::move(view);
    QObject *helper = m_view->PtzHelper();
    if (changed || helper != m_helper) {
        if (m_helper) {
            disconnect(this, nullptr, m_helper, nullptr);
        }
        if (helper) {
            connect(this, SIGNAL(SigPtzRequest(LMX_PTZ_TYPE, bool, int)), helper,
                    SLOT(SlotSendPtzReq(LMX_PTZ_TYPE, bool, int)), Qt::UniqueConnection);
        }
    }
    m_helper = helper;
    m_cap = m_view->Capability();
}

JoystickPtzProcessor::View *JoystickPtzProcessor::Reset()
{
    if (m_helper) {
        // The signal connection is cut first, so the stop is invoked on the helper directly. An
        // active move timer together with a last direction means that a move is running.
        disconnect(this, nullptr, m_helper, nullptr);
        if (m_moveTimer.isActive() && m_lastDir != -1) {
            QMetaObject::invokeMethod(m_helper, "SlotSendPtzReq", Qt::DirectConnection,
                                      Q_ARG(LMX_PTZ_TYPE, LMX_PTZ_TYPE(m_lastDir)), Q_ARG(bool, false), Q_ARG(int, 0));
        }
    }
    m_moveTimer.stop();
    m_zoomTimer.stop();
    // Has to come before m_opticalZoom is cleared and m_view dropped: without either, a running
    // optical zoom would get no stop.
    SlotZoomChanged(0);
    m_opticalZoom = 0;
    m_curDir = -1;
    m_lastDir = -1;
    m_view.reset();
    m_helper = nullptr;
    m_cap = LensPtzCap();
    return nullptr;
}

int JoystickPtzProcessor::GetAxisPtzDir(int x, int y) const
{
    return GetPtzDir(x, -y, m_cap);
}

void JoystickPtzProcessor::SlotPanTiltChanged(int x, int y, int speedCtrl)
{
    const int dir = GetAxisPtzDir(x, y);
    // Only the sectors are directions; anything else (no direction, an unsupported count) is none.
    m_curDir = dir >= LMX_PTZ_DIR_FIRST && dir <= LMX_PTZ_DIR_LAST ? dir : -1;
    if (speedCtrl == PT_SPEED_CTRL_FIXED) {
        m_speed = 0;
    } else if (speedCtrl == PT_SPEED_CTRL_AMPLITUDE) {
        // For example, x 300 and y 400 give 2 and 3, root 3.6, speed 3; 511 and 511 give 5 and 5,
        // root 7.07, capped at 5.
        const int a = x / kSpeedDivisor;
        const int b = y / kSpeedDivisor;
        m_speed = qBound(1, int(std::sqrt(double(a * a + b * b))), kMaxSpeed);
    } else {
        return;
    }
    SendPtzRequest();
}

void JoystickPtzProcessor::SendPtzRequest()
{
    // A stop names the move it ends: the direction last sent.
    int dir = m_lastDir != -1 ? m_lastDir : 0;
    bool start = false;
    if (m_curDir == -1) {
        m_moveTimer.stop();
    } else {
        if (m_moveTimer.isActive()) {
            return;  // the change waits for the timer
        }
        // Started before the equality check below, so a stick held still keeps the timer cycling
        // while nothing is sent.
        m_moveTimer.start();
        dir = m_curDir;
        start = true;
    }
    if (m_curDir == m_lastDir && m_speed == m_lastSpeed) {
        return;
    }
    emit SigPtzRequest(LMX_PTZ_TYPE(dir), start, m_speed);
    m_lastDir = m_curDir;
    m_lastSpeed = m_speed;
}

void JoystickPtzProcessor::SlotStartNewDirContPtz()
{
    if (m_view && m_helper) {
        SendPtzRequest();
    }
}

void JoystickPtzProcessor::SlotZoomChanged(int z)
{
    if (!m_view) {
        return;
    }
    if (m_view->IsOpticalZoomEnabled() && !m_view->IsDigitalZoomed()) {
        if (std::abs(z) < kOpticalZoomFrom) {
            // The stop of the zoom running, in its direction: the twist at rest says none.
            if (m_opticalZoom != 0) {
                m_view->ZoomJoystick(m_opticalZoom > 0, false);
                m_opticalZoom = 0;
            }
        } else if (!m_zoomTimer.isActive()) {
            m_view->ZoomJoystick(z > 0, true);
            m_opticalZoom = z > 0 ? 1 : -1;
            // Until this runs out a further twist is dropped, not stored: a reversal takes effect
            // only with a later reading.
            m_zoomTimer.start();
        }
        return;
    }
    if (std::abs(z) > kDigitalZoomAbove && !m_zoomTimer.isActive()) {
        m_view->DigitalZoom(z > 0);
        m_zoomTimer.start();
    }
}
