#pragma once
// The layer of a player's on-screen display that shows a fisheye camera's source picture with
// the outlines of the sub-regions of the linked dewarped view. Dragging an outline moves that
// sub-region (sub-regions in the plane of the picture follow the pointer within the lens limit;
// a 360-degree panorama turns about the centre), the wheel zooms it, and every change goes out
// as SigRegionOsdDragged for the dewarped view. A drag in the dewarped view lights its
// sub-region up. The layer hides itself 5 s after use, unless a view drag runs.
//
// View flag 8 of the OSD panel: the layer stays visible and outlines only the sub-region being
// dragged. A 180-degree panorama cannot be dragged. Pointer input is ignored while the layer
// has no area. GUI thread.

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "player/imgproc/FisheyeRegionPolygon.h"
#include "player/osd/BorvOsdFeatureBase.h"
#include "store/FisheyeRegionInfo.h"

class BorvOsdPanel;
class QTimer;

class BorvOsdDewarpPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    static constexpr int kHideMs = 5000;

    explicit BorvOsdDewarpPanel(BorvOsdPanel *osd);
    // A layer over any widget (a still picture, a test), with the view flags given.
    BorvOsdDewarpPanel(QWidget *parent, int viewFlags);

    void SetImageSize(const QSize &size);
    QSize GetImageSize() const { return m_imageSize; }
    void UpdateFisheyeRegion();
    void InitTimer();
    void DragMoveRegion(QPoint pos);

    const FisheyeRegionInfo &GetRegionInfo() const { return m_regionInfo; }
    const FisheyeRegionPolygon &GetOutlines() const { return m_outlines; }
    QTimer *GetHideTimer() const { return m_hideTimer; }
    bool IsDragging() const { return m_dragging; }
    bool IsViewDragging() const { return m_viewDrag; }
    int GetCursorType() const { return m_cursorType; }

public slots:
    void SlotShowPanel();
    void SlotHidePanel();
    void SlotDewarpViewDragBegin(int SubrgnIdx);
    void SlotUpdateFisheyeRegion();
    void SlotDewarpViewDragEnd();
    void SlotUpdateRegionInfo(const FisheyeRegionInfo &RegionInfo);

signals:
    void SigRegionOsdDragged(const FisheyeRegionInfo &RegionInfo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool IsViewFlag8() const { return (m_viewFlags & 8) != 0; }
    bool IsPanoramic180() const;
    bool HasArea() const { return width() > 0 && height() > 0; }
    int ZoomLevel() const;
    void ApplyCursor(int type);

    bool m_dragging = false;
    bool m_viewDrag = false;
    QTimer *m_hideTimer = nullptr;
    BorvOsdPanel *m_osd = nullptr;
    int m_viewFlags = 0;
    QSize m_imageSize{-1, -1};
    QPoint m_lastPoint{0, 0};
    FisheyeRegionInfo m_regionInfo;
    FisheyeRegionPolygon m_outlines;
    int m_cursorType = -1;
};
