/*
 * Lets the user drag and zoom the parts of a dewarped fisheye picture. Each event looks up the
 * current configuration, edits a copy of its region and emits that copy through
 * SigRegionInfoChanged; the configuration itself is not changed here. DragBegin stores the
 * subregion, the mouse point and the subregion's position, and each DragMove works from those
 * stored values instead of the previous move. The subregion picked by a drag is also the one the
 * wheel zooms when view flag 8 is set.
 */
#include "player/osd/processor/BorvOsdDewarpProcessor.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdPanel.h"

namespace BorvOsdDewarpProcessor_cpp {

// Halves up.
int RoundHalfUp(double v)
{
    // NaN and infinities give 0, and the bound keeps the cast within int. 2.5 becomes 3 and -2.5
    // becomes -2.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int>(std::floor(qBound(-1e9, v, 1e9) + 0.5));
}

double Distance(const Point2D &a, const Point2D &b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

int WheelStep(const QWheelEvent *event)
{
    // The horizontal delta is used when there is no vertical one, so a wheel turn reported
    // sideways still zooms.
    const QPoint delta = event->angleDelta();
    return delta.y() != 0 ? delta.y() : delta.x();
}

}  // namespace BorvOsdDewarpProcessor_cpp


// Only the pointer is stored, so the region must outlive this object; SlotResetRegion reads it at
// the time of the reset.
BorvOsdDewarpProcessor::BorvOsdDewarpProcessor(BorvOsdPanel *panel, const FisheyeRegionInfo *region)
    : BorvOsdProcessorBase(panel, QStringLiteral("Dewarp")), m_region(region)
{
}

const BorvImgDewarpParam *BorvOsdDewarpProcessor::Config(QSize *viewSize) const
{
    // A view, when set, takes precedence over the player's video widget. The result is null if
    // panel, player or widget is missing, and viewSize is then left untouched. The pointer refers
    // to the owner's configuration, so callers copy the region before editing it.
    if (m_view) {
        if (viewSize) {
            *viewSize = m_view->GetViewSize();
        }
        return &m_view->GetDewarpConfig();
    }
    BorvOsdPanel *osd = GetOsdPanel();
    BorvPlayer *player = osd ? osd->GetPlayer() : nullptr;
    BorvVideoOutWidget *vo = player ? player->GetVoWidget() : nullptr;
    if (!vo) {
        return nullptr;
    }
    if (viewSize) {
        *viewSize = vo->size();
    }
    return &vo->GetDewarpConfig();
}

bool BorvOsdDewarpProcessor::IsViewFlag8() const
{
    BorvOsdPanel *osd = GetOsdPanel();
    return osd && (osd->GetViewFlags() & 8) != 0;
}

void BorvOsdDewarpProcessor::HandleEvent(QEvent *event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            DragBegin(static_cast<QMouseEvent *>(event)->localPos().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            DragEnd(static_cast<QMouseEvent *>(event)->localPos().toPoint());
            break;
        case QEvent::MouseMove:
            DragMove(static_cast<QMouseEvent *>(event)->localPos().toPoint());
            break;
        case QEvent::Wheel:
            Zoom(static_cast<QWheelEvent *>(event));
            break;
        default:
            break;
    }
}

void BorvOsdDewarpProcessor::Activate()
{
    const BorvImgDewarpParam *config = Config(nullptr);
    if (!config) {
        return;
    }
    const FisheyeRegionInfo &region = config->region;
    // The open hand appears only where dragging can do something: DragBegin refuses 180-degree
    // panoramic regions too.
    const bool movable = BorvImgDewarpUtils::IsRegionValid(region.mountType, region.type) &&
                         !BorvImgDewarpUtils::IsRegionPanoramic180(region.mountType, region.type);
    UpdateCursor(movable ? CURSOR_OPEN_HAND : CURSOR_ARROW);
}

void BorvOsdDewarpProcessor::DragBegin(QPoint pos)
{
    QSize viewSize;
    const BorvImgDewarpParam *config = Config(&viewSize);
    if (!config || BorvImgDewarpUtils::IsRegionPanoramic180(config->region.mountType, config->region.type)) {
        return;
    }
    const QList<FisheyeSubregionInfo> &subs = config->region.subregions;
    const int index = BorvImgDewarpUtils::GetSubregionIndex(pos, viewSize, config->outputSize, subs);
    // A press outside the subregions starts no drag and makes the first one current for the wheel.
    if (index < 0 || index >= subs.size()) {
        m_curSubrgn = 0;
        return;
    }
    m_curSubrgn = index;
    m_dragStart = pos;
    // The starting position stays fixed for the whole drag; moves add the total distance to it, so
    // rounding errors do not build up.
    m_startPos = QPoint(subs[index].posX, subs[index].posY);
    UpdateCursor(CURSOR_CLOSED_HAND);
    m_dragging = true;
    emit SigDragBegin(index);
}

void BorvOsdDewarpProcessor::DragMove(QPoint pos)
{
    QSize viewSize;
    const BorvImgDewarpParam *config = Config(&viewSize);
    // Without a drag a move only brings up the button bar.
    if (!m_dragging || !config) {
        emit SigShowOsdBtnPanel();
        return;
    }
    FisheyeRegionInfo copy = config->region;
    // The list is read again from the current configuration and may have become shorter since the
    // drag began.
    if (m_curSubrgn < 0 || m_curSubrgn >= copy.subregions.size()) {
        return;
    }
    FisheyeSubregionInfo &sub = copy.subregions[m_curSubrgn];
    // A reclinear move drops the map, so further moves are skipped until a configuration with a
    // ready map is in place. The next move that runs covers the whole distance from the start, so
    // the skipped steps are not lost.
    if (!sub.posMap || !sub.posMapReady) {
        return;
    }
    if (BorvImgDewarpUtils::IsSubregionReclinear(copy.mountType, sub.type)) {
        if (MoveReclinearSubregion(sub, copy.mountType, pos, viewSize)) {
            emit SigRegionInfoChanged(copy);
        }
        return;
    }
    if (BorvImgDewarpUtils::IsSubregionPanoramic360(copy.mountType, sub.type) &&
        MovePanoramicSubregion(sub, pos, viewSize)) {
        emit SigRegionInfoChanged(copy);
    }
}

bool BorvOsdDewarpProcessor::MoveReclinearSubregion(FisheyeSubregionInfo &sub, int mountType, const QPoint &pos,
                                                    const QSize &viewSize)
{
    const int w = sub.rect.width();
    const int h = sub.rect.height();
    if (!sub.posMap || w <= 0 || h <= 0) {
        return false;
    }
    // The map's row length can differ from the subregion's width, so rows are stepped by columns
    // and not by w.
    const int columns = BorvImgDewarpUtils::GetPosMapColumns(mountType, sub.type, w);
    const Point2D *map = sub.posMap.data();
    const Point2D &topLeft = map[0];
    // The distances from the first map entry to the end of its row and to the start of the last
    // row give the subregion's width and height in the source image.
    const double f = BorvOsdDewarpProcessor_cpp::Distance(topLeft, map[w - 1]);
    const double u = BorvOsdDewarpProcessor_cpp::Distance(topLeft, map[static_cast<size_t>(h - 1) * columns]);
    const QSize footprint(static_cast<int>(f), static_cast<int>(u));
    const QSize subSize(w, h);
    const QSize normal(1000, 1000);

    const QPoint dv = pos - m_dragStart;
    // The drag vector passes from view to subregion, then to its footprint in the image, and last
    // to a 1000 x 1000 scale, the units of posX and posY.
    const QPointF dr = BorvImgDewarpUtils::TransformSpace(QPointF(dv), viewSize, subSize);
    const QPointF df = BorvImgDewarpUtils::TransformSpace(dr, subSize, footprint);
    QPointF dn = BorvImgDewarpUtils::TransformSpace(df, m_imageSize, normal);
    // The sign changes before rounding, and the order matters because halves round up: 2.5 flipped
    // first gives -2, flipped afterwards it would give -3.
    if (mountType == 2) {
        dn.setY(-dn.y());
    }
    const QPoint dnRounded(BorvOsdDewarpProcessor_cpp::RoundHalfUp(dn.x()),
                           BorvOsdDewarpProcessor_cpp::RoundHalfUp(dn.y()));
    const QPoint d = BorvImgDewarpUtils::MoveReclinearSubregion(mountType, m_startPos, dnRounded);
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3,
             "Vector: %d, %d [%d:%d, %d:%d]; Dewarp: %lf, %lf [%d:%d, %d:%d]; Image: %lf, %lf [%d:%d, 1000:1000]; "
             "General: %lf, %lf; Result: %d, %d",
             dv.x(), dv.y(), viewSize.width(), viewSize.height(), w, h, dr.x(), dr.y(), w, h, footprint.width(),
             footprint.height(), df.x(), df.y(), m_imageSize.width(), m_imageSize.height(), dn.x(), dn.y(), d.x(),
             d.y());
    if (std::abs(d.x()) + std::abs(d.y()) <= 0) {
        return false;
    }
    const QPointF half = BorvImgDewarpUtils::TransformSpace(QPointF(footprint.width() / 2, footprint.height() / 2),
                                                            m_imageSize, normal);
    // The smaller half of the footprint is the margin on both axes. With halves 150 and 100 the
    // position stays within 100 to 900, so a start of 850 moved by 120 ends at 900. Should the
    // margin exceed 500, the outer qMax makes the margin win.
    const double m = qMin(half.x(), half.y());
    const int x = static_cast<int>(qMax(qMin(static_cast<double>(m_startPos.x() + d.x()), 1000.0 - m), m));
    const int y = static_cast<int>(qMax(qMin(static_cast<double>(m_startPos.y() + d.y()), 1000.0 - m), m));
    // At the border further dragging changes nothing; returning false keeps the map and sends no
    // signal.
    if (x == sub.posX && y == sub.posY) {
        return false;
    }
    sub.posX = x;
    sub.posY = y;
    // The map belongs to the old position. Both fields are cleared together, as DragMove tests
    // both.
    sub.posMap.reset();
    sub.posMapReady = false;
    return true;
}

bool BorvOsdDewarpProcessor::MovePanoramicSubregion(FisheyeSubregionInfo &sub, const QPoint &pos, const QSize &viewSize)
{
    const int w = sub.rect.width();
    // A width of 1 would divide by zero below, as would an empty view.
    if (pos.x() == m_dragStart.x() || w <= 1 || viewSize.width() <= 0) {
        return false;
    }
    // Dragging across the whole view turns by slightly more than pi. With w 1001 and a view 1000
    // wide, 100 pixels to the left give about 0.314 radians; a drag to the right gives a negative
    // angle.
    const float angle = static_cast<float>(w * (M_PI / (w - 1)) / viewSize.width() * (m_dragStart.x() - pos.x()));
    const QPoint moved = BorvImgDewarpUtils::MovePanoramicSubregion(m_startPos, angle);
    if (moved == QPoint(sub.posX, sub.posY)) {
        return false;
    }
    sub.posX = moved.x();
    sub.posY = moved.y();
    return true;
}

void BorvOsdDewarpProcessor::DragEnd(QPoint pos)
{
    if (!m_dragging) {
        return;
    }
    // Runs while m_dragging is still true; once it is cleared, DragMove would only show the button
    // bar and the release point would be ignored.
    DragMove(pos);
    UpdateCursor(CURSOR_OPEN_HAND);
    m_dragging = false;
    emit SigDragEnd();
}

void BorvOsdDewarpProcessor::Zoom(QWheelEvent *event)
{
    const BorvImgDewarpParam *config = Config(nullptr);
    const int step = BorvOsdDewarpProcessor_cpp::WheelStep(event);
    // One notch of a common wheel is 120. Smaller steps are dropped and not added up, and a step
    // of 240 still zooms once.
    if (!config || std::abs(step) <= 119) {
        return;
    }
    FisheyeRegionInfo copy = config->region;
    if (!BorvImgDewarpUtils::IsRegionZoomable(copy.mountType, copy.type)) {
        return;
    }
    const bool in = step > 0;
    bool changed = false;
    // Without flag 8 the wheel zooms the whole region, with it only the current subregion.
    if (!IsViewFlag8()) {
        changed = BorvImgDewarpUtils::ZoomRegion(copy, in);
    } else if (m_curSubrgn >= 0 && m_curSubrgn < copy.subregions.size()) {
        FisheyeSubregionInfo &sub = copy.subregions[m_curSubrgn];
        if (BorvImgDewarpUtils::IsSubregionZoomable(copy.mountType, sub.type)) {
            changed = BorvImgDewarpUtils::ZoomSubregion(sub, in);
            if (changed) {
                // The map was computed for the old zoom, so it is dropped as after a reclinear
                // move.
                sub.posMap.reset();
                sub.posMapReady = false;
            }
        }
    } else {
        // The index no longer fits the list; this turn zooms nothing and the next one uses the
        // first subregion.
        m_curSubrgn = 0;
    }
    if (changed) {
        emit SigRegionInfoChanged(copy);
        event->accept();
    }
}

void BorvOsdDewarpProcessor::SlotResetPanel()
{
    // Ends a drag without SigDragEnd: the release that follows finds no drag and returns early.
    m_dragging = false;
    m_curSubrgn = 0;
}

void BorvOsdDewarpProcessor::SlotResetRegion()
{
    if (m_region) {
        emit SigRegionInfoChanged(*m_region);
    }
}
