/*
 * Paints the bar from the current groove and handle sizes, which the hover animation changes.
 * Enter and leave signals reach SlotStartAnimation, which switches the groove height and runs the
 * timeline; each timeline value goes through SlotResizeSlider into the handle size and asks for a
 * repaint. paintEvent takes the split point from the style's handle rectangle and the pointer
 * position from the cursor, then paints from the groove upwards. The setters for direction and
 * colours only store their values, so these show at the next paint.
 */
#include "widget/slider/BorvProgressSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QTimeLine>

#include "skin/Skin.h"

namespace BorvProgressSliderFile {
QColor SliderColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_PROGRESS_SLIDER, key);
}
}  // namespace BorvProgressSliderFile

BorvProgressSlider::BorvProgressSlider(QWidget *parent) : BorvSlider(parent, Qt::Horizontal)
{
    using namespace BorvProgressSliderFile;
    // Only the shades and their flag come from the struct's defaults; the two groove colours are
    // read from the skin.
    const SliderColorInfo defaults;
    m_playedColor = SliderColor(SKIN_BORV_PROGRESS_SLIDER::SUB_PAGE_COLOR);
    m_unplayedColor = SliderColor(SKIN_BORV_PROGRESS_SLIDER::ADD_PAGE_COLOR);
    m_backwardHoverColor = defaults.backwardHoverColor;
    m_forwardHoverColor = defaults.forwardHoverColor;
    m_noBackwardHover = defaults.noBackwardHover;
    m_timeLine = new QTimeLine(100, this);
    m_timeLine->setUpdateInterval(20);
    setFixedHeight(0);
    connect(this, &BorvSlider::SigMouseEnter, this, &BorvProgressSlider::SlotStartAnimation);
    connect(this, &BorvSlider::SigMouseLeave, this, &BorvProgressSlider::SlotStartAnimation);
    connect(this, &BorvSlider::SigMouseMove, this, QOverload<>::of(&QWidget::update));
    // SlotStartAnimation repaints only when it starts or turns the animation, so this second
    // connection makes sure that the hover shade goes away on leaving.
    connect(this, &BorvSlider::SigMouseLeave, this, QOverload<>::of(&QWidget::update));
    connect(m_timeLine, &QTimeLine::valueChanged, this, &BorvProgressSlider::SlotResizeSlider);
}

void BorvProgressSlider::SetAnimationDirection(AnimationDirection direction)
{
    m_direction = direction;
}

void BorvProgressSlider::SetGrooveHandleHeight(int grooveHeight, int grooveHoverHeight, int handleSize,
                                               int handleHoverSize)
{
    m_grooveHeight = grooveHeight;
    m_grooveHoverHeight = grooveHoverHeight;
    m_handleSize = handleSize;
    m_handleHoverSize = handleHoverSize;
    // The height covers the larger of the two hover sizes, so the widget keeps its height while
    // the animation runs: hover sizes of 6 and 14 give 14.
    setFixedHeight(qMax(grooveHoverHeight, handleHoverSize));
    m_curGrooveHeight = grooveHeight;
    m_curHandleSize = handleSize;
}

int BorvProgressSlider::GetEmptyAreaHeight() const
{
    // The same term is the groove's top in GrooveRect for GROW_DOWNWARD; a height of 14 and a
    // hover height of 6 give 4.
    return (height() - m_grooveHoverHeight) / 2;
}

void BorvProgressSlider::SetSliderColorInfo(const SliderColorInfo &info)
{
    m_playedColor = info.playedColor;
    m_unplayedColor = info.unplayedColor;
    m_backwardHoverColor = info.backwardHoverColor;
    m_forwardHoverColor = info.forwardHoverColor;
    m_noBackwardHover = info.noBackwardHover;
}

BorvSliderDecoration *BorvProgressSlider::GetPlayedDecoration()
{
    // Points to a member, so the slider keeps ownership and the pointer is valid only while the
    // slider lives.
    return &m_playedDecoration;
}

BorvSliderDecoration *BorvProgressSlider::GetUnplayedDecoration()
{
    return &m_unplayedDecoration;
}

BorvSliderRectDecoration *BorvProgressSlider::GetRectDecoration()
{
    return &m_rectDecoration;
}

void BorvProgressSlider::SlotStartAnimation()
{
    // Enter and leave both arrive here and underMouse() tells them apart; a disabled slider counts
    // as not hovered.
    const bool hovered = isEnabled() && underMouse();
    const QTimeLine::State state = m_timeLine->state();
    const QTimeLine::Direction direction = m_timeLine->direction();
    bool changed = false;
    if (hovered) {
        if (state == QTimeLine::Running && direction == QTimeLine::Backward) {
            // Turning a running timeline keeps its current time, so the handle grows on from the
            // size it has reached instead of jumping.
            m_timeLine->toggleDirection();
            changed = true;
        } else if (state != QTimeLine::Running && m_curHandleSize == m_handleSize) {
            // From rest the animation starts only at the unhovered size, so a repeated call with
            // the handle already grown does nothing.
            m_timeLine->setDirection(QTimeLine::Forward);
            m_timeLine->start();
            changed = true;
        }
        if (changed) {
            m_curGrooveHeight = m_grooveHoverHeight;
        }
    } else {
        if (state == QTimeLine::Running && direction == QTimeLine::Forward) {
            m_timeLine->toggleDirection();
            changed = true;
        } else if (state != QTimeLine::Running && m_curHandleSize != m_handleSize) {
            // The direction must be set before start(), which begins a backward timeline at its
            // end, so that the factor runs from 1 down to 0.
            m_timeLine->setDirection(QTimeLine::Backward);
            m_timeLine->start();
            changed = true;
        }
        if (changed) {
            m_curGrooveHeight = m_grooveHeight;
        }
    }
    if (changed) {
        update();
    }
}

void BorvProgressSlider::SlotResizeSlider(qreal Factor)
{
    // Interpolates between the two handle sizes and cuts off the fraction: sizes 8 and 14 at
    // factor 0.25 give 9.5, so 9.
    m_curHandleSize = int(m_handleSize + (m_handleHoverSize - m_handleSize) * Factor);
    update();
}

QRect BorvProgressSlider::HandleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect BorvProgressSlider::GrooveRect() const
{
    // The direction decides which edge stays put while the height changes. With a widget height of
    // 12, a groove of 2 and a hover groove of 6, the hovered groove covers rows 3 to 8 in all
    // three cases; unhovered it covers 7 to 8 growing upward, 3 to 4 growing downward and 5 to 6
    // growing both ways.
    int top = 0;
    switch (m_direction) {
        case GROW_UPWARD: {
            const int bottom = (height() - 1) - (height() - m_grooveHoverHeight) / 2;
            top = bottom - m_curGrooveHeight + 1;
            break;
        }
        case GROW_DOWNWARD:
            top = (height() - m_grooveHoverHeight) / 2;
            break;
        case GROW_BOTH_WAYS:
            top = (height() - 1) / 2 - (m_curGrooveHeight - 1) / 2;
            break;
    }
    return QRect(0, top, width(), m_curGrooveHeight);
}

void BorvProgressSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRect handle = HandleRect();
    const QRect groove = GrooveRect();
    if (!isEnabled()) {
        painter.fillRect(groove,
                         BorvProgressSliderFile::SliderColor(SKIN_BORV_PROGRESS_SLIDER::DISABLE_COLOR));
        // A disabled slider shows the unplayed bands over the whole groove. The return skips
        // shades, handle and markers, so the marker list stays as the previous paint left it.
        m_unplayedDecoration.PaintSlider(painter, groove, groove);
        return;
    }
    // The handle's centre column belongs to the played part and the unplayed part starts one pixel
    // further right, so the two neither overlap nor leave a gap.
    const int cx = handle.center().x();
    const QRect played(QPoint(groove.left(), groove.top()), QPoint(cx, groove.bottom()));
    const QRect unplayed(QPoint(cx + 1, groove.top()), QPoint(groove.right(), groove.bottom()));
    painter.fillRect(played, m_playedColor);
    painter.fillRect(unplayed, m_unplayedColor);
    if (underMouse()) {
        // A paint event carries no pointer position, so the cursor is asked and mapped to widget
        // coordinates.
        const int m = mapFromGlobal(QCursor::pos()).x();
        if (cx < m) {
            const QRect shade(QPoint(unplayed.left(), groove.top()), QPoint(m, groove.bottom()));
            if (!shade.isEmpty()) {
                painter.fillRect(shade, m_forwardHoverColor);
            }
        } else if (!m_noBackwardHover) {
            // A pointer exactly on the centre column also comes here and shades that one column.
            const QRect shade(QPoint(m, groove.top()), QPoint(cx, groove.bottom()));
            if (!shade.isEmpty()) {
                painter.fillRect(shade, m_backwardHoverColor);
            }
        }
    }
    // Both decorations scale their values to the whole groove and are merely clipped to their own
    // part, so a band keeps its place when the handle moves past it.
    m_playedDecoration.PaintSlider(painter, groove, played);
    m_unplayedDecoration.PaintSlider(painter, groove, unplayed);
    const int size = m_curHandleSize;
    if (size > 0) {
        // With a height of 14 and a size of 14 the top is 7 - 6 - 1 = 0, so the circle fills rows
        // 0 to 13. Horizontally it starts 7 pixels left of the handle rectangle, which at the left
        // end would be -7; the two checks below push it back inside the widget.
        QRect circle(handle.left() - (size - 1) / 2 - 1, height() / 2 - (size - 1) / 2 - 1, size, size);
        if (circle.left() < 0) {
            circle.moveLeft(0);
        }
        if (circle.right() > width() - 1) {
            circle.moveRight(width() - 1);
        }
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(BorvProgressSliderFile::SliderColor(SKIN_BORV_PROGRESS_SLIDER::HANDLE_COLOR));
        painter.drawEllipse(circle);
        painter.restore();
    }
    // Comes last so that the markers lie over the handle too; this call also rebuilds the marker
    // list.
    m_rectDecoration.PaintSlider(painter, groove, groove);
}
