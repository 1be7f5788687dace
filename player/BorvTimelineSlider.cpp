/*
 * Keeps a copy of the handle's rectangle beside QSlider's own value, and tests the mouse against
 * that copy. Playback moves the handle through SetValue, a drag through QSlider's valueChanged and
 * SlotSliderMoved; both refresh m_handleRect before they report a hit. m_pressed tells the two
 * apart, so a value set by the program is not taken for a drag.
 */
#include "player/BorvTimelineSlider.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyle>

#include <cstdlib>

#include "skin/Skin.h"

BorvTimelineSlider::BorvTimelineSlider(QWidget *parent, bool isShort) : QSlider(parent)
{
    m_sliderHeight = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TIMELINE_SLIDER, SKIN_BORV_TIMELINE_SLIDER::SLIDER_HEIGHT);
    if (isShort) {
        setObjectName(QStringLiteral("TimeLineShortSlider"));
    }
    connect(this, &QSlider::valueChanged, this, &BorvTimelineSlider::SlotSliderMoved);
    connect(this, &QSlider::sliderPressed, this, &BorvTimelineSlider::SlotSliderPressed);
    connect(this, &QSlider::sliderReleased, this, &BorvTimelineSlider::SlotSliderReleased);
}

int BorvTimelineSlider::GetSliderPosFromValue(int value) const
{
    // With a height of 110, a handle of 10 and the range 0 to 100, value 50 maps to row 50 of the
    // 100 free rows.
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value, height() - m_sliderHeight, false);
}

int BorvTimelineSlider::GetSliderPos() const
{
    return GetSliderPosFromValue(value()) + m_sliderHeight / 2 + y();
}

bool BorvTimelineSlider::InSliderHandle(int value) const
{
    if (isHidden()) {
        return false;
    }
    // Compared in pixels, so the tolerance is half a handle whatever the range.
    return std::abs(GetSliderPosFromValue(value) - GetSliderPosFromValue(this->value())) <= m_sliderHeight / 2;
}

bool BorvTimelineSlider::IsMouseInSliderHandle() const
{
    return m_handleRect.contains(mapFromGlobal(QCursor::pos())) && underMouse();
}

QRect BorvTimelineSlider::HandleRectAt(int top) const
{
    return QRect(0, top, width(), m_sliderHeight);
}

void BorvTimelineSlider::SetValue(int value)
{
    if (value < minimum() || value > maximum()) {
        hide();
        return;
    }
    const int oldPos = GetSliderPosFromValue(this->value());
    const int newPos = GetSliderPosFromValue(value);
    const QRect rect = HandleRectAt(newPos);
    // Also skips the hit signals. The rectangle includes the width, so a resized slider gets past
    // this even at the same row.
    if (rect == m_handleRect) {
        return;
    }
    m_handleRect = rect;
    // Values that share a row are not stored, so value() can lag behind the last value passed in
    // by less than a pixel's worth.
    if (newPos != oldPos) {
        setValue(value);
    }
    if (IsMouseInSliderHandle()) {
        emit SigSliderHitAtPoint(GetSliderPos());
    } else {
        emit SigSliderLeaveHit();
    }
}

void BorvTimelineSlider::SlotSliderMoved(int Value)
{
    if (!m_pressed) {
        return;
    }
    m_handleRect = HandleRectAt(GetSliderPosFromValue(Value));
    emit SigSliderHitAtPoint(GetSliderPos());
}

void BorvTimelineSlider::SlotSliderPressed()
{
    m_pressed = true;
}

void BorvTimelineSlider::SlotSliderReleased()
{
    m_pressed = false;
}

void BorvTimelineSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    // A press beside the handle also reaches the parent (the timeline seeks there).
    if (!isSliderDown()) {
        event->ignore();
    }
}

void BorvTimelineSlider::mouseMoveEvent(QMouseEvent *event)
{
    // During a drag SlotSliderMoved reports the hits instead.
    if (!m_pressed) {
        if (m_handleRect.contains(event->pos())) {
            emit SigSliderHitAtPoint(GetSliderPos());
        } else {
            emit SigSliderLeaveHit();
        }
    }
    QSlider::mouseMoveEvent(event);
}

void BorvTimelineSlider::leaveEvent(QEvent *event)
{
    m_pressed = false;
    emit SigSliderLeaveHit();
    QSlider::leaveEvent(event);
}

void BorvTimelineSlider::hideEvent(QHideEvent *event)
{
    // A slider hidden in mid-drag may miss its release; a stale flag would make the next SetValue
    // look like a drag.
    m_pressed = false;
    emit SigSliderLeaveHit();
    QSlider::hideEvent(event);
}
