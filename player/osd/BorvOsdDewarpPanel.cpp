/*
 * Draws the outlines of a fisheye view's sub-regions over the video and lets the user drag or
 * wheel-zoom them. Region data arrives through SlotUpdateRegionInfo and is kept as a copy;
 * UpdateFisheyeRegion turns it, the image size and the widget size into polygons that paintEvent
 * draws. Hovering selects a sub-region, and dragging or wheeling then edits the selected one and
 * sends the whole region out with SigRegionOsdDragged. Unless view flag 8 is set, a single-shot
 * timer hides the panel again, and it is stopped while a drag runs.
 */
#include "player/osd/BorvOsdDewarpPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <limits>

#include "player/BorvPlayer.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdPanel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace BorvOsdDewarpPanel_cpp {

// Falls back to the horizontal delta when the vertical one is zero, so a wheel turned sideways
// still gives a step. The sign carries the direction.
int WheelStep(const QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    return delta.y() != 0 ? delta.y() : delta.x();
}

// c / |offset|, infinite for a pointer on the centre line (no scaling along that axis).
double Reach(double c, int offset)
{
    return offset == 0 ? std::numeric_limits<double>::infinity() : c / std::abs(offset);
}

}  // namespace BorvOsdDewarpPanel_cpp


// A delegating constructor cannot also initialise members, so m_osd is set in the body, after the
// other constructor has run; nothing called from there may rely on it. A null osd gives a panel
// without a parent and with no view flags.
BorvOsdDewarpPanel::BorvOsdDewarpPanel(BorvOsdPanel *osd) : BorvOsdDewarpPanel(osd, osd ? osd->GetViewFlags() : 0)
{
    m_osd = osd;
}

BorvOsdDewarpPanel::BorvOsdDewarpPanel(QWidget *parent, int viewFlags)
    : QWidget(parent), BorvOsdFeatureBase(QStringLiteral("Fisheye")), m_viewFlags(viewFlags),
      m_outlines((viewFlags & 8) != 0)
{
    InitTimer();
    // Selection follows the hovering pointer, so move events are needed with no button held.
    setMouseTracking(true);
    hide();
}

// The timer is created and connected only once, so a repeated call only sets its mode and interval
// again and does not make SlotHidePanel run twice per timeout.
void BorvOsdDewarpPanel::InitTimer()
{
    if (!m_hideTimer) {
        m_hideTimer = new QTimer(this);
        connect(m_hideTimer, &QTimer::timeout, this, &BorvOsdDewarpPanel::SlotHidePanel);
    }
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kHideMs);
}

int BorvOsdDewarpPanel::ZoomLevel() const
{
    BorvPlayer *player = m_osd ? m_osd->GetPlayer() : nullptr;
    // Without a player the answer is 4, the level at which paintEvent draws the outlines unscaled.
    return player ? player->GetZoomLevel() : 4;
}

bool BorvOsdDewarpPanel::IsPanoramic180() const
{
    return BorvImgDewarpUtils::IsRegionPanoramic180(m_regionInfo.mountType, m_regionInfo.type);
}

void BorvOsdDewarpPanel::ApplyCursor(int type)
{
    m_cursorType = type;
    setCursor(GetCursor(static_cast<CURSOR_TYPE>(type)));
}

void BorvOsdDewarpPanel::SetImageSize(const QSize &size)
{
    if (size != m_imageSize) {
        m_imageSize = size;
        UpdateFisheyeRegion();
    }
}

// The polygons depend on the region, the image size and the widget size, so this must run after a
// change to any of them; a plain update() would repaint the old outlines.
void BorvOsdDewarpPanel::UpdateFisheyeRegion()
{
    m_outlines.CalRegionPolygon(m_regionInfo, m_imageSize, size());
    update();
}

void BorvOsdDewarpPanel::SlotUpdateRegionInfo(const FisheyeRegionInfo &RegionInfo)
{
    m_regionInfo.id = RegionInfo.id;
    m_regionInfo.name = RegionInfo.name;
    m_regionInfo.param = RegionInfo.param;
    m_regionInfo.mountType = RegionInfo.mountType;
    m_regionInfo.type = RegionInfo.type;
    // Assigning the list it already shares would only detach it later for nothing.
    if (!m_regionInfo.subregions.isSharedWith(RegionInfo.subregions)) {
        m_regionInfo.subregions = RegionInfo.subregions;
    }
    UpdateFisheyeRegion();
}

void BorvOsdDewarpPanel::SlotShowPanel()
{
    if (!IsEnabled()) {
        return;
    }
    UpdateFisheyeRegion();
    show();
    raise();
    // During a view drag the panel must stay up until SlotDewarpViewDragEnd, which starts the
    // timer itself. Starting a running timer begins its interval anew, so repeated calls keep the
    // panel shown.
    if (!m_viewDrag && !IsViewFlag8()) {
        m_hideTimer->start();
    }
}

void BorvOsdDewarpPanel::SlotUpdateFisheyeRegion()
{
    SlotShowPanel();
}

void BorvOsdDewarpPanel::SlotHidePanel()
{
    // With view flag 8 the visible sub-region and the selection survive hiding.
    if (!IsViewFlag8()) {
        m_outlines.SetVisibleIdx(0);
        m_outlines.ClearSelected();
    }
    hide();
    m_hideTimer->stop();
}

void BorvOsdDewarpPanel::SlotDewarpViewDragBegin(int SubrgnIdx)
{
    // Set before SlotShowPanel is called below, which would otherwise start the hide timer in the
    // middle of the drag.
    m_viewDrag = true;
    m_hideTimer->stop();
    if (IsViewFlag8()) {
        m_outlines.SetVisibleIdx(SubrgnIdx);
        m_outlines.SetVisibleSelected();
    } else {
        m_outlines.SetSelected(SubrgnIdx);
    }
    SlotShowPanel();
}

void BorvOsdDewarpPanel::SlotDewarpViewDragEnd()
{
    m_viewDrag = false;
    if (!IsViewFlag8()) {
        m_hideTimer->start();
    }
    m_outlines.ClearSelected();
    update();
}

// ---- input --------------------------------------------------------------------------------

void BorvOsdDewarpPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    // The press selects nothing itself: the drag acts on the sub-region that the last hover
    // selected. A press that starts no drag is ignored, so Qt offers it to the parent widget.
    if (HasArea() && m_outlines.IsWithinRegionPolygon(pos) && !IsPanoramic180()) {
        ApplyCursor(CURSOR_CLOSED_HAND);
        m_dragging = true;
        m_hideTimer->stop();
        m_lastPoint = pos;
        event->accept();
        return;
    }
    event->ignore();
}

void BorvOsdDewarpPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_regionInfo.subregions.isEmpty() || !HasArea()) {
        return;
    }
    const QPoint pos = event->localPos().toPoint();
    // While dragging, the pointer may leave the outline without ending the drag or changing the
    // selection. The signal goes out for each such move, even one too small to shift the
    // sub-region.
    if (m_dragging) {
        DragMoveRegion(pos);
        UpdateFisheyeRegion();
        emit SigRegionOsdDragged(m_regionInfo);
        return;
    }
    if (!IsPanoramic180() && m_outlines.IsWithinRegionPolygon(pos)) {
        m_outlines.SetSelected(pos);
        ApplyCursor(CURSOR_OPEN_HAND);
    } else {
        m_outlines.ClearSelected();
        ApplyCursor(CURSOR_ARROW);
    }
    update();
}

void BorvOsdDewarpPanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    if (!IsViewFlag8()) {
        m_hideTimer->start();
    }
    if (m_outlines.IsWithinRegionPolygon(event->localPos().toPoint())) {
        ApplyCursor(CURSOR_OPEN_HAND);
    } else {
        m_outlines.ClearSelected();
        update();
        ApplyCursor(CURSOR_ARROW);
    }
}

void BorvOsdDewarpPanel::wheelEvent(QWheelEvent *event)
{
    const int step = BorvOsdDewarpPanel_cpp::WheelStep(event);
    // One notch of a common wheel is 120; smaller steps are dropped and not added up.
    if (m_dragging || std::abs(step) < 120 || m_regionInfo.subregions.isEmpty() ||
        !m_outlines.IsWithinRegionPolygon(event->position().toPoint())) {
        return;
    }
    const int index = m_outlines.GetCurSelected();
    if (index < 0 || index >= m_regionInfo.subregions.size()) {
        return;
    }
    FisheyeSubregionInfo &sub = m_regionInfo.subregions[index];
    // ZoomSubregion is called only for a zoomable type, and when it returns false the map is kept
    // and no signal is sent.
    if (!BorvImgDewarpUtils::IsSubregionZoomable(m_regionInfo.mountType, sub.type) ||
        !BorvImgDewarpUtils::ZoomSubregion(sub, step > 0)) {
        return;
    }
    // The outline is drawn from the map: a zoomed sub-region needs a new one, as a whole-region
    // zoom gives it.
    sub.posMap.reset();
    sub.posMapReady = false;
    UpdateFisheyeRegion();
    emit SigRegionOsdDragged(m_regionInfo);
}

void BorvOsdDewarpPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateFisheyeRegion();
}

// Moves the selected sub-region by the way from m_lastPoint to pos. Types 0 and 5 shift with the
// pointer, a 360 degree panorama turns around the centre of the panel, and for other types only
// m_lastPoint is updated.
void BorvOsdDewarpPanel::DragMoveRegion(QPoint pos)
{
    const int index = m_outlines.GetCurSelected();
    const int W = width();
    const int H = height();
    if (index < 0 || index >= m_regionInfo.subregions.size() || W <= 0 || H <= 0) {
        m_lastPoint = pos;
        return;
    }
    FisheyeSubregionInfo &sub = m_regionInfo.subregions[index];
    const int mount = m_regionInfo.mountType;
    if (sub.type == 0 || sub.type == 5) {
        const float lf = static_cast<float>(BorvImgDewarpUtils::GetLimitFactor(m_regionInfo.param, 0));
        const float cx = W / 2.0f;
        const float cy = H / 2.0f;
        int x = pos.x();
        int y = pos.y();
        // Beyond the lens limit the pointer is carried onto the border of the panel; a pointer
        // on the exact centre needs no scaling (and would divide by zero).
        const double kx = BorvOsdDewarpPanel_cpp::Reach(cx, static_cast<int>(x - cx));
        const double ky = BorvOsdDewarpPanel_cpp::Reach(cy, static_cast<int>(y - cy));
        // The smaller factor reaches the nearer border. With W and H 800 and lf 0.75, the limit 1
        // / lf is 1.33: a pointer at (780, 400) has kx = 400 / 380 = 1.05 and ky infinite, so x is
        // carried to about 800 and y stays 400. At x = 600, kx is 2 and nothing is scaled.
        const double k = qMin(kx, ky);
        if (lf > 0.0f && std::isfinite(k) && (1.0 / lf > kx || 1.0 / lf > ky)) {
            x = static_cast<int>(cx + (x - cx) * k);
            y = static_cast<int>(cy + (y - cy) * k);
        }
        // m_lastPoint stays unchanged here, so slow movement adds up until it passes 3 pixels
        // instead of being lost in the integer division below.
        if (std::abs(x - m_lastPoint.x()) <= 3 && std::abs(y - m_lastPoint.y()) <= 3) {
            return;
        }
        // Positions are thousandths of the panel, with 500 in the middle. An lf of 0.75 keeps them
        // between 250 and 750; in a panel 800 wide, 8 pixels move posX by 10.
        const int hi = static_cast<int>(lf * 1000);
        const int lo = static_cast<int>((1 - lf) * 1000);
        sub.posX = qMax(qMin(sub.posX + (x - m_lastPoint.x()) * 1000 / W, hi), lo);
        sub.posY = qMax(qMin(sub.posY + (y - m_lastPoint.y()) * 1000 / H, hi), lo);
        sub.posMap.reset();
        sub.posMapReady = false;
    } else if (BorvImgDewarpUtils::IsSubregionPanoramic360(mount, sub.type)) {
        const QPoint centre(W / 2, H / 2);
        const QPointF a = m_lastPoint - centre;
        const QPointF b = pos - centre;
        const double la = std::hypot(a.x(), a.y());
        const double lb = std::hypot(b.x(), b.y());
        // A point on the exact centre has no direction, and the division below would be by zero.
        if (la == 0.0 || lb == 0.0) {
            return;
        }
        // Rounding can push the quotient just past 1, for which acos gives NaN.
        const double cosine = qBound(-1.0, QPointF::dotProduct(a, b) / (la * lb), 1.0);
        double angle = std::acos(cosine);
        // acos gives no direction, so the sign of the cross product supplies it. From (100, 0) to
        // (0, 100) the product is positive and the angle is +90 degrees, which takes a sub-region
        // at (700, 500) to (500, 700), clockwise on the screen.
        if (a.x() * b.y() - b.x() * a.y() < 0) {
            angle = -angle;
        }
        const double px = sub.posX - 500.0;
        const double py = sub.posY - 500.0;
        sub.posX = static_cast<int>(px * std::cos(angle) - py * std::sin(angle) + 500);
        sub.posY = static_cast<int>(px * std::sin(angle) + py * std::cos(angle) + 500);
        if (!sub.posMapReady) {
            sub.posMap.reset();
        }
    }
    m_lastPoint = pos;
}

void BorvOsdDewarpPanel::paintEvent(QPaintEvent *)
{
    const QColor colour =
        GetSkinInstance()->GetColor(SKIN_MODULE::BORV_OSD_DEWARP_PANEL, SKIN_BORV_OSD_DEWARP_PANEL::FISHEYE_REGION_COLOR);
    // At other zoom levels the outlines are drawn on a transparent layer, whose top left part is
    // stretched over the panel. With a panel 800 wide and an image 1600 wide, the part is 800 *
    // 800 / 1600 = 400 wide, so outlines appear at twice their size. The size check prevents a
    // division by zero.
    if (ZoomLevel() != 4 && m_imageSize.width() > 0 && m_imageSize.height() > 0) {
        QPixmap layer(size());
        layer.fill(Qt::transparent);
        m_outlines.Draw(&layer, colour);
        const int W = width();
        const int H = height();
        // A QRect built from two points includes its bottom right one, hence the - 1.
        const QRect cut(QPoint(0, 0), QPoint(static_cast<int>(static_cast<double>(W) * W / m_imageSize.width()) - 1,
                                             static_cast<int>(static_cast<double>(H) * H / m_imageSize.height()) - 1));
        QPainter painter(this);
        painter.drawPixmap(rect(), layer, cut);
        return;
    }
    m_outlines.Draw(this, colour);
}
