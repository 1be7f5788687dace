#pragma once
// The layer of a player's on-screen display that outlines the dewarped sub-regions of a fisheye
// camera on its source picture. This is its frame: the switches of the display, showing and
// hiding, the region record it outlines, the decoded image size and the signals the player's
// dewarp linking connects; the outlines and their dragging come with the dewarp panel. GUI
// thread.

#include <QSize>
#include <QWidget>

#include "player/osd/BorvOsdFeatureBase.h"
#include "store/FisheyeRegionInfo.h"

class BorvOsdDewarpPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    // region points into the OSD panel's media description.
    BorvOsdDewarpPanel(QWidget *parent, FisheyeRegionInfo *region);

    void SetImageSize(const QSize &size) { m_imageSize = size; }
    QSize GetImageSize() const { return m_imageSize; }

public slots:
    void SlotShowPanel();
    void SlotHidePanel();
    void SlotUpdateRegionInfo(const FisheyeRegionInfo &region);
    void SlotDewarpViewDragBegin();
    void SlotDewarpViewDragEnd();

signals:
    void SigRegionOsdDragged(const FisheyeRegionInfo &region);

private:
    FisheyeRegionInfo *m_region;
    QSize m_imageSize{-1, -1};
};
