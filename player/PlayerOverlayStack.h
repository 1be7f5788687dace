#pragma once
// The widgets stacked over a player cell's picture, bottom to top: the video-out widget, the
// mask label (PlayerMaskOverlay), the transaction overlay, the e-map viewer and the on-screen
// display. The transaction overlay is made, hidden, when first asked for (only the cells of
// transaction devices use it), where it would have stood made with the cell. The video, the
// transaction overlay and the display share one place, which the cell gives (the whole cell, or
// the picture's shape inside it); the e-map viewer covers the whole cell.
// GUI thread only.

#include <QRect>
#include <QSize>

class BorvOsdPanel;
class FisheyeRegionInfo;
class BorvVideoOutWidget;
class EmapViewWidget;
class QWidget;
class TransOsdMsgWidget;

class PlayerOverlayStack
{
public:
    // Where the video stands in a cell: the whole cell, or the largest rectangle of the
    // picture's shape centred in it when the ratio is kept and the source size is known (a
    // fisheye picture's shape is that of its dewarped picture).
    static QRect VideoPlace(const QRect &cell, bool keepRatio, QSize source, const FisheyeRegionInfo &region);

    // The cell and the two widgets it makes first; nothing is placed before.
    void Attach(QWidget *cell, BorvVideoOutWidget *video, BorvOsdPanel *osd);

    TransOsdMsgWidget *TransOverlay() const;
    bool IsTransOverlayMade() const { return m_trans != nullptr; }
    // The e-map viewer, taken into the cell under the display; null: none.
    void SetEmapViewer(EmapViewWidget *viewer);
    // The cell's area for the overlays that cover it.
    void Cover(const QRect &cell);
    // Places the video and the overlays that share its place.
    void PlaceVideo(const QRect &target);

private:
    QWidget *m_cell = nullptr;
    BorvVideoOutWidget *m_video = nullptr;
    BorvOsdPanel *m_osd = nullptr;
    mutable TransOsdMsgWidget *m_trans = nullptr;
    EmapViewWidget *m_emap = nullptr;
    bool m_videoPlaced = false;  // the video's place was set (an overlay made later takes it)
};
