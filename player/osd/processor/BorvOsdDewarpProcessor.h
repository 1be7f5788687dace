#pragma once
// The processor of a player that shows a dewarped fisheye region: dragging inside a sub-region
// turns its direction (a rectilinear view moves its position, a 360-degree panorama turns by
// about pi per view width), the wheel zooms the whole region or, in views with view flag 8,
// the sub-region last dragged. Every change is published as a new region record
// (SigRegionInfoChanged), which the OSD panel hands to its player's video-out widget; drag
// start and end are announced so that the linked fisheye panel lights the sub-region up. A
// 180-degree panorama cannot be dragged. Moves wait for the sub-region's pixel map, from which
// the drag is scaled into the source picture.
//
// The region and view are the player's video-out widget's, or those of a DewarpView a test or
// a still picture installs. GUI thread.

#include <QPoint>
#include <QSize>

#include "player/osd/BorvOsdProcessorBase.h"
#include "store/FisheyeRegionInfo.h"

class BorvImgDewarpParam;
class QWheelEvent;

class BorvOsdDewarpProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    // What the processor reads of the dewarped view.
    class DewarpView
    {
    public:
        virtual ~DewarpView() = default;
        virtual const BorvImgDewarpParam &GetDewarpConfig() const = 0;
        virtual QSize GetViewSize() const = 0;
    };

    // region points into the panel's media description: what SlotResetRegion publishes.
    BorvOsdDewarpProcessor(BorvOsdPanel *panel, const FisheyeRegionInfo *region);

    // Not owned; null goes back to the player's video-out widget.
    void SetDewarpView(DewarpView *view) { m_view = view; }
    void SetImageSize(const QSize &size) { m_imageSize = size; }
    QSize GetImageSize() const { return m_imageSize; }
    int GetCurrentSubregion() const { return m_curSubrgn; }
    bool IsDragging() const { return m_dragging; }

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override {}

    void DragBegin(QPoint pos);
    void DragMove(QPoint pos);
    void DragEnd(QPoint pos);
    void Zoom(QWheelEvent *event);
    bool MoveReclinearSubregion(FisheyeSubregionInfo &sub, int mountType, const QPoint &pos, const QSize &viewSize);
    bool MovePanoramicSubregion(FisheyeSubregionInfo &sub, const QPoint &pos, const QSize &viewSize);

public slots:
    void SlotResetPanel();
    void SlotResetRegion();

signals:
    void SigRegionInfoChanged(const FisheyeRegionInfo &RegionInfo);
    void SigDragBegin(int SubrgnIdx);
    void SigDragEnd();

private:
    // The configuration and view size, or null without a view.
    const BorvImgDewarpParam *Config(QSize *viewSize) const;
    bool IsViewFlag8() const;

    const FisheyeRegionInfo *m_region;
    DewarpView *m_view = nullptr;
    int m_curSubrgn = 0;
    QSize m_imageSize{-1, -1};
    QPoint m_dragStart{0, 0};
    QPoint m_startPos{0, 0};
    bool m_dragging = false;
};
