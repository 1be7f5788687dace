/*
 * Keeps apart where the cursor is (m_curDir) and what was asked of the camera (m_lastSentDir and
 * m_movingDir). Presses, releases and sector changes all end in SendPtzRequest, which reads
 * m_curDir and not the position of the click. With m_delayedClick, press and release first pass
 * through m_pressTimer and m_releaseTimer; m_newDirTimer spaces the start requests and picks up a
 * direction that was held back. SlotResetPanel drops whatever is waiting.
 */
#include "player/osd/processor/BorvOsdPtzProcessor.h"

#include <QCursor>
#include <QMouseEvent>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/osd/BorvOsdPanel.h"
#include "store/sMediaInfo.h"
#include "storeutil/PtzGeometryUtils.h"

BorvOsdPtzProcessor::BorvOsdPtzProcessor(BorvOsdPanel *panel, const LensPtzCap *cap, bool delayedClick)
    : BorvOsdProcessorBase(panel, QStringLiteral("Ptz")), m_cap(cap), m_delayedClick(delayedClick)
{
    SetPriority(OSD_CTRL_PRIO_NORMAL);
    for (QTimer *timer : {&m_pressTimer, &m_releaseTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(kClickDelayMs);
    }
    m_newDirTimer.setSingleShot(true);
    m_newDirTimer.setInterval(kNewDirectionMs);
    connect(&m_pressTimer, &QTimer::timeout, this, &BorvOsdPtzProcessor::SlotPendingPress);
    connect(&m_releaseTimer, &QTimer::timeout, this, &BorvOsdPtzProcessor::SlotPendingRelease);
    connect(&m_newDirTimer, &QTimer::timeout, this, &BorvOsdPtzProcessor::SlotStartNewDirContPtz);
}

BorvOsdPtzProcessor::~BorvOsdPtzProcessor()
{
    SlotResetPanel();
}

int BorvOsdPtzProcessor::GetDirectionCount() const
{
    return m_cap ? m_cap->ptzDirection : 0;
}

void BorvOsdPtzProcessor::HandleEvent(QEvent *event)
{
    // Every event of the panel comes here (cursor changes, enters, keys), only some of them mouse ones.
    const auto at = [event] { return static_cast<QMouseEvent *>(event)->localPos().toPoint(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        HandlePressEvent(at());
        break;
    case QEvent::MouseButtonRelease:
        HandleReleaseEvent(at());
        break;
    case QEvent::MouseButtonDblClick:
        HandleDblClickEvent(at());
        break;
    case QEvent::MouseMove:
        if (GetDirectionCount() != 0) {
            UpdateCursorDir(at());
        }
        emit SigShowOsdBtnPanel();
        break;
    default:
        break;
    }
}

void BorvOsdPtzProcessor::Activate()
{
    // With no sector remembered, UpdateCursorDir below takes any sector as new and, with the
    // button held, also asks for a move.
    m_curDir = LMX_PTZ_NONE;
    m_lastSentDir = LMX_PTZ_NONE;
    if (GetDirectionCount() != 0) {
        if (BorvOsdPanel *panel = GetOsdPanel()) {
            // Force the cursor for the present place even when its sector is unchanged.
            const QPoint point = panel->mapFromGlobal(QCursor::pos());
            UpdateCursorDir(point);
            UpdateCursor(DirCursor(m_pressed));
        }
    }
}

void BorvOsdPtzProcessor::Deactivate()
{
    m_curDir = LMX_PTZ_NONE;
    m_lastSentDir = LMX_PTZ_NONE;
}

CURSOR_TYPE BorvOsdPtzProcessor::DirCursor(bool pressed) const
{
    if (GetDirectionCount() <= 0 || m_curDir < LMX_PTZ_DIR_FIRST || m_curDir > LMX_PTZ_DIR_LAST) {
        return CURSOR_ARROW;
    }
    // The direction's value is itself the offset, so both cursor ranges must run in the order of
    // the directions.
    return static_cast<CURSOR_TYPE>(m_curDir + (pressed ? CURSOR_PTZ_DIR_01_PRESSED : CURSOR_PTZ_DIR_01));
}

void BorvOsdPtzProcessor::ChangeCursorType(bool pressed)
{
    UpdateCursor(DirCursor(pressed));
    m_pressed = pressed;
}

void BorvOsdPtzProcessor::UpdateCursorDir(QPoint point)
{
    const BorvOsdPanel *panel = GetOsdPanel();
    if (!panel || !m_cap) {
        return;
    }
    // Offsets from the centre, with y turned to point up: in a 640 x 360 panel the point (480, 90)
    // becomes (160, 90), right and above.
    int dir = GetPtzDir(point.x() - panel->width() / 2, panel->height() / 2 - point.y(), *m_cap);
    if (dir < LMX_PTZ_DIR_FIRST || dir > LMX_PTZ_DIR_LAST) {
        // A direction count the helper does not know gives no sector either.
        dir = LMX_PTZ_NONE;
    }
    if (dir == m_curDir) {
        return;
    }
    m_curDir = static_cast<LMX_PTZ_TYPE>(dir);
    UpdateCursor(DirCursor(m_pressed));
    if (m_pressed) {
        SendPtzRequest(true);
    }
}

void BorvOsdPtzProcessor::SendPtzRequest(bool start)
{
    if (start) {
        // Only starts are held back, never a stop. With a start at 0 ms, a sector entered at 200
        // ms is dropped here and sent by SlotStartNewDirContPtz at about 500 ms, if the cursor is
        // still in it.
        if (m_newDirTimer.isActive()) {
            return;
        }
        m_newDirTimer.start();
    }
    m_lastSentDir = m_curDir;
    LMX_PTZ_TYPE dir = m_curDir;
    if (start) {
        // Crossing the centre keeps the last real sector, because a release there has to name the
        // move it stops.
        if (dir != LMX_PTZ_NONE) {
            m_movingDir = dir;
        }
    } else {
        // Released over the centre (no sector): the move that runs is the one to stop.
        if (dir == LMX_PTZ_NONE) {
            dir = m_movingDir;
        }
        m_movingDir = LMX_PTZ_NONE;
    }
    emit SigPtzRequest(dir, start);
}

void BorvOsdPtzProcessor::SlotStartNewDirContPtz()
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "SlotStartNewDirContPtz");
    const BorvOsdPanel *panel = GetOsdPanel();
    const PtzActionHelper *helper = panel ? panel->GetPtzControl() : nullptr;
    // A released button or a direction already sent needs nothing more; without a helper to ask,
    // no move is assumed to be continuous.
    if (m_pressed && m_curDir != m_lastSentDir && helper && helper->IsPtzContinuous(m_curDir)) {
        SendPtzRequest(true);
    }
}

void BorvOsdPtzProcessor::HandlePressEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandlePressEvent(): Pos=[%d,%d]", point.x(), point.y());
    UpdateCursor(DirCursor(true));
    m_pressed = true;
    if (!m_delayedClick || m_pressPending) {
        DoPressEvent(point);
        return;
    }
    m_pressPending = true;
    m_pendingPress = point;
    m_pressTimer.start();
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "HandlePressEvent(): Start");
}

void BorvOsdPtzProcessor::DoPressEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "DoPressEvent(): Pos=[%d,%d]", point.x(), point.y());
    SendPtzRequest(true);
}

void BorvOsdPtzProcessor::HandleReleaseEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandleReleaseEvent(): Pos=[%d,%d]", point.x(), point.y());
    UpdateCursor(DirCursor(false));
    if (!m_pressed) {
        // Its press went elsewhere: the click that focused the cell (the processor got the
        // control right between the press and the release). Nothing moved, nothing to stop.
        return;
    }
    m_pressed = false;
    // The press has not been sent yet, so the release waits as long to keep the stop behind the
    // start: pressed at 0 ms and released at 80 ms, they leave at about 200 and 280 ms. Released
    // at 250 ms, the stop leaves at once.
    if (m_delayedClick && m_pressPending) {
        m_pendingRelease = point;
        m_releaseTimer.start();
        VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "HandleReleaseEvent(): Start");
        return;
    }
    DoReleaseEvent(point);
}

void BorvOsdPtzProcessor::DoReleaseEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "DoReleaseEvent(): Pos=[%d,%d]", point.x(), point.y());
    // Sent whether or not an auto pan runs, since its state is not kept here.
    emit SigAutoPanRequest(false);
    SendPtzRequest(false);
}

void BorvOsdPtzProcessor::HandleDblClickEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandleDblCLickEvent(): Pos=[%d,%d]", point.x(), point.y());
    if (m_delayedClick) {
        // The button is down again (the double-click stands for the second press).
        m_pressed = true;
        // Both halves of a first click that still waits are dropped. With no press pending, the
        // release that ends the double-click is not delayed and sends its stop at once.
        m_pressPending = false;
        m_pressTimer.stop();
        m_releaseTimer.stop();
        return;
    }
    HandlePressEvent(point);
}

void BorvOsdPtzProcessor::SlotPendingPress()
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "SlotPendingPress");
    // From here on a release goes out directly, as its start is no longer waiting.
    m_pressPending = false;
    DoPressEvent(m_pendingPress);
}

void BorvOsdPtzProcessor::SlotPendingRelease()
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "SlotPendingRelease");
    DoReleaseEvent(m_pendingRelease);
}

void BorvOsdPtzProcessor::SlotResetPanel()
{
    // Forgetting the held button also makes HandleReleaseEvent ignore the release that may still
    // follow.
    m_pressPending = false;
    m_pressed = false;
    m_pressTimer.stop();
    m_releaseTimer.stop();
    m_newDirTimer.stop();
}
