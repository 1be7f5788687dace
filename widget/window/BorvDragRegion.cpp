/*
 * Dragging the body and dragging a handle both end in a plain geometry change, and the move and
 * resize events that follow make the handles adjust themselves. The handles are children of
 * another widget, so the show and hide events have to pass visibility on to them. A drag is kept
 * as the press point in global coordinates plus the position the region had then; (-1, -1) means
 * that none is running.
 */
#include "widget/window/BorvDragRegion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "skin/CursorMgr.h"
#include "widget/window/BorvResizeRegion.h"

BorvDragRegion::BorvDragRegion(QWidget *parent, QWidget *handleParent) : QWidget(parent)
{
    const BorvResizeRegion::ResizePosition positions[] = {
        BorvResizeRegion::RESIZE_LEFT,   BorvResizeRegion::RESIZE_TOP_LEFT,
        BorvResizeRegion::RESIZE_TOP,    BorvResizeRegion::RESIZE_TOP_RIGHT,
        BorvResizeRegion::RESIZE_RIGHT,  BorvResizeRegion::RESIZE_BOTTOM_RIGHT,
        BorvResizeRegion::RESIZE_BOTTOM, BorvResizeRegion::RESIZE_BOTTOM_LEFT};
    for (BorvResizeRegion::ResizePosition position : positions) {
        auto *handle = new BorvResizeRegion(handleParent, this, position);
        handle->SetRegionWidth(6);
        handle->SetRegionAlignment(RESIZE_REGION_HANDLE);
        handle->setFixedSize(6, 6);
        handle->setStyleSheet(
            QStringLiteral("BorvResizeRegion{border: 1px solid #0C507F; background-color: #19A1FF;}"));
        handle->hide();
        connect(handle, &BorvResizeRegion::SigDragForResize, this, &BorvDragRegion::SlotResize);
        m_handles.append(handle);
    }
    setCursor(GetCursor(CURSOR_OPEN_HAND));
    setMinimumSize(12, 12);
}

void BorvDragRegion::SetHandlesVisible(bool visible)
{
    for (BorvResizeRegion *handle : qAsConst(m_handles)) {
        handle->setVisible(visible);
        if (visible) {
            // With the usual handleParent the handles are siblings of the region, so they must be
            // raised to lie above it.
            handle->raise();
        }
    }
}

void BorvDragRegion::SetEditable(bool editable)
{
    m_editable = editable;
    // isHidden() is false for a region whose parent is merely not shown yet, so its handles are
    // then already prepared to appear with it.
    SetHandlesVisible(editable && !isHidden());
    setCursor(GetCursor(editable ? CURSOR_OPEN_HAND : CURSOR_POINTING_HAND));
}

void BorvDragRegion::UpdateResizeRegion()
{
    for (BorvResizeRegion *handle : qAsConst(m_handles)) {
        handle->AdjustGeomToParentWin();
    }
}

void BorvDragRegion::SlotResize(QRect Rect)
{
    QWidget *parent = parentWidget();
    // The part outside is cut off, not pushed back in: in a 100x100 parent, x -10 with width 50
    // becomes x 0 with width 40.
    const QRect clipped = parent ? Rect.intersected(QRect(0, 0, parent->width(), parent->height())) : Rect;
    if (clipped != geometry()) {
        setGeometry(clipped);
        emit SigResized();
    }
}

void BorvDragRegion::mousePressEvent(QMouseEvent *event)
{
    if (m_editable) {
        m_pressPos = event->globalPos();
        m_startPos = pos();
        setCursor(GetCursor(CURSOR_CLOSED_HAND));
    } else {
        emit SigSelected();
    }
    QWidget::mousePressEvent(event);
}

void BorvDragRegion::mouseMoveEvent(QMouseEvent *event)
{
    if (m_editable && m_pressPos != QPoint(-1, -1) && parentWidget()) {
        // Global positions are needed because the region moves under the cursor, which would shift
        // local ones. With start x 80, a drag of +50, parent width 100 and region width 30, x
        // becomes min(130, 70) = 70.
        const QPoint delta = event->globalPos() - m_pressPos;
        // The upper limit first: a region larger than its parent sits at 0.
        const int x = qMax(0, qMin(m_startPos.x() + delta.x(), parentWidget()->width() - width()));
        const int y = qMax(0, qMin(m_startPos.y() + delta.y(), parentWidget()->height() - height()));
        move(x, y);
    }
    QWidget::mouseMoveEvent(event);
}

void BorvDragRegion::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_editable && m_pressPos != QPoint(-1, -1)) {
        if (event->globalPos() != m_pressPos) {
            emit SigResized();
        }
        m_pressPos = QPoint(-1, -1);
        m_startPos = QPoint(-1, -1);
        setCursor(GetCursor(CURSOR_OPEN_HAND));
    }
    QWidget::mouseReleaseEvent(event);
}

void BorvDragRegion::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    SetHandlesVisible(m_editable);
}

void BorvDragRegion::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hiding the region does not hide widgets that are not its children.
    SetHandlesVisible(false);
}

void BorvDragRegion::moveEvent(QMoveEvent *event)
{
    UpdateResizeRegion();
    QWidget::moveEvent(event);
}

void BorvDragRegion::resizeEvent(QResizeEvent *event)
{
    UpdateResizeRegion();
    QWidget::resizeEvent(event);
}

void BorvDragRegion::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
