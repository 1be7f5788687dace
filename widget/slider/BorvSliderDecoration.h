#pragma once
// Paints coloured value ranges (bands) over a slider's groove. The decoration maps its own value
// range [minimum, maximum] onto the groove's width; a band is cut to that range, and one that lies
// wholly outside or shrinks to a single value paints nothing, while a band narrower than a pixel
// still fills two. Every region is painted, enabled or not, in list order; the painter's state
// is restored afterwards. GUI thread only.

#include <QList>
#include <QRect>

#include "widget/slider/SliderDecorateInfo.h"

class QPainter;
class QRegion;

class BorvSliderDecoration
{
public:
    BorvSliderDecoration() = default;
    virtual ~BorvSliderDecoration() = default;

    // Stores both when min < max; otherwise logs the fault and keeps the old range.
    void SetMinMaxRange(qint64 min, qint64 max);
    qint64 GetMinimum() const { return m_minimum; }
    qint64 GetMaximum() const { return m_maximum; }
    qint64 GetRange() const { return m_range; }

    // Appends an enabled region.
    void SetRegionColor(qint64 start, qint64 end, QColor color);
    const QList<SliderDecorateInfo> &GetRegions() const { return m_regions; }
    // Removes every region; range back to [0, 1].
    void Reset();

    // Fills every rectangle of the region with the colour, without outline.
    static void PaintColor(QColor color, const QRegion &region, QPainter &painter);

    virtual void PaintSlider(QPainter &painter, QRect grooveRect, QRect clipRect);

protected:
    qint64 m_minimum = 0;
    qint64 m_maximum = 1;
    qint64 m_range = 1;
    QList<SliderDecorateInfo> m_regions;
};
