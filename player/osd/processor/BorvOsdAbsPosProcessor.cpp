/*
 * Turns mouse presses on the video into position requests for a PTZ camera. A press goes through
 * DoPressEvent either at once or after the click delay, and a repeat timer feeds the current
 * cursor position into the same function while the button is down. DoPressEvent maps the point
 * through the player's crop and emits SigAbsRequest. Press, release and double-click share the
 * pending flag and the two timers.
 */
#include "player/osd/processor/BorvOsdAbsPosProcessor.h"

#include <QCursor>
#include <QMouseEvent>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"

namespace BorvOsdAbsPosProcessorFile {
// The picture's coordinate span of the player's crop rectangle.
const qint64 kPictureSpan = 4096;
}  // namespace BorvOsdAbsPosProcessorFile

BorvOsdAbsPosProcessor::BorvOsdAbsPosProcessor(BorvOsdPanel *panel, bool delayedClick)
    : BorvOsdProcessorBase(panel, QStringLiteral("Abs")), m_delayedClick(delayedClick)
{
    SetPriority(OSD_CTRL_PRIO_LOW);
    // The click delay fires once for each start, while the repeat timer stays periodic until a
    // release stops it.
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(kClickDelayMs);
    m_repeatTimer.setInterval(kRepeatMs);
    connect(&m_pressTimer, &QTimer::timeout, this, &BorvOsdAbsPosProcessor::SlotPendingPress);
    connect(&m_repeatTimer, &QTimer::timeout, this, &BorvOsdAbsPosProcessor::SlotRepeatAbs);
}

BorvOsdAbsPosProcessor::~BorvOsdAbsPosProcessor()
{
    m_pressTimer.stop();
}

void BorvOsdAbsPosProcessor::HandleEvent(QEvent *event)
{
    // Every event of the panel comes here (cursor changes, enters, keys), only some of them mouse ones.
    const auto at = [event] { return static_cast<QMouseEvent *>(event)->localPos().toPoint(); };
    // The lambda casts only when it is called, so an event that is not a mouse event is never read
    // as one.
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
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::Enter:
        Activate();
        break;
    default:
        break;
    }
}

void BorvOsdAbsPosProcessor::Activate()
{
    UpdateCursor(CURSOR_PTZ_ABSOLUTE);
}

void BorvOsdAbsPosProcessor::Deactivate() {}

void BorvOsdAbsPosProcessor::ChangeCursorType(bool pressed)
{
    UpdateCursor(pressed ? CURSOR_PTZ_ABSOLUTE_PRESSED : CURSOR_PTZ_ABSOLUTE);
}

void BorvOsdAbsPosProcessor::SlotSetAbsMode(bool on)
{
    // Set before the control right changes hands, so code reached from those calls already sees
    // the new mode.
    m_absMode = on;
    if (on) {
        TakeControlRight(true);
    } else if (HasControlRight()) {
        LoseControlRight();
    }
}

void BorvOsdAbsPosProcessor::HandlePressEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandlePressEvent(): Pos=[%d,%d]", point.x(), point.y());
    ChangeCursorType(true);
    // Started before the branch below, so immediate and delayed presses both repeat. A delayed
    // press held down is sent after about 200 ms, then again about 1000 and 2000 ms after the
    // press.
    m_repeatTimer.start();
    if (!m_delayedClick || m_pressPending) {
        DoPressEvent(point);
        return;
    }
    m_pressPending = true;
    m_pendingPress = point;
    m_pressTimer.start();
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "HandlePressEvent(): Start");
}

void BorvOsdAbsPosProcessor::HandleReleaseEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandleReleaseEvent(): Pos=[%d,%d]", point.x(), point.y());
    ChangeCursorType(false);
    // Only the repeat ends here. The delay timer keeps running, which is how a quick click still
    // gets sent.
    m_repeatTimer.stop();
}

void BorvOsdAbsPosProcessor::HandleDblClickEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "HandleDblCLickEvent(): Pos=[%d,%d]", point.x(), point.y());
    // Qt delivers the second press of a double-click as this event, so cancelling the waiting
    // first press leaves nothing to send. Without the delay the event counts as one more press.
    if (m_delayedClick) {
        m_pressPending = false;
        m_pressTimer.stop();
        return;
    }
    HandlePressEvent(point);
}

void BorvOsdAbsPosProcessor::DoPressEvent(QPoint point)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "DoPressEvent(): Pos=[%d,%d]", point.x(), point.y());
    emit SigAbsRequest(MapPoint(point));
}

void BorvOsdAbsPosProcessor::SlotPendingPress()
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "SlotPendingPress");
    // Cleared before the request goes out, so a press handled during the emit starts a wait of its
    // own.
    m_pressPending = false;
    DoPressEvent(m_pendingPress);
}

void BorvOsdAbsPosProcessor::SlotRepeatAbs()
{
    BorvOsdPanel *panel = GetOsdPanel();
    if (!panel) {
        return;
    }
    // Move events do not record a position, so the cursor is read afresh. Outside the panel
    // nothing is sent, but the timer runs on and requests resume once the cursor is back.
    const QPoint point = panel->mapFromGlobal(QCursor::pos());
    const bool inside = QRect(0, 0, panel->width(), panel->height()).contains(point);
    if (inside) {
        DoPressEvent(point);
    }
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG3, "Point = [%d, %d], containts = [%d]", point.x(), point.y(), inside);
}

QPoint BorvOsdAbsPosProcessor::MapPoint(QPoint point) const
{
    const BorvOsdPanel *panel = GetOsdPanel();
    if (!panel) {
        return QPoint();
    }
    const BorvPlayer *player = panel->GetPlayer();
    // Without a player the whole picture is assumed. A QRect built from two points includes both
    // corners, so this one is 4096 wide and high.
    const QRect crop = player ? player->GetCropRect() : QRect(QPoint(0, 0), QPoint(4095, 4095));
    const QPoint mapped = MapThroughCrop(point, panel->size(), crop);
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG2, "Level[%f] ViewRect[%d, %d] Pos[%d, %d] Maped[%d, %d]",
             BorvOsdPanel::GetScaleRatio(player ? player->GetZoomLevel() : 4), 0, 0, point.x(), point.y(), mapped.x(),
             mapped.y());
    return mapped;
}

QPoint BorvOsdAbsPosProcessor::MapThroughCrop(QPoint point, QSize panel, const QRect &crop)
{
    using BorvOsdAbsPosProcessorFile::kPictureSpan;
    // At least 1, because both are divisors. The products need 64 bits: 4096 x 1000 x 640 already
    // exceeds the int range. With a panel 1280 wide and a crop from 1024 with width 2048, the
    // middle point 640 gives x 320.
    const qint64 w = qMax(1, panel.width());
    const qint64 h = qMax(1, panel.height());
    // The picture coordinate under the point, scaled to the frame in one step so that an
    // unzoomed picture maps exactly as point x 640 / width.
    const qint64 x = (crop.left() * w + point.x() * qint64(crop.width())) * kFrameWidth / (kPictureSpan * w);
    // For a panel 720 high and a crop from 2048 with height 2048, the top row maps to y 240, the
    // middle of the frame.
    const qint64 y = (crop.top() * h + point.y() * qint64(crop.height())) * kFrameHeight / (kPictureSpan * h);
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}
