#include "apps/timeline/TlScaleTicks.h"

#include <QPaintEvent>
#include <QPainter>

namespace TlScaleTicksFile {

// The ticks end at the column before the bar's, in the panel's coordinates.
constexpr int kRight = 36;
constexpr int kLargeWidth = 3;
constexpr int kSmallWidth = 2;

}  // namespace TlScaleTicksFile

TlScaleTicks::TlScaleTicks(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TlScaleTicks::Place(int panelHeight)
{
    using namespace TlScaleTicksFile;
    setGeometry(kRight - kLargeWidth, 0, kLargeWidth, qMax(0, panelHeight));
}

void TlScaleTicks::SetTicks(const QVector<Tick> &ticks)
{
    if (ticks != m_ticks) {
        m_ticks = ticks;
        update();
    }
}

QRect TlScaleTicks::TickRect(const Tick &tick)
{
    using namespace TlScaleTicksFile;
    const int width = tick.large ? kLargeWidth : kSmallWidth;
    return QRect(kRight - width, tick.y, width, 1);
}

void TlScaleTicks::SetTickColor(const QColor &color)
{
    m_tickColor = color;
    update();
}

void TlScaleTicks::SetTickEdgeColor(const QColor &color)
{
    m_tickEdgeColor = color;
    update();
}

void TlScaleTicks::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QPoint origin = pos();
    for (const Tick &tick : qAsConst(m_ticks)) {
        // The tick's own colour with a lighter left edge, as a one-pixel left border draws it.
        const QRect box = TickRect(tick).translated(-origin);
        painter.fillRect(box, m_tickColor);
        painter.fillRect(QRect(box.topLeft(), QSize(1, 1)), m_tickEdgeColor);
    }
}
