/*
 * Keeps a value range and a list of coloured regions, and turns them into pixel bands at paint
 * time. The scale comes from the groove rectangle, while the clip rectangle only limits what
 * shows, so one groove can be shared by several decorations. The range is kept apart from the
 * regions, so it can change without touching them.
 */
#include "widget/slider/BorvSliderDecoration.h"

#include <QPainter>
#include <QRegion>

#include "core/JournalSender.h"
#include "widget/WidgetUtils.h"

void BorvSliderDecoration::SetMinMaxRange(qint64 min, qint64 max)
{
    // Refusing an empty or reversed range keeps m_range above zero, and PaintSlider divides by it.
    if (min >= max) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "MinValue >= MaxValue");
        return;
    }
    m_minimum = min;
    m_maximum = max;
    m_range = max - min;
}

void BorvSliderDecoration::SetRegionColor(qint64 start, qint64 end, QColor color)
{
    m_regions.append(SliderDecorateInfo{start, end, color, true});
}

void BorvSliderDecoration::Reset()
{
    m_regions.clear();
    m_minimum = 0;
    m_maximum = 1;
    m_range = 1;
}

void BorvSliderDecoration::PaintColor(QColor color, const QRegion &region, QPainter &painter)
{
    painter.setPen(QPen(QBrush(), 0, Qt::NoPen, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    for (const QRect &rect : region) {
        painter.drawRect(rect);
    }
}

void BorvSliderDecoration::PaintSlider(QPainter &painter, QRect grooveRect, QRect clipRect)
{
    PainterSaver saver(&painter);
    painter.setClipRect(clipRect);
    const qint64 w = grooveRect.width();
    for (const SliderDecorateInfo &info : qAsConst(m_regions)) {
        if (info.end < m_minimum || info.start > m_maximum) {
            continue;
        }
        const qint64 s = qMax(info.start, m_minimum);
        const qint64 e = qMin(info.end, m_maximum);
        // A region that only touches an end of the range passes the test above and is dropped
        // here.
        if (s == e) {
            continue;
        }
        // The 64-bit width keeps the product from overflowing an int with large values. On a
        // groove 200 wide with range 0 to 1000, a region from 100 to 300 fills pixels 20 to 60;
        // one from 100 to 101 has both ends at 20, and the maximum below widens it to 20 and 21.
        const qint64 x1 = w * (s - m_minimum) / m_range;
        const qint64 x2 = w * (e - m_minimum) / m_range;
        const QRect band(QPoint(grooveRect.left() + int(x1), grooveRect.top()),
                         QPoint(grooveRect.left() + int(qMax(x2, x1 + 1)), grooveRect.bottom()));
        PaintColor(info.color, QRegion(band), painter);
    }
}
