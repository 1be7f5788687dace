/*
 * Draws the selection rectangle as a child widget of the panel and hands its geometry on when the
 * button goes up. m_start carries the drag: a press sets it, moves reach DrawZoomInRect only while
 * it is set, and the release or Deactivate clears it. ZoomRect does the arithmetic without
 * touching any state, and the widget's visibility tells the release whether there is a rectangle
 * to zoom into.
 */
#include "player/osd/processor/BorvOsdDragZoomProcessor.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

#include "player/osd/BorvOsdPanel.h"
#include "skin/Skin.h"

namespace BorvOsdDragZoomProcessorFile {
const QPoint kNoPoint(-1, -1);

QString RectStyleSheet()
{
    const Skin *skin = GetSkinInstance();
    if (!skin) {
        return QString();
    }
    const int border = skin->GetInt(SKIN_MODULE::BORV_OSD_DRAG_ZOOM_PROCESSOR,
                                    SKIN_BORV_OSD_DRAG_ZOOM_PROCESSOR::ZOOM_RECT_BORDER);
    const QColor color = skin->GetColor(SKIN_MODULE::BORV_OSD_DRAG_ZOOM_PROCESSOR,
                                        SKIN_BORV_OSD_DRAG_ZOOM_PROCESSOR::ZOOM_RECT_COLOR);
    const int padding = skin->GetInt(SKIN_MODULE::BORV_OSD_DRAG_ZOOM_PROCESSOR,
                                     SKIN_BORV_OSD_DRAG_ZOOM_PROCESSOR::ZOOM_RECT_PADDING);
    return QStringLiteral("QWidget{background-color: transparent; border: ") + QString::number(border) +
           QStringLiteral("px dashed ") + color.name() + QStringLiteral(";margin: 0px; ") + QStringLiteral("padding: ") +
           QString::number(padding) + QStringLiteral("px; ") + QStringLiteral("}");
}

// How far along the vector (x, y) from s the panel's edge lies; a zero component never limits.
double EdgeFactor(double x, double y, QPoint s, int right, int bottom)
{
    // The smaller factor wins, that is, the edge reached first. From (600, 100) along (100, 56.25)
    // with right 639 and bottom 359 the factors are 0.39 and about 4.6, so the result is 0.39.
    double k = std::numeric_limits<double>::infinity();
    if (x != 0.0) {
        k = std::min(k, ((x >= 0 ? right : 0) - s.x()) / x);
    }
    if (y != 0.0) {
        k = std::min(k, ((y >= 0 ? bottom : 0) - s.y()) / y);
    }
    // A zero vector leaves infinity, which must not reach the multiplication in ZoomRect; a start
    // beyond the edge gives a negative factor, held at 0.
    return std::isfinite(k) ? std::max(0.0, k) : 0.0;
}
}  // namespace BorvOsdDragZoomProcessorFile

BorvOsdDragZoomProcessor::BorvOsdDragZoomProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("DragZoom"))
{
    SetPriority(OSD_CTRL_PRIO_LOW);
    m_rectWidget = new QWidget(panel);
    // Mouse events pass through the rectangle to the panel beneath it, although it lies under the
    // cursor.
    m_rectWidget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_rectWidget->setAttribute(Qt::WA_StyledBackground, true);
    m_rectWidget->setStyleSheet(BorvOsdDragZoomProcessorFile::RectStyleSheet());
    m_rectWidget->hide();
}

void BorvOsdDragZoomProcessor::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        UpdateMouseStatus(true, static_cast<QMouseEvent *>(event)->localPos().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        UpdateMouseStatus(false, static_cast<QMouseEvent *>(event)->localPos().toPoint());
        break;
    case QEvent::MouseMove:
        if (m_start == BorvOsdDragZoomProcessorFile::kNoPoint) {
            emit SigShowOsdBtnPanel();
        } else {
            DrawZoomInRect(static_cast<QMouseEvent *>(event)->localPos().toPoint());
        }
        break;
    case QEvent::Enter:
        Activate();
        break;
    default:
        break;
    }
}

void BorvOsdDragZoomProcessor::Activate()
{
    UpdateCursor(CURSOR_CROSS_WHITE);
}

void BorvOsdDragZoomProcessor::Deactivate()
{
    m_start = BorvOsdDragZoomProcessorFile::kNoPoint;
}

void BorvOsdDragZoomProcessor::UpdateMouseStatus(bool pressed, QPoint point)
{
    if (pressed) {
        m_start = point;
        UpdateCursor(CURSOR_CROSS_WHITE_PRESSED);
        return;
    }
    // A click without a move never showed the widget, so it zooms nothing. The visibility has to
    // be tested before the widget is hidden below.
    const QRect rect = m_rectWidget->geometry();
    if (m_rectWidget->isVisible() && rect.right() >= rect.left() && rect.bottom() >= rect.top()) {
        emit SigDragZoom(rect);
    }
    // Cleared before GenMouseMoveEvent, so that a move handled from there on counts as hovering
    // and draws nothing.
    m_start = BorvOsdDragZoomProcessorFile::kNoPoint;
    m_rectWidget->hide();
    if (BorvOsdPanel *panel = GetOsdPanel()) {
        panel->GenMouseMoveEvent();
    }
    emit SigUncheckDragZoom();
}

QRect BorvOsdDragZoomProcessor::ZoomRect(QPoint s, QPoint p, int width, int height)
{
    if (p == s) {
        return QRect(s, QSize(1, 1));
    }
    const double dx = p.x() - s.x();
    const double dy = p.y() - s.y();
    // Two candidates have the panel's ratio: a keeps the drag's width, b its height, and the
    // longer one covers the point. In a 640 x 360 panel, (100, 100) to (260, 120) gives a = (160,
    // 90) and b = (35.6, 20), so a wins and the far corner is (260, 190).
    const double ax = dx;
    const double ay = std::copysign(std::fabs(dx * height / width), dy);
    // The sign follows the drag; a straight vertical one has dx 0 and opens to the right.
    const double bx = std::copysign(std::fabs(dy * width / height), dx);
    const double by = dy;
    const bool useA = ax * ax + ay * ay > bx * bx + by * by;
    const double x = useA ? ax : bx;
    const double y = useA ? ay : by;
    const double vx = std::round(x);
    const double vy = std::round(y);
    QPoint end(s.x() + static_cast<int>(vx), s.y() + static_cast<int>(vy));
    if (!QRect(0, 0, width, height).contains(end)) {
        // Scaling both components alike keeps the ratio: in that panel (600, 100) to (700, 110)
        // ends at (639, 122) instead of (700, 156).
        const double k = BorvOsdDragZoomProcessorFile::EdgeFactor(x, y, s, width - 1, height - 1);
        end = QPoint(s.x() + static_cast<int>(std::round(k * vx)), s.y() + static_cast<int>(std::round(k * vy)));
    }
    return QRect(s, end).normalized();
}

void BorvOsdDragZoomProcessor::DrawZoomInRect(QPoint point)
{
    const BorvOsdPanel *panel = GetOsdPanel();
    // ZoomRect divides by both panel sizes, so an empty panel must stop here.
    if (!panel || m_start == BorvOsdDragZoomProcessorFile::kNoPoint || panel->width() - 1 < 0 || panel->height() - 1 < 0) {
        return;
    }
    if (m_rectWidget->isHidden()) {
        emit SigHideOsdBtnPanel();
    }
    const QRect rect = ZoomRect(m_start, point, panel->width(), panel->height());
    m_rectWidget->setGeometry(rect);
    if (point != m_start) {
        m_rectWidget->show();
        m_rectWidget->raise();
    }
}

void BorvOsdDragZoomProcessor::SlotSetDragZoom(bool on)
{
    // Only reported through IsDragZoomMode; no handler here tests it.
    m_dragMode = on;
    if (on) {
        TakeControlRight(true);
    } else {
        LoseControlRight();
    }
}
