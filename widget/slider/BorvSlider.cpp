/*
 * Filters mouse input and converts values for the sliders built on it. Presses and moves reach
 * QSlider only when the slider is not read-only, while the hover signals follow the base handling.
 * The conversions ask the style for the handle width, so they depend on the style set by
 * InitStyle.
 */
#include "widget/slider/BorvSlider.h"

#include <QCommonStyle>
#include <QStyleOptionSlider>

#include "widget/slider/BorvSliderStyle.h"

BorvSlider::BorvSlider(QWidget *parent, Qt::Orientation orientation) : QSlider(orientation, parent)
{
    InitStyle();
}

void BorvSlider::InitStyle()
{
    // setStyle does not take ownership, so the slider is passed as the parent that deletes the
    // style.
    setStyle(new BorvSliderStyle(new QCommonStyle, this));
}

int BorvSlider::GetHandleWidth() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).width();
}

void BorvSlider::SetValue(int value)
{
    // On a track of 100 pixels with range 0 to 1000, going from 500 to 504 stays at pixel 50 and
    // is dropped, so value() remains 500; 510 maps to 51 and is set. Without any track width both
    // positions are 0 and nothing is set.
    const int track = width() - GetHandleWidth();
    const int now = QStyle::sliderPositionFromValue(minimum(), maximum(), this->value(), track, false);
    const int next = QStyle::sliderPositionFromValue(minimum(), maximum(), value, track, false);
    if (now != next) {
        setValue(value);
    }
}

int BorvSlider::GetValueFromPos(int x) const
{
    const int handle = GetHandleWidth();
    // Half a handle is taken off because positions refer to its left edge: with a width of 11, x =
    // 5 gives the minimum.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - (handle - 1) / 2, width() - handle,
                                           false);
}

void BorvSlider::SetReadOnly(const bool &readOnly)
{
    m_readOnly = readOnly;
}

bool BorvSlider::IsReadOnly() const
{
    return m_readOnly;
}

void BorvSlider::mousePressEvent(QMouseEvent *event)
{
    if (m_readOnly) {
        return;
    }
    QSlider::mousePressEvent(event);
}

void BorvSlider::mouseMoveEvent(QMouseEvent *event)
{
    // A read-only slider sends no SigMouseMove either, though enter and leave are still reported.
    if (m_readOnly) {
        return;
    }
    QSlider::mouseMoveEvent(event);
    emit SigMouseMove();
}

void BorvSlider::enterEvent(QEvent *event)
{
    QSlider::enterEvent(event);
    emit SigMouseEnter();
}

void BorvSlider::leaveEvent(QEvent *event)
{
    QSlider::leaveEvent(event);
    emit SigMouseLeave();
}
