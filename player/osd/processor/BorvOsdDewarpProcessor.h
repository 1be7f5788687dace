#pragma once
// The processor that drags, turns and zooms the dewarped sub-regions of a fisheye camera. This
// is its frame: the control-right behaviour, the region record it works on, the decoded image
// size and the region it reports; the dragging itself comes with the dewarp input. Priority
// normal. GUI thread.

#include <QSize>

#include "player/osd/BorvOsdProcessorBase.h"
#include "store/FisheyeRegionInfo.h"

class BorvOsdDewarpProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    // region points into the panel's media description.
    BorvOsdDewarpProcessor(BorvOsdPanel *panel, FisheyeRegionInfo *region);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;
    void SetImageSize(const QSize &size) { m_imageSize = size; }
    QSize GetImageSize() const { return m_imageSize; }

public slots:
    void SlotResetRegion();
    void SlotResetPanel();

signals:
    void SigRegionInfoChanged(const FisheyeRegionInfo &region);
    void SigDragBegin();
    void SigDragEnd();

private:
    FisheyeRegionInfo *m_region;
    QSize m_imageSize{-1, -1};
};
