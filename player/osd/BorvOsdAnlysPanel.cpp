/*
 * Spreads mouse and paint events over three elements held in one list, whose order decides who is
 * asked and who is painted first. The first element to take a press becomes m_dragged and gets the
 * moves until the release; without one, the visible elements are asked for a hover. Each press or
 * move starts from the arrow cursor, so it comes back when no element sets another. The elements
 * own the shapes, and the panel forwards the setters and builds the texts.
 */
#include "player/osd/BorvOsdAnlysPanel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "core/JournalSender.h"

BorvOsdAnlysPanel::BorvOsdAnlysPanel(QWidget *parent)
    : QWidget(parent), BorvOsdFeatureBase(QStringLiteral("Analysis")), m_obj(this), m_zone(this), m_quad(this)
{
    m_elements = {&m_obj, &m_zone, &m_quad};
    VertexImageSet::Instance().Init();
    // Without tracking, Qt sends moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setCursor(GetCursor(CURSOR_ARROW));
    hide();
}

void BorvOsdAnlysPanel::UpdateElementVisibility(EDetectType type)
{
    // Relies on the types from motion to foreign object having consecutive values; the last of
    // them shows both grid and square.
    const bool grid = type >= DETECT_TYPE_MOTION && type <= DETECT_TYPE_FOREIGN_OBJECT;
    m_obj.SetVisible(type == DETECT_TYPE_FOREIGN_OBJECT);
    m_zone.SetVisible(grid);
    m_quad.SetVisible(type == DETECT_TYPE_LOITERING);
}

void BorvOsdAnlysPanel::SetObjectSize(int size)
{
    m_obj.SetObjectSize(size);
}

void BorvOsdAnlysPanel::SetDetectionZone(const DetectionZone &zone)
{
    m_zone.SetDetectZone(zone);
}

void BorvOsdAnlysPanel::SetDetectionQuad(const DetectionQuad &quad)
{
    m_quad.SetDetectQuad(quad);
}

void BorvOsdAnlysPanel::SetDetectionZoneValue(AnlysZoneValue value)
{
    m_zone.SetZoneValue(value);
}

void BorvOsdAnlysPanel::FillAllDetectionZone(AnlysZoneValue value)
{
    m_zone.FillAll(value);
}

QString BorvOsdAnlysPanel::GetDetectionLine() const
{
    return QStringLiteral("2500,5000,7500,5000,");
}

QString BorvOsdAnlysPanel::GetDetectionQuad() const
{
    QString text;
    for (int value : m_quad.GetDetectQuad().values) {
        text += QString::number(value) + QLatin1Char(',');
    }
    return text;
}

QString BorvOsdAnlysPanel::GetDetectionZone() const
{
    const DetectionZone &zone = m_zone.GetDetectZone();
    QString text;
    text.reserve(DetectionZone::kCells);
    for (int row = 0; row < DetectionZone::kRows; ++row) {
        for (int column = 0; column < DetectionZone::kColumns; ++column) {
            // One character per cell holds only for values 0 to 9; with 40 columns, column 3 of
            // row 2 is then character 83.
            text += QString::number(zone.At(column, row));
        }
    }
    return text;
}

void BorvOsdAnlysPanel::SlotShowPanel()
{
    if (IsEnabled()) {
        show();
        raise();
    }
}

void BorvOsdAnlysPanel::SlotHidePanel()
{
    hide();
}

// ---- input --------------------------------------------------------------------------------

QPoint BorvOsdAnlysPanel::ClampedPos(const QPointF &pos) const
{
    // Needs an area: with width 0 the upper bound would be -1, below the lower one. A drag may
    // leave the panel, and at width 1920 an x of 1925 becomes 1919.
    return QPoint(qBound(0, qRound(pos.x()), width() - 1), qBound(0, qRound(pos.y()), height() - 1));
}

void BorvOsdAnlysPanel::ApplyCursor(CURSOR_TYPE type)
{
    if (type != m_cursorType) {
        m_cursorType = type;
        setCursor(GetCursor(type));
    }
}

void BorvOsdAnlysPanel::mousePressEvent(QMouseEvent *event)
{
    // The cell and standard-point maths divide by the panel's size.
    if (!HasArea()) {
        return;
    }
    const QPoint pos = ClampedPos(event->localPos());
    if (m_dragged) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Element dragged before mouse pressed");
    }
    // The old target gets no release; the press looks for a target afresh.
    m_dragged = nullptr;
    CURSOR_TYPE cursor = CURSOR_ARROW;
    for (AnlysElementBase *element : m_elements) {
        if (!element->IsVisible()) {
            continue;
        }
        bool handled = false;
        element->MousePress(handled, cursor, pos);
        if (handled) {
            m_dragged = element;
            break;
        }
    }
    ApplyCursor(cursor);
}

void BorvOsdAnlysPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!HasArea()) {
        return;
    }
    const QPoint pos = ClampedPos(event->localPos());
    CURSOR_TYPE cursor = CURSOR_ARROW;
    bool handled = false;
    if (m_dragged) {
        // An element hidden during its drag gets no more moves but stays the target until the
        // release, so no other takes over.
        if (m_dragged->IsVisible()) {
            m_dragged->MouseMove(handled, cursor, true, pos);
        }
    } else {
        for (AnlysElementBase *element : m_elements) {
            if (element->IsVisible()) {
                element->MouseMove(handled, cursor, false, pos);
                if (handled) {
                    break;
                }
            }
        }
    }
    ApplyCursor(cursor);
}

void BorvOsdAnlysPanel::mouseReleaseEvent(QMouseEvent *)
{
    if (!HasArea()) {
        return;
    }
    if (m_dragged) {
        if (m_dragged->IsVisible()) {
            m_dragged->MouseRelease();
        }
    } else {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Element not dragged before mouse release");
    }
    // Has to be cleared before the synthetic move, which would otherwise reach the element as a
    // further drag.
    m_dragged = nullptr;
    SyntheticMove();
}

void BorvOsdAnlysPanel::SyntheticMove()
{
    const QPointF local = mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, local, mapToGlobal(local.toPoint()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Called directly to redo hover and cursor at the pointer's place although the mouse has not
    // moved.
    mouseMoveEvent(&move);
}

void BorvOsdAnlysPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shapes are in standard units and shift in pixels with the size, so a resting pointer may
    // now be over something else.
    SyntheticMove();
}

void BorvOsdAnlysPanel::wheelEvent(QWheelEvent *event)
{
    // The base class ignores the wheel event, so Qt passes it on to the parent widget.
    QWidget::wheelEvent(event);
}

void BorvOsdAnlysPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (AnlysElementBase *element : m_elements) {
        if (element->IsVisible()) {
            // One painter serves all elements, so each has to put back the pen and brush it
            // changes.
            element->Paint(painter);
        }
    }
}
