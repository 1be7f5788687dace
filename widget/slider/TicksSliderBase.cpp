/*
 * Paints the scale first and lets QSlider draw over it, and keeps a value tooltip above the
 * handle. Scale and tooltip are both placed from the handle rectangle the current style reports,
 * so they follow a change of style or handle size. Mouse events do their tooltip work first and
 * then go on to QSlider.
 */
#include "widget/slider/TicksSliderBase.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QToolTip>

#include "widget/WidgetUtils.h"

namespace TicksSliderBaseFile {
const QColor kTickColour(0xB9, 0xB9, 0xB9);
}  // namespace TicksSliderBaseFile

TicksSliderBase::TicksSliderBase(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &TicksSliderBase::SlotShowTooltip);
}

QRect TicksSliderBase::HandleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QPoint TicksSliderBase::TooltipGlobalPos() const
{
    const QRect handle = HandleRect();
    // A negative position uses 17, any other qRound(14.5) = 15, so the tooltip starts two pixels
    // further left. With the handle at 100, 14 wide and value 3, x is 100 + 7 - 15 - 3 = 89.
    const double c = sliderPosition() < 0 ? 17.0 : 14.5;
    const int x = handle.left() + qRound(handle.width() * 0.5) - qRound(c) - 3;
    return mapToGlobal(QPoint(x, handle.top() - 53));
}

QString TicksSliderBase::TooltipText() const
{
    return QString::number(sliderPosition());
}

void TicksSliderBase::SlotShowTooltip()
{
    QToolTip::showText(TooltipGlobalPos(), TooltipText(), this);
}

void TicksSliderBase::paintEvent(QPaintEvent *event)
{
    using namespace TicksSliderBaseFile;
    const QRect handle = HandleRect();
    const int w = handle.width();
    const int top = handle.top();
    const double span = width() - w;
    // At least 1, because the tick position divides by it and the range may hold a single value.
    const int n = qMax(1, maximum() - minimum());
    {
        // The inner block ends this painter before QSlider::paintEvent opens its own on the same
        // widget.
        QPainter painter(this);
        painter.setPen(kTickColour);
        for (int i = minimum(); i <= maximum(); ++i) {
            // Ticks mark handle centres: width 110 and handle 10 give span 100, so value 1 of 0 to
            // 4 lands at 25 + 5 = 30.
            const int x = qRound(span * (i - minimum()) / n + w / 2.0);
            painter.drawLine(x - 1, top - 4, x - 1, top);
            if (m_tickMarks.contains(i)) {
                PainterSaver saver(&painter);
                painter.setPen(Qt::NoPen);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setBrush(kTickColour);
                painter.drawEllipse(QRect(QPoint(x - 2, top - 9), QPoint(x, top - 7)));
            }
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTickColour);
        painter.drawRect(
            QRect(QPoint(qRound(w / 2.0) - 1, top), QPoint(qRound(w / 2.0 + span) - 1, top + 3)));
    }
    QSlider::paintEvent(event);
}

void TicksSliderBase::mousePressEvent(QMouseEvent *event)
{
    SlotShowTooltip();
    QSlider::mousePressEvent(event);
}

void TicksSliderBase::mouseReleaseEvent(QMouseEvent *event)
{
    // An empty text makes QToolTip hide the current tip.
    QToolTip::showText(QPoint(), QString());
    QSlider::mouseReleaseEvent(event);
}
