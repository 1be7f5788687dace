/*
 * Turns the inherited regions into fixed-width markers and rebuilds the list of drawn markers with
 * each paint. Regions are walked in list order while the next free pixel is tracked, so the
 * earlier of two close regions wins. The edited region is an ordinary list entry with a copy in
 * m_editingInfo, which is used to find it again for removal and to flag its marker.
 */
#include "widget/slider/BorvSliderRectDecoration.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "widget/WidgetUtils.h"

namespace BorvSliderRectDecorationFile {
constexpr int kMarkerWidth = 4;
// A marker and the next keep one free pixel between them.
constexpr int kMarkerPitch = kMarkerWidth + 1;
}  // namespace BorvSliderRectDecorationFile

void BorvSliderRectDecoration::SetEditingInfo(qint64 start, qint64 end, QColor color)
{
    const SliderDecorateInfo info{start, end, color, true};
    if (info == m_editingInfo) {
        return;
    }
    // The old entry is found by comparing all its fields, so it has to go before m_editingInfo is
    // overwritten.
    m_regions.removeAll(m_editingInfo);
    m_editingInfo = info;
    if (m_editingInfo.color.isValid()) {
        // lower_bound keeps the order by start and puts the entry before others with the same
        // start, so of these the edited one is drawn.
        const auto at = std::lower_bound(m_regions.begin(), m_regions.end(), m_editingInfo,
                                         &SliderDecorateInfo::StartLessThen);
        m_regions.insert(at, m_editingInfo);
    }
}

void BorvSliderRectDecoration::ClearEditingInfo()
{
    SetEditingInfo(0, 0, QColor());
}

bool BorvSliderRectDecoration::IsEditing() const
{
    return m_editingInfo.color.isValid();
}

bool BorvSliderRectDecoration::IsInfoExist(QList<SliderDecorateInfo>::iterator &it, qint64 start, qint64 end,
                                           QColor color)
{
    const SliderDecorateInfo wanted{start, end, color, true};
    // The binary search needs m_regions sorted by start. The iterator it returns holds only until
    // the list is next changed.
    it = std::lower_bound(m_regions.begin(), m_regions.end(), wanted, &SliderDecorateInfo::StartLessThen);
    return it != m_regions.end() && *it == wanted;
}

void BorvSliderRectDecoration::DisableInfo(qint64 start, qint64 end, QColor color)
{
    QList<SliderDecorateInfo>::iterator it;
    if (IsInfoExist(it, start, end, color)) {
        it->enabled = false;
    }
}

void BorvSliderRectDecoration::EnableAllInfo()
{
    for (SliderDecorateInfo &info : m_regions) {
        info.enabled = true;
    }
}

QList<BorvSliderRectDecoration::RectDecorationInfo> &BorvSliderRectDecoration::GetDecorationRectList()
{
    // This is the live list, which the next paint clears and refills.
    return m_markers;
}

void BorvSliderRectDecoration::PaintSlider(QPainter &painter, QRect grooveRect, QRect clipRect)
{
    using namespace BorvSliderRectDecorationFile;
    PainterSaver saver(&painter);
    painter.setClipRect(clipRect);
    m_markers.clear();
    const qint64 lastIndex = grooveRect.width() - 1;
    // The last x at which a whole marker fits: 196 on a groove 200 wide.
    const qint64 lastX = lastIndex - (kMarkerWidth - 1);
    qint64 nextFreeX = 0;
    for (const SliderDecorateInfo &info : qAsConst(m_regions)) {
        if (!info.enabled) {
            continue;
        }
        // Regions outside the range are not dropped but moved to its nearer end.
        qint64 value = qMax(info.start, m_minimum);
        if (info.end < m_minimum) {
            value = m_minimum;
        } else if (info.start > m_maximum) {
            value = m_maximum;
        }
        // On a groove 200 wide with range 0 to 1000, value 100 gives x = 20 and the next free
        // pixel is 25. Value 120 gives 24 and is left out, 125 gives 25 and is drawn, and 1000
        // gives 200, which is cut to 196.
        const qint64 x = qMin((lastIndex + 1) * (value - m_minimum) / m_range, lastX);
        if (x >= nextFreeX) {
            const QRect marker(QPoint(grooveRect.left() + int(x), grooveRect.top()),
                               QPoint(grooveRect.left() + int(x) + kMarkerWidth - 1, grooveRect.bottom()));
            PaintColor(info.color, QRegion(marker), painter);
            nextFreeX = x + kMarkerPitch;
            m_markers.append(RectDecorationInfo{marker, value, false});
        }
        // If the edited region was just left out, the last marker is the one that hid it. The list
        // can still be empty here, as on a groove narrower than a marker, where x is negative.
        if (IsEditing() && value == m_editingInfo.start && !m_markers.isEmpty()) {
            m_markers.last().editing = true;
        }
    }
    m_markers.append(RectDecorationInfo{QRect(QPoint(0, 0), QPoint(-1, -1)), m_maximum + 1, false});
}
