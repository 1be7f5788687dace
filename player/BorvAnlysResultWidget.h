#pragma once
// The transparent overlay over a cell's video that paints what the client-side analytics found
// in the last analysed frame: the detected objects' rectangles, the tracked objects' paths and
// the detector's zone. It analyses nothing and sends nothing. Its owner, the cell's video-out
// widget, sets the three drawing switches from the cell's analysis settings (SetRenderConfig
// starts everything over, so nothing shows until the next result) and after each processed frame
// hands it the analysed size, the rectangles and tracked objects (own copies) and the zone with
// its ready flag; no setter repaints, the owner does. Nothing at all is painted while the zone
// is not ready or the analysed size is unknown. Clicks pass through to the cell. GUI thread only.
//
// StackBlur blurs one rectangle of a picture in place (the snapshot editor's blur tool).

#include <QRect>
#include <QSize>
#include <QWidget>

#include <list>

#include "player/analysis/BlobResult.h"
#include "player/analysis/DetectionQuad.h"

class QImage;
class QPainter;

class BorvAnlysResultWidget : public QWidget
{
public:
    struct RenderParameter
    {
        RenderParameter() { Reset(); }
        void Reset();

        QSize analyzedImgSize;  // (-1, -1) while unknown
        bool drawDetectionFrame = false;
        bool drawPathTracking = false;
        bool drawVirtualZone = false;
        bool zoneReady = false;
        std::list<QRect> detectionFrames;
        std::list<BlobResult> trackedObjects;
        DetectionQuad zone;
    };

    explicit BorvAnlysResultWidget(QWidget *parent = nullptr);

    void SetRenderConfig(bool frames, bool paths, bool zone);
    void SetAnalyzedImgSize(const QSize &size) { m_param.analyzedImgSize = size; }
    void SetDetectionFrame(const std::list<QRect> &rects) { m_param.detectionFrames = rects; }
    void SetPathTracking(const std::list<BlobResult> &blobs) { m_param.trackedObjects = blobs; }
    void SetVirtualZone(const DetectionQuad &quad, bool ready);

    const RenderParameter &GetRenderParameter() const { return m_param; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasAnalyzedSize() const;
    void DrawDetectionFrame(QPainter &painter) const;
    void DrawPathTracking(QPainter &painter) const;
    void DrawVirtualZone(QPainter &painter) const;

    RenderParameter m_param;
};

// Blurs the red, green and blue channels of the pixels inside rect (edges repeat the rectangle's
// own edge pixels) and makes them opaque; the cost per pixel does not depend on the radius. The
// rectangle is cut to the picture (nothing happens when nothing is left) and the radius clamped
// to 0 .. 254; radius 0 leaves the colours and only makes the rectangle opaque. A picture of
// another format than 32-bit RGB is converted and keeps its format afterwards.
void StackBlur(QImage &image, QRect rect, int radius);
