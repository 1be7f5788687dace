#include "widget/window/BorvResizeRegion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"
#include "widget/window/MainDialogBase.h"

BorvResizeRegion::BorvResizeRegion(QWidget *parent, QWidget *target, ResizePosition position)
    : QWidget(parent), m_target(target), m_position(position)
{
    Init();
}

BorvResizeRegion::BorvResizeRegion(QWidget *target, ResizePosition position)
    : QWidget(target), m_target(target), m_position(position)
{
    Init();
}

void BorvResizeRegion::Init()
{
    m_pressX = 0;
    m_pressY = 0;
    m_startRect = QRect();
    SetCursorStyle();
    m_regionWidth = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_RESIZE_REGION,
                                              SKIN_BORV_RESIZE_REGION::RESIZE_REGION_WIDTH);
    m_alignment = RESIZE_REGION_INSIDE;
    AdjustGeomToParentWin();
    raise();
}

void BorvResizeRegion::SetRegionWidth(int width)
{
    m_regionWidth = width;
}

void BorvResizeRegion::SetRegionAlignment(ResizeRegionType alignment)
{
    m_alignment = alignment;
}

void BorvResizeRegion::SetCursorStyle()
{
    switch (m_position) {
        case RESIZE_LEFT:
        case RESIZE_RIGHT:
            setCursor(Qt::SizeHorCursor);
            break;
        case RESIZE_TOP:
        case RESIZE_BOTTOM:
            setCursor(Qt::SizeVerCursor);
            break;
        case RESIZE_TOP_LEFT:
        case RESIZE_BOTTOM_RIGHT:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case RESIZE_TOP_RIGHT:
        case RESIZE_BOTTOM_LEFT:
            setCursor(Qt::SizeBDiagCursor);
            break;
    }
}

void BorvResizeRegion::AdjustGeomToParentWin()
{
    if (!m_target) {
        return;
    }
    const int w = m_target->width();
    const int h = m_target->height();
    const int a = m_regionWidth;
    QRect rect(0, 0, a, a);
    if (m_alignment == RESIZE_REGION_INSIDE) {
        switch (m_position) {
            case RESIZE_LEFT:
                rect = QRect(0, a, a, h - 2 * a);
                break;
            case RESIZE_RIGHT:
                rect = QRect(w - a, a, a, h - 2 * a);
                break;
            case RESIZE_TOP:
                rect = QRect(a, 0, w - 2 * a, a);
                break;
            case RESIZE_BOTTOM:
                rect = QRect(a, h - a, w - 2 * a, a);
                break;
            case RESIZE_TOP_LEFT:
                rect = QRect(0, 0, a, a);
                break;
            case RESIZE_TOP_RIGHT:
                rect = QRect(w - a, 0, a, a);
                break;
            case RESIZE_BOTTOM_LEFT:
                rect = QRect(0, h - a, a, a);
                break;
            case RESIZE_BOTTOM_RIGHT:
                rect = QRect(w - a, h - a, a, a);
                break;
        }
    } else if (m_alignment == RESIZE_REGION_HANDLE) {
        const int half = static_cast<int>(a / 2.0);
        int x = static_cast<int>((w - a) / 2.0);
        int y = static_cast<int>((h - a) / 2.0);
        if (m_position & RESIZE_LEFT) {
            x = -half;
        } else if (m_position & RESIZE_RIGHT) {
            x = static_cast<int>(w - a / 2.0);
        }
        if (m_position & RESIZE_TOP) {
            y = -half;
        } else if (m_position & RESIZE_BOTTOM) {
            y = static_cast<int>(h - a / 2.0);
        }
        rect = QRect(x, y, a, a);
    }
    QWidget *parent = parentWidget();
    if (parent && parent != m_target) {
        rect.moveTopLeft(parent->mapFromGlobal(m_target->mapToGlobal(rect.topLeft())));
    }
    setGeometry(rect);
}

QWidget *BorvResizeRegion::MainDialog() const
{
    if (QWidget *registered = GetMainDialog()) {
        return registered;
    }
    return m_target ? m_target->window() : nullptr;
}

void BorvResizeRegion::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPos();
    m_pressX = global.x();
    m_pressY = global.y();
    m_startRect = m_target ? m_target->geometry() : QRect();
    QWidget::mousePressEvent(event);
}

void BorvResizeRegion::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton && !m_startRect.isNull() && m_target) {
        const QPoint global = event->globalPos();
        const int dx = global.x() - m_pressX;
        const int dy = global.y() - m_pressY;
        const int w0 = m_startRect.width();
        const int h0 = m_startRect.height();
        const int minW = m_target->minimumWidth();
        const int minH = m_target->minimumHeight();
        QRect rect = m_startRect;
        if (m_position & RESIZE_LEFT) {
            rect.setLeft(rect.left() + qMin(dx, w0 - minW));
        } else if (m_position & RESIZE_RIGHT) {
            rect.setRight(rect.right() + qMax(dx, minW - w0));
        }
        if (m_position & RESIZE_TOP) {
            QWidget *dialog = MainDialog();
            const QRect dialogRect =
                dialog ? QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()) : QRect();
            if (!dialog || dialogRect.contains(global)) {
                rect.setTop(rect.top() + qMin(dy, h0 - minH));
            } else {
                rect.setTop(rect.top() + (dialogRect.top() - mapToGlobal(QPoint(0, 0)).y()));
            }
        } else if (m_position & RESIZE_BOTTOM) {
            rect.setBottom(rect.bottom() + qMax(dy, minH - h0));
        }
        emit SigDragForResize(rect);
    }
    QWidget::mouseMoveEvent(event);
}

void BorvResizeRegion::mouseReleaseEvent(QMouseEvent *event)
{
    m_startRect = QRect();
    QWidget::mouseReleaseEvent(event);
    emit SigDragForResizeDone();
}

bool BorvResizeRegion::event(QEvent *event)
{
    // The first polish is where the style takes a widget in; a sheet set later polishes the
    // region itself.
    if (event->type() == QEvent::Polish && styleSheet().isEmpty()) {
        return true;
    }
    return QWidget::event(event);
}

void BorvResizeRegion::paintEvent(QPaintEvent *)
{
    if (styleSheet().isEmpty()) {
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
