#include "player/BorvFocusWidget.h"

#include <QPainter>
#include <QResizeEvent>

#include "skin/Skin.h"
#include "widget/mixin/BorvListener.h"

BorvFocusWidget::BorvFocusWidget(QWidget *parent, FOCUS_TYPE type)
    : QWidget(parent), m_rect(0, 0, -1, -1), m_type(type), m_tracked(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The listener watches the frame itself too (it is its child): the frame's own resize and
    // move re-wrap, which changes nothing while the tracked geometry stays.
    m_listener = new BorvListener(this);
    connect(m_listener, &BorvListener::SigResizeListened, this, &BorvFocusWidget::SlotResizeListened);
    connect(m_listener, &BorvListener::SigMoveListened, this, &BorvFocusWidget::SlotMoveListened);
    connect(m_listener, &BorvListener::SigHideListened, this, &BorvFocusWidget::SlotHideListened);
    connect(m_listener, &BorvListener::SigShowListened, this, &BorvFocusWidget::SlotShowListened);
    SetFocusType(type, true);
    if (m_tracked) {
        m_visibleWish = false;
        hide();
    }
}

int BorvFocusWidget::GetWrapOffset()
{
    Skin *skin = GetSkinInstance();
    return skin ? qMax(0, skin->GetInt(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::WRAP_OFFSET)) : 0;
}

void BorvFocusWidget::SetFocusType(FOCUS_TYPE type, bool force)
{
    if (!force && type == m_type) {
        return;
    }
    m_type = type;
    if (Skin *skin = GetSkinInstance()) {
        switch (type) {
            case FOCUS_TYPE_NORMAL:
                m_innerColor = skin->GetColor(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::NORMAL_COLOR);
                m_outerColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BLACK);
                break;
            case FOCUS_TYPE_ALERT:
                m_innerColor = skin->GetColor(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::ALERT_COLOR);
                m_outerColor =
                    skin->GetColor(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::ALERT_BORDER_COLOR);
                break;
            case FOCUS_TYPE_JOYSTICK:
                m_innerColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR);
                m_outerColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BLACK);
                break;
            case FOCUS_TYPE_VA_SIMULATION:
                m_innerColor =
                    skin->GetColor(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::BLUE_INNER_COLOR);
                m_outerColor =
                    skin->GetColor(SKIN_MODULE::BORV_FOCUS_WIDGET, SKIN_BORV_FOCUS_WIDGET::BLUE_OUTER_COLOR);
                break;
            default:
                break;
        }
    }
    update();
}

void BorvFocusWidget::SetVisible(bool visible, bool remember)
{
    if (!m_tracked) {
        return;
    }
    if (remember) {
        m_visibleWish = visible;
    }
    setVisible(visible && !m_tracked->isHidden());
}

void BorvFocusWidget::SetSizeTrackingWidget(QWidget *widget)
{
    if (m_tracked) {
        m_tracked->removeEventFilter(m_listener);
    }
    m_tracked = widget;
    if (m_tracked) {
        m_tracked->installEventFilter(m_listener);
        SlotWrapWidget();
    }
}

void BorvFocusWidget::SetFocusRect(const QRect &rect)
{
    if (rect == m_rect) {
        return;
    }
    m_rect = rect;
    setGeometry(rect);
}

void BorvFocusWidget::SlotWrapWidget()
{
    if (!m_tracked) {
        return;
    }
    const QRect tracked = m_tracked->geometry();
    const int offset = GetWrapOffset();
    SetFocusRect(QRect(QPoint(tracked.left() - offset, tracked.top() - offset),
                       QPoint(tracked.right() + offset, tracked.bottom() + offset)));
    raise();
}

void BorvFocusWidget::SlotResizeListened(QWidget *, QResizeEvent *)
{
    SlotWrapWidget();
}

void BorvFocusWidget::SlotMoveListened(QWidget *, QMoveEvent *)
{
    SlotWrapWidget();
}

// The alert frame follows its cell's visibility by itself. Only the tracked widget's own show and
// hide count: the frame's own would otherwise undo a show the owner asked for without remember.
void BorvFocusWidget::SlotHideListened(QWidget *pListeneWidget, QHideEvent *)
{
    if (m_type == FOCUS_TYPE_ALERT && m_tracked && pListeneWidget == m_tracked) {
        hide();
    }
}

void BorvFocusWidget::SlotShowListened(QWidget *pListeneWidget, QShowEvent *)
{
    if (m_type == FOCUS_TYPE_ALERT && m_tracked && pListeneWidget == m_tracked) {
        setVisible(m_visibleWish && !m_tracked->isHidden());
    }
}

void BorvFocusWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The outer line and the band of inner lines; the inside is not the frame's.
    const int band = GetWrapOffset() + 1;
    const QRect all(QPoint(0, 0), event->size());
    const QRect inside = all.adjusted(band, band, -band, -band);
    setMask(inside.isEmpty() ? QRegion(all) : QRegion(all).subtracted(QRegion(inside)));
}

void BorvFocusWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The outer line, then the band of inner lines as one ring: each fill is clipped to the
    // frame's ring-shaped mask row by row, so the fewer the fills the cheaper the paint.
    const QRect all = rect();
    FillRing(&painter, all, 1, m_outerColor);
    FillRing(&painter, all.adjusted(1, 1, -1, -1), GetWrapOffset(), m_innerColor);
}

void BorvFocusWidget::FillRing(QPainter *painter, const QRect &rect, int thickness, const QColor &color)
{
    if (rect.isEmpty() || thickness <= 0) {
        return;
    }
    const int rows = qMin(thickness, rect.height());
    const int columns = qMin(thickness, rect.width());
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), rows), color);
    const int bottom = qMax(rect.top() + rows, rect.bottom() + 1 - thickness);
    if (bottom <= rect.bottom()) {
        painter->fillRect(QRect(rect.left(), bottom, rect.width(), rect.bottom() + 1 - bottom), color);
    }
    const int middle = bottom - (rect.top() + rows);
    if (middle <= 0) {
        return;
    }
    painter->fillRect(QRect(rect.left(), rect.top() + rows, columns, middle), color);
    const int right = qMax(rect.left() + columns, rect.right() + 1 - thickness);
    if (right <= rect.right()) {
        painter->fillRect(QRect(right, rect.top() + rows, rect.right() + 1 - right, middle), color);
    }
}
