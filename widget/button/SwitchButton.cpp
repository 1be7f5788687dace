/*
 * Keeps the on state in a flag of its own, apart from the checked state of QAbstractButton, and
 * paints the switch by hand. A left release inside the switch turns the flag over and emits the
 * signal, while SetOn only stores and repaints. The thumb, its dividing line and the text area are
 * fixed pixel positions that depend on each other and on the size of 64 x 24.
 */
#include "widget/button/SwitchButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

SwitchButton::SwitchButton(QWidget *parent) : QAbstractButton(parent)
{
    m_on = false;
    m_hovered = false;
    setFixedSize(64, 24);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    // Hover is noticed in mouseMoveEvent, which without tracking would run only while a button is
    // held.
    setMouseTracking(true);
}

void SwitchButton::SetOn(bool on)
{
    m_on = on;
    update();
}

bool SwitchButton::IsOn() const
{
    return m_on;
}

QRect SwitchButton::GetThumbRect() const
{
    // QRect built from two points includes both, so the thumb is 26 x 22 in either position: 37 to
    // 62 when on, 1 to 26 when off.
    return m_on ? QRect(QPoint(37, 1), QPoint(62, 22)) : QRect(QPoint(1, 1), QPoint(26, 22));
}

QLinearGradient SwitchButton::GetThumbGradient() const
{
    QLinearGradient gradient(QPointF(1, 1), QPointF(1, height() - 2));
    gradient.setColorAt(0, QColor(QStringLiteral("#F5FAFF")));
    gradient.setColorAt(
        1, QColor((isEnabled() && m_hovered) ? QStringLiteral("#E6EBF0") : QStringLiteral("#EBF0F5")));
    return gradient;
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor frame(QStringLiteral("#B4BEC8"));
    // The whole area is filled with the frame colour first; the parts painted later leave one
    // pixel of it at the edge.
    painter.fillRect(rect(), frame);
    painter.fillRect(GetThumbRect(), GetThumbGradient());
    painter.setPen(frame);
    const int lineX = m_on ? 36 : 27;
    painter.drawLine(lineX, 0, lineX, height() - 1);

    const int fontSize =
        GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SWITCH_BTN_ON_OFF_FONT_SIZE);
    const bool enabled = isEnabled();
    if (m_on) {
        const QRect area(QPoint(1, 1), QPoint(35, 22));
        PainterStyleModifier modifier(
            &painter, QFont::Normal, fontSize,
            QColor(enabled ? QStringLiteral("#FFFFFF") : QStringLiteral("#E5F4FF")));
        painter.fillRect(area, QColor(enabled ? QStringLiteral("#0086E5") : QStringLiteral("#99D4FF")));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("ON"));
    } else {
        const QRect area(QPoint(28, 1), QPoint(62, 22));
        PainterStyleModifier modifier(
            &painter, QFont::Normal, fontSize,
            QColor(enabled ? QStringLiteral("#505A64") : QStringLiteral("#96A0AA")));
        painter.fillRect(area, QColor(enabled ? QStringLiteral("#F5FAFF") : QStringLiteral("#E6EBF0")));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("OFF"));
    }
}

void SwitchButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
}

void SwitchButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractButton::mouseDoubleClickEvent(event);
    m_skipRelease = true;
}

void SwitchButton::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // In a left double click the first release has switched already, so the second one only takes
    // the flag down.
    if (m_skipRelease) {
        m_skipRelease = false;
        return;
    }
    // Dragging out of the switch before letting go cancels the click.
    if (!isEnabled() || !rect().contains(event->pos())) {
        return;
    }
    // The state is turned over before the signal, so a receiver that asks IsOn gets the value it
    // was sent.
    SetOn(!m_on);
    emit SigToggleBtn(m_on);
}

void SwitchButton::mouseMoveEvent(QMouseEvent *event)
{
    m_hovered = isEnabled();
    QAbstractButton::mouseMoveEvent(event);
}

void SwitchButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    QAbstractButton::leaveEvent(event);
}

void SwitchButton::focusOutEvent(QFocusEvent *event)
{
    m_hovered = false;
    QAbstractButton::focusOutEvent(event);
}
